#pragma once

#include <QSqlDatabase>

struct RapportMiseAJour;

// Room for a password hash in the two password columns (usPassword,
// rcMotPasseAdmin).
inline constexpr int LongueurEmpreinte = 128;

// Widens the two password columns to hold a hash, then turns every password
// still stored as typed into its hash, once: a value already hashed is left,
// and a row another workstation hashed meanwhile is not hashed again. The
// clear text is gone from the rows afterwards. False, with the report
// filled, when the database refused.
bool ProtegerMotsPasse(QSqlDatabase db, RapportMiseAJour& rapport);
