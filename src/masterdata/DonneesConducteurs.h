#pragma once

#include "core/Contexte.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <QVariantList>

// What the drivers window decides from a driver's data, without widgets: the
// row colour of its expiry dates, the reading of its photo, and the delete
// of drivers.

// The row colour of a driver (Windows BGR value): white; yellow when the
// licence or the medical examination expires on or before today + N days;
// red (light red with OPT02) when either has expired, on or before today.
// An expired date always shows as expired, whatever the other date says: a
// yellow for one must never hide a red for the other.
quint32 CouleurLigneConducteur(const QDate& expirePermis, const QDate& expireExamen, const QDate& aujourdhui,
                               int joursAvertissement, bool opt02);

// A driver's photo, read from the path stored with the driver. The path is
// whatever a person typed: only a regular picture file of bounded size is
// read, as the vehicle pictures are.
struct PhotoConducteur {
    enum class Etat {
        Aucune,    // no path: an empty frame
        Absente,   // the path names nothing: an empty frame
        Illisible, // a file that is not a readable picture: the frame is emptied and says so
        Lue,
    };
    Etat etat = Etat::Aucune;
    QImage image;
};
PhotoConducteur LirePhotoConducteur(const QString& chemin);

// Deletes the drivers of keys `cles` and leaves the vehicles and movements
// that named them without a driver (0). Their accidents and driving periods
// stay, with the key of the driver that is gone: they are the history of the
// vehicles; a period still open ends on `jour`, the day of the delete (on its
// start when that is later). Runs inside the caller's transaction; throws
// ErreurSql.
void SupprimerConducteurs(const Contexte& contexte, const QVariantList& cles, const QDate& jour);
