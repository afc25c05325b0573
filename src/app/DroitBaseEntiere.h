#pragma once

#include <QString>

struct Contexte;

// Replacing the database (restore) and changing the settings of the whole
// database (units, currency, decimals) reach every user of every
// workstation, user management itself included: while it is on, both need
// the right that guards the security options, which the administrator has.
// With user management off every user may.
inline constexpr auto DroitBaseEntiere = "naCanEditSecurityFeatures";

// Asked when the operation runs, not only by its menu entry: true when
// allowed; otherwise the refusal is shown and false returned. A right that
// cannot be read is no refusal: the framework's message `echec` says so (a
// failed save), or by default that the window does not open.
bool AccorderDroitBaseEntiere(Contexte& contexte, const QString& echec = QString());
