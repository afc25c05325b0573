#pragma once

#include "core/Contexte.h"

#include <QString>
#include <optional>

// The yearly depreciation (C - R) / N of the cost C, the residual value R and
// the useful life N in years; none when N is 0. What the vehicle dialog shows
// and stores.
std::optional<double> DepreciationAnnuelle(double cout, double residuel, double duree);

// The text of the yearly depreciation `dpn` for the useful life N = `duree`:
// with N = 0 the depreciation per period has no value, and it reads "not
// applicable" in the interface language `codeLangue` (whatever figure was
// stored for it); otherwise the amount with two decimals, none when amounts
// are shown without decimals. The vehicle dialog and the vehicle window's
// pane both show Dpn by it, so that one saved vehicle reads the same in both.
QString TexteDpn(double duree, double dpn, const ReglagesNombres& reglages, const QString& codeLangue);

// The yearly depreciation Dpn = (C - R) / N shown by the vehicle dialog, from
// the texts of the cost C, the residual value R and the useful life N in
// years. Each text is read as the amount boxes show it; an empty text counts
// as 0. Empty when a text is not a number; otherwise as TexteDpn shows it.
QString TexteDepreciation(const QString& cout, const QString& residuel, const QString& duree,
                          const ReglagesNombres& reglages, const QString& codeLangue);
