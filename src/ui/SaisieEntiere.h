#pragma once

#include <QDateTime>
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
// otherwise take it part by part. A character typed over the whole text
// selected (the box just entered from the keyboard, Ctrl+A, a refused text)
// starts a whole typing. Otherwise the key goes to the part under the cursor
// as in a plain box, unless the part cannot take it and it is a letter or a
// separator typed on from the start of the text: what was typed from there
// then becomes a whole typing. A whole typing is edited as free text (the
// cursor keys, Home, End, Backspace, Ctrl+A edit it) until it ends: Enter, Tab,
// the up and down keys, a shortcut, or the focus leaving. The box then takes
// what the text reads as; text that reads as nothing is refused with a message
// in the window's language and stays in the box, selected, for correcting, and
// the box keeps the focus. Escape gives the box back the value it held before
// the typing. Keys that only make other characters (Shift, dead keys) do not
// end the typing.
class SaisieEntiere : public QObject {
    Q_OBJECT
public:
    struct Lecteur {
        // Gives the box the value the text reads as; false when it reads as none.
        std::function<bool(const QString& texte)> prendre;
        // Whether a character may start a whole typing.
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
    // Drops the typing under way (or writes the box's value over its text):
    // the box shows the value it held before.
    void abandonner();

    // Called by the box. True: the event is handled here and the box must not
    // see it.
    bool touche(QKeyEvent* evenement);
    bool avantEvenement(QEvent* evenement);
    bool methodeSaisie(QInputMethodEvent* evenement);
    bool sortie(QFocusEvent* evenement);
    // After the box's own handling of a key that touche() left to it.
    void apresTouche();
    // After the box's own handling of the focus coming in, which writes its
    // value over the text and selects its first part.
    void entree(Qt::FocusReason raison);

private:
    // What the text and its selection look like, to tell whether the box took
    // a key and whether the cursor moved between two keys.
    struct EtatLigne {
        QString texte;
        int curseur = -1;
        int debutChoix = -1;
        int longueurChoix = 0;
        bool operator==(const EtatLigne&) const = default;
    };
    EtatLigne etatLigne() const;
    bool toutChoisi() const;
    bool toucheSaisie(QKeyEvent* evenement);
    void commencer();
    void editer(QEvent* evenement);
    bool lire();
    // The focus leaves for `raison` with a typing under way: true when the box
    // took it; false once it is refused (the message follows).
    bool lireEnPartant(Qt::FocusReason raison);
    // The window's own button that closes it took the focus.
    void attendreFermeture(QWidget* bouton);
    void refuser();
    void montrer();
    void oublier();

    QDateTimeEdit* boite_;
    QLineEdit* ligne_;
    Lecteur lecteur_;
    std::optional<QString> saisie_;
    bool suivi_ = true;
    QPointer<const QValidator> validateur_;
    // The characters typed part by part since the cursor was last put
    // somewhere, whether they started at the start of the text, the value
    // before them, and the state of the text around the key being handled.
    QString frappes_;
    bool enTete_ = false;
    QDateTime valeurAvant_;
    EtatLigne avant_, apres_;
    std::optional<QChar> enAttente_;
    // Where the cursor stood before the part under it was selected for a key.
    int curseurPose_ = -1;
    bool dejaEntree_ = false;
};

// Ends the typing under way in every date and hour box of `fenetre`, as
// leaving them would: false when one is refused (it then has the focus).
bool TerminerSaisiesEntieres(QWidget* fenetre);

// For a window that saves nothing: it closes even while a date or an hour
// typed into one of its boxes is no date or no hour. The typing waits while
// its button `quitter` has the focus: the button's click closes the window,
// which drops it, as any close does (the close button of its frame in the
// work area too); a press let go off the button gives the box its typing
// back. Its other buttons still find such a typing refused before they act.
void FermerMalgreSaisiesEntieres(QWidget* fenetre, QWidget* quitter);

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
        if (saisie_->touche(evenement)) return;
        Boite::keyPressEvent(evenement);
        saisie_->apresTouche();
    }
    void inputMethodEvent(QInputMethodEvent* evenement) override {
        if (!saisie_->methodeSaisie(evenement)) Boite::inputMethodEvent(evenement);
    }
    void focusInEvent(QFocusEvent* evenement) override {
        Boite::focusInEvent(evenement);
        saisie_->entree(evenement->reason());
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
