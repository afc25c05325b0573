#pragma once

#include "BureauExport.h"
#include "ClasseurXlsx.h"
#include "core/Contexte.h"

#include <QDate>
#include <QString>

// The steps every workbook export shares: the proposed name, the export
// folder remembered in the workstation record, the save with its failures
// told in the workstation's language, and the saved workbook shown.

// The folder an export proposes when none is remembered: the user's
// documents folder, or the home folder when there is none.
QString DossierExportParDefaut();

// The export folder joined with the title and the day:
// ".../Historique des entretiens2026_12_13.xlsx"; without an export folder,
// in DossierExportParDefaut().
QString NomProposeExport(const QString& dossierExport, const QString& titre, const QDate& jour);

// The folder part of a file name, up to and including its last "/"; empty
// for a bare name.
QString DossierDeFichier(const QString& chemin);

// Shows the save dialog with the proposed name. A confirmed choice in another
// folder than the remembered one becomes the export folder, and the
// workstation record is written; a cancel changes nothing. The chosen name,
// or empty when the user cancelled.
QString ChoisirFichierExport(Contexte& contexte, const BureauExport& bureau, const QString& titre,
                             const QDate& jour);

// Saves `classeur` under `chemin` and opens it with the desktop's spreadsheet
// program. A save that fails says why and leaves any earlier file of that
// name as it was; a workbook whose opening the opener did not confirm is
// said to be saved where it is. True when the workbook was saved.
bool EnregistrerClasseurExport(const Contexte& contexte, const BureauExport& bureau,
                               const ClasseurXlsx& classeur, const QString& chemin);

// What EnregistrerClasseurExport does after its save, for a workbook saved
// another way (written row after row): a failure said in the workstation's
// language, a success opened with the spreadsheet program. True on success.
bool ConclureExport(const Contexte& contexte, const BureauExport& bureau, const ResultatEnregistrement& r,
                    const QString& chemin);
