#pragma once

#include "ImpressionVehiculesConduits.h"
#include "ui/FenetreListe.h"
#include "vehicles/CriteresVehicules.h"

#include <QDate>
#include <functional>

class OngletConducteur;
class OngletVehiculesConducteur;
class PanneauConducteur;
class QPushButton;
class QSqlRecord;
class QTabWidget;
class RelectureDetail;

// The drivers window: the list of drivers with its four search boxes, rows
// coloured by the expiry of the licence and of the medical examination, and
// beside it the driver shown: its details and photo, its accidents, the
// vehicles assigned to it and the periods it drove; its reports tab prints
// the vehicles the selected drivers drove within a period.
class Frm_Conducteurs : public FenetreListe {
    Q_OBJECT
public:
    explicit Frm_Conducteurs(Contexte& contexte, QWidget* parent = nullptr);
    ~Frm_Conducteurs() override;

    // Shows driver NoSeq (0 = the driver of the active row) in the detail
    // pane and its sub-grids, and keeps it as NoRef; no driver empties them.
    void UpdateData(int NoSeq) override;
    void AffLanguage(const QString& langue) override;
    // The driver rights over the window's and the sub-grids' buttons; it only
    // ever disables, and leaves the assigned vehicles' Modify alone.
    void CheckUserAccess();
    // The key of the driver shown; 0 while none is.
    int conducteurMontre() const { return conducteur_; }

    // The keys of every row of every selected block, top to bottom. With no
    // row selected, warns and gives none.
    QList<int> ListeNoConducteur();
    // The report buttons: 0 preview, 1 print. The year box is read first (a
    // text that is not a year becomes the current year), then the drivers.
    void Cmd_Print_Click(int index);
    // What those buttons ask the report for, the drivers aside.
    DemandeVehiculesConduits periodeVehiculesConduits(bool imprimer);

    QTabWidget* SSTab1() const { return onglets_; }
    const CadrePeriode& Frame_VC() const { return periodeVC_; }
    QPushButton* Cmd_Print(int index) const { return impressions_.value(index); }
    PanneauConducteur* detail() const { return detail_; }
    OngletConducteur* onglet(const QString& code) const;
    QSize sizeHint() const override;

    // The day the colours are reckoned from, and on which a deleted driver's
    // open driving periods end.
    std::function<QDate()> aujourdhui = [] { return QDate::currentDate(); };
    QDate aujourdhuiFenetre() const override { return aujourdhui(); }

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture& etat) override;
    void preparer() override;
    void supprimerLignes(const QVariantList& cles) override;

private:
    void colorerLigne(int ligne, const QSqlRecord& conducteur);
    QWidget* construireRapports();

    QTabWidget* onglets_;
    PanneauConducteur* detail_;
    QList<OngletConducteur*> sousGrilles_;
    CadrePeriode periodeVC_;
    QList<QPushButton*> impressions_;
    int conducteur_ = 0;
    bool premierChargement_ = true;
    // The driver whose read failed, while the pane stands blank for it, and
    // the clicks that read it again, or a sub-grid its read left empty.
    RelectureDetail* relecture_ = nullptr;
};

// The vehicle window's "Show" button: brings the drivers window `fenetre`
// forward on driver `cle` (its row selected when its list holds it, else its
// current row kept).
void MontrerConducteur(QWidget* fenetre, int cle);
