#pragma once

#include "CriteresGraphique.h"
#include "core/ConditionSql.h"
#include "core/Contexte.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct Contexte;

// One line or one set of bars of a graph.
struct SerieGraphique {
    QString libelle; // the legend; empty leaves the series out of the legend
    QColor couleur;
    QList<std::optional<double>> valeurs; // one per X point; none: nothing to draw there
    QList<QColor> couleursPoints;         // a colour per bar; empty: the series' colour
};

// Everything the chart window draws, gathered without widgets.
struct DonneesGraphique {
    GenreGraphique genre = GenreGraphique::Consommation;
    QString titre, sousTitre, libelleX, libelleY;
    int nombrePoints = 0;
    QDate premierJour;       // dates on X (consumption): point j is this day plus j days
    QStringList etiquettesX; // bars: the label of each point
    QList<SerieGraphique> series;
    std::optional<double> minY, maxY; // a fixed Y range; none: the chart scales itself
    bool tableauValeurs = false;      // the values in a table under the graph
    bool legende = true;
};

enum class IssueCollecte {
    Ok,
    AucuneSelection,  // no vehicle selected
    AucunReleve,      // consumption: no fill-up with a reading of the selected vehicles in the period
    PeriodeInversee,  // month axis: the period starts after it ends
    AbandonParUsager, // month axis: the user declined to draw that many months
};

struct CollecteGraphique {
    IssueCollecte issue = IssueCollecte::Ok;
    DonneesGraphique donnees;
};

// Above this many months the user is asked before the expense graph is drawn.
constexpr int MoisAvantQuestion = 250;

// Gathers a graph for the criteria, in the context's language (texts of the
// chart window's catalogue; none with a code that has no texts). Reads with a
// few bound set-based statements; throws ErreurSql when the database refuses.
// `confirmerMois` is asked, with the count, before a month axis of more than
// MoisAvantQuestion months; `aujourdhui` ends a month axis over all the data.
CollecteGraphique CollecterGraphique(const Contexte& contexte, GenreGraphique genre,
                                     const CriteresGraphique& criteres,
                                     const std::function<bool(int)>& confirmerMois = {},
                                     const QDate& aujourdhui = QDate::currentDate());

CollecteGraphique CollecterConsommation(const Contexte& contexte, const CriteresGraphique& criteres);
CollecteGraphique CollecterDistance(const Contexte& contexte, const CriteresGraphique& criteres);
CollecteGraphique CollecterDepenses(const Contexte& contexte, const CriteresGraphique& criteres,
                                    const std::function<bool(int)>& confirmerMois = {},
                                    const QDate& aujourdhui = QDate::currentDate());

// The selected vehicles in the grid's order, each once: a vehicle in two
// blocks is one vehicle, not two bars or an empty line.
struct VehiculeSelectionne {
    int cle = 0;
    bool dansBlocDeLignes = false; // first met in a block of several rows
};
QList<VehiculeSelectionne> VehiculesSelectionnes(const CriteresGraphique& criteres);

// `colonne` within the period, both days included whatever time a value
// holds: col >= debut AND col < the day after fin, dates bound. Empty when the
// period is open on both sides.
ConditionSql ConditionPeriode(const QString& colonne, const std::optional<QDate>& debut,
                              const std::optional<QDate>& fin);

// The months of the expense graph's month axis: the first, and how many up to
// the last (below 1 when the period starts in a later month than it ends).
struct PlageMois {
    QDate premier;
    int nombre = 0;
};
PlageMois PlageMoisDepenses(const Contexte& contexte, const CriteresGraphique& criteres,
                            const QDate& aujourdhui);

// The series colours of the graphs, in series order; past the list they repeat.
QColor CouleurSerie(int serie);

// One label of a value axis: where it stands and what it reads.
struct EtiquetteAxe {
    double valeur = 0;
    QString texte;
};
// The labels of a value axis from `minimum` to `maximum` at `traits` evenly
// spaced marks, in the workstation's number marks as the table under the
// graph shows its values ("2 208,36"): two decimals, more only where two would
// give two marks the same text. Marks that would still read alike are left out.
QList<EtiquetteAxe> EtiquettesAxeValeurs(double minimum, double maximum, int traits,
                                         const ReglagesNombres& reglages);
