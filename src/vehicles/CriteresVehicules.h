#pragma once

#include "GroupesCombo.h"
#include "core/Contexte.h"
#include "ui/DefinitionListe.h"

#include <QDate>
#include <QList>
#include <functional>

class ListeDeclaree;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QRadioButton;

// The selection criteria that the export window and the reports window share:
// the vehicle grid with its five search boxes, the user's groups in a combo,
// and the period box (year, dates or all).

// The vehicle grid of a criteria window named `nomFenetre` (whose catalogue
// gives the headers and labels): number, class, make and model,
// registration, the key last; five search boxes, the model box searching the
// year of manufacture under OPT06.
DefinitionListe DefinitionVehiculesCriteres(const Contexte& contexte, const QString& nomFenetre);

// Lays out the grid's search frame as both windows show it: the five boxes
// two a row with the group combo `groupe` beside the last, the class header
// following the workstation, and no record counter (the selection matters,
// not the count).
void DisposerCriteresVehicules(const Contexte& contexte, ListeDeclaree* liste, QComboBox* groupe);

// Fills `combo` with the groups the user may choose and makes the list follow
// it: a user limited to his groups never sees another's vehicles, whatever the
// combo shows. A change of group calls `rafraichir` unless the list is busy.
void BrancherGroupesUsager(Contexte& contexte, ListeDeclaree* liste, QComboBox* combo,
                           const std::function<void()>& rafraichir);

// What a period box says: a year, two dates (the last counted whole) or
// every date.
enum class GenrePeriode { Annee, Dates, Tout };
struct PeriodeChoisie {
    GenrePeriode genre = GenrePeriode::Tout;
    int annee = 0;
    QDate debut;
    QDate fin;
};

// The period box: OptPer(0) year, OptPer(1) dates, OptPer(3) all (selected),
// the year list CmbAnnee from `premiereAnnee` to the current year (shown), and
// DTPicker1(0) and (1) on the first of the month and today.
struct CadrePeriode {
    QGroupBox* cadre = nullptr;
    QList<QRadioButton*> options; // year, dates, all
    QComboBox* annee = nullptr;
    QList<QDateEdit*> dates;

    // By the index the window's controls carry: 0, 1 or 3.
    QRadioButton* option(int i) const { return options.value(i == 3 ? 2 : i); }
    QDateEdit* date(int i) const { return dates.value(i); }
    // What the box says now; a year that is not a number is first set back to
    // the current year, in the box too (AnneeChoisie).
    PeriodeChoisie lire(const QDate& aujourdhui) const;
};
CadrePeriode ConstruireCadrePeriode(const QDate& aujourdhui, int premiereAnnee);

// The year of the year box; a text that is not a year is first replaced by
// the current year, in the box too.
int AnneeChoisie(QComboBox* annee, const QDate& aujourdhui);
