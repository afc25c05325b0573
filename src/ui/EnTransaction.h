#pragma once

#include "core/Contexte.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <functional>

// Runs `travail` in one transaction on `db`: committed when it returns, rolled
// back when it throws or the commit fails. Throws ErreurSql on any refusal, so
// that a save or a delete keeps all its statements or none.
//
// A transaction sees the database as it was when it began, and waits, for a
// bounded time, for another workstation's uncommitted change of the same
// rows; once that change is committed, the engine refuses with an update
// conflict (SQLCODE -913).
// `travail` then runs once more in a new transaction, which sees the other
// change: it must therefore depend only on what it reads and on its caller's
// state, never on what its first run left behind.
void EnTransaction(const QSqlDatabase& db, const std::function<void()>& travail);

// The same on the context's connection; when the second run meets a conflict
// too, a record stays held by another workstation longer than the engine
// waits for it (db/AttenteVerrous.h), or the database server cannot be
// reached, the ErreurSql thrown says so in the interface language. A record
// held too long is not tried again: the user saves again once the other
// workstation has finished.
void EnTransaction(const Contexte& contexte, const std::function<void()>& travail);

// Whether the database refused because another transaction changed the same rows.
bool EstConflitConcurrent(const QSqlError& erreur);

// Runs an INSERT inside the open transaction and gives the key the new row
// received; throws ErreurSql when the database refuses it.
int InsererEtLireCle(const QSqlDatabase& db, const QString& insertion, const QVariantList& valeurs,
                     const QString& colonneCle);

// Finds the record `cle` of `table` inside the open transaction and locks it
// until that transaction ends: a save that refers to it (an expense to its
// vehicle) then cannot be committed beside a delete of it from another
// workstation. That delete waits for the commit, and is then refused as a
// conflict and run again, seeing what was saved; a delete committed first
// leaves nothing to find here. False when the record is not there.
bool TenirEnregistrement(const QSqlDatabase& db, const QString& table, const QString& colonneCle, int cle);

// A record a save refers to was not there when the save's transaction looked
// for it (ExigerEnregistrement): the transaction is undone, and the caller
// tells the user which kind of record went (SignalerEnregistrementAbsent).
struct EnregistrementAbsent {
    QString table;
    int cle = 0;
};

// TenirEnregistrement for a save that cannot go on without the record:
// throws EnregistrementAbsent when it is gone, which undoes the transaction.
void ExigerEnregistrement(const QSqlDatabase& db, const QString& table, const QString& colonneCle, int cle);
