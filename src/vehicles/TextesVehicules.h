#pragma once

#include "core/Contexte.h"

#include <QString>

class Catalogue;
class QTabWidget;
class QWidget;

// What the vehicle windows add to the catalogue texts of the framework.

// Tab captions from the rows "<tab widget>.tab<N>", and in a language the rows
// "<tab widget>.tab<N>.<switch>" while that switch is on. An empty code sets
// the design texts; a code without texts leaves the tabs as they are.
void AppliquerTextesOnglets(QTabWidget* onglets, const Catalogue& catalogue, const QString& codeLangue,
                            const Contexte& contexte);

// Captions that a switch changes, from the rows "<name>.caption.<switch>": the
// language's text while the switch is on. A row ending in ".toujours" applies
// whatever the language (its design text for a code without texts).
void AppliquerTextesIndicateurs(QWidget* fenetre, const Catalogue& catalogue, const QString& codeLangue,
                                const Contexte& contexte);

// Sets the caption of a label, button or frame.
void PoserLegende(QWidget* controle, const QString& texte);
