#pragma once

#include "core/Contexte.h"

#include <QDate>
#include <QSet>
#include <QSqlError>
#include <optional>

class ModeleGrilleCode;

// The status colours of the vehicle grid and of the detail pane. The colours
// are Windows BGR values (ui/CouleursGrille.h).

// What the planned services, readings and movements say about active vehicles,
// read for all of them in a few statements, so that colouring a grid costs the
// same whatever its length. Inactive vehicles are never in the service and
// reading sets.
struct EtatsVehicules {
    QSet<int> servicesBientotDus; // a planned service due before today + N days
    QSet<int> servicesEchus;      // one due before today, or below the latest reading
    QSet<int> relevesIncoherents; // a reading marked out of order
    QSet<int> enMouvement;        // the latest movement has no arrival (read with EDN09 only)
    // The first refusal met: the sets it left empty are unknown, not empty,
    // and whoever shows colours from them tells it.
    std::optional<QSqlError> erreur;
};

// The warning days N of the workstation record: the number its text begins
// with, 0 when it begins with none.
int JoursAvertissement(const Contexte& contexte);

// Reads the sets for every vehicle, or for the vehicle `cleVehicule` alone when
// it is not 0. A statement the database refuses leaves its set empty and its
// refusal in `erreur`.
EtatsVehicules ChargerEtatsVehicules(const Contexte& contexte, const QDate& aujourdhui, int cleVehicule = 0);

// The same sets with the inactive vehicles left in, for a grid whose rows say
// themselves whether their vehicle is inactive (LigneVehicule::inactif): it
// spares looking every vehicle up again for its flag.
EtatsVehicules ChargerEtatsVehiculesTous(const Contexte& contexte, const QDate& aujourdhui);

// The facts of one grid row that its colour depends on.
struct LigneVehicule {
    int cle = 0;
    QDate expireAssurance;       // null when not set
    QDate expireVisiteTechnique; // null when not set
    bool inactif = false;        // the sets say nothing of an inactive vehicle
};

struct CouleurLigne {
    quint32 ligne;                          // the whole row
    std::optional<quint32> premiereCellule; // orange over the first cell
};

// The row colour by the rules in their order, a later rule painting over an
// earlier one: white; insurance expiry on or before today + N yellow, on or
// before today red; with EDN09 the same for the inspection expiry (red even
// with OPT02); a service due soon yellow; a service overdue red; an incoherent
// reading red; with OPT02 the reds other than the inspection's are light red;
// with EDN09 a vehicle out on a movement has an orange first cell.
CouleurLigne CouleurLigneVehicule(const Contexte& contexte, const LigneVehicule& ligne,
                                  const EtatsVehicules& etats, const QDate& aujourdhui,
                                  int joursAvertissement);

// The row colour of vehicle `cle` alone, its facts read afresh: after a
// command changed its services or readings, its grid row follows at once.
// Nothing when the vehicle is gone; throws ErreurSql when its facts cannot
// all be read.
std::optional<CouleurLigne> CouleurLigneVehiculeLue(const Contexte& contexte, int cle,
                                                    const QDate& aujourdhui);

// Paints a grid row with its colour (a row colour clears the cells' own).
void PeindreLigne(ModeleGrilleCode& modele, int ligne, const CouleurLigne& couleur);

// The colour the detail pane paints the shown vehicle's row with, from its
// services and readings only; nothing when none of those rules holds (the row
// then keeps the colour the grid gave it).
std::optional<quint32> CouleurVehiculeAffiche(const Contexte& contexte, const EtatsVehicules& etats, int cle);

// The background of an expiry date label: yellow on or before today + N, red
// on or before today (whatever the switches), nothing for a null date.
std::optional<quint32> CouleurExpiration(const QDate& expiration, const QDate& aujourdhui,
                                         int joursAvertissement);
