#pragma once

#include <QString>
#include <QtGlobal>

// The workstation record held in memory. Text fields keep what the file holds
// (padding spaces included) so that a save writes back exactly what was read;
// readers use TexteChamp() to get the value to work with.
struct ConfigPoste {
    QString NomServeur;                     // "(local)" = embedded engine on this workstation
    qint16 ImpressionAvecBoiteDialogue = 0; // -1 show the print dialog, 0 print directly
    QString CodeLangue;
    QString CoutHoraire;
    qint16 NePlusAfficher = 0; // -1 = do not show the getting-started window again
    QString DelaiVerrouillage; // idle minutes, or "non"
    QString DernierUsager;
    QString CheminExportation;
    QString CheminDBase;
    QString NbJoursAvertissement;

    bool operator==(const ConfigPoste&) const = default;
};

// The value a reader works with: up to the first zero byte, spaces trimmed.
QString TexteChamp(const QString& champ);
