/*
 * Takes the application from an empty context to a running event loop. LancerRovantis prepares
 * signals, toolkit, context, message service and main window, then hands over to Demarrage, whose
 * executer runs the steps in a fixed order. The steps pass their results on through the shared
 * Contexte, the main window and the installation data, so a step relies on what earlier ones
 * stored. A step that returns false ends the sequence with an Issue, which LancerRovantis turns
 * into the exit status.
 */
#include "Demarrage.h"
#include "FenetresApplication.h"
#include "FinSurSignal.h"
#include "Frm_GrandesLignes.h"
#include "Frm_InfoConnexion.h"
#include "Frm_ParametresGlobaux.h"
#include "IconesCommandes.h"
#include "MDIForm1.h"
#include "Minuteries.h"
#include "Sauvegarde.h"
#include "ServiceLogin.h"
#include "TraductionsQt.h"

#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/OuvrirBureau.h"
#include "core/Systeme.h"
#include "db/BoucleConnexion.h"
#include "db/Connexion.h"
#include "db/MiseAJour.h"
#include "settings/Catalogue.h"
#include "settings/ConfigPosteFichier.h"
#include "settings/Edition.h"
#include "settings/Messager.h"
#include "settings/ReglesCompil.h"
#include "ui/BoiteMessagesQt.h"
#include "ui/Sablier.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

namespace {

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("Demarrage"));
}

// A database that still lacks the tables of the first upgrade step is a new
// database that comes with the installation.
bool EstBaseNeuve(const QSqlDatabase& base) {
    // The error code alone decides. An empty Pieces table gives no error, so that database counts
    // as an existing one, and so does a database whose query fails with another code. Firebird
    // gives -204 for a table it does not know.
    QSqlError erreur;
    ExecuterRequete(base, QStringLiteral("SELECT FIRST 1 piNoSeq FROM Pieces"), {}, erreur);
    return erreur.isValid() && erreur.nativeErrorCode() == QLatin1String("-204");
}

// The language of messages shown before the workstation record gives one:
// the one a new record would get.
QString CodeLangueInitial(const EnvironnementPoste& environnement) {
    // The record built here is local and dropped once its language is taken; the context's own
    // record stays as it was.
    ConfigPoste neuf = DecoderConfigPoste(QByteArray());
    NormaliserConfigPoste(neuf, environnement);
    return neuf.CodeLangue;
}

// Runs one statement on the main connection. A failure goes to the log and comes back as false,
// with no message, so the caller can go on with its other statements. Inside Demarrage's methods
// the plain name executer means the member instead.
bool executer(const Contexte& contexte, const QString& instruction) {
    QSqlError erreur;
    ExecuterRequete(contexte.ConnexionDBase(), instruction, {}, erreur);
    if (!erreur.isValid()) return true;
    qWarning() << "first opening:" << erreur.text();
    return false;
}

} // namespace

// Needs the QApplication object, since the program's folder and file path come from it. A
// ROVANTIS_HOME that is set but empty counts as not set. With /opt/Rovantis as application folder,
// CheminProgrammes becomes /opt; the removal works on a copy, so CheminApplication keeps its full
// path.
void InitialiserChemins(Contexte& c) {
    const QString home = qEnvironmentVariable("ROVANTIS_HOME");
    c.CheminApplication = QDir::cleanPath(home.isEmpty() ? QCoreApplication::applicationDirPath() : home);
    c.CheminProgrammes = QString(c.CheminApplication).remove(QStringLiteral("/Rovantis"));
    c.CheminExecutable = QCoreApplication::applicationFilePath();
    c.ModeConnexion = 1;
    c.OperateurConcatSQL = QStringLiteral("||");
}

