#pragma once

#include "core/Contexte.h"
#include "core/RequeteSql.h"

#include <QList>
#include <QString>
#include <QStringList>

// How a tab grid shows a value: as read, aligned right, as a number with two
// decimals, or as an amount (no decimals when the settings hide them).
// Releve: a meter reading the query writes with its unit ("13500 km"), its
// number shown in the workstation's separators.
enum class FormatColonne { Texte, TexteDroite, Nombre, Monnaie, Releve };

// One shown column of a per-vehicle tab grid.
struct ColonneOnglet {
    QString champ;  // field of the query the cell shows; empty: always empty
    QString entete; // in the workstation's language, units already in brackets
    FormatColonne format = FormatColonne::Texte;
    double largeur = 0;   // in characters
    QString tri;          // what a header click sorts by; empty: not sortable
    QString focus;        // field a double-click gives the focus to; empty: none
    QString siNul;        // shown for a NULL value; empty: an empty cell
    bool elargir = false; // widened to its longest text (a phrase the query writes)
};

// Everything a per-vehicle tab needs to list the records of one vehicle: the
// parts of its query, its shown columns and its key. Built once when the
// vehicle window opens, for the language, units and switches of that moment.
struct DescriptionOnglet {
    QString code;
    QStringList selection;
    QString depuis;
    QString colonneVehicule; // the column that holds the vehicle's key
    OrdreTri ordreInitial;
    QList<ColonneOnglet> colonnes;
    QString cle;                   // the record's key field, after the shown columns
    bool rougirIncoherent = false; // readings: an incoherent reading's row is red
};

// The description of tab `code` (PE, CH, RE, PA, PI, AF, LO, RO, MO); an unknown
// code gives a description with no columns. A language without its own texts
// gets the French ones.
DescriptionOnglet DecrireOnglet(const QString& code, const Contexte& contexte);

// The query of a tab for vehicle `vehicule` (bound), sorted by `ordre`.
RequeteSql RequeteOnglet(const DescriptionOnglet& description, int vehicule, const OrdreTri& ordre);

// The text a tab cell shows for `valeur` in `format`.
QString TexteCelluleOnglet(const QVariant& valeur, FormatColonne format, const Contexte& contexte);

// The text of a meter reading in column `colonne` as the lists show it: the
// no-data mark for 0 or less, a distance with its unit, hours with two
// decimals and the hour word of the language (`reparations`: the repairs'
// own Vietnamese word). Needs the vehicle's veLectureOdometreEn; no alias.
QString ExpressionOdometre(const QString& colonne, const Contexte& contexte, bool reparations = false);

// The supplier of a record as the lists show it: its type in the workstation's
// language, " - " and its name; NULL without a supplier. No alias.
QString ExpressionFournisseur(const Contexte& contexte);
// The oil type and the tyre type as words of the language (the tyre's two
// words of the OPT02 edition under that switch). No alias.
QString ExpressionTypeHuile(const Contexte& contexte);
QString ExpressionTypePneu(const Contexte& contexte);

// The tab codes that DecrireOnglet knows.
QStringList CodesOngletsDecrits();
