/*
 * Holds one callback per report in a function-local static, which registering overwrites and the
 * getters copy out.
 */
#include "ImpressionsFrais.h"

namespace {

ImpressionReparations& impressionReparations() {
    // Built on first call, so registering works even during static initialisation.
    static ImpressionReparations impression;
    return impression;
}

ImpressionListePneus& impressionListePneus() {
    static ImpressionListePneus impression;
    return impression;
}

} // namespace

void EnregistrerImpressionReparations(ImpressionReparations impression) {
    impressionReparations() = std::move(impression);
}

ImpressionReparations ImpressionReparationsEnregistree() {
    return impressionReparations();
}

void EnregistrerImpressionListePneus(ImpressionListePneus impression) {
    impressionListePneus() = std::move(impression);
}

// The copy is empty before registration; calling it then throws std::bad_function_call, so test it
// first.
ImpressionListePneus ImpressionListePneusEnregistree() {
    return impressionListePneus();
}
