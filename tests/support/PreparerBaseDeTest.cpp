// Setup of the CTest fixture "base": DOSSIER/initiale/ROVANTIS.FDB as
// scripts/new-database makes it, and DOSSIER/ROVANTIS.FDB, a copy brought to
// the full schema by the upgrade.
//
//     preparer_base_de_test SOURCE_DIR DOSSIER

#include "core/Systeme.h"
#include "db/Connexion.h"
#include "db/MiseAJour.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <cstdio>

namespace {

int echec(const QString& texte) {
    std::fprintf(stderr, "%s\n", qPrintable(texte));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    PreparerVerrouFirebird();
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3)
        return echec(QStringLiteral("usage: preparer_base_de_test SOURCE_DIR DOSSIER"));
    const QString source = arguments.at(1);
    const QString dossier = arguments.at(2);

    QDir(dossier).removeRecursively();
    QProcess creation;
    creation.setProcessChannelMode(QProcess::ForwardedChannels);
    creation.start(source + QStringLiteral("/scripts/new-database"), {dossier + QStringLiteral("/initiale")});
    if (!creation.waitForFinished(120000) || creation.exitStatus() != QProcess::NormalExit ||
        creation.exitCode() != 0)
        return echec(QStringLiteral("scripts/new-database failed"));
    // Tests throw their copies away: without synchronous writes the upgrades
    // they run take half the time. A missing gfix only costs that time.
    QProcess::execute(QStringLiteral("gfix"),
                      {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-write"),
                       QStringLiteral("async"), CheminFichierBase(dossier + QStringLiteral("/initiale"))});
    if (!QFile::copy(CheminFichierBase(dossier + QStringLiteral("/initiale")), CheminFichierBase(dossier)))
        return echec(QStringLiteral("cannot copy the base database"));

    const QString nom = QStringLiteral("preparation");
    ParametresConnexion p;
    p.fichier = CheminFichierBase(dossier);
    const QSqlError erreur = OuvrirConnexion(nom, p);
    if (erreur.isValid()) return echec(QStringLiteral("cannot open the base database: ") + erreur.text());
    const RapportMiseAJour rapport = MettreAJourBase(QSqlDatabase::database(nom, false), dossier);
    FermerConnexion(nom);
    if (!rapport.reussie)
        return echec(QStringLiteral("upgrade stopped at %1: %2\n%3")
                         .arg(rapport.etape, rapport.erreur, rapport.instruction));
    std::printf("test database ready: %d statements\n", static_cast<int>(rapport.executees.size()));
    return 0;
}
