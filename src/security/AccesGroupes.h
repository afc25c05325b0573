#pragma once

#include "ui/DefinitionListe.h"

#include <QSqlDatabase>
#include <QVariantList>

// The users who may see a vehicle group, as its access window and the user
// picker list them: names, user name and access level, the key last (the
// link in the window, the user in the picker).
DefinitionListe DefinitionUsagersDuGroupe();
DefinitionListe DefinitionSelUsager();

// Links users to group `groupe`, each at most once: a user already linked,
// also by another workstation meanwhile, is left as he is. Runs inside the
// caller's transaction; throws ErreurSql, or EnregistrementAbsent
// (EnTransaction.h) when the group or one of the users is gone, which undoes
// every link. The number of links added.
int LierUsagersAuGroupe(const QSqlDatabase& db, int groupe, const QVariantList& usagers);

// Removes the links of these keys. Throws ErreurSql.
void RetirerLiensGroupe(const QSqlDatabase& db, const QVariantList& liens);

// The code of group `groupe`, empty when it is gone. Throws ErreurSql.
QString CodeGroupe(const QSqlDatabase& db, int groupe);
