#pragma once

#include "DonneesInstallation.h"
#include "core/Contexte.h"
#include "core/Indicateurs.h"

#include <QStringList>

// The 28 switch codes in the order their marker files are read.
const QStringList& CodesIndicateurs();

// Reads the marker files of `dossierIntl` (CODE.cfg). A first byte "1" or "0"
// turns the switch on; any other content, or an empty file, deletes the file and
// leaves the switch off. A missing folder leaves every switch off.
IndicateursEdition LireIndicateursEdition(const QString& dossierIntl);

// The first edition on, EDN01 to EDN15, or an empty text for the default branding.
QString EditionDeMarque(const IndicateursEdition& indicateurs);

CoordonneesDistributeur ChoisirCoordonnees(const IndicateursEdition& indicateurs,
                                           const DonneesInstallation& installation);

// Start-up step 2: switches, branding, the words that depend on switches and the
// administrator password of the edition.
void AppliquerEdition(Contexte& contexte, const DonneesInstallation& installation);

// The product title for the workstation's language, replaced by EDN09, EDN13
// and EDN11 in that order.
QString CalculerTitreApplication(const QString& codeLangue, const IndicateursEdition& indicateurs,
                                 const DonneesInstallation& installation);
