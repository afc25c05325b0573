#pragma once

#include "CoutParDistance.h"
#include "CriteresGraphique.h"
#include "SelectionRapports.h"
#include "classeur/BureauExport.h"
#include "core/Contexte.h"
#include "ui/AvecContexte.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSqlError>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

struct EtatsVehicules;
class GrilleListe;
class ListeDeclaree;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The reports window: the vehicles picked in its grid (narrowed by the search
// boxes and a group), a period and the expense kinds to include; below them
// the cost tab, which follows the active row, and the tabs of the reports and
// graphs.
class Frm_Rapports : public QWidget, public AvecContexte {
    Q_OBJECT
public:
    explicit Frm_Rapports(
        Contexte& contexte, QWidget* parent = nullptr,
        std::function<QDate()> aujourdhui = [] { return QDate::currentDate(); });
    ~Frm_Rapports() override;
    const Contexte& contexteFenetre() const override { return contexte_; }
    QDate aujourdhuiFenetre() const override { return aujourdhui_(); }

    void AffLanguage(const QString& langue);
    void RefreshRequete();
    // The keys of the selected rows, each once, the row read last first. With
    // no row selected, warns and gives none.
    QList<int> ListeNoVehicule();
    // The criteria as they stand, the selected vehicles included (none when
    // no row is selected, without a warning); a year that is not a number is
    // set back to the current year first, in the box too.
    SelectionRapports selection();
    // What a report button works on: the criteria with the selected vehicles.
    // With no row selected the window warns and there is none, so a report
    // never runs on an empty list of vehicles.
    std::optional<SelectionRapports> selectionRapport();
    // What the graph buttons hand to the chart window: the selected blocks in
    // the grid's order, the period, its text and the graph options.
    CriteresGraphique criteresGraphique();
    // The day the window takes for today ("All" ends there).
    QDate aujourdhui() const { return aujourdhui_(); }
    // The cost tab for the active row.
    void CalculAuto();
    // The cost tab for every selected row in turn; it ends on the last.
    void Cmd_CalculCoutKM_Click();

    ListeDeclaree* liste() const { return liste_; }
    GrilleListe* fpSpread1() const;
    QComboBox* Cmb_Groupe() const { return groupe_; }
    QComboBox* CmbAnnee() const { return periode_.annee; }
    QRadioButton* OptPer(int i) const { return periode_.option(i); }
    QDateEdit* DTPicker1(int i) const { return periode_.date(i); }
    QCheckBox* Chk_Elements(int i) const { return elements_.value(i); }
    QTabWidget* SSTab1() const { return onglets_; }
    // A label of the cost tab by its name: "Lbl_Cout(2)", "Lbl_KM(7)", ...
    QLabel* etiquette(const QString& nom) const { return etiquettes_.value(nom); }

    // The save dialog and the spreadsheet program of the workbook exports;
    // tests put their own in place.
    BureauExport bureau = BureauExportReel(this);

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    void brancherRapports();
    QWidget* construireCriteres();
    QWidget* construireCout();
    QWidget* construireDepenses();
    QWidget* construireGraphiques();
    QWidget* construireAutres();
    QLabel* nouvelleEtiquette(const QString& nom, bool valeur = false);
    QPushButton* boutonGraphique(const char* nom, GenreGraphique genre);
    void afficher(const AffichageCout& affichage);
    void afficherUnites(int cleVehicule);
    // The cost tab for one vehicle, which it then shows.
    void calculer(int cleVehicule);
    // The tab as the window opens: no vehicle, no figure.
    void viderCout();
    // On coming back to the window: the grid and its colours read again, and
    // the cost tab computed again. Back because the window in front was
    // closed, a failure is said once when the reading is over, and the rows
    // and figures shown stay (ListeDeclaree::lireSansEchecDit).
    void relireAuRetour(bool apresFermeture = false);
    // The cost tab could not compute: what could not be done, then the reason
    // (the sentence of a server that cannot be reached, as everywhere).
    void signalerCoutNonCalcule(const QSqlError& erreur);
    int premiereAnneeDepenses();

    Contexte& contexte_;
    std::function<QDate()> aujourdhui_;
    QString texteCritPeriode_;
    bool dejaMontre_ = false;
    int cleCout_ = 0; // the vehicle the cost tab shows, 0 for none
    ListeDeclaree* liste_;
    QComboBox* groupe_;
    CadrePeriode periode_;
    QList<QCheckBox*> elements_;
    QList<QRadioButton*> unitesConsommation_;
    QComboBox* axeX_ = nullptr;
    QTabWidget* onglets_;
    QMap<QString, QLabel*> etiquettes_;
    bool actifsSeulement_ = true;
    std::unique_ptr<EtatsVehicules> etats_;
};
