#pragma once

// What the maintenance and odometer reading reports share: a meter reading
// printed as a number with its unit.

#include "DefinitionRapport.h"
#include "core/Contexte.h"

#include <QList>
#include <QString>
#include <QStringList>

// The distance unit as an SQL literal, 'km' or 'mi', written from the
// program's two units rather than from the stored setting.
QString LitteralUniteDistance(const Contexte& contexte);

// The select list of the reading in `colonne` (needs veLectureOdometreEn):
// OdoDistance, the value on a distance meter; OdoHeures, the value on an
// hour meter; UniteDist, the distance unit or `heures` (an SQL literal), NULL
// without a reading or for another meter kind. Numbers stay numbers, so that
// they print through the program's own number formatting. A unit chosen
// among literals of different lengths is cast to VARCHAR: as a CHAR it would
// come padded with blanks.
QStringList SelectionLecture(const Contexte& contexte, const QString& colonne, const QString& heures);

// The controls that print it, named `nom` + "Km" (whole), `nom` + "Hr" (two
// decimals) with its whole-number twin, and `nom` + "Unite" just right of
// the number's box: the value right-aligned in `largeur` twips.
QList<ControleRapport> ControlesLecture(const QString& nom, int gauche, int haut, int largeur);
