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

// The number a person typed, read with the locale's separators; spaces are
// ignored and an empty text is 0. Nothing when the text is not a number.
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
