#include "SaisieEntiere.h"
#include "AvecContexte.h"
#include "RefusNomme.h"
#include "settings/Messager.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTimer>

namespace {

bool caractere(const QKeyEvent* evenement) {
    const QString texte = evenement->text();
    return texte.size() == 1 && texte.at(0).isPrint() &&
           !(evenement->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Keys that write nothing themselves but change what the next key writes.
bool toucheDeComposition(const QKeyEvent* evenement) {
    if (!evenement->text().isEmpty()) return false;
    const int touche = evenement->key();
    switch (touche) {
    case 0:
    case Qt::Key_unknown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_Multi_key:
        return true;
    default:
        return touche >= Qt::Key_Dead_Grave && touche <= Qt::Key_Dead_Longsolidusoverlay;
    }
}

// Keys that move the cursor in the text or change it, as in any text box.
bool toucheEdition(const QKeyEvent* evenement) {
    switch (evenement->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    default:
        break;
    }
    for (const QKeySequence::StandardKey cle :
         {QKeySequence::SelectAll, QKeySequence::Deselect, QKeySequence::Copy, QKeySequence::Cut,
          QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo})
        if (evenement->matches(cle)) return true;
    return false;
}

// Swallows the click that took the focus from a box whose text was refused:
// the button clicked must not act on the value the box still holds.
class AvaleurClic : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* evenement) override {
        switch (evenement->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }
};

// Marks the window that closes over a typing not read, and its button that closes it.
const char* const FermeMalgreSaisie = "fermeMalgreSaisieEntiere";

QWidget* fenetreFermantMalgreSaisie(QWidget* boite) {
    for (QWidget* w = boite->parentWidget(); w; w = w->parentWidget())
        if (w->property(FermeMalgreSaisie).toBool()) return w;
    return nullptr;
}

// Drops the typings of the window as it closes, whatever closes it.
class AbandonALaFermeture : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() == QEvent::Close)
            for (SaisieEntiere* saisie : objet->findChildren<SaisieEntiere*>())
                if (saisie->enCours()) saisie->abandonner();
        return false;
    }
};

// Watches the button that closes a window while a box's typing waits for its
// click, until the button is let go or loses the focus.
class GuetBouton : public QObject {
public:
    GuetBouton(QWidget* bouton, QObject* parent, std::function<void()> relache,
               std::function<void(Qt::FocusReason)> quitte)
        : QObject(parent), bouton_(bouton), relache_(std::move(relache)), quitte_(std::move(quitte)) {
        bouton->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (objet != bouton_) return false;
        if (evenement->type() == QEvent::MouseButtonRelease) {
            // After the button's own handling: its click, if the release
            // makes one, has closed the window by then.
            QTimer::singleShot(0, parent(), relache_);
            finir();
        } else if (evenement->type() == QEvent::FocusOut) {
            const Qt::FocusReason raison = static_cast<QFocusEvent*>(evenement)->reason();
            // Another window for a while: the button gets the focus back.
            if (raison == Qt::ActiveWindowFocusReason || raison == Qt::PopupFocusReason) return false;
            finir();
            quitte_(raison);
        }
        return false;
    }

private:
    void finir() {
        bouton_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* bouton_;
    std::function<void()> relache_;
    std::function<void(Qt::FocusReason)> quitte_;
};

void avalerClic(QObject* proprietaire) {
    auto* avaleur = new AvaleurClic(proprietaire);
    qApp->installEventFilter(avaleur);
    QTimer::singleShot(0, avaleur, [avaleur] {
        qApp->removeEventFilter(avaleur);
        avaleur->deleteLater();
    });
}

} // namespace

SaisieEntiere::SaisieEntiere(QDateTimeEdit* boite, QLineEdit* ligne, Lecteur lecteur)
    : QObject(boite), boite_(boite), ligne_(ligne), lecteur_(std::move(lecteur)) {
    // A value set from elsewhere (the calendar, the window) replaces the typing.
    connect(boite_, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (saisie_) oublier();
    });
}

