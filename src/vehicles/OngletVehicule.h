#pragma once

#include "DescriptionOnglet.h"
#include "DialoguesOnglets.h"
#include "ui/DefinitionListe.h"
#include "ui/FenetreAjoutModif.h"

#include <QList>
#include <QSqlError>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class GrilleListe;
class ModeleGrilleCode;
class QPushButton;
class QShowEvent;
class QSqlRecord;
class QVBoxLayout;
class RelectureDetail;

// One of the vehicle window's record tabs (fuel, oil changes, repairs, tyres,
// other costs, lease payments, readings, planned services, movements, parts):
// its grid "fpSpread<code>" and its buttons "Cmd_Ajout<code>",
// "Cmd_Modifier<code>" and "Cmd_Supprimer<code>". The window hands it the
// vehicle shown after every refresh. A tab lists its records once it has a
// description; its buttons work once it has a dialog to open, and stay
// disabled until then. The window has the records read when their tab comes
// on screen, or when its grid or model is asked for, whichever comes first.
// The rights that gate a tab's Add, Modify and Delete while user management
// is on: the expense rights for the cost and reading tabs, the service rights
// for the planned services, the vehicle rights for the movements; none for
// the others.
DroitsListe DroitsOnglet(const QString& code);

class OngletVehicule : public QWidget {
    Q_OBJECT
public:
    explicit OngletVehicule(const QString& code, QWidget* parent = nullptr);

    const QString& code() const { return code_; }
    // The grid and its model, with the records of a load that waited for the
    // tab to be shown read first: whoever reads them sees the vehicle shown.
    GrilleListe* grille();
    ModeleGrilleCode* modele();
    QPushButton* Cmd_Ajout() const { return ajout_; }
    QPushButton* Cmd_Modifier() const { return modifier_; }
    QPushButton* Cmd_Supprimer() const { return supprimer_; }
    QList<QPushButton*> boutons() const { return {ajout_, modifier_, supprimer_}; }
    QVBoxLayout* disposition() const { return disposition_; }
    // Shows the three buttons, once the tab has its commands.
    void montrerBoutons(bool visibles);

    // The state the tab's dialog reads: 2 add, 1 modify; the key modified;
    // the field a double-click asked to focus (kept for later adds and
    // modifies until the next double-click).
    int EtatEnreg = 0;
    QString NoRef;
    QString ChampsAModifier;

    // Gives the tab its columns and query; the order starts at the
    // description's initial order and then follows header clicks.
    virtual void decrire(Contexte& contexte, const DescriptionOnglet& description);
    const DescriptionOnglet& description() const { return description_; }
    // Takes the column headers of `description` (the units read again), the
    // order and filters kept; shown at the next load.
    void reprendreEntetes(const DescriptionOnglet& description);
    const OrdreTri& ordre() const { return ordre_; }
    // The statement the grid shows now.
    virtual RequeteSql sReqEnCours() const;
    int vehicule() const { return vehicule_; }
    // The rights Add, Modify and Delete ask when they run (DroitsOnglet by default).
    virtual DroitsListe droits() const;

    // The dialog Add and Modify open; without one the buttons stay disabled.
    void setDialogue(FabriqueDialogueOnglet fabrique);
    bool aDialogue() const { return static_cast<bool>(fabrique_); }
    // False for a tab of another window (the drivers window's): its dialogs
    // are opened without the flag that names the vehicle window as opener.
    void signalerOuvertureVehicules(bool signaler) { signalerVehicules_ = signaler; }
    // Enables the buttons when a vehicle is shown and the tab can act.
    void activerBoutons(bool vehiculeMontre);

    // Fills the grid with the records of vehicle `cleVehicule`; 0 (no vehicle
    // shown) empties it. `SetLargeur` is true on the window's first load only.
    // A read that fails leaves the grid empty and says so. The same
    // vehicle's records read again keep the row stood on and the rows picked
    // that are still there.
    virtual void ChargerSpread(int cleVehicule, bool SetLargeur);
    // The same load, put off while the tab is not on screen: a window of ten
    // tabs reads only the one the user looks at. The vehicle is the tab's at
    // once (its dialogs and statement follow it). `erreurDite`: the action
    // that asks for it has already told the user that the database failed, so
    // a load run now that fails empties the grid without a second box (a load
    // put off until the tab is shown belongs to that later action, and tells).
    void ChargerQuandVisible(int cleVehicule, bool SetLargeur, bool erreurDite = false);

