#pragma once

#include "ui/FenetreListe.h"

#include <QDate>
#include <functional>

class OngletConducteur;
class OngletVehiculesConducteur;
class PanneauConducteur;
class QSqlRecord;
class QTabWidget;

// The drivers window: the list of drivers with its four search boxes, rows
// coloured by the expiry of the licence and of the medical examination, and
// beside it the driver shown: its details and photo, its accidents, the
// vehicles assigned to it and the periods it drove.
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

    QTabWidget* SSTab1() const { return onglets_; }
    PanneauConducteur* detail() const { return detail_; }
    OngletConducteur* onglet(const QString& code) const;
    QSize sizeHint() const override;

    // The day the colours are reckoned from.
    std::function<QDate()> aujourdhui = [] { return QDate::currentDate(); };

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture& etat) override;
    void preparer() override;
    void supprimerLignes(const QVariantList& cles) override;

private:
    void colorerLigne(int ligne, const QSqlRecord& conducteur);

    QTabWidget* onglets_;
    PanneauConducteur* detail_;
    QList<OngletConducteur*> sousGrilles_;
    int conducteur_ = 0;
    bool premierChargement_ = true;
};

// The vehicle window's "Show" button: brings the drivers window `fenetre`
// forward on driver `cle` (its row selected when its list holds it, else its
// current row kept).
void MontrerConducteur(QWidget* fenetre, int cle);
