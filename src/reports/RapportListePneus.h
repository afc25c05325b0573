#pragma once

// The tyre list: the tyre purchases exactly as the tyre-purchase window's grid
// shows them, one line each, landscape, with its French design texts in every
// language.

#include "DefinitionRapport.h"
#include "core/RequeteSql.h"

class QWidget;
class Rapport;
struct Contexte;

DefinitionRapport DefinitionListePneus();

// Reads the list window's current statement (its select list with the
// report's column names, its search and group conditions, its order);
// false when the database refused it (the user was told).
bool PreparerListePneus(Rapport& rapport, const RequeteSql& requeteListe);

// The tyre-purchase window's print buttons. Print never shows the print
// dialog, whatever the workstation says: the preview's own print button does.
void ImprimerListePneus(Contexte& contexte, const RequeteSql& requeteListe, bool imprimer, QWidget* parent);
