#pragma once

#include "ui/FenetreSelection.h"

#include <QDate>
#include <functional>

// The picker of master service items, opened by the planned-services tab's
// Add: it lists the items of the vehicle's meter kind only, and its OK plans
// one service per chosen row for that vehicle.
class Frm_SelService : public FenetreSelection {
    Q_OBJECT
public:
    Frm_SelService(Contexte& contexte, int cleVehicule, QWidget* parent = nullptr);

    // The day the new services are due from.
    std::function<QDate()> aujourdhui = [] { return QDate::currentDate(); };

protected:
    bool choisir(const QList<int>& lignes) override;
    QList<ConditionSql> conditionsFenetre() const override;
    void showEvent(QShowEvent* evenement) override;

private:
    int vehicule_;
    int genreCompteur_; // 1 distance, 2 hours, 0 unknown: no item listed
};

// The picker's columns and search for the interface language and units.
DefinitionListe DefinitionSelService(const Contexte& contexte);
