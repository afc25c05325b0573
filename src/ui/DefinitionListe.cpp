/*
 * Builds a list's query from its declaration, gathering search conditions, the vehicle-group
 * filter and the window's own conditions into one list.
 */
#include "DefinitionListe.h"
#include "core/FiltreGroupes.h"

RequeteSql RequeteListe(const DefinitionListe& definition, const Contexte& contexte,
                        const QStringList& textes, const OrdreTri& ordre,
                        const QList<ConditionSql>& conditionsFenetre) {
    RequeteSql r;
    // Grid order is kept, so the key stays the last column selected.
    for (const ColonneListe& c : definition.colonnes)
        r.selection << c.expression;
    r.depuis = definition.depuis;
    r.jointures = definition.jointures;
    for (qsizetype i = 0; i < definition.recherches.size(); ++i) {
        const RechercheListe& boite = definition.recherches.at(i);
        // Texts pair with boxes by position; value() gives an empty text when there are fewer
        // texts.
        r.conditions << ConditionRecherche({boite.expression, boite.exacte, boite.nulleSansJointure},
                                           textes.value(i));
    }
    if (definition.filtreGroupes) r.conditions << FiltreGroupesUsager(contexte);
    r.conditions += conditionsFenetre;
    r.groupement = definition.groupement;
    r.ordre = ordre;
    return r;
}
