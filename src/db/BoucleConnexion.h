#pragma once

#include <QString>

struct Contexte;
class DonneesInstallation;
class QSqlError;

// What a refusal of the engine is about.
enum class GenreRefus {
    Identifiants,       // user name and password
    FichierIntrouvable, // no database file at that path
    ServeurInjoignable, // no server at that name, or none answering there
    FormatAncien,       // a database of an older engine: to be converted with the Firebird tools
    Moteur,             // any other reason of the engine (a damaged file, no permission, a newer format)
};
GenreRefus ClasserRefus(const QSqlError& erreur);

// Why the last attempt failed: its kind and the engine's own words.
struct RefusConnexion {
    GenreRefus genre = GenreRefus::Moteur;
    QString texteMoteur;
};

// The connection settings window as the connection loop sees it: the
// application shows its window, tests answer in its place.
class DemandeInfoConnexion {
public:
    virtual ~DemandeInfoConnexion() = default;
    // Lets the user correct NomServeur and CheminDBase of
    // contexte.ConfigPosteCourant, telling why the last attempt failed. True
    // when saved, false when the user chose to end the application.
    virtual bool demander(Contexte& contexte, const RefusConnexion& refus) = 0;
};

enum class IssueConnexion {
    Connectee,  // ConnexionDBase is open
    Abandonnee, // the user cancelled the settings window: end quietly
    Erreur,     // an error no setting can mend, already shown: end
};

// Opens ConnexionDBase from the workstation record and keeps trying: a refused
// login switches to the installation's other administrator password once per
// start; any other refusal shows the settings window with its reason, rewrites
// ConfigPoste.cfg and tries again. A refusal that is neither about the login
// nor about a wrong path or server is also shown, with the engine's reason, in
// a message before the window. Leaves ChaineConnexion (password
// masked), CheminDBaseActif and MotPasseSYSDBA set. `pilote` is the Qt driver name (tests give a missing
// one).
IssueConnexion ConnecterBase(Contexte& contexte, const DonneesInstallation& installation,
                             DemandeInfoConnexion& fenetre, const QString& pilote = QStringLiteral("QIBASE"));

// The two messages of a connection error that ends the application: the
// connection string (password masked) with the error, then a hint in the
// workstation's language.
void SignalerErreurConnexion(const Contexte& contexte, const QSqlError& erreur);
