#pragma once

#include "core/ConditionSql.h"
#include "core/Contexte.h"
#include "core/RequeteSql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// A list window or picker is declared, not programmed: its columns, search
// boxes, order, rights and what a delete removes. The framework (FenetreListe,
// FenetreSelection) does the rest. Grid headers, labels and button texts come
// from the window's catalogue ":/intl/<nom>.tsv": header of column N (from 1)
// in the row "fpSpread1.colN", a search box's label in "<libelle>.caption".

// One column of the grid, in grid order; the record key is the last column.
struct ColonneListe {
    QString expression; // as it stands in the select list
    double largeur = 0; // default width in characters; 0 = hidden column
    Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignVCenter;
    QString tri;   // expression a header click sorts by; empty = not sortable
    QString champ; // field the dialog focuses after a double-click on the column
    // The text a bound grid shows for a value of the column (an amount in the
    // user's separators, a word for a NULL); empty = the value as read.
    std::function<QString(const QVariant&)> texte;
};

// One search box. The box and its label are made by the framework with these
// object names; the box searches UPPER(expression).
struct RechercheListe {
    QString objet;   // the box, e.g. "Txt_Rech(0)"
    QString libelle; // its label, e.g. "Lbl_Rech(0)"; empty for none
    QString expression;
    bool exacte = false;
    QStringList indicateurs;        // shown only when one of these switches is on; empty = always
    bool nulleSansJointure = false; // see ColonneRecherche
};

// Rows that go with each deleted record, in the same transaction: "DELETE FROM
// <table> WHERE [<condition> AND] <colonne> = <key>".
struct SuppressionLiee {
    QString table;
    QString colonne;
    QString condition; // fixed text written by the developer, never typed input
};

// The rights (columns of NiveauxAcces) that enable Add, Modify and Delete
// while user management is on; empty = not gated.
struct DroitsListe {
    QString ajouter;
    QString modifier;
    QString supprimer;
};

// Header arguments that stand for a unit of the settings (argumentsEntetes).
inline const QString EnteteUniteDevise = QStringLiteral("\x01devise");
inline const QString EnteteUniteVolume = QStringLiteral("\x01volume");

struct DefinitionListe {
    QString nom;    // the window's class name: its object name and catalogue
    QString depuis; // FROM text with the joins that every count needs
    // Joins on a key that the counter may leave out; they follow `depuis`.
    QList<JointureFacultative> jointures;
    QList<ColonneListe> colonnes;
    // The %1, %2 of the headers: a text, or one of the units below, which
    // the headers show as the settings hold them when they are written.
    QStringList argumentsEntetes;
    QList<RechercheListe> recherches;
    OrdreTri ordreDefaut;
    QString groupement;         // GROUP BY list of a grouped list; usually empty
    bool filtreGroupes = false; // a list of vehicle data obeys the user's vehicle groups
    int delaiRecherche = 0;     // ms to wait after a keystroke before searching; 0 = at once

    QString table; // the table Delete removes from
    QString cle;   // its key column; the grid's last column holds it
    QList<SuppressionLiee> suppressionsLiees;
    QStringList originesReleves; // codes of the odometer readings that die with a record
    DroitsListe droits;

    int colonneCle() const { return int(colonnes.size()) - 1; }
};

// The list query of a definition for the given search texts (one per box),
// order and the window's own conditions. The user's vehicle-group condition
// joins the search conditions when the definition asks for it.
RequeteSql RequeteListe(const DefinitionListe& definition, const Contexte& contexte,
                        const QStringList& textes, const OrdreTri& ordre,
                        const QList<ConditionSql>& conditionsFenetre = {});