// Writes a distance unit only when it differs from the one in the context. "United States" with km
// gives one UPDATE to mi; "Canada" with km gives none. Any country name other than "United
// States", an empty one included, leads to km.
bool AppliquerPremiereOuverture(Contexte& c, const QString& paysAnglais) {
    bool ok = true;
    const bool etatsUnis = paysAnglais == QLatin1String("United States");
    if (etatsUnis && c.UniteDistance != QLatin1String("mi")) {
        // The call stands before "&& ok" so that it runs even when an earlier statement failed; a
        // single failure is enough to make the result false.
        ok = executer(c, QStringLiteral("UPDATE ReglesCompil SET rcUniteDist = 'mi'")) && ok;
        c.UniteDistance = QStringLiteral("mi");
    }
    if (!etatsUnis && c.UniteDistance != QLatin1String("km")) {
        ok = executer(c, QStringLiteral("UPDATE ReglesCompil SET rcUniteDist = 'km'")) && ok;
        c.UniteDistance = QStringLiteral("km");
    }
    // Unlike the distance unit, the currency is written without a look at its present value.
    if (c.indicateur(QStringLiteral("EDN04"))) {
        ok = executer(c, QStringLiteral("UPDATE ReglesCompil SET rcUniteDevise = 'VND'")) && ok;
        c.UniteDevise = QStringLiteral("VND");
    }
    return ok;
}

// Keeps references only: the context and the main window must outlive this object. LancerRovantis
// declares both before it, so they are destroyed after it.
Demarrage::Demarrage(Contexte& contexte, MDIForm1& fenetre) : contexte_(contexte), fenetre_(fenetre) {}

// Defined here because the header only declares QLockFile, and the unique_ptr needs the full type
// to destroy it. Destroying the lock object also releases the lock.
Demarrage::~Demarrage() = default;

// The journal is optional, and calling an empty std::function would throw.
void Demarrage::noter(const char* etape) {
    if (journal) journal(QLatin1String(etape));
}

// Each name is noted before its step runs, so the last one noted is the step that ended the
// sequence. Steps that return nothing cannot stop it. The order carries data: the edition comes
// before the workstation record, whose defaults depend on its indicators, and the upgrade step
// sets bPremiereOuverture, which the first-opening and getting-started steps read.
Demarrage::Issue Demarrage::executer() {
    noter("Chemins");
    etapeChemins();
    noter("Edition");
    etapeEdition();
    noter("Poste");
    if (!etapePoste()) return Issue::PosteIllisible;
    noter("InstanceUnique");
    // Checked before the connection, so a second instance ends without having opened the database.
    if (!etapeInstanceUnique()) return Issue::SecondeInstance;
    noter("Connexion");
    if (!etapeConnexion()) return Issue::SansConnexion;
    noter("ConnexionRapports");
    etapeConnexionRapports();
    noter("MiseAJour");
    if (!etapeMiseAJour()) return Issue::BaseIllisible;
    noter("ReglesGlobales");
    if (!etapeReglesGlobales()) return Issue::BaseIllisible;
    noter("PremiereOuverture");
    etapePremiereOuverture();
    noter("SeparateurMonetaire");
    etapeSeparateurMonetaire();
    noter("Textes");
    etapeTextes();
    noter("Minuteries");
    etapeMinuteries();
    noter("Login");
    etapeLogin();
    noter("BoutonAutresFrais");
    etapeBoutonAutresFrais();
    noter("FenetreVehicules");
    etapeFenetreVehicules();
    noter("TransactionsLocation");
    etapeTransactionsLocation();
    noter("GrandesLignes");
    etapeGrandesLignes();
    return Issue::Complete;
}

void Demarrage::etapeChemins() {
    InitialiserChemins(contexte_);
    // Creates missing parent folders too, and changes nothing when the folder already exists.
    QDir().mkpath(contexte_.CheminApplication + QStringLiteral("/intl"));
}

// A refusal of the installation data only warns: the edition is applied from whatever charger
// returned and start-up goes on. The workstation record is read in the next step, so the warning
// needs a provisional language, which etapePoste then replaces.
void Demarrage::etapeEdition() {
    QString refus;
    installation_ = DonneesInstallation::charger(contexte_.CheminApplication, &refus);
    AppliquerEdition(contexte_, installation_);
    fenetre_.AppliquerIndicateurs();
    if (refus.isEmpty()) return;
    contexte_.CodeLangue = CodeLangueInitial(environnementPoste());
    InstallerTraductionsQt(contexte_.CodeLangue, locale_);
    Messager(contexte_, textes())
        .afficher(QStringLiteral("msg.InstallationLisible"), IconeMessage::Avertissement,
                  {QDir::toNativeSeparators(contexte_.CheminApplication + QLatin1Char('/') +
                                            DonneesInstallation::nomFichier()),
                   refus});
}

