/*
 * Holds one report function for the whole program in a local static, created on first use and
 * empty until registered; registering again replaces it, and readers get a copy.
 */
#include "ImpressionVehiculesConduits.h"

#include <utility>

namespace {
ImpressionVehiculesConduits& impressionVehiculesConduits() {
    static ImpressionVehiculesConduits impression;
    return impression;
}
} // namespace

void EnregistrerImpressionVehiculesConduits(ImpressionVehiculesConduits impression) {
    impressionVehiculesConduits() = std::move(impression);
}

ImpressionVehiculesConduits ImpressionVehiculesConduitsEnregistree() {
    return impressionVehiculesConduits();
}
