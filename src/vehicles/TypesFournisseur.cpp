/*
 * Gives the label of a supplier type in a language, either as text or as an SQL CASE expression
 * built from those same labels, so that a list read by query and a text set in code agree.
 */
#include "TypesFournisseur.h"
#include "core/SqlLitteraux.h"

#include <QStringList>

namespace {

// FRA ANG ESP SER ALB VIE, "|"-separated.
const char* const libelles[] = {"Garage|Garage|Garaje|Garaza|Garazha|Xuong",
                                "Station service|Gas station|Estación de Gas|Benzinska stanica|Pompa e "
                                "Benzinës|Tram xang",
                                "Détaillant|Retailer|Tienda|Prodavac|Shitës me pakicë|Nguoi ban le",
                                "Autres|Other|Otro|Drugo|të tjera|Khac"};

} // namespace

QString LibelleTypeFournisseur(int type, const QString& codeLangue, bool grille) {
    if (type < 1 || type > 4) return {};
    static const QStringList langues{"FRA", "ANG", "ESP", "SER", "ALB", "VIE"};
    // An unknown language gives indexOf -1, raised to 0, the French column.
    const int rang = qMax(0, int(langues.indexOf(codeLangue.trimmed())));
    // Rank 3 is SER: lists show "Ostalo" where the table holds "Drugo".
    if (grille && type == 4 && rang == 3) return QStringLiteral("Ostalo");
    const QStringList textes = QString::fromUtf8(libelles[type - 1]).split(QLatin1Char('|'));
    return textes.value(rang, textes.value(0));
}

QString ExpressionTypeFournisseur(const QString& codeLangue, bool grille) {
    QString cas;
    // Type 1 in French adds " WHEN foType = 1 THEN 'Garage'"; apostrophes are doubled so that a
    // label cannot end its literal.
    for (int type = 1; type <= 4; ++type)
        cas += QStringLiteral(" WHEN foType = %1 THEN '%2'")
                   .arg(type)
                   .arg(DoublerApostrophes(LibelleTypeFournisseur(type, codeLangue, grille)));
    return QStringLiteral("TRIM(CASE%1 END)").arg(cas);
}
