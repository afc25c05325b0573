/*
 * Makes one process-wide setlocale call, best done before other threads start.
 */
#include "LocaleNumerique.h"

#include <clocale>

void FixerLocaleNumeriqueC() {
    std::setlocale(LC_NUMERIC, "C");
}
