#pragma once

#include "ReglesGlobales.h"

#include <QWidget>

class ControleSaisie;
class QButtonGroup;
class QLineEdit;

// The "measuring units" frame of the global settings and first-use windows:
// distance, volume and currency options, and the currency text of "Others".
class CadreUnites : public QWidget {
    Q_OBJECT
public:
    explicit CadreUnites(QWidget* parent = nullptr);

    // Selects the options of stored values; a currency that is not one of the
    // options selects "Others" with its text, an unknown volume selects none.
    void afficher(const ValeursReglesGlobales& valeurs);
    // What the options say now; `volume` is empty when none is selected.
    ValeursReglesGlobales valeurs() const;
    // What its boxes must hold for a save: a currency that fits its column.
    void declarerSaisies(ControleSaisie& saisies) const;

private:
    void activerAutreDevise();

    QButtonGroup* distance_;
    QButtonGroup* volume_;
    QButtonGroup* devise_;
    QLineEdit* autreDevise_;
};
