#pragma once

#include "settings/ConfigPosteFichier.h"
#include "settings/DonneesInstallation.h"

#include <QLocale>
#include <QString>
#include <functional>
#include <memory>

class DemandeInfoConnexion;
class MDIForm1;
class QLockFile;
struct Contexte;

// Runs the application: start-up in its fixed order, then the event loop.
int LancerRovantis(int argc, char** argv);

// Start-up step 1: the program's folders. CheminApplication is the folder named
// by ROVANTIS_HOME when it is set, else the folder of the program.
void InitialiserChemins(Contexte& contexte);

// Start-up step 10, before the first-use window: the distance unit from the
// country of the user's locale (English name), and the currency of edition
// EDN04. False when the settings row could not be written.
bool AppliquerPremiereOuverture(Contexte& contexte, const QString& paysAnglais);

// The start-up sequence. Each step is a member that a test may stand in for:
// the second-instance check, the connection, the modal windows and the login
// are the seams through which tests follow the order without a screen.
class Demarrage {
public:
    enum class Issue { Complete, PosteIllisible, SecondeInstance, SansConnexion, BaseIllisible };

    Demarrage(Contexte& contexte, MDIForm1& fenetre);
    virtual ~Demarrage();

    Issue executer();

    // The connection settings window the connection loop shows on a refusal.
    void definirDemandeConnexion(DemandeInfoConnexion* demande) { demande_ = demande; }
    // The user locale (its country decides the first opening's distance unit).
    void definirLocale(const QLocale& locale) {
        locale_ = locale;
        localeDonnee_ = true;
    }
    // Called with the name of each step as it starts.
    std::function<void(const QString&)> journal;

    const DonneesInstallation& installation() const { return installation_; }

protected:
    virtual void etapeChemins();              // 1
    virtual void etapeEdition();              // 2
    virtual bool etapePoste();                // 3
    virtual bool etapeInstanceUnique();       // 4
    virtual bool etapeConnexion();            // 5
    virtual void etapeConnexionRapports();    // 6
    virtual bool etapeMiseAJour();            // 7 and 8
    virtual bool etapeReglesGlobales();       // 9
    virtual void etapePremiereOuverture();    // 10
    virtual void etapeSeparateurMonetaire();  // 11
    virtual void etapeTextes();               // 12
    virtual void etapeMinuteries();           // 13
    virtual void etapeLogin();                // 14
    virtual void etapeBoutonAutresFrais();    // 15
    virtual void etapeFenetreVehicules();     // 16
    virtual void etapeTransactionsLocation(); // 17
    virtual void etapeGrandesLignes();        // after 18

    // The modal windows of the start-up.
    virtual void montrerPremiereUtilisation();
    virtual void montrerGrandesLignes();

    // What the defaults of the workstation record depend on.
    EnvironnementPoste environnementPoste() const;

    Contexte& contexte_;
    MDIForm1& fenetre_;
    DonneesInstallation installation_;
    QLocale locale_;
    // A locale given by definirLocale stands for the desktop's number marks too.
    bool localeDonnee_ = false;

private:
    void noter(const char* etape);

    DemandeInfoConnexion* demande_ = nullptr;
    std::unique_ptr<QLockFile> verrou_;
};
