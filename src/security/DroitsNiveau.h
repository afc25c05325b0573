#pragma once

#include <QList>
#include <QString>

// The 23 rights an access level edits, by frame, as the levels window shows
// them (labels) and its dialog edits them (check boxes).
struct DroitNiveau {
    enum class Genre { Ajout, Modification, Suppression };
    QString libelle; // "Lbl_CanCreateVehiclesData"
    QString colonne; // "naCanCreateVehiclesData"; its box is "Chk_" + the column less "na"
    Genre genre;

    QString caseACocher() const { return QStringLiteral("Chk_") + colonne.mid(2); }
};

struct CadreDroits {
    QString cadre;         // frame of the levels window
    QString cadreDialogue; // frame of the dialog
    QList<DroitNiveau> droits;
};

const QList<CadreDroits>& CadresDroitsNiveau();

// The 23 columns, frame by frame.
QStringList ColonnesDroitsNiveau();
