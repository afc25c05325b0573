#pragma once

#include "core/Contexte.h"

#include <QGroupBox>
#include <QHash>

class QLabel;

// The detail of one supplier beside the grid of the suppliers window and of
// the supplier picker: every field as a bordered label. The picker shows no
// province or state.
class PanneauFournisseur : public QGroupBox {
    Q_OBJECT
public:
    PanneauFournisseur(Contexte& contexte, bool avecProvince, QWidget* parent = nullptr);

    // Shows supplier `cle`; 0 or a supplier no longer there empties the labels.
    void afficher(int cle);
    // The value label of a field by its code ("Nom", "Ville", "Type", ...).
    QLabel* etiquette(const QString& code) const { return etiquettes_.value(code); }
    const QHash<QString, QLabel*>& etiquettes() const { return etiquettes_; }

private:
    Contexte& contexte_;
    QHash<QString, QLabel*> etiquettes_;
};
