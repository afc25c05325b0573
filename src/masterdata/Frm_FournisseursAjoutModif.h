#pragma once

#include "FenetreFicheContact.h"

class QComboBox;

// Adds or changes one supplier for the suppliers window: its contact card and
// its type.
class Frm_FournisseursAjoutModif : public FenetreFicheContact {
    Q_OBJECT
public:
    Frm_FournisseursAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent = nullptr);

    void UpdateData() override;
    void AffLanguage(const QString& langue) override;

    QComboBox* Cmb_Type() const { return type_; }

protected:
    QStringList colonnesPropres() const override { return {QStringLiteral("foType")}; }
    QVariantList valeursPropres() const override;
    void afficherPropres(const QSqlQuery& enregistrement, int premier) override;

private:
    QComboBox* type_;
};
