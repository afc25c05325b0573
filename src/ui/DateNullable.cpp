/*
 * Joins a check box and a date editor into one value, where user edits pass through signaler and
 * setDate silences both parts to announce at most one change.
 */
#include "DateNullable.h"

#include <QCheckBox>
#include <QHBoxLayout>

DateNullable::DateNullable(QWidget* parent)
    : QWidget(parent), case_(new QCheckBox(this)), editeur_(ChampDate(QString(), this)) {
    auto* disposition = new QHBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(2);
    disposition->addWidget(case_);
    disposition->addWidget(editeur_, 1);
    editeur_->setDate(QDate::currentDate());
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
    // Unblocked, the tick and the date could each emit dateModifiee, the first with a half-applied
    // state.
    const QSignalBlocker bloqueCase(case_);
    const QSignalBlocker bloqueEditeur(editeur_);
    const QDate avant = this->date();
    if (date.isValid()) editeur_->setDate(date);
    // Without the check box a null date changes nothing: the tick stays and the old date remains.
    case_->setChecked(date.isValid() || !avecCase_);
    // The blocked toggled signal cannot do this.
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
