#pragma once

#include "DialoguesOnglets.h"
#include "core/RequeteSql.h"
#include "ui/FenetreListe.h"

#include <QDate>
#include <functional>
#include <optional>

class OngletVehicule;
class PanneauDetailVehicule;
class QComboBox;
class QPushButton;
class QSqlRecord;
class QTabWidget;
class RelectureDetail;
struct ChoixGroupes;
struct EtatsVehicules;

// The vehicle window: the list of vehicles with its seven search boxes and its
// group combo, rows coloured by status, and beside it the tabs of the vehicle
// of the active row (its detail pane, its records, its pictures).
class Frm_ListeVehicules : public FenetreListe {
    Q_OBJECT
public:
    explicit Frm_ListeVehicules(Contexte& contexte, QWidget* parent = nullptr);
    ~Frm_ListeVehicules() override;

    // Key of the vehicle in the detail pane; empty while none is shown. The
    // tabs' dialogs and pickers read it (and NoRef, which follows it).
    QString UpdData_NoSeq;
    // Key of the group the combo shows; 0 for all groups. A new vehicle joins it.
    int lNoSeqGroupeVEEnCours() const;
    // The statement the grid shows now, and the statement of one vehicle.
    const RequeteSql& sReqEnCours() const;
    RequeteSql sReqPrincipale(int cleVehicule) const;

    // Refreshes the detail pane and every tab for vehicle NoSeq, 0 for the
    // vehicle of the active row.
    void UpdateData(int NoSeq) override;
    void AffLanguage(const QString& langue) override;
    // The rights of the logged user over the window's and the tabs' buttons;
    // it only ever disables.
    void CheckUserAccess();
    // Reads the grid again from its statement, keeping the active row, so that
    // its colours follow a change made in a tab.
    void ChargerSpread();
    // Reads the vehicle groups again into the group combo, keeping the group
    // shown; done whenever the combo is clicked or takes the focus.
    void actualiserGroupes();

    QComboBox* Cmb_Groupe() const { return groupe_; }
    QTabWidget* SSTab1() const { return onglets_; }
    PanneauDetailVehicule* detail() const { return detail_; }
    OngletVehicule* onglet(const QString& code) const;
    QList<OngletVehicule*> ongletsVehicule() const { return ongletsVehicule_; }
    QPushButton* Cmd_OK() const { return serviceFait_; }
    // The design's size: the grid, the tabs beside it and the search below.
    QSize sizeHint() const override;

    // Opens the drivers window on a driver: the one the application
    // registered at start-up (OuvertureConducteur). Cmd_ShowCond stays
    // disabled while there is none.
    std::function<void(int cleConducteur)> ouvrirConducteur = OuvertureConducteur();
    // The day the colours are reckoned from.
    std::function<QDate()> aujourdhui = [] { return QDate::currentDate(); };

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture& etat) override;
    QList<ConditionSql> conditionsFenetre() const override;
    void preparer() override;
    void unitesRelues() override;
    void supprimerLignes(const QVariantList& cles) override;
    bool event(QEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // UpdateData's refresh; `erreurDite` when the action has already told a
    // database failure. True when a failure was told, here or before.
    bool rafraichirDetail(int NoSeq, bool erreurDite);
    void construireOnglets();
    QList<QPushButton*> boutonsCommandes() const;
    void lancerCommande(QPushButton* bouton);
    void disposerRecherche();
    // Fills the group combo from `choix`, showing group `garder` when it is
    // still offered (false when it is not), else the choice's own.
    bool remplirGroupes(const ChoixGroupes& choix, std::optional<int> garder);
    void colorerLigne(int ligne, const QSqlRecord& vehicule);
    void appliquerIndicateurs();
    void corrigerEnteteClasse();
    int ligneDeVehicule(int cle) const;
    // The language's texts of what the framework's pass does not reach: the
    // tab titles, the class labels, the texts of the edition's switches.
    void traduire(const QString& langue);

    QComboBox* groupe_;
    QTabWidget* onglets_;
    PanneauDetailVehicule* detail_;
    QList<OngletVehicule*> ongletsVehicule_;
    QList<QWidget*> pagesInspection_; // tabs 10 and 11, in the bar only with EDN09
    QPushButton* serviceFait_ = nullptr;
    QPushButton* journalCarburant_ = nullptr;
    QPushButton* historique_ = nullptr;
    ConditionSql restriction_;
    std::unique_ptr<EtatsVehicules> etats_;
    bool premierChargement_ = true;
    // The vehicle whose read failed, while the pane stands blank for it, and
    // the clicks that read it again, or a tab its read left empty.
    RelectureDetail* relecture_ = nullptr;
};
