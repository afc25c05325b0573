#pragma once

#include "core/Contexte.h"
#include "vehicles/TypesFournisseur.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

// The sixteen text columns of a supplier, in the order of the dialog's boxes.
QStringList ColonnesFournisseur();

// How many rows of the tables that name a supplier (vehicles, repairs, oil
// changes, other costs, tyre purchases, fill-ups, parts) name supplier `cle`.
// Throws ErreurSql.
int ReferencesFournisseur(const QSqlDatabase& db, int cle);

// Deletes the suppliers of `cles` that nothing names and returns the names
// of the others, which stay. Each check runs in the transaction of its
// DELETE, so that nothing committed by another workstation before the check
// is lost with a deleted supplier. Throws ErreurSql.
QStringList SupprimerFournisseurs(const QSqlDatabase& db, const QVariantList& cles);
