#pragma once

#include <QString>

// The supplier types (foType 1 garage, 2 gas station, 3 retailer, 4 other) in
// the workstation's language, in one place for every window that shows them.
// The lists of suppliers (the suppliers window and its picker) call type 4
// otherwise than the choice lists in Serbian: `grille` picks the lists' word.
// A language without texts (LA2) gets the French ones, so that a supplier
// still shows a type.
QString LibelleTypeFournisseur(int type, const QString& codeLangue, bool grille = false);

// The SQL expression of the label of foType; NULL for a type outside 1 to 4.
// The labels are fixed texts of the program, written as literals.
QString ExpressionTypeFournisseur(const QString& codeLangue, bool grille = false);
