/*
 * Works out number settings and the tyre list's server test from the context's fields at each
 * call, so a changed field counts from the next call on.
 */
#include "Contexte.h"

ReglagesNombres Contexte::reglagesNombres() const {
    ReglagesNombres r;
    r.SeparateurDecimal = SeparateurDecimal;
    r.SeparateurMilliers = SeparateurMilliers;
    r.SeparateurMilliersMonetaire = SeparateurMilliersMonetaire;
    r.SansDecimales = indicateur(QStringLiteral("EDN09")) || NePasAfficherDecimales == QLatin1String("1");
    return r;
}

bool Contexte::ServeurListePneus() const {
    const QString serveur = NomServeurListePneus.trimmed();
    return !serveur.isEmpty() && TexteChamp(ConfigPosteCourant.NomServeur) == serveur;
}
