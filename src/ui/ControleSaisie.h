#pragma once

#include "core/Contexte.h"
#include "core/RegleSaisie.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class Catalogue;
class QLineEdit;

// Refuses a text longer than its column's `longueur` characters with the
// shared length message and puts the box in front of the user. Always false.
bool RefuserTexteTropLong(const Contexte& contexte, QWidget* boite, int longueur);

// A number box's length limit, kept for what is typed but never applied by
// cutting: the reformatted text (digits grouped, decimals added) may be longer,
// and a paste too long is refused whole rather than saved with digits lost.
void LimiterNombreSansCouper(QLineEdit* boite);

// Puts a refused box in front of the user: its tab shown, the focus on it and
// its text selected, ready to be typed over.
void MontrerBoiteRefusee(QWidget* boite);

// The boxes of a window that must hold a number or fit their column, declared
// once and checked at the save in the order declared, on the text as typed
// (enabled boxes only: a disabled one holds what the window put there). A
// number box that names its column must also hold a value that column keeps
// as it is: within its digits or range, with no more decimals than it has.
// A refusal shows the window's message when the rule names one for it, else the
// shared one, brings the box's tab forward and puts the focus on the box.
class ControleSaisie {
public:
    ControleSaisie(const Contexte& contexte, const Catalogue& fenetre)
        : contexte_(contexte), fenetre_(fenetre) {}

    // `colonne` ("Table.colonne") is the column the box is saved into, whose
    // declared type bounds the value; empty for a box saved elsewhere.
    void nombre(QLineEdit* boite, RegleNombre regle, const QString& colonne = {});
    // How the value behind a number box is read; by default its text by
    // LireNombre. A dialog that keeps the exact value of a box it rounded for
    // display gives that value, so that the check sees what is saved.
    void lireValeursAvec(std::function<std::optional<double>(const QLineEdit*)> lecteur) {
        lecteur_ = std::move(lecteur);
    }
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
        QString colonne;
        // Read from the database at the first check that needs it.
        mutable std::optional<std::optional<CapaciteNombre>> capacite;
    };
    RefusSaisie verifierCapacite(const Regle& regle) const;
    bool refuser(const Regle& regle, RefusSaisie refus) const;
    bool refuserCapacite(const Regle& regle, RefusSaisie refus) const;
    std::optional<double> valeurDe(const QLineEdit* boite) const;

    const Contexte& contexte_;
    const Catalogue& fenetre_;
    QList<Regle> regles_;
    std::function<std::optional<double>(const QLineEdit*)> lecteur_;
};