bool SaisieEntiere::terminer() {
    if (lire()) return true;
    refuser();
    return false;
}

SaisieEntiere::EtatLigne SaisieEntiere::etatLigne() const {
    return {ligne_->text(), ligne_->cursorPosition(), ligne_->selectionStart(),
            int(ligne_->selectedText().size())};
}

bool SaisieEntiere::toutChoisi() const {
    return !ligne_->text().isEmpty() && ligne_->selectedText() == ligne_->text();
}

bool SaisieEntiere::touche(QKeyEvent* evenement) {
    enAttente_.reset();
    if (saisie_) return toucheSaisie(evenement);
    if (!caractere(evenement)) return false;
    const QChar c = evenement->text().at(0);
    if (toutChoisi() && lecteur_.commence(c)) {
        commencer();
        editer(evenement);
        return true;
    }
    // To the part under the cursor, as in a plain box. The box takes digits
    // only over a part selected: a cursor put inside a part (a click, the
    // arrows, Home, End) selects it first, as a double-click would.
    const EtatLigne etat = etatLigne();
    curseurPose_ = -1;
    if (etat != apres_) {
        frappes_.clear();
        enTete_ = (etat.debutChoix >= 0 ? etat.debutChoix : etat.curseur) == 0;
        valeurAvant_ = boite_->dateTime();
        if (etat.debutChoix < 0 && boite_->currentSection() != QDateTimeEdit::NoSection) {
            curseurPose_ = etat.curseur;
            boite_->setSelectedSection(boite_->currentSection());
        }
    }
    avant_ = etatLigne();
    enAttente_ = c;
    return false;
}

void SaisieEntiere::apresTouche() {
    if (!enAttente_) return;
    const QChar c = *enAttente_;
    enAttente_.reset();
    if (etatLigne() != avant_) {
        frappes_ += c;
        apres_ = etatLigne();
        return;
    }
    // The part refused the key. A letter ("1 Oct", "8h") or a separator typed
    // on from the start of the text ("2026-") shows a date or an hour typed
    // whole: it starts over from the value held before.
    const QString texte = frappes_ + c;
    if (!enTete_ || c.isDigit() || c.isSpace() || (frappes_.isEmpty() && !c.isLetter()) ||
        !lecteur_.commence(texte.at(0))) {
        // Kept all the same: a letter typed next may still make a whole
        // typing of what was typed from the start.
        frappes_ += c;
        if (curseurPose_ >= 0) ligne_->setCursorPosition(curseurPose_);
        return;
    }
    if (boite_->dateTime() != valeurAvant_) boite_->setDateTime(valeurAvant_);
    commencer();
    *saisie_ = texte;
    montrer();
}

bool SaisieEntiere::toucheSaisie(QKeyEvent* evenement) {
    // A refused text is selected for typing over; Backspace corrects its end
    // and loses no more.
    if (evenement->key() == Qt::Key_Backspace && evenement->modifiers() == Qt::NoModifier && toutChoisi())
        ligne_->end(false);
    if (caractere(evenement) || toucheEdition(evenement)) {
        editer(evenement);
        return true;
    }
    if (toucheDeComposition(evenement)) return true;
    switch (evenement->key()) {
    case Qt::Key_Escape:
        abandonner();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The box steps from the value typed; a text that reads as none stays
        // as it is, to be corrected.
        return !lire();
    default:
        // Enter: the box takes the value first, then the key.
        return !terminer();
    }
}

