#pragma once

#include "core/Contexte.h"

#include <QList>
#include <QString>

// Deletes records of the vehicle tab `code` (PE, CH, RE, PA, AF, LO, RO, PI,
// MO, and the drivers window's AC and VC) by key, in one transaction: all of them or none. An expense also
// loses the odometer reading it owns, a movement its two (a typed reading of the same day stays); an oil
// change or a repair also loses its cost lines, whose parts go back to stock, since lines without their
// record would keep that stock taken for nothing. The coherence marks of the vehicles whose readings went are
// computed again. Throws ErreurSql when the database refuses.
void SupprimerEnregistrementsOnglet(const Contexte& contexte, const QString& code, const QList<int>& cles);

// The same statements inside the caller's open transaction (a list window's
// delete, which holds one for every selected block): the caller commits or
// rolls back.
void SupprimerEnregistrementsDansTransaction(const Contexte& contexte, const QString& code,
                                             const QList<int>& cles);
