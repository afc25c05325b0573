/*
 * Reads the services recorded for one vehicle and lays them out as a workbook. LireHistorique
 * gives the entries in the order set by OrdreHistorique, and ClasseurHistorique writes them as it
 * receives them, without sorting or touching the database. The vehicle line comes from a query of
 * its own and is passed in as text.
 */
#include "HistoriqueEntretiens.h"
#include "core/ExecutionSql.h"
#include "core/LecteurSql.h"
#include "core/TitreVehicule.h"
#include "ui/DateNullable.h"

#include <QSqlQuery>

QString LigneVehiculeHistorique(const QSqlDatabase& db, int vehicule) {
    return ValeurSql(db,
                     QStringLiteral("SELECT %1 AS Vehicule FROM Vehicules WHERE veNoSeq = ?")
                         .arg(ExpressionTitreVehicule({.immatriculation = true})),
                     {vehicule})
        .toString();
}

// In SQL a direction applies only to the column it follows, so shDate needs its own DESC within
// the text.
OrdreTri OrdreHistorique() {
    return {QStringLiteral("shDate DESC, shNoSeq"), true};
}

QList<EntreeHistorique> LireHistorique(const QSqlDatabase& db, int vehicule) {
    LecteurSql ligne =
        LireSql(db,
                QStringLiteral("SELECT shNoSeq, shDate, shOdometre, shDescrService, shNote FROM "
                               "ServiceHistory WHERE shNoVehicule = ? ORDER BY ") +
                    OrdreHistorique().texte(),
                {vehicule});
    QList<EntreeHistorique> entrees;
    // A NULL reading becomes 0 here, and a NULL note an empty text.
    while (ligne.suivante())
        entrees.append({ligne.valeur(0).toInt(), ligne.valeur(1).toDate(), ligne.valeur(2).toDouble(),
                        ligne.valeur(3).toString(), ligne.valeur(4).toString()});
    return entrees;
}

ClasseurXlsx ClasseurHistorique(const QString& vehicule, const QStringList& entetes,
                                const QList<EntreeHistorique>& entrees, const QLocale& locale) {
    ClasseurXlsx classeur;
    FeuilleXlsx& feuille = classeur.ajouterFeuille();
    feuille.ecrireTexte(0, 0, vehicule, {.gras = true, .taillePolice = 14, .formatNombre = {}});
    const StyleCellule gras{.gras = true, .taillePolice = 0, .formatNombre = {}};
    // value() gives an empty title when fewer than four are passed, where at() would fail.
    for (int c = 0; c < 4; ++c)
        feuille.ecrireTexte(1, c, entetes.value(c), gras);
    // In column order: date, reading, service, note.
    const double largeurs[] = {15, 15, 30, 48};
    for (int c = 0; c < 4; ++c)
        feuille.largeurColonne(c, largeurs[c]);
    // A date cell, so that the spreadsheet sorts and counts by date; shown
    // the way the lists show it.
    const StyleCellule date{
        .gras = false, .taillePolice = 0, .formatNombre = FormatClasseurDeDate(FormatDateCourt(locale))};
    // Rows count from 0: the vehicle line is row 0 and the titles row 1, so the third service goes
    // to index 4, which the spreadsheet shows as row 5.
    int ligne = 2;
    for (const EntreeHistorique& e : entrees) {
        feuille.ecrireDate(ligne, 0, e.date, date);
        feuille.ecrireNombre(ligne, 1, e.odometre);
        feuille.ecrireTexte(ligne, 2, e.service);
        feuille.ecrireTexte(ligne, 3, e.note);
        ++ligne;
    }
    return classeur;
}
