#pragma once

#include <QFocusEvent>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QValidator>
#include <functional>
#include <optional>

class QDateTimeEdit;

// A date or a time typed whole, as the desktop writes it, in a box that would
// otherwise take it field by field (jumping to the next field after two digits
// and again on the separator). The box shows the text as typed until the
// typing ends: Enter, Tab, a key that is no character, or the focus leaving.
// It then takes what the text reads as; text that reads as nothing is refused
// with a message in the window's language and stays in the box, selected,
// for correcting, and the box keeps the focus. Escape gives the box back the
// value it held. Keys that only make other characters (Shift, dead keys) do
// not end the typing.
class SaisieEntiere : public QObject {
    Q_OBJECT
public:
    struct Lecteur {
        // Gives the box the value the text reads as; false when it reads as none.
        std::function<bool(const QString& texte)> prendre;
        // Whether a character, typed while no typing is under way, starts one.
        std::function<bool(QChar caractere)> commence;
        // The refusal: a key of the shared catalogue "SaisieEntiere", with the
        // text typed as %1 and, as %2, the box's value written as it is typed.
        QString cleRefus;
    };

    SaisieEntiere(QDateTimeEdit* boite, QLineEdit* ligne, Lecteur lecteur);

    bool enCours() const { return saisie_.has_value(); }
    // Ends the typing under way: true when the box now holds what was typed
    // (or nothing was being typed); false once the text is refused.
    bool terminer();

    // Called by the box. True: the event is handled here and the box must not
    // see it.
    bool touche(QKeyEvent* evenement);
    bool avantEvenement(QEvent* evenement);
    bool methodeSaisie(QInputMethodEvent* evenement);
    bool sortie(QFocusEvent* evenement);
    // After the box's own handling of the focus coming in, which writes its
    // value over the text.
    void entree();

private:
    void ajouter(const QString& texte);
    bool lire();
    void refuser();
    void abandonner();
    void montrer();
    void oublier();

    QDateTimeEdit* boite_;
    QLineEdit* ligne_;
    Lecteur lecteur_;
    std::optional<QString> saisie_;
    // The text shown has been refused: the next character starts it again.
    bool refusee_ = false;
    bool suivi_ = true;
    QPointer<const QValidator> validateur_;
};

// Ends the typing under way in every date and hour box of `fenetre`, as
// leaving them would: false when one is refused (it then has the focus).
bool TerminerSaisiesEntieres(QWidget* fenetre);

// The date box and the hour box of every window: QDateEdit and QTimeEdit that
// also take a date or a time typed whole.
template <class Boite> class AvecSaisieEntiere : public Boite {
public:
    AvecSaisieEntiere(SaisieEntiere::Lecteur lecteur, QWidget* parent) : Boite(parent) {
        saisie_ = new SaisieEntiere(this, this->lineEdit(), std::move(lecteur));
    }

protected:
    bool event(QEvent* evenement) override {
        return (saisie_ && saisie_->avantEvenement(evenement)) || Boite::event(evenement);
    }
    void keyPressEvent(QKeyEvent* evenement) override {
        if (!saisie_->touche(evenement)) Boite::keyPressEvent(evenement);
    }
    void inputMethodEvent(QInputMethodEvent* evenement) override {
        if (!saisie_->methodeSaisie(evenement)) Boite::inputMethodEvent(evenement);
    }
    void focusInEvent(QFocusEvent* evenement) override {
        Boite::focusInEvent(evenement);
        saisie_->entree();
    }
    void focusOutEvent(QFocusEvent* evenement) override {
        // The box's own handling would put its value back over the text typed.
        if (saisie_->sortie(evenement)) {
            static_cast<QObject*>(this->lineEdit())->event(evenement);
            QWidget::focusOutEvent(evenement);
        } else {
            Boite::focusOutEvent(evenement);
        }
    }

private:
    // Made once the box exists: the box already receives events while its
    // children are added.
    SaisieEntiere* saisie_ = nullptr;
};
