#include "app/Demarrage.h"
#include "core/LocaleNumerique.h"
#include "core/Systeme.h"

#include <QCoreApplication>

// Run inside the construction of the application object, just after Qt has
// applied the desktop's locale and before anything reaches the database or
// opens a window.
Q_COREAPP_STARTUP_FUNCTION(FixerLocaleNumeriqueC)
Q_COREAPP_STARTUP_FUNCTION(AdopterLocaleBureau)

int main(int argc, char** argv) {
    return LancerRovantis(argc, argv);
}
