#pragma once

#include "core/Contexte.h"
#include "core/RegleSaisie.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class Catalogue;
class QLineEdit;

// A number box's length limit, kept for what is typed but never applied by
// cutting: the reformatted text (digits grouped, decimals added) may be longer,
// and a paste too long is refused whole rather than saved with digits lost.
void LimiterNombreSansCouper(QLineEdit* boite);

// Puts a refused box in front of the user: its tab shown, the focus on it and
// its text selected, ready to be typed over.
void MontrerBoiteRefusee(QWidget* boite);

// The boxes of a window that must hold a number or fit their column, declared
// once and checked at the save in the order declared, on the text as typed
// (enabled boxes only: a disabled one holds what the window put there).
// A refusal shows the window's message when the rule names one, else the
// shared one, brings the box's tab forward and puts the focus on the box.
class ControleSaisie {
public:
    ControleSaisie(const Contexte& contexte, const Catalogue& fenetre)
        : contexte_(contexte), fenetre_(fenetre) {}

    void nombre(QLineEdit* boite, RegleNombre regle);
    // A text box (line, note or editable list) whose column holds `longueur`
    // characters. A line's own length limit is lifted: it would cut a paste
    // without a word, where the save refuses it with the limit named.
    void texte(QWidget* boite, int longueur, const QString& cleMessage = {});

    // True when every box holds what it must; otherwise shows the first
    // refusal and gives false.
    bool verifier() const;

    // The text of a box as its rule reads it.
    static QString texteDe(const QWidget* boite);

private:
    struct Regle {
        QPointer<QWidget> boite;
        std::optional<RegleNombre> nombre;
        int longueur = 0;
        QString cleMessage;
    };
    bool refuser(const Regle& regle, RefusSaisie refus) const;

    const Contexte& contexte_;
    const Catalogue& fenetre_;
    QList<Regle> regles_;
};