// Reads the context as it stands at the call, so it gives useful values only after the folder and
// the edition indicators are set, that is after steps 1 and 2.
EnvironnementPoste Demarrage::environnementPoste() const {
    EnvironnementPoste environnement;
    environnement.CheminApplication = contexte_.CheminApplication;
    environnement.DossierPersonnel = QDir::homePath();
    environnement.LangueLocaleAnglaise = LireInfoLocale(LOCALE_SENGLANGUAGE, QStringLiteral("USER"), locale_);
    environnement.EDN04 = contexte_.indicateur(QStringLiteral("EDN04"));
    environnement.EDN07 = contexte_.indicateur(QStringLiteral("EDN07"));
    environnement.EDN08 = contexte_.indicateur(QStringLiteral("EDN08"));
    return environnement;
}

// A damaged file is dealt with first, then a failed read. False comes back when the user declines
// the defaults, when the damaged file cannot be moved aside, or when the record still cannot be
// read; the context receives the record only after all three are ruled out.
bool Demarrage::etapePoste() {
    const EnvironnementPoste environnement = environnementPoste();
    const QString chemin = CheminConfigPoste(contexte_.CheminApplication);
    LectureConfigPoste lecture = LireConfigPoste(chemin, environnement);
    if (lecture.endommagee) {
        // Garbage shown as a server name and a folder would only mislead:
        // the user chooses between the defaults and ending here.
        contexte_.CodeLangue = CodeLangueInitial(environnement);
        InstallerTraductionsQt(contexte_.CodeLangue, locale_);
        const Messager messager(contexte_, textes());
        const QString nomChemin = QDir::toNativeSeparators(chemin);
        // Computed once, so the name shown in the question is the one the file is then moved to.
        const QString deCote = NomConfigPosteDeCote(chemin);
        if (!messager.question(QStringLiteral("msg.PosteEndommage"),
                               {nomChemin, QDir::toNativeSeparators(deCote)}))
            return false;
        QString erreur;
        // If the move fails, reading again would meet the same damaged file, so start-up ends
        // here.
        if (!MettreConfigPosteDeCote(chemin, deCote, &erreur)) {
            messager.afficher(QStringLiteral("msg.PosteNonDeplace"), IconeMessage::Erreur,
                              {nomChemin, erreur});
            return false;
        }
        // Replaces the damaged result, so the test of ok below judges this second reading.
        lecture = LireConfigPoste(chemin, environnement);
    }
    if (!lecture.ok) {
        // The record is needed before a language is known: English it is.
        if (contexte_.Messages) {
            Message m;
            m.titre = QStringLiteral("Rovantis");
            m.icone = IconeMessage::Erreur;
            // The two values go in through one arg call, which fills both places in a single pass:
            // a "%2" inside the path is left as it is.
            m.texte = QStringLiteral("The workstation settings file %1 cannot be opened (%2).\n"
                                     "Check that this folder can be written, then start the program again.")
                          .arg(QDir::toNativeSeparators(chemin), lecture.erreur);
            contexte_.Messages->montrer(m);
        }
        return false;
    }
    contexte_.ConfigPosteCourant = lecture.config;
    contexte_.CodeLangue = TexteChamp(contexte_.ConfigPosteCourant.CodeLangue);
    // Qt's own buttons and dialogs speak the interface language from here on.
    InstallerTraductionsQt(contexte_.CodeLangue, locale_);
    // The title depends on the language, the indicators and the installation data, so it waits
    // until the language has been taken from the record.
    contexte_.TitreApplication =
        CalculerTitreApplication(contexte_.CodeLangue, contexte_.Indicateurs, installation_);
    contexte_.VersionProgramme = LireInfoVersion();
    return true;
}

// The lock file lies in the application folder, so programs with different folders do not exclude
// each other. The lock is a member, held as long as this object lives; in LancerRovantis that is
// until the event loop has returned.
bool Demarrage::etapeInstanceUnique() {
    // The lock names the process that holds it: a lock left by a process that
    // no longer runs is taken over.
    verrou_ = std::make_unique<QLockFile>(contexte_.CheminApplication + QStringLiteral("/Rovantis.lock"));
    // Zero means that age alone never makes a lock stale. With Qt's default of 30 seconds, the
    // lock of a program that has been open longer could be taken over.
    verrou_->setStaleLockTime(0);
    if (verrou_->tryLock(0)) return true;
    verrou_.reset();
    Messager(contexte_, textes()).afficher(QStringLiteral("msg.DejaOuverte"), IconeMessage::Information);
    return false;
}

