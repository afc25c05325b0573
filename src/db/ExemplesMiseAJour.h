#pragma once

#include "EtapesMiseAJour.h"

#include <QStringList>

// The 32 right flags that step U2 creates, in column order (naDescription
// comes between naCanDeleteSecurityFeatures and naCanEditParameters).
const QStringList& DroitsNiveauxAccesU2();

// The sample rows of the upgrade steps. Names, addresses and the like are the
// installation's sample data.
QList<LigneExemple> ExemplesPieces();
QList<LigneExemple> ExemplesDetailReparation();
QList<LigneExemple> ExemplesNiveauxAcces();
QList<LigneExemple> ExemplesUsagers();
QList<LigneExemple> ExemplesGroupesVehicules();
QList<LigneExemple> ExempleClient();
QList<LigneExemple> ExemplesConducteurs(const QString& cheminApplication);
