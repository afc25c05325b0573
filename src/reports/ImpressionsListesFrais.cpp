/*
 * Hands two report printing functions to their registrars as callbacks, in one start-up call.
 */
#include "ImpressionsListesFrais.h"

#include "RapportDetailReparations.h"
#include "RapportListePneus.h"
#include "costs/ImpressionsFrais.h"

void EnregistrerImpressionsListesFrais() {
    EnregistrerImpressionReparations(&ImprimerReparationsChoisies);
    EnregistrerImpressionListePneus(&ImprimerListePneus);
}