bool SaisieEntiere::avantEvenement(QEvent* evenement) {
    if (evenement->type() == QEvent::KeyPress) {
        // Tab moves the focus before any key handler sees it.
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (touche != Qt::Key_Tab && touche != Qt::Key_Backtab) return false;
        if (!saisie_ && !toutChoisi()) return false; // on to the next or previous part
        if (!terminer()) return true;
        // A value typed whole, or the whole text, is done with: Tab leaves the
        // box instead of going on to the part beside the cursor.
        boite_->setCurrentSectionIndex(touche == Qt::Key_Tab ? boite_->sectionCount() - 1 : 0);
        return false;
    }
    if (!saisie_) return false;
    if (evenement->type() == QEvent::ShortcutOverride) {
        const auto* cle = static_cast<QKeyEvent*>(evenement);
        // Tab is no shortcut: its key press ends the typing.
        if (toucheDeComposition(cle) || cle->key() == Qt::Key_Tab || cle->key() == Qt::Key_Backtab)
            return false;
        // Characters, editing keys and Escape belong to the typing. Any other
        // key may be a shortcut that reads the box: the box takes the value
        // first, or, when the text reads as none, keeps the key to refuse it.
        const bool aLaSaisie = caractere(cle) || toucheEdition(cle) || cle->key() == Qt::Key_Escape ||
                               cle->key() == Qt::Key_Up || cle->key() == Qt::Key_Down ||
                               cle->key() == Qt::Key_PageUp || cle->key() == Qt::Key_PageDown;
        if (aLaSaisie || !lire()) {
            evenement->accept();
            return true;
        }
    }
    return false;
}

bool SaisieEntiere::methodeSaisie(QInputMethodEvent* evenement) {
    // Characters composed through an input method (accents) join the typing.
    if (!saisie_) {
        const QString texte = evenement->commitString();
        if (texte.isEmpty() || !toutChoisi() || !lecteur_.commence(texte.at(0))) return false;
        commencer();
    }
    editer(evenement);
    return true;
}

bool SaisieEntiere::sortie(QFocusEvent* evenement) {
    if (!saisie_) return false;
    // Another window or the calendar took the focus for a while: the typing
    // goes on when it comes back.
    if (evenement->reason() == Qt::ActiveWindowFocusReason || evenement->reason() == Qt::PopupFocusReason)
        return true;
    if (QWidget* fenetre = fenetreFermantMalgreSaisie(boite_)) {
        // The window's own button that closes it: nothing is left to read.
        QWidget* vers = QApplication::focusWidget();
        if (vers && vers != fenetre && fenetre->isAncestorOf(vers) &&
            vers->property(FermeMalgreSaisie).toBool()) {
            attendreFermeture(vers);
            return true;
        }
        // The frame around it, pressed on its title bar (its close button
        // among others), gives the box the focus back: the typing goes on.
        if (qobject_cast<QMdiSubWindow*>(vers) && vers->isAncestorOf(fenetre)) return true;
    }
    return !lireEnPartant(evenement->reason());
}

bool SaisieEntiere::lireEnPartant(Qt::FocusReason raison) {
    if (lire()) return true;
    if (raison == Qt::MouseFocusReason) avalerClic(this);
    // Once the focus change is over: a message box shown in the middle of it
    // would leave the widget clicked half pressed.
    QTimer::singleShot(0, this, [this] {
        if (saisie_ && boite_->isVisible() && !boite_->hasFocus()) refuser();
    });
    return false;
}

void SaisieEntiere::attendreFermeture(QWidget* bouton) {
    // The typing is neither read nor dropped yet: the button's click closes
    // the window, which drops it (any close does). A press let go off the
    // button clicks nothing and gives the box its typing back; the focus
    // going on elsewhere reads it, as leaving the box would have.
    new GuetBouton(
        bouton, this,
        [this, bouton = QPointer<QWidget>(bouton)] {
            if (saisie_ && boite_->isVisible() && bouton && QApplication::focusWidget() == bouton)
                boite_->setFocus(Qt::OtherFocusReason);
        },
        [this](Qt::FocusReason raison) {
            if (!saisie_ || !boite_->isVisible()) return;
            const QWidget* vers = QApplication::focusWidget();
            if (vers && (vers == boite_ || boite_->isAncestorOf(vers))) return; // the typing goes on
            lireEnPartant(raison);
        });
}

