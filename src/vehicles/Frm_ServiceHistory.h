#pragma once

#include "classeur/BureauExport.h"
#include "ui/FenetreListe.h"

#include <QDate>
#include <functional>

class OngletVehicule;
class QLabel;

// The columns, order and delete right of the history list.
DefinitionListe DefinitionServiceHistory();

// The services done on one vehicle: the vehicle line above the list, newest
// first; Delete (under the right to delete service data) and the export of
// the list to a new workbook that the desktop's spreadsheet program opens.
class Frm_ServiceHistory : public FenetreListe {
    Q_OBJECT
public:
    Frm_ServiceHistory(Contexte& contexte, int vehicule, QWidget* parent = nullptr);

    // The vehicle line shown above the list and written at the top of the workbook.
    QString sVehicule;

    QLabel* Lbl_Vehicule() const { return vehiculeLigne_; }
    QPushButton* Cmd_ExportExcel() const { return exporter_; }
    void Cmd_ExportExcel_Click();

    // The save dialog and the spreadsheet program; tests answer them.
    BureauExport bureau;
    // The day the proposed file name carries.
    std::function<QDate()> aujourdhui = [] { return QDate::currentDate(); };

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture&) override { return nullptr; }
    QList<ConditionSql> conditionsFenetre() const override;
    void preparer() override;

private:
    int vehicule_;
    QLabel* vehiculeLigne_;
    QPushButton* exporter_;
};

// The service-history button of the planned-services tab: the history of the
// tab's vehicle, modal over `parent`.
void CommandeServiceHistory(Contexte& contexte, OngletVehicule& onglet, QWidget* parent);
