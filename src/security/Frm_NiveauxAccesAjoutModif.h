#pragma once

#include "ui/FenetreAjoutModif.h"

#include <QHash>

class QCheckBox;
class QLineEdit;

// Adds or changes an access level: its description and 23 rights. The rights
// it does not show keep their value (1 for a new level).
class Frm_NiveauxAccesAjoutModif : public FenetreAjoutModif {
    Q_OBJECT
public:
    Frm_NiveauxAccesAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent = nullptr);

    void UpdateData() override;
    void AffLanguage(const QString& langue) override;

    QLineEdit* Txt_Descr() const { return description_; }
    // The box of a right, by its column ("naCanEditParts").
    QCheckBox* caseDroit(const QString& colonne) const { return cases_.value(colonne); }

protected:
    void ecrire(const QSqlDatabase& db) override;

private:
    QLineEdit* description_;
    QHash<QString, QCheckBox*> cases_;
};
