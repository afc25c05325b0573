#pragma once

#include <QDate>
#include <QLocale>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QTimeEdit;

// A date picker with a check box in front: unticked, the date is empty (NULL
// in the database) and the picker is greyed but keeps the last date for when
// the box is ticked again. Pickers that always hold a date hide the box.
class DateNullable : public QWidget {
    Q_OBJECT
public:
    explicit DateNullable(QWidget* parent = nullptr);

    // The date shown, or a null date when the box is unticked.
    QDate date() const;
    // A null date unticks the box; any other ticks it and shows the date.
    void setDate(const QDate& date);

    void setAvecCase(bool avecCase);
    bool avecCase() const { return avecCase_; }

    QDateEdit* editeur() const { return editeur_; }
    QCheckBox* caseACocher() const { return case_; }

signals:
    void dateModifiee(const QDate& date);

private:
    void signaler();

    QCheckBox* case_;
    QDateEdit* editeur_;
    bool avecCase_ = true;
};

// The locale's short date form with a four-digit year: two-digit years are
// ambiguous for the purchase and expiry dates the windows show.
QString FormatDateCourt(const QLocale& locale = QLocale());

// The date typed whole in a date box, read by the order of day, month and year
// in `format` (a QDate format): any separators, or none when the day and month
// take two digits each; a month by number or by name; a year of two digits in
// the century nearest `reference`, none for the year of `reference`. A null
// date when the text is no date.
QDate LireDateSaisie(const QString& saisie, const QString& format, const QLocale& locale,
                     const QDate& reference);

// The time-of-day picker that goes beside a date: hours and minutes.
QTimeEdit* ChampHeure(const QString& nom, QWidget* parent);
