#include "DateNullable.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTimeEdit>
#include <optional>

QString FormatDateCourt(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

namespace {

// A date's fields in the order the format gives them ('d', 'M', 'y').
QList<QChar> ordreChamps(const QString& format) {
    QList<QChar> ordre;
    for (const QChar c : format)
        if ((c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) && !ordre.contains(c))
            ordre << c;
    return ordre;
}

int moisDe(const QString& champ, const QLocale& locale) {
    bool nombre = false;
    const int mois = champ.toInt(&nombre);
    if (nombre) return mois;
    if (champ.size() < 3) return 0;
    for (int m = 1; m <= 12; ++m)
        for (const QString& nom :
             {locale.monthName(m, QLocale::LongFormat), locale.monthName(m, QLocale::ShortFormat),
              locale.standaloneMonthName(m, QLocale::LongFormat)})
            if (nom.startsWith(champ, Qt::CaseInsensitive)) return m;
    return 0;
}

int anneeDe(const QString& champ, const QDate& reference) {
    bool nombre = false;
    const int annee = champ.toInt(&nombre);
    if (!nombre || champ.size() == 3 || champ.size() > 4) return 0;
    if (champ.size() == 4) return annee;
    const int proche = reference.year() / 100 * 100 + annee;
    if (proche > reference.year() + 50) return proche - 100;
    if (proche <= reference.year() - 50) return proche + 100;
    return proche;
}

// The date box of every picker: a date may be typed whole, as the desktop
// writes it, besides being stepped field by field. Left to itself the box
// jumps to the next field after two digits and again on the separator, so
// "07/03/2025" would put 03 into the year.
class EditeurDate : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    void keyPressEvent(QKeyEvent* evenement) override {
        const QString texte = evenement->text();
        const bool caractere = texte.size() == 1 && texte.at(0).isPrint() &&
                               !(evenement->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // A date typed whole starts with its first digit.
        if (caractere && (saisie_ || texte.at(0).isDigit())) {
            // The box would read each unfinished text as a date of its own.
            if (!saisie_) suivi_ = keyboardTracking();
            setKeyboardTracking(false);
            saisie_ = saisie_.value_or(QString()) + texte;
            lineEdit()->setText(*saisie_);
            return;
        }
        if (saisie_) {
            switch (evenement->key()) {
            case Qt::Key_Backspace:
                saisie_->chop(1);
                lineEdit()->setText(*saisie_);
                return;
            case Qt::Key_Escape:
                abandonner();
                return;
            default:
                terminer();
                break;
            }
        }
        QDateEdit::keyPressEvent(evenement);
    }

    bool event(QEvent* evenement) override {
        // Tab moves the focus before any key handler sees it.
        if (evenement->type() == QEvent::KeyPress) {
            const int touche = static_cast<QKeyEvent*>(evenement)->key();
            if (touche == Qt::Key_Tab || touche == Qt::Key_Backtab) terminer();
        }
        return QDateEdit::event(evenement);
    }

    void focusOutEvent(QFocusEvent* evenement) override {
        terminer();
        QDateEdit::focusOutEvent(evenement);
    }

private:
    void terminer() {
        if (!saisie_) return;
        const QDate lue = LireDateSaisie(*saisie_, displayFormat(), locale(), date());
        if (lue.isValid() && lue >= minimumDate() && lue <= maximumDate()) {
            saisie_.reset();
            setKeyboardTracking(suivi_);
            setDate(lue);
            return;
        }
        // Not a date: the box shows again the date it holds, which is kept.
        QApplication::beep();
        abandonner();
    }

    void abandonner() {
        saisie_.reset();
        setKeyboardTracking(suivi_);
        const QDate gardee = date();
        // Shown again through the box itself, which keeps its own copy of the
        // text; the date held does not change.
        const QSignalBlocker silence(this);
        setDate(gardee == minimumDate() ? maximumDate() : minimumDate());
        setDate(gardee);
    }

    std::optional<QString> saisie_;
    bool suivi_ = true;
};

} // namespace

QDate LireDateSaisie(const QString& saisie, const QString& format, const QLocale& locale,
                     const QDate& reference) {
    const QList<QChar> ordre = ordreChamps(format);
    if (ordre.size() != 3) return {};
    QStringList champs;
    QString champ;
    for (const QChar c : saisie.trimmed() + QLatin1Char(' ')) {
        if (c.isLetterOrNumber()) {
            champ += c;
        } else if (!champ.isEmpty()) {
            champs << champ;
            champ.clear();
        }
    }
    // Digits alone: two for the day, two for the month, the rest the year.
    if (champs.size() == 1 && !format.contains(QLatin1String("MMM"))) {
        const QString chiffres = champs.first();
        bool nombre = false;
        chiffres.toLongLong(&nombre);
        if (!nombre || (chiffres.size() != 4 && chiffres.size() != 6 && chiffres.size() != 8)) return {};
        champs.clear();
        int position = 0;
        for (const QChar c : ordre) {
            const int longueur = c == QLatin1Char('y') ? int(chiffres.size()) - 4 : 2;
            if (longueur > 0) champs << chiffres.mid(position, longueur);
            position += qMax(longueur, 0);
        }
    }
    QList<QChar> lus = ordre;
    if (champs.size() == 2) lus.removeAll(QLatin1Char('y'));
    if (champs.size() != lus.size()) return {};
    int jour = 0, mois = 0, annee = reference.year();
    for (qsizetype i = 0; i < lus.size(); ++i) {
        if (lus.at(i) == QLatin1Char('d')) jour = champs.at(i).toInt();
        if (lus.at(i) == QLatin1Char('M')) mois = moisDe(champs.at(i), locale);
        if (lus.at(i) == QLatin1Char('y')) annee = anneeDe(champs.at(i), reference);
    }
    if (annee <= 0) return {};
    return QDate(annee, mois, jour);
}

DateNullable::DateNullable(QWidget* parent)
    : QWidget(parent), case_(new QCheckBox(this)), editeur_(new EditeurDate(QDate::currentDate(), this)) {
    auto* disposition = new QHBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(2);
    disposition->addWidget(case_);
    disposition->addWidget(editeur_, 1);
    editeur_->setCalendarPopup(true);
    editeur_->setDisplayFormat(FormatDateCourt());
    case_->setChecked(true);
    setFocusProxy(editeur_);

    connect(case_, &QCheckBox::toggled, this, [this](bool coche) {
        editeur_->setEnabled(coche);
        signaler();
    });
    connect(editeur_, &QDateEdit::dateChanged, this, [this] { signaler(); });
}

QDate DateNullable::date() const {
    if (avecCase_ && !case_->isChecked()) return {};
    return editeur_->date();
}

void DateNullable::setDate(const QDate& date) {
    const QSignalBlocker bloqueCase(case_);
    const QSignalBlocker bloqueEditeur(editeur_);
    const QDate avant = this->date();
    if (date.isValid()) editeur_->setDate(date);
    case_->setChecked(date.isValid() || !avecCase_);
    editeur_->setEnabled(case_->isChecked());
    if (this->date() != avant) emit dateModifiee(this->date());
}

void DateNullable::setAvecCase(bool avecCase) {
    avecCase_ = avecCase;
    case_->setVisible(avecCase);
    if (!avecCase) {
        case_->setChecked(true);
        editeur_->setEnabled(true);
    }
}

void DateNullable::signaler() {
    emit dateModifiee(date());
}

QTimeEdit* ChampHeure(const QString& nom, QWidget* parent) {
    auto* h = new QTimeEdit(parent);
    h->setObjectName(nom);
    h->setDisplayFormat(QStringLiteral("HH:mm"));
    return h;
}
