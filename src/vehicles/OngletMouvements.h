#pragma once

#include "OngletVehicule.h"

class QComboBox;
class QLineEdit;

// The movements tab: the vehicle's trips, searched by mission chief name and
// destination and filtered on one mission chief.
class OngletMouvements : public OngletVehicule {
    Q_OBJECT
public:
    explicit OngletMouvements(QWidget* parent = nullptr);

    QLineEdit* Txt_RechMO(int index) const { return recherches_[index == 0 ? 0 : 1]; }
    QComboBox* Cmb_ChefsMission() const { return chefs_; }

    // Also fills the mission chief filter, in the language of the opening.
    void decrire(Contexte& contexte, const DescriptionOnglet& description) override;
    RequeteSql sReqEnCours() const override;
    // Reads the grid again for the vehicle shown, after a search or a filter.
    void RefreshRequeteMO();

private:
    QLineEdit* recherches_[2];
    QComboBox* chefs_;
    bool remplissage_ = false;
};

// The conditions the movements' search boxes and chief filter add: a box
// matches the start of the chief's name or of the destination ("*" anywhere);
// chief key 0 lists the movements of every chief and of none.
QList<ConditionSql> ConditionsMouvements(const QString& chef, const QString& destination, int cleChef);
