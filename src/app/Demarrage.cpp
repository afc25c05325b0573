#include "Demarrage.h"
#include "MDIForm1.h"

#include "core/Contexte.h"
#include "core/Systeme.h"
#include "settings/ConfigPosteFichier.h"
#include "settings/DonneesInstallation.h"
#include "settings/Edition.h"
#include "ui/BoiteMessagesQt.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

void InitialiserChemins(Contexte& c) {
    const QString home = qEnvironmentVariable("ROVANTIS_HOME");
    c.CheminApplication = QDir::cleanPath(home.isEmpty() ? QCoreApplication::applicationDirPath() : home);
    c.CheminProgrammes = QString(c.CheminApplication).remove(QStringLiteral("/Rovantis"));
    c.CheminExecutable = QCoreApplication::applicationFilePath();
    c.ModeConnexion = 1;
    c.OperateurConcatSQL = QStringLiteral("||");
}

int LancerRovantis(int argc, char** argv) {
    PreparerVerrouFirebird();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rovantis"));

    Contexte contexte;
    BoiteMessagesQt messages;
    contexte.Messages = &messages;
    InitialiserChemins(contexte);
    QDir().mkpath(contexte.CheminApplication + QStringLiteral("/intl"));

    const DonneesInstallation installation = DonneesInstallation::charger(contexte.CheminApplication);
    AppliquerEdition(contexte, installation);

    EnvironnementPoste environnement;
    environnement.CheminApplication = contexte.CheminApplication;
    environnement.DossierPersonnel = QDir::homePath();
    environnement.LangueLocaleAnglaise = LireInfoLocale(LOCALE_SENGLANGUAGE, QStringLiteral("USER"));
    environnement.EDN04 = contexte.indicateur(QStringLiteral("EDN04"));
    environnement.EDN07 = contexte.indicateur(QStringLiteral("EDN07"));
    environnement.EDN08 = contexte.indicateur(QStringLiteral("EDN08"));
    const LectureConfigPoste lecture =
        LireConfigPoste(CheminConfigPoste(contexte.CheminApplication), environnement);
    if (!lecture.ok) {
        // The record is needed before a language is known: English it is.
        QMessageBox::critical(
            nullptr, QStringLiteral("Rovantis"),
            QStringLiteral("The workstation settings file %1 cannot be opened (%2).\n"
                           "Check that this folder can be written, then start the program again.")
                .arg(QDir::toNativeSeparators(CheminConfigPoste(contexte.CheminApplication)),
                     lecture.erreur));
        return 1;
    }
    contexte.ConfigPosteCourant = lecture.config;
    contexte.CodeLangue = TexteChamp(contexte.ConfigPosteCourant.CodeLangue);
    contexte.TitreApplication =
        CalculerTitreApplication(contexte.CodeLangue, contexte.Indicateurs, installation);
    contexte.VersionProgramme = LireInfoVersion();

    MDIForm1 fenetre(contexte);
    fenetre.AffLanguage(contexte.CodeLangue);
    fenetre.show();
    return application.exec();
}
