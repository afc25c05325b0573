/*
 * Splits one meter reading into a distance column, an hours column and a unit column, then builds
 * the controls bound to those aliases. The aliases written in the select list and the names in the
 * controls must stay in step.
 */
#include "LecturesRapports.h"

QString LitteralUniteDistance(const Contexte& contexte) {
    return contexte.UniteDistance == QLatin1String("mi") ? QStringLiteral("'mi'") : QStringLiteral("'km'");
}

QStringList SelectionLecture(const Contexte& contexte, const QString& colonne, const QString& heures) {
    return {
        QStringLiteral("(CASE WHEN veLectureOdometreEn = 1 THEN %1 END) AS OdoDistance").arg(colonne),
        QStringLiteral("(CASE WHEN veLectureOdometreEn = 2 THEN %1 END) AS OdoHeures").arg(colonne),
        QStringLiteral("CAST(CASE WHEN %1 IS NULL THEN NULL WHEN veLectureOdometreEn = 1 THEN %2"
                       " WHEN veLectureOdometreEn = 2 THEN %3 END AS VARCHAR(20)) AS UniteDist")
            .arg(colonne, LitteralUniteDistance(contexte), heures),
    };
}

QList<ControleRapport> ControlesLecture(const QString& nom, int gauche, int haut, int largeur) {
    // The number boxes can share one position because a row fills OdoDistance or OdoHeures, not
    // both, and appliquerJumeaux shows either the "Hr" control or its "HrEDN09" twin.
    QList<ControleRapport> controles{
        TexteLie(nom + QStringLiteral("Km"), QStringLiteral("ODODISTANCE"), gauche, haut, largeur,
                 "### ### ##0"),
        TexteLie(nom + QStringLiteral("Hr"), QStringLiteral("ODOHEURES"), gauche, haut, largeur,
                 "### ### ##0.00"),
        TexteLie(nom + QStringLiteral("HrEDN09"), QStringLiteral("ODOHEURES"), gauche, haut, largeur,
                 "### ### ##0"),
    };
    for (ControleRapport& c : controles)
        c.alignement = Qt::AlignRight;
    // Added after the loop, so the unit is not right-aligned with the numbers. With gauche 1000
    // and largeur 800 it starts at 1860.
    controles << TexteLie(nom + QStringLiteral("Unite"), QStringLiteral("UNITEDIST"), gauche + largeur + 60,
                          haut, 500);
    return controles;
}
