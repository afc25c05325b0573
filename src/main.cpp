#include "app/Demarrage.h"
#include "core/LocaleNumerique.h"

#include <QCoreApplication>

// Runs inside the construction of the application object, just after Qt has
// applied the desktop's locale and before anything reaches the database.
Q_COREAPP_STARTUP_FUNCTION(FixerLocaleNumeriqueC)

int main(int argc, char** argv) {
    return LancerRovantis(argc, argv);
}
