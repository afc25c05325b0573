#pragma once

#include "Contexte.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>

// A vehicle's meter and its readings in ReleveOdometre. Readings typed by hand
// have no origin; the others mirror the meter value of the record that owns
// them (roProv = its code, roProvNoSeq = its key), one reading per owner while
// its value is above 0; a planned service ("SV") keeps one reading for each
// time it was done, all added and none moved. Every routine runs on the
// context's shared connection. The readers give 0 or nothing when the database
// cannot answer, which counts in RefusSql (core/ExecutionSql.h): a caller that
// must tell a failure from no reading compares RefusSql before and after
// (DernierRefusSql gives the refusal); the writers throw ErreurSql, so that the save around them can
// be undone whole; a write that meets another workstation's change of the same
// readings is run again by the save's transaction (ui/EnTransaction.h).

// 1 distance, 2 hours; 0 for key 0 (without a query) or any other stored kind.
int TypeLectureOdometre(const Contexte& contexte, int cleVehicule);

// The unit shown beside an odometer box: the distance unit, or the word for
// hours in the interface language (none in Vietnamese or without texts).
QString UniteLectureOdometre(const Contexte& contexte, int cleVehicule);

// The latest reading rounded to a whole number (a half to the even neighbour);
// among readings of the latest date the one added last. 0 when none.
int DernierOdometre(const Contexte& contexte, int cleVehicule);

// The date of the latest reading; a null date when the vehicle has none.
QDate DateDernierReleve(const Contexte& contexte, int cleVehicule);

// Marks with roIncoherent = 1 the vehicle's readings that are out of order
// with their neighbours, and clears the mark on all others.
void VerifierCoherenceOdometre(const Contexte& contexte, int cleVehicule);

// The marks of readings taken in (date, value) order: a reading is out of order
// when the one before is larger or the one after is smaller.
QList<bool> MarquesIncoherence(const QList<double>& valeurs);

// Half-way values go to the even neighbour (1000.5 gives 1000, 1001.5 gives 1002).
int ArrondiPair(double valeur);

// What an owning record's save hands over: its origin code ("VE", "PE", "CH",
// "RE", "PA", "AF", "MOD", "MOA", "SV"), its key, its vehicle, date and meter
// value (an empty box counts as 0).
struct ReleveProprietaire {
    QString code;
    int cleProprietaire = 0;
    int vehicule = 0;
    QDate date;
    double valeur = 0;
};

// Keeps the owner's one reading in step after its save: after an add a value
// above 0 inserts it; after a modify it is updated, deleted at 0, inserted when
// missing, and left alone for a negative value. Then the coherence marks of the
// vehicle are computed again (and of the reading's former vehicle, when the
// owner moved to another one).
void EcrireReleveProprietaire(const Contexte& contexte, const ReleveProprietaire& releve, bool ajout);

// The vehicles whose readings a block delete changed. Their marks are
// computed once, after the block's last row: each computation reads all of a
// vehicle's readings, and a block may hold hundreds of rows of one vehicle.
class VehiculesAVerifier {
public:
    void ajouter(int vehicule) { vehicules_.insert(vehicule); }
    // VerifierCoherenceOdometre for each vehicle noted, in the caller's
    // transaction; none is left noted after.
    void verifier(const Contexte& contexte);

private:
    QSet<int> vehicules_;
};

// Deletes the readings of an owning record that is being deleted, and notes
// their vehicles in `aVerifier`, whose caller computes their marks again
// once its block is deleted.
void SupprimerRelevesProprietaire(const Contexte& contexte, const QString& code, int cleProprietaire,
                                  VehiculesAVerifier& aVerifier);

// Deletes readings by key (the readings lists), and computes the marks of
// their vehicles again.
void SupprimerReleves(const Contexte& contexte, const QVariantList& cles);
