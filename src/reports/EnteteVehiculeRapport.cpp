/*
 * Supplies the pieces that reports share for their vehicle level: the columns to select, the
 * controls that show them, the switch that hides the detail and the lookup of translated words.
 * The controls name their columns in capitals (VEHICULE, VETYPE, GVCODE), so a change of alias in
 * the column list must be made in the controls too.
 */
#include "EnteteVehiculeRapport.h"
#include "Rapport.h"
#include "settings/Catalogue.h"

QStringList ColonnesVehiculeRapport() {
    return {QStringLiteral("veImmatriculation"),
            QStringLiteral("veNumero"),
            QStringLiteral("veNoSeq"),
            QStringLiteral("veType"),
            ExpressionGroupeRapport() + QStringLiteral(" AS gvCode"),
            ExpressionTitreVehicule({.immatriculation = true}) + QStringLiteral(" AS Vehicule")};
}

QList<ControleRapport> ControlesEnteteVehicule() {
    QList<ControleRapport> c{Etiquette("LblAFF_Vehicule", "Véhicule :", 0, 60, 1300),
                             TexteLie("Text1", "VEHICULE", 1350, 60, 9050),
                             Etiquette("LblAFF_Classe", "Classe :", 0, 340, 2100),
                             TexteLie("Text10", "VETYPE", 2150, 340, 3100),
                             Etiquette("LblAFF_Groupe", "Groupe :", 5400, 340, 1400),
                             TexteLie("Text11", "GVCODE", 6850, 340, 3550)};
    c[0].gras = c[1].gras = true;
    return c;
}

void AppliquerSansDetail(Rapport& rapport, bool sansDetail) {
    if (!sansDetail) return;
    // Both sections are used without a null test, so the report must define them; the frame
    // controls below are skipped when absent.
    rapport.section(QStringLiteral("Section1"))->visible = false;
    rapport.section(QStringLiteral("Section10"))->visible = false;
    for (const char* nom : {"Txt_TypeFrais", "ShapeTypeFrais"})
        if (ControleRapport* c = rapport.controle(QStringLiteral("Section11"), QLatin1String(nom)))
            c->visible = true;
}

QString TexteRapport(const QString& catalogue, const QString& cle, const QString& codeLangue) {
    return Catalogue::de(catalogue).texte(cle, codeLangue.trimmed());
}
