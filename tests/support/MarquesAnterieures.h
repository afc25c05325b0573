#pragma once

// A test database's marks of writing brought back to what an earlier version
// of the program left, for tests of the upgrade and of the connections opened
// before it.

#include <QSqlDatabase>

enum class MarquesAnterieures {
    Aucune,       // no marks at all: no table, sequence or trigger
    ALaValidation // the table triggers only note a write; the mark is left at commit only
};

// Through `db`, committed statement by statement; false, with a warning, when
// one is refused. Connections opened before keep the triggers they loaded.
bool RamenerMarquesEcriture(QSqlDatabase db, MarquesAnterieures etat);
