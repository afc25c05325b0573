#pragma once

#include "ui/DefinitionListe.h"

// The master list of parts as the parts window (`avecStock`, the quantity in
// stock first) and the part picker show it: number, description, cost,
// supplier, manufacturer, then the hidden note and key; five search boxes.
DefinitionListe DefinitionPieces(const QString& nom, const Contexte& contexte, bool avecStock);

// Whether cost lines (oil changes, repairs) still name part `cle`: such a part
// is kept. Its links to vehicles do not keep it. Throws ErreurSql.
bool PieceUtilisee(const QSqlDatabase& db, int cle);
