#pragma once

#include "TablesExport.h"
#include "classeur/BureauExport.h"
#include "core/Contexte.h"
#include "ui/AvecContexte.h"
#include "ui/DefinitionListe.h"
#include "vehicles/GroupesCombo.h"

#include <QDate>
#include <QList>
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
class QPushButton;
class QRadioButton;
class QTabWidget;

// The vehicle grid of the export window: number, class, make and model,
// registration, the key last; five search boxes.
DefinitionListe DefinitionExportExcel(const Contexte& contexte);

// The export window: the vehicles picked in its grid (narrowed by the search
// boxes and a group), a period and a supplier; each of the seven tables has
// its button and the check boxes of its column blocks. A button writes its
// table's workbook, saved where the user says and opened with the desktop's
// spreadsheet program.
class Frm_ExportExcel : public QWidget, public AvecContexte {
    Q_OBJECT
public:
    explicit Frm_ExportExcel(Contexte& contexte, QWidget* parent = nullptr);
    ~Frm_ExportExcel() override;
    const Contexte& contexteFenetre() const override { return contexte_; }
    QDate aujourdhuiFenetre() const override { return aujourdhui(); }

    void AffLanguage(const QString& langue);
    void RefreshRequete();
    // The keys of every row of every selected block; a row in two blocks
    // gives its key twice. With no row selected, warns and gives none.
    QList<int> ListeNoVehicule();
    // The criteria the window's controls give for table `index`. A year that
    // is not a number is set back to the current year first.
    CriteresExport criteres(int index);
    void Cmd_ExportDep_Click(int index);

    ListeDeclaree* liste() const { return liste_; }
    GrilleListe* fpSpread1() const;
    QComboBox* Cmb_Groupe() const { return groupe_; }
    QComboBox* Cmb_Fournisseur() const { return fournisseur_; }
    QComboBox* CmbAnnee() const { return periode_.annee; }
    QRadioButton* OptPer(int i) const { return periode_.option(i); }
    QDateEdit* DTPicker1(int i) const { return periode_.date(i); }
    QCheckBox* Chk_InclCle(int i) const { return inclCle_.value(i); }
    QCheckBox* Chk_InclIDVe(int i) const { return inclIdVe_.value(i); }
    QCheckBox* Chk_InclIDFo(int i) const { return inclIdFo_.value(i); }
    QPushButton* Cmd_ExportDep(int i) const { return exporter_.value(i); }
    QTabWidget* SSTab1() const { return onglets_; }

    // The save dialog and the spreadsheet program; tests answer them.
    BureauExport bureau;
    std::function<QDate()> aujourdhui = [] { return QDate::currentDate(); };

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    bool suiviRetour_ = false;
    QWidget* construireCriteres();
    QWidget* construireTables();
    QWidget* cadreTable(int index);
    // Lists the suppliers; the refusal when they cannot be read ("all" alone listed).
    std::optional<QSqlError> remplirFournisseurs();

    Contexte& contexte_;
    ListeDeclaree* liste_;
    QComboBox* groupe_;
    QComboBox* fournisseur_;
    CadrePeriode periode_;
    QTabWidget* onglets_;
    QList<QCheckBox*> inclCle_;
    QList<QCheckBox*> inclIdVe_;
    QList<QCheckBox*> inclIdFo_;
    QList<QPushButton*> exporter_;
    QPushButton* quitter_;
    std::unique_ptr<EtatsVehicules> etats_;
};