void SaisieEntiere::entree(Qt::FocusReason raison) {
    apres_ = {};
    if (saisie_) {
        montrer();
        return;
    }
    // Entered from the keyboard or by the window, the box offers its whole
    // text to be typed over; a click puts the cursor in a part, and a window
    // active again finds the box as it was left.
    switch (raison) {
    case Qt::ActiveWindowFocusReason:
        if (dejaEntree_) break;
        [[fallthrough]];
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        ligne_->selectAll();
        break;
    default:
        break;
    }
    dejaEntree_ = true;
}

void SaisieEntiere::commencer() {
    if (saisie_) return;
    // The box would read each unfinished text as a value of its own.
    suivi_ = boite_->keyboardTracking();
    boite_->setKeyboardTracking(false);
    // Its check of the text would also "correct" it (31/02 into 28/02).
    validateur_ = ligne_->validator();
    ligne_->setValidator(nullptr);
    saisie_ = ligne_->text();
    frappes_.clear();
}

void SaisieEntiere::editer(QEvent* evenement) {
    {
        // The box follows the text's changes and its cursor, which are no
        // value of its own while the typing lasts.
        const QSignalBlocker silence(ligne_);
        static_cast<QObject*>(ligne_)->event(evenement);
    }
    *saisie_ = ligne_->text();
}

bool SaisieEntiere::lire() {
    if (!saisie_) return true;
    const QString texte = *saisie_;
    // Taken from here on: the box's change of value is no outside change.
    oublier();
    if (lecteur_.prendre(texte)) {
        abandonner(); // the value as the box writes it, also when it did not change
        return true;
    }
    commencer();
    *saisie_ = texte;
    montrer();
    return false;
}

void SaisieEntiere::refuser() {
    const QStringList arguments{*saisie_,
                                boite_->locale().toString(boite_->dateTime(), boite_->displayFormat())};
    if (const Contexte* contexte = ContexteAutourDe(boite_))
        MontrerRefus(*contexte, boite_, Catalogue::de(QStringLiteral("SaisieEntiere")), lecteur_.cleRefus,
                     arguments);
    else
        QApplication::beep();
    if (!saisie_) return; // the message's window gave the box a value meanwhile
    if (boite_->isVisible()) boite_->setFocus(Qt::OtherFocusReason);
    montrer();
    ligne_->selectAll();
}

void SaisieEntiere::abandonner() {
    oublier();
    // Shown again through the box itself, which keeps its own copy of the
    // text; the value held does not change.
    const QDateTime gardee = boite_->dateTime();
    const QSignalBlocker silence(boite_);
    boite_->setDateTime(gardee == boite_->minimumDateTime() ? boite_->maximumDateTime()
                                                            : boite_->minimumDateTime());
    boite_->setDateTime(gardee);
}

void SaisieEntiere::montrer() {
    // Only when the box wrote over it: the cursor stays where the user put it.
    if (ligne_->text() == *saisie_) return;
    const QSignalBlocker silence(ligne_);
    ligne_->setText(*saisie_);
}

void SaisieEntiere::oublier() {
    if (saisie_) {
        boite_->setKeyboardTracking(suivi_);
        ligne_->setValidator(validateur_);
    }
    saisie_.reset();
}

bool TerminerSaisiesEntieres(QWidget* fenetre) {
    for (SaisieEntiere* saisie : fenetre->findChildren<SaisieEntiere*>())
        if (!saisie->terminer()) return false;
    return true;
}

void FermerMalgreSaisiesEntieres(QWidget* fenetre, QWidget* quitter) {
    fenetre->setProperty(FermeMalgreSaisie, true);
    quitter->setProperty(FermeMalgreSaisie, true);
    fenetre->installEventFilter(new AbandonALaFermeture(fenetre));
}
