#pragma once

#include "SaisieEntiere.h"

#include <QDate>
#include <QDateEdit>
#include <QLocale>
#include <QTime>
#include <QTimeEdit>

// The date box of every window (the pickers of the dialogs, the period boxes
// of the lists and reports): stepped or typed part by part, or typed whole
// over its text in the desktop's short or medium form or the ISO form,
// whatever keys produce it (see SaisieEntiere for when a typing is whole).
class EditeurDate : public AvecSaisieEntiere<QDateEdit> {
public:
    explicit EditeurDate(QWidget* parent = nullptr);
};

// The hour box that goes beside a date: hours and minutes, stepped or typed
// part by part, or typed whole ("8", "08", "0830", "8:30", "8h30").
class EditeurHeure : public AvecSaisieEntiere<QTimeEdit> {
public:
    explicit EditeurHeure(QWidget* parent = nullptr);
};

// A date box named `nom` with its calendar, in the short form of FormatDateCourt.
QDateEdit* ChampDate(const QString& nom, QWidget* parent = nullptr);
// An hour box named `nom`, in hours and minutes.
QTimeEdit* ChampHeure(const QString& nom, QWidget* parent = nullptr);

// The locale's short date form with a four-digit year: two-digit years are
// ambiguous for the purchase and expiry dates the windows show.
QString FormatDateCourt(const QLocale& locale = QLocale());

// The date typed whole in a date box, read by the order of day, month and year
// in `format` (a QDate format) or, for a month written by name, in the
// locale's long form (the medium form of the desktop follows it): any
// separators, or none when the day and month take two digits each; a month by
// number, by name or by a start of its name that fits no other month, in any
// case; the ISO form (2026-10-05) in every locale. A year of two digits falls
// in the hundred years that end twenty years after `aujourdhui`; none is the
// year of `reference`. A null date when the text is no date.
QDate LireDateSaisie(const QString& saisie, const QString& format, const QLocale& locale,
                     const QDate& reference, const QDate& aujourdhui);

// The time of day typed whole in an hour box: hours alone, hours and minutes
// with or without a separator ("8", "0830", "8:30", "8h30", "8.30"), or with
// seconds ("8:30:15"). A null time when the text is no time of day.
QTime LireHeureSaisie(const QString& saisie);
