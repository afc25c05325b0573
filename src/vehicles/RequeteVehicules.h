#pragma once

#include "core/ConditionSql.h"
#include "core/Contexte.h"
#include "core/RequeteSql.h"
#include "ui/DefinitionListe.h"

#include <QString>
#include <QStringList>

// The vehicle statements of the vehicle window: the grid's few columns for
// every vehicle, the 65 columns of one vehicle for its detail pane (in a fixed
// order, the key last), the FROM clause with the supplier and the vehicle
// group, and the seven search boxes.

// The seven fuel names of the interface language, for codes 1 to 7. A code
// without texts of its own gets the French names, so that the statement and the
// dialog's list stay complete.
QStringList MotsCarburant(const QString& codeLangue);

// "(CASE WHEN veCarburant = 1 THEN '...' ... end) AS Carburant" in the language.
QString ExpressionCarburant(const QString& codeLangue);

// The 65 column expressions in their order; the cost is cast to NUMERIC(18,4)
// when the monetary grouping mark is ".".
QStringList ColonnesVehicules(const Contexte& contexte);

// The grid's columns: the four shown, the two expiry dates its colours read,
// and the key last.
QStringList ColonnesListeVehicules(const Contexte& contexte);

// The switches under any of which vehicles carry a second number (search box,
// dialog box and detail pane).
QStringList IndicateursSecondNumero();
bool SecondNumeroActif(const Contexte& contexte);

// "Vehicules LEFT JOIN Fournisseurs ...": one row per vehicle, whatever
// groups it belongs to.
QString DepuisVehicules();

// The list declared for the framework: the grid's columns (1 to 4 shown, the
// key last), the seven search boxes with their 800 ms pause, the order by number,
// the delete table and the vehicle rights.
DefinitionListe DefinitionListeVehicules(const Contexte& contexte);

// The statement of one vehicle, as the detail pane reads it.
RequeteSql RequeteVehicule(const Contexte& contexte, int cleVehicule);

// The condition of the group chosen in the group combo, by its key: 0 for all
// groups (no condition); a negative key (no group granted) matches no vehicle.
ConditionSql ConditionGroupe(int cleGroupe);