    // Header click on grid column `colonne` (0 = the first shown column).
    void trierColonne(int colonne);
    // Double-click: the column's focus field is kept whatever the row; a
    // record row (0 and up) is then modified.
    void doubleCliquer(int ligne, int colonne);
    virtual void Ajouter();
    virtual void Modifier();
    // Deletes the records of the selected rows after the question; the
    // window is told either way, since its grid's colours follow the records.
    void Supprimer();
    // The key of grid row `ligne`; 0 when there is none.
    int cleLigne(int ligne);
    // Whether the last Add, Modify or Delete stopped on a database failure it
    // told the user: the window then has nothing new to read, and reading
    // would only say it again.
    bool echecSignale() const { return echecSignale_; }
    // A grid the server left empty (its last read failed) has no row the user
    // could pick: it is read again, and says that it could not be read, in
    // place of "select a row", when it still cannot be. True either way: the
    // command stops, the user picks among the rows now shown.
    bool listeIllisible();
    // Whether the grid stands empty because its last read failed.
    bool lectureEchouee() const { return etat_ == EtatLecture::Echouee; }
    // The user looks at the tab again (its header, its empty grid or its
    // vehicle's row clicked): a grid its last read left empty reads again,
    // and says so when it still cannot. Anything else stays as it is.
    void relireApresEchec();
    // The window's watch over those clicks: its empty grid clicked reads it
    // again, or first the vehicle or the list that left it empty.
    void suivrePar(RelectureDetail& relecture);

signals:
    // After a dialog opened by the tab has closed, saved or not.
    void dialogueFerme();
    // After the delete question: `supprime` when records went.
    void suppressionTerminee(bool supprime);

protected:
    void showEvent(QShowEvent* evenement) override;
    // Deletes the records of keys `cles` in one transaction; throws ErreurSql.
    virtual void supprimerEnregistrements(const QList<int>& cles);
    // Called for each grid row as it is filled, with the record it came from:
    // a tab that shows or colours more than its plain columns does it here,
    // so that its rows are read once.
    virtual void completerLigne(int ligne, const QSqlRecord& enregistrement);
    // Shows the tab's dialog for EtatEnreg/NoRef, then tells the window.
    // `signalerOuverture` sets bDepuisListeVehicules while it is on screen.
    void ouvrirDialogue(bool signalerOuverture = true);
    // Shows the tab's dialog with `etat`, then tells the window. A dialog that
    // could not be made or could not read what it shows has said so and
    // changed nothing: the window is not told, it would only read again and
    // say it a second time.
    void ouvrirDialogue(const EtatOuverture& etat, bool signalerOuverture);
    Contexte* contexte() const { return contexte_; }
    // Tells that a read of the load under way failed, unless the action that
    // runs the load has told it already.
    void signalerErreurChargement(const QSqlError& erreur) const;

private:
    // The right asked again when the command runs; refused, the button is
    // disabled and the user told. Unread, the failure is told (as a dialog
    // that does not open, or as a delete that failed) and the command stops.
    enum class Commande { Ouverture, Suppression };
    bool droitAccorde(const QString& droit, QPushButton* bouton, Commande commande);
    // What the grid holds: the records of the tab's vehicle (Lue); nothing
    // yet, a load being put off until the tab is shown or its grid read
    // (NonLue); nothing, because its last read failed (Echouee). The tab
    // shown again reads unless it is Lue; a command on its rows reads unless
    // it is Lue, and tells a failure in place of "select a row".
    enum class EtatLecture { NonLue, Lue, Echouee };
    // Runs the load ChargerQuandVisible put off, if one waits.
    void chargerEnAttente();
    // The tab came on screen: reads what it does not hold yet.
    void lireAuMontrer();
    QString code_;
    GrilleListe* grille_;
    ModeleGrilleCode* modele_;
    QPushButton* ajout_;
    QPushButton* modifier_;
    QPushButton* supprimer_;
    QVBoxLayout* disposition_;
    Contexte* contexte_ = nullptr;
    DescriptionOnglet description_;
    OrdreTri ordre_;
    int vehicule_ = 0;
    int vehiculeLu_ = 0; // whose records the grid holds
    FabriqueDialogueOnglet fabrique_;
    bool signalerVehicules_ = true;
    EtatLecture etat_ = EtatLecture::Lue;
    // Why the last read of the grid failed, while it is Echouee.
    QSqlError erreurLecture_;
    bool largeurEnAttente_ = false;
    // Set while a load runs for an action that has told the failure already.
    bool erreurDite_ = false;
    bool echecSignale_ = false;
    // The end of the tab switch that showed the tab, waited for to read.
    QMetaObject::Connection finBascule_;
};