// A window given through definirDemandeConnexion takes the place of the Qt one. It is used by
// pointer and not owned, so it must still exist when this step runs.
bool Demarrage::etapeConnexion() {
    DemandeInfoConnexionQt fenetreConnexion([](const QUrl& url) { return OuvrirUrlBureau(url); });
    Sablier sablier;
    const IssueConnexion issue =
        ConnecterBase(contexte_, installation_, demande_ ? *demande_ : fenetreConnexion);
    return issue == IssueConnexion::Connectee;
}

void Demarrage::etapeConnexionRapports() {
    // The reports' own connection; a report that needs it reports its own failure.
    OuvrirConnexionSecondaire(contexte_, QStringLiteral("DataEnvironment1"));
}

bool Demarrage::etapeMiseAJour() {
    Sablier sablier;
    // Must come before the upgrade: that creates the tables whose absence marks a new database,
    // and the test would then answer false.
    fenetre_.bPremiereOuverture = EstBaseNeuve(contexte_.ConnexionDBase());
    const RapportMiseAJour rapport = MettreAJourBase(contexte_.ConnexionDBase(), contexte_.CheminApplication);
    if (rapport.reussie) {
        // The database this session works in, checked again whenever a
        // connection the server dropped is opened again.
        QString erreur;
        // A failure here is only logged, and start-up goes on.
        if (!RetenirIdentiteConnexions(contexte_, &erreur)) qWarning() << "database identity:" << erreur;
        return true;
    }
    SignalerEchecMiseAJour(contexte_, rapport);
    return false;
}

bool Demarrage::etapeReglesGlobales() {
    if (LireReglesCompil(contexte_)) return true;
    // The application cannot work without its settings row.
    QSqlError erreur;
    // LireReglesCompil answers only yes or no, so the table is queried again to obtain an error
    // text. When this query succeeds, for instance because the table is there but has no row, the
    // message gives the table's name as the reason.
    ExecuterRequete(contexte_.ConnexionDBase(), QStringLiteral("SELECT * FROM ReglesCompil"), {}, erreur);
    const QString raison =
        erreur.isValid() ? TexteErreurSql(erreur, contexte_.CodeLangue) : QStringLiteral("ReglesCompil");
    Messager(contexte_, textes())
        .afficher(QStringLiteral("msg.ReglesIllisibles"), IconeMessage::Erreur, {raison});
    return false;
}

void Demarrage::etapePremiereOuverture() {
    if (!fenetre_.bPremiereOuverture) return;
    // The result is not used: a failed statement is already in the log, and the first-use window
    // opens all the same.
    AppliquerPremiereOuverture(contexte_,
                               LireInfoLocale(LOCALE_SENGCOUNTRY, QStringLiteral("USER"), locale_));
    montrerPremiereUtilisation();
}

void Demarrage::montrerPremiereUtilisation() {
    Frm_ParametresGlobauxPremiereUtilisation fenetre(contexte_);
    fenetre.exec();
}

void Demarrage::etapeSeparateurMonetaire() {
    // The desktop's own numbers may follow another locale than its language
    // (LC_NUMERIC): only a locale given in its place stands for them.
    contexte_.SeparateurMilliersMonetaire =
        localeDonnee_ ? LireInfoLocale(LOCALE_SMONTHOUSANDSEP, QStringLiteral("USER"), locale_)
                      : LireInfoLocale(LOCALE_SMONTHOUSANDSEP, QStringLiteral("USER"));
}

void Demarrage::etapeTextes() {
    // Only the argument is trimmed; the context keeps the code as it was read.
    fenetre_.AffLanguage(contexte_.CodeLangue.trimmed());
}

void Demarrage::etapeMinuteries() {
    fenetre_.minuteries().demarrer();
}

