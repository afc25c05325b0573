#pragma once

// The reports that the expense list windows print. The reports library sits
// above this one, so it registers them when the application starts; a window
// whose report is not registered keeps its print buttons disabled.

#include "core/RequeteSql.h"

#include <QList>
#include <functional>

class QWidget;
struct Contexte;

// Preview (imprimer false) or print the repairs of these keys with their cost lines.
using ImpressionReparations =
    std::function<void(Contexte& contexte, const QList<int>& cles, bool imprimer, QWidget* parent)>;
// Preview or print the tyre purchases of the list's statement as it stands.
using ImpressionListePneus =
    std::function<void(Contexte& contexte, const RequeteSql& requeteListe, bool imprimer, QWidget* parent)>;

void EnregistrerImpressionReparations(ImpressionReparations impression);
ImpressionReparations ImpressionReparationsEnregistree();
void EnregistrerImpressionListePneus(ImpressionListePneus impression);
ImpressionListePneus ImpressionListePneusEnregistree();
