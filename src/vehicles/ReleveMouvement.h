#pragma once

#include "core/Odometre.h"

// Keeps one of a movement's two readings ('MOD' departure, 'MOA' arrival) in
// step with the movement after its save: the reading exists exactly while
// its odometer is above 0 and its date is given; a negative value with a date
// leaves it as it was. The reading carries the date without the time. The
// coherence marks of the vehicle are computed again.
void EcrireReleveMouvement(const Contexte& contexte, ReleveProprietaire releve, bool ajout);