// Runs the login only when user management is on and a login service was registered.
// CheckUserAccess comes after the login window, when it is settled who is working.
void Demarrage::etapeLogin() {
    ServiceLogin* login = fenetre_.serviceLogin();
    if (contexte_.SecuriteActive && !login) {
        // No login window in this build: user management cannot run, so it stays off.
        qWarning() << "user management is on in the database, but this program has no login window";
        // Changes this session's context only; the setting in the database stays on.
        contexte_.SecuriteActive = false;
    }
    if (contexte_.SecuriteActive) {
        // Stays true only while the login window is up.
        fenetre_.ModeVerrouillage = true;
        login->afficherLogin(fenetre_, true);
        fenetre_.ModeVerrouillage = false;
        fenetre_.CheckUserAccess();
    }
    // The lock command follows SecuriteActive.
    fenetre_.ActualiserCommandes();
}

void Demarrage::etapeBoutonAutresFrais() {
    fenetre_.AfficherBoutonAutresFrais();
}

void Demarrage::etapeFenetreVehicules() {
    // Placed after the login step, so the vehicle list is not opened before the user has logged
    // in.
    fenetre_.showMaximized();
    fenetre_.ouvrirFenetre(QStringLiteral("Frm_ListeVehicules"));
}

void Demarrage::etapeTransactionsLocation() {
    fenetre_.UpdateTransactionsLocation();
}

void Demarrage::etapeGrandesLignes() {
    // The first opening of a new database asks for its units and nothing more;
    // the getting-started window waits for the next start.
    if (fenetre_.bPremiereOuverture) return;
    if (Frm_GrandesLignes::DoitAfficher(contexte_)) montrerGrandesLignes();
}

void Demarrage::montrerGrandesLignes() {
    Frm_GrandesLignes fenetre(
        contexte_, installation_.valeur(QStringLiteral("Fabricant"), QStringLiteral("Hote")),
        [](const QUrl& url) { return OuvrirUrlBureau(url); }, &fenetre_);
    fenetre.exec();
}

// Signals are blocked before QApplication exists because threads inherit the mask of the one that
// starts them. The Firebird lock folder is prepared early too, but its refusal is kept until a
// message box can be shown. The locals are destroyed in reverse order: start-up object and its
// lock, main window, message service, context.
int LancerRovantis(int argc, char** argv) {
    BloquerSignauxFin();
    const QString refusVerrou = PreparerVerrouFirebird();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rovantis"));
    QApplication::setWindowIcon(IconeApplication());
    // Lets the desktop match the windows with the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("rovantis"));
    // Needs the application object, which owns the notifier that it creates.
    InstallerFinSurSignal();

    Contexte contexte;
    BoiteMessagesQt messages;
    contexte.Messages = &messages;
    // Ends with status 1 before the main window is built or a connection tried. No edition or
    // record has been read yet, so the language comes from the desktop locale alone.
    if (!refusVerrou.isEmpty()) {
        EnvironnementPoste environnement;
        environnement.LangueLocaleAnglaise =
            LireInfoLocale(LOCALE_SENGLANGUAGE, QStringLiteral("USER"), LocaleBureau());
        contexte.CodeLangue = CodeLangueInitial(environnement);
        InstallerTraductionsQt(contexte.CodeLangue);
        Messager(contexte, textes())
            .afficher(QStringLiteral("msg.DossierVerrou"), IconeMessage::Erreur,
                      {QDir::toNativeSeparators(qEnvironmentVariable("FIREBIRD_LOCK")), refusVerrou});
        return 1;
    }
    MDIForm1 fenetre(contexte);
    // Must precede executer: its steps open Frm_ListeVehicules by name and ask the window for its
    // login service.
    EnregistrerFenetresApplication(fenetre);
    BrancherCommandesUtilitaires(fenetre);
    Demarrage demarrage(contexte, fenetre);
    // The signal test comes before the look at the issue: a dialog cancelled by the signal can
    // make a step fail, and that must still end with 0.
    const Demarrage::Issue issue = demarrage.executer();
    // A signal during start-up has cancelled what was open: end as asked.
    if (FinDemandeeParSignal()) return 0;
    // A second instance has told the user and counts as a normal end, status 0; the other early
    // ends give 1.
    if (issue != Demarrage::Issue::Complete) return issue == Demarrage::Issue::SecondeInstance ? 0 : 1;
    return application.exec();
}
