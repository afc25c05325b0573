#pragma once

#include "Contexte.h"

#include <QString>
#include <QVariant>
#include <optional>

// Display text of an amount or quantity by the locale's separators.
// `decimales` empty means two (none for amounts when the settings hide decimals,
// unless `forcer`); the value used is written back into both arguments, as the
// dialogs rely on it. Unreadable text shows as zero. Display only: it never
// changes what is stored.
QString FormaterNombre(QString& valeur, QString& decimales, bool forcer, const ReglagesNombres& reglages);

// The number of decimals FormaterNombre shows for `decimales` and `forcer`.
int DecimalesAffichees(const QString& decimales, bool forcer, const ReglagesNombres& reglages);

// Convenience for a value that needs no write-back.
QString FormaterNombre(double valeur, int decimales, const ReglagesNombres& reglages);

// A number given exactly by its text ("." as decimal point, an optional "-"),
// grouped and marked as FormaterNombre shows numbers, every digit and decimal
// kept: no digit passes through a double.
QString FormaterTexteNombre(const QString& texte, const ReglagesNombres& reglages);

// A number as the database hands it: a numeric value, or the text SQL writes
// for one ("2.25", "-1E-05", "." as decimal point whatever the workstation's
// marks). Nothing for NULL or any other text.
std::optional<double> NombreStocke(const QVariant& valeur);

// The text a grid shows for a stored number, rounded to `decimales` in the
// workstation's marks; empty for NULL, and any other text as it is.
QString TexteNombreStocke(const QVariant& valeur, int decimales, const ReglagesNombres& reglages);

// A reading or quantity that the database wrote with its unit ("1234.55 hr",
// "13500 km", "50.00 l"): the leading number shown by FormaterTexteNombre
// (every digit kept), then the unit as it was. Any other text ("N/A") as it is.
QString FormaterNombreEtUnite(const QString& texte, const ReglagesNombres& reglages);

// A text made of a number and at most a short unit after it ("1 234,50",
// "99999.99 l", "12/03/2026", "08:30", "1 500 km"): a text that must never be
// cut.
bool TexteNumerique(const QString& texte);

// A number plainly, in a form LireNombre reads back: no grouping, no
// exponent, the locale's decimal mark, at most 15 significant digits (every
// digit of a whole number a double holds exactly) and no trailing zero.
QString NombreSimple(double valeur, const ReglagesNombres& reglages);

// The digits of |valeur| rounded half away from zero to `decimales` places,
// grouped by threes with `groupe`, the fraction after `decimal`.
QString MotifNombre(double valeur, int decimales, const QString& decimal, const QString& groupe);

// The leading number of a text, read as a person reads "12", "1.5" or "10 min":
// an optional sign, digits and one point. Nothing when the text (spaces around
// it ignored) does not start with a number.
std::optional<double> NombreEnTete(const QString& texte);
