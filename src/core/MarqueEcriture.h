#pragma once

#include <QSqlDatabase>
#include <QtGlobal>

// What a reader needs to tell whether anything was written to the database
// since it last looked, at the cost of one small statement instead of reading
// its rows again. Every transaction that writes a row leaves one mark as it
// commits (the MarquesEcriture table, filled by the database's own triggers,
// whoever writes: this program on any workstation, or a tool). The mark is
// part of the transaction, so it shows exactly when the rows it marks do:
// read before the rows, an unchanged mark means the rows read then are the
// rows now.
//
// Marks are numbered as their transactions commit, but two commits may end in
// the other order than they took their numbers: the marks above a floor a
// little below the last one seen are counted as well, so that a mark that
// arrives late under the last one still changes what is read. A connection
// opened before the database had its commit trigger (a workstation of an
// earlier version during an upgrade, a tool left open) numbers its mark at
// its transaction's first write instead: the floor covers such a transaction
// while fewer than MargeMarquesEcriture others commit during it.
struct MarqueEcriture {
    qint64 plancher = 0; // marks above this one are counted
    qint64 nombre = -1;  // how many; -1 for a mark never read
    qint64 derniere = 0; // the highest

    bool lue() const { return nombre >= 0; }
    bool operator==(const MarqueEcriture& autre) const = default;
};

// How far below the last mark seen the next reading counts from.
constexpr qint64 MargeMarquesEcriture = 1000;

// The mark now, counted from `plancher`. Throws ErreurSql.
MarqueEcriture LireMarqueEcriture(const QSqlDatabase& db, qint64 plancher);

// The mark now, counted from just below the last mark of `precedente` (or
// from the start for a mark never read): what to keep after a reading.
MarqueEcriture MarqueEcritureApres(const QSqlDatabase& db, const MarqueEcriture& precedente);
