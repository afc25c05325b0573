/*
 * Gives the report a function that works out each row's total from two column indexes, looked up
 * once and captured by value.
 */
#include "CoutsLignesRapport.h"
#include "core/DixMilliemes.h"

void CalculerCoutsLignes(Rapport& rapport, const QString& coutUnitaire, const QString& quantite,
                         const QString& total) {
    const int cout = rapport.donnees().colonne(coutUnitaire);
    const int qte = rapport.donnees().colonne(quantite);
    rapport.calculerColonne(total, [cout, qte](const DonneesRapport& d, qsizetype ligne) -> QVariant {
        const QVariant c = d.valeur(ligne, cout);
        const QVariant q = d.valeur(ligne, qte);
        // One NULL factor is enough to leave the total NULL instead of 0.
        if (c.isNull() || q.isNull()) return QVariant();
        return DixMilliemes::coutLigne(c.toDouble(), q.toDouble()).nombre();
    });
}
