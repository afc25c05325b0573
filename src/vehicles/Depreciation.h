#pragma once

#include "core/Contexte.h"

#include <QString>

// The yearly depreciation Dpn = (C - R) / N shown by the vehicle dialog, from
// the texts of the cost C, the residual value R and the useful life N in
// years. Each text is read as the amount boxes show it; an empty or unreadable
// text counts as 0. "N/A" when N is 0; otherwise the amount with two decimals,
// none when amounts are shown without decimals.
QString TexteDepreciation(const QString& cout, const QString& residuel, const QString& duree,
                          const ReglagesNombres& reglages);
