#pragma once

#include <QString>
#include <QStringList>

struct Contexte;

// The thirty rights of the rights record, named like the columns of
// NiveauxAcces, in the order the login reads them.
const QStringList& NomsDroitsUsager();

// Nobody logged in: key 0 and every right 0. A failed login leaves this, so
// that no right of the user before outlives the attempt.
void RetirerDroits(Contexte& contexte);

// The built-in administrator: every right.
void DonnerDroitsAdministrateur(Contexte& contexte);

// The right `nom` of the record (its name in any case); 0 when absent.
int DroitUsager(const Contexte& contexte, const QString& nom);

// Whether the operation gated by `nom` may run now, checked when it runs
// rather than only on the buttons at load: always while user management is
// off or for an operation without a right; otherwise only for a user still
// in the database with a level still there and that right at 1. A user
// deleted (or whose level went) since the login loses every right here.
// Throws ErreurSql when the user's record cannot be read: an unread right is
// neither granted nor refused, and the caller says that the database did not
// answer rather than that the access level forbids the operation.
bool DroitAccorde(Contexte& contexte, const QString& nom);
