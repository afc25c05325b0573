#include "SaisieEntiere.h"
#include "AvecContexte.h"
#include "settings/Messager.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QInputMethodEvent>
#include <QKeyEvent>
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

bool SaisieEntiere::touche(QKeyEvent* evenement) {
    if (caractere(evenement) && (saisie_ || lecteur_.commence(evenement->text().at(0)))) {
        ajouter(evenement->text());
        return true;
    }
    if (!saisie_) return false;
    if (toucheDeComposition(evenement)) return true;
    switch (evenement->key()) {
    case Qt::Key_Backspace:
        saisie_->chop(1);
        refusee_ = false;
        montrer();
        return true;
    case Qt::Key_Escape:
        abandonner();
        return true;
    default:
        // Enter, the arrows: the box takes the date first, then the key.
        return !terminer();
    }
}

bool SaisieEntiere::avantEvenement(QEvent* evenement) {
    if (!saisie_) return false;
    if (evenement->type() == QEvent::KeyPress) {
        // Tab moves the focus before any key handler sees it.
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (touche == Qt::Key_Tab || touche == Qt::Key_Backtab) return !terminer();
        return false;
    }
    if (evenement->type() == QEvent::ShortcutOverride) {
        const auto* cle = static_cast<QKeyEvent*>(evenement);
        if (toucheDeComposition(cle)) return false;
        // Characters, Backspace and Escape belong to the typing. Any other key
        // may be a shortcut that reads the box: the box takes the date first,
        // or, when the text reads as none, keeps the key to refuse it.
        const bool aLaSaisie =
            caractere(cle) || cle->key() == Qt::Key_Backspace || cle->key() == Qt::Key_Escape;
        if (aLaSaisie || !lire()) {
            evenement->accept();
            return true;
        }
    }
    return false;
}

bool SaisieEntiere::methodeSaisie(QInputMethodEvent* evenement) {
    // Characters composed through an input method (accents) join the typing.
    const QString texte = evenement->commitString();
    if (texte.isEmpty()) return saisie_.has_value();
    if (!saisie_ && !lecteur_.commence(texte.at(0))) return false;
    ajouter(texte);
    return true;
}

bool SaisieEntiere::sortie(QFocusEvent* evenement) {
    if (!saisie_) return false;
    // Another window or the calendar took the focus for a while: the typing
    // goes on when it comes back.
    if (evenement->reason() == Qt::ActiveWindowFocusReason || evenement->reason() == Qt::PopupFocusReason)
        return true;
    if (lire()) return false;
    if (evenement->reason() == Qt::MouseFocusReason) avalerClic(this);
    // Once the focus change is over: a message box shown in the middle of it
    // would leave the widget clicked half pressed.
    QTimer::singleShot(0, this, [this] {
        if (saisie_ && boite_->isVisible() && !boite_->hasFocus()) refuser();
    });
    return true;
}

void SaisieEntiere::entree() {
    if (saisie_) montrer();
}

void SaisieEntiere::ajouter(const QString& texte) {
    if (!saisie_) {
        // The box would read each unfinished text as a value of its own.
        suivi_ = boite_->keyboardTracking();
        boite_->setKeyboardTracking(false);
        // Its check of the text would also "correct" it (31/02 into 28/02).
        validateur_ = ligne_->validator();
        ligne_->setValidator(nullptr);
        saisie_ = QString();
    }
    if (refusee_) saisie_->clear();
    refusee_ = false;
    *saisie_ += texte;
    montrer();
}

bool SaisieEntiere::lire() {
    if (!saisie_) return true;
    const QString texte = *saisie_;
    // Taken from here on: the box's change of value is no outside change.
    oublier();
    if (lecteur_.prendre(texte)) {
        refusee_ = false;
        abandonner(); // the value as the box writes it, also when it did not change
        return true;
    }
    ajouter(texte);
    return false;
}

void SaisieEntiere::refuser() {
    refusee_ = true;
    const QStringList arguments{*saisie_,
                                boite_->locale().toString(boite_->dateTime(), boite_->displayFormat())};
    if (const Contexte* contexte = ContexteAutourDe(boite_))
        Messager(*contexte, Catalogue::de(QStringLiteral("SaisieEntiere")))
            .afficher(lecteur_.cleRefus, IconeMessage::Avertissement, arguments);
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
    ligne_->setText(*saisie_);
}

void SaisieEntiere::oublier() {
    if (saisie_) {
        boite_->setKeyboardTracking(suivi_);
        ligne_->setValidator(validateur_);
    }
    saisie_.reset();
    refusee_ = false;
}

bool TerminerSaisiesEntieres(QWidget* fenetre) {
    for (SaisieEntiere* saisie : fenetre->findChildren<SaisieEntiere*>())
        if (!saisie->terminer()) return false;
    return true;
}
