#include "ReleveMouvement.h"

void EcrireReleveMouvement(const Contexte& contexte, ReleveProprietaire releve, bool ajout) {
    // Without its date the movement has no reading, whatever its odometer.
    if (!releve.date.isValid()) releve.valeur = 0;
    EcrireReleveProprietaire(contexte, releve, ajout);
}
