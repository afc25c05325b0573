#pragma once

#include "core/Contexte.h"

#include <QVariantList>

// Deletes the vehicles of these keys and every record that belongs to them:
// their costs with the cost lines of their oil changes and repairs (whose
// parts go back to stock), readings, planned services and their history,
// warnings, group links, lease payments and their log, movements, part links,
// accidents, driving periods and revenues. Runs on the context's connection
// inside the caller's transaction, so that all of it goes or none; throws
// ErreurSql on a refusal.
void SupprimerVehicules(const Contexte& contexte, const QVariantList& cles);
