#pragma once

#include "core/Contexte.h"

#include <QString>
#include <optional>

// The yearly depreciation (C - R) / N of the cost C, the residual value R and
// the useful life N in years; none when N is 0. What the vehicle dialog shows
// and stores.
std::optional<double> DepreciationAnnuelle(double cout, double residuel, double duree);

// The yearly depreciation Dpn = (C - R) / N shown by the vehicle dialog, from
// the texts of the cost C, the residual value R and the useful life N in
// years. Each text is read as the amount boxes show it; an empty text counts
// as 0. Empty when a text is not a number; "N/A" when N is 0; otherwise the
// amount with two decimals, none when amounts are shown without decimals.
QString TexteDepreciation(const QString& cout, const QString& residuel, const QString& duree,
                          const ReglagesNombres& reglages);
