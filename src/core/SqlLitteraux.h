#pragma once

#include "Contexte.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// Builders of SQL text for the few places that need a literal rather than a
// bound value. Each yields a well-formed literal or nothing at all.

// Every single quote doubled; nothing else is escaped.
QString DoublerApostrophes(const QString& texte);

// The number a person typed, read with the locale's separators: an optional
// sign, the whole part, then the decimal separator and the fraction. The whole
// part may be grouped by threes with a blank (any kind, the non-breaking ones
// too) or the locale's thousands marks (a straight apostrophe standing for a
// typographic one); the fraction holds digits only. Where "," is the decimal
// separator and "." groups no digits, a text without a comma takes its point
// as the decimal point ("1234.5" is 1234,5 under a French desktop, refused
// under a German one). Blanks around the number are ignored and an empty text
// is 0. Nothing when the text is not a number, or is one only if read loosely
// ("1,5" under a "," grouping, "12k500", "12.5" where "." groups, "0.001" where
// "." groups: no grouped number begins with a zero): every typed
// number goes through here, so that a box is refused rather than saved as
// something else.
std::optional<double> LireNombre(const QString& texte, const ReglagesNombres& reglages);

// Numeric literal: spaces removed from `valeur` (written back, "0" when it is
// left empty), at most 15 significant digits, "." as decimal point. Nothing when
// the text is not a number: the caller refuses it with a message.
std::optional<QString> NombreSQL(QString& valeur, const ReglagesNombres& reglages);

// A double as NombreSQL writes it.
QString TexteNombreSQL(double valeur);

// The number as text in the locale's form, in the way FormaterNombre reads it
// back unchanged. Nothing when the text is not a number.
std::optional<QString> ConvertirSeparateur(QString& valeur, const ReglagesNombres& reglages);

// "DD.MM.YYYY"; empty for an invalid date.
QString DateSQL(const QDate& date);
// 'DD.MM.YYYY' between quotes, or the bare word NULL for an empty date.
QString LitteralDateSQL(const QDate& date);
// 'DD.MM.YYYY HH.MM' between quotes, or NULL.
QString LitteralDateHeureSQL(const QDateTime& moment);
// The end of a day on a TIMESTAMP column: 'DD.MM.YYYY 23.59.59'.
QString LitteralFinDeJourSQL(const QDate& date);
