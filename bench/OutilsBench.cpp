#include "OutilsBench.h"

#include "core/Contexte.h"
#include "db/Connexion.h"
#include "db/MiseAJour.h"

#include <QProcess>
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

bool CreerBaseComplete(Contexte& contexte, const QTemporaryDir& dossier) {
    QProcess creation;
    creation.start(QStringLiteral(ROVANTIS_SOURCE_DIR "/scripts/new-database"), {dossier.path()});
    if (!creation.waitForFinished(120000) || creation.exitCode() != 0) return false;
    ParametresConnexion p;
    p.fichier = CheminFichierBase(dossier.path());
    if (OuvrirConnexion(contexte.NomConnexion, p).isValid()) return false;
    return MettreAJourBase(contexte.ConnexionDBase(), dossier.path()).reussie;
}
