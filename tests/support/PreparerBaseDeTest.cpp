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
#include <QTemporaryDir>
#include <cstdio>
#include <utility>

namespace {

int echec(const QString& texte) {
    std::fprintf(stderr, "%s\n", qPrintable(texte));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const QString refusVerrou = PreparerVerrouFirebird();
    if (!refusVerrou.isEmpty()) return echec(QStringLiteral("Firebird lock folder: ") + refusVerrou);
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3)
        return echec(QStringLiteral("usage: preparer_base_de_test SOURCE_DIR DOSSIER"));
    const QString source = arguments.at(1);
    const QString dossier = arguments.at(2);

    // Tests of another run in this build folder may be copying the databases
    // right now: both are made in a private folder and renamed into place,
    // so that a copy gets the old file or the new one, never a half-made or
    // missing one.
    if (!QDir().mkpath(dossier + QStringLiteral("/initiale")))
        return echec(QStringLiteral("cannot create ") + dossier);
    QTemporaryDir travail(dossier + QStringLiteral("/preparation-XXXXXX"));
    if (!travail.isValid()) return echec(QStringLiteral("cannot create a folder in ") + dossier);
    const QString initiale = CheminFichierBase(travail.filePath(QStringLiteral("initiale")));
    const QString complete = CheminFichierBase(travail.path());

    QProcess creation;
    creation.setProcessChannelMode(QProcess::ForwardedChannels);
    creation.start(source + QStringLiteral("/scripts/new-database"),
                   {travail.filePath(QStringLiteral("initiale"))});
    // No time limit of its own: on a loaded machine the creation can take
    // long, and CTest's limit on the fixture ends it anyway.
    if (!creation.waitForFinished(-1) || creation.exitStatus() != QProcess::NormalExit ||
        creation.exitCode() != 0)
        return echec(QStringLiteral("scripts/new-database failed"));
    // Tests throw their copies away: without synchronous writes the upgrades
    // they run take half the time. A missing gfix only costs that time.
    QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                               QStringLiteral("-write"), QStringLiteral("async"), initiale});
    if (!QFile::copy(initiale, complete)) return echec(QStringLiteral("cannot copy the base database"));

    const QString nom = QStringLiteral("preparation");
    ParametresConnexion p;
    p.fichier = complete;
    const QSqlError erreur = OuvrirConnexion(nom, p);
    if (erreur.isValid()) return echec(QStringLiteral("cannot open the base database: ") + erreur.text());
    const RapportMiseAJour rapport = MettreAJourBase(QSqlDatabase::database(nom, false), dossier);
    FermerConnexion(nom);
    if (!rapport.reussie)
        return echec(QStringLiteral("upgrade stopped at %1: %2\n%3")
                         .arg(rapport.etape, rapport.erreur, rapport.instruction));

    for (const auto& [depuis, vers] :
         {std::pair{initiale, CheminFichierBase(dossier + QStringLiteral("/initiale"))},
          std::pair{complete, CheminFichierBase(dossier)}})
        if (std::rename(QFile::encodeName(depuis).constData(), QFile::encodeName(vers).constData()) != 0)
            return echec(QStringLiteral("cannot put %1 in place").arg(vers));
    std::printf("test database ready: %d statements\n", static_cast<int>(rapport.executees.size()));
    return 0;
}
