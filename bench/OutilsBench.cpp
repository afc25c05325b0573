#include "OutilsBench.h"

#include "core/Contexte.h"
#include "db/Connexion.h"
#include "db/MiseAJour.h"

#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int echec(const QString& texte) {
    std::fprintf(stderr, "%s\n", qPrintable(texte));
    return 1;
}

double mediane(QList<double> mesures) {
    std::sort(mesures.begin(), mesures.end());
    return mesures.at(mesures.size() / 2);
}

int LireToutesLesLignes(QSqlQuery& requete) {
    const int colonnes = requete.record().count(); // asked once: the driver reads it from the database
    int lues = 0;
    while (requete.next()) {
        for (int c = 0; c < colonnes; ++c)
            requete.value(c);
        ++lues;
    }
    return lues;
}

bool CreerBaseComplete(Contexte& contexte, const QTemporaryDir& dossier) {
    QProcess creation;
    creation.start(QStringLiteral(ROVANTIS_SOURCE_DIR "/scripts/new-database"), {dossier.path()});
    if (!creation.waitForFinished(120000) || creation.exitCode() != 0) return false;
    ParametresConnexion p;
    p.fichier = CheminFichierBase(dossier.path());
    if (OuvrirConnexion(contexte.NomConnexion, p).isValid()) return false;
    return MettreAJourBase(contexte.ConnexionDBase(), dossier.path()).reussie;
}
