// Linked into every test program: once the application object of QTEST_MAIN
// has taken the desktop's locale, the process's numbers go back to the C
// locale, and the desktop's locale takes the script its name gives, as they do
// at the program's own start-up (see core/LocaleNumerique.h, core/Systeme.h).
// A test that runs under the desktop's locale thus sees what the program sees.
#include "core/LocaleNumerique.h"
#include "core/Systeme.h"

#include <QCoreApplication>

Q_COREAPP_STARTUP_FUNCTION(FixerLocaleNumeriqueC)
Q_COREAPP_STARTUP_FUNCTION(AdopterLocaleBureau)
