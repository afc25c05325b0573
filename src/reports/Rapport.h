#pragma once

// One run of a banded report. How a report handler uses the engine:
//
//     Rapport rapport(DefinitionVehicules(), contexte); // a fresh copy of the design
//     if (!rapport.lire(requete)) return;                // refused: the user was told
//     rapport.appliquerLangue({contexte.UniteDevise});   // captions of CodeLangue
//     rapport.appliquerJumeaux();                        // whole numbers or decimals
//     rapport.legende("Section4", "Lbl_Periode", periode);
//     rapport.section("Section1")->visible = false;      // page options, landscape...
//     Imprimer(rapport, avecDialogue, parent);           // or Apercu(...), EcrirePdf(...)
//
// The definition (DefinitionRapport.h) gives the sections and controls; the
// rows come from one flat bound statement, read through the program's own
// connection, and are grouped here by the key columns of each level, so the
// statement orders by them. Sections and controls are found by name without
// regard to case. Printing and preview are in SortieRapport.h; the drawing
// itself (pages, groups, sums) in DessinRapport.h.

#include "DefinitionRapport.h"
#include "core/Contexte.h"
#include "core/RequeteSql.h"

#include <QHash>
#include <QList>
#include <QSqlError>
#include <QVariant>
#include <QVariantList>
#include <functional>

// The rows a report prints, as the statement gave them.
struct DonneesRapport {
    QStringList colonnes;
    QList<QVariantList> lignes;

    // The index of a column named without regard to case, or -1.
    int colonne(const QString& nom) const { return index_.value(nom.toUpper(), -1); }
    QVariant valeur(qsizetype ligne, int colonne) const {
        return colonne >= 0 ? lignes.at(ligne).at(colonne) : QVariant();
    }
    void definirColonnes(const QStringList& noms);

private:
    QHash<QString, int> index_;
};

// Tells that a report's rows could not be read: the database refused its
// query, or the server cannot be reached (said as every window says it).
void SignalerRapportNonLu(const Contexte& contexte, const QSqlError& erreur);

class Rapport {
public:
    enum class Etat { NonLu, Lu, Refuse };

    // Each run starts from the design state: captions, visibility and page
    // options of an earlier run never carry over.
    Rapport(const DefinitionRapport& definition, const Contexte& contexte);

    // Runs the statement on the program's connection, every value bound, and
    // keeps its rows, each value as its column holds it (ValeurColonne: a
    // quantity as typed, not the single-precision number kept for it). A
    // statement the database refuses is told to the user in
    // the interface language and gives false; such a report prints nothing,
    // rather than an empty report that would pass for "no expenses".
    bool lire(const QString& texte, const QVariantList& valeurs = {});
    bool lire(const RequeteSql& requete) { return lire(requete.texte(), requete.valeurs()); }
    Etat etat() const { return etat_; }

    // Replaces, in every row read, the value of column `nom` by what `calcul`
    // gives for that row: a value the statement cannot compute exactly (a
    // cost line's total from its single-precision quantity). No such column:
    // nothing changes.
    void calculerColonne(const QString& nom,
                         const std::function<QVariant(const DonneesRapport&, qsizetype ligne)>& calcul);

    // Captions of the report's catalogue (rows "<Section>.<Control>.caption")
    // for the context's language, `arguments` filling "%1", "%2". A language
    // without texts keeps the French design captions.
    void appliquerLangue(const QStringList& arguments = {});

    // A control whose name ends with "EDN09" is the whole-number twin of the
    // control of the same section named without that ending: the twin shows
    // and its decimal control hides when the settings hide decimals (the
    // EDN09 switch or NePasAfficherDecimales "1"), the reverse otherwise.
    void appliquerJumeaux();
    void appliquerJumeaux(bool sansDecimales);

    SectionRapport* section(const QString& nom) { return definition_.section(nom); }
    // A control missing from the design is a fault of the handler: it gets a
    // warning and nothing, never a crash.
    ControleRapport* controle(const QString& section, const QString& nom);
    // Sets a label's caption; false when the control does not exist.
    bool legende(const QString& section, const QString& nom, const QString& texte);
    void definirPaysage(bool paysage) { definition_.paysage = paysage; }

    const DefinitionRapport& definition() const { return definition_; }
    const DonneesRapport& donnees() const { return donnees_; }
    const ReglagesNombres& reglages() const { return reglages_; }
    const Contexte& contexte() const { return *contexte_; }

private:
    DefinitionRapport definition_;
    const Contexte* contexte_;
    ReglagesNombres reglages_;
    DonneesRapport donnees_;
    Etat etat_ = Etat::NonLu;
};
