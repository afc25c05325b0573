#pragma once

// The report the engine's tests and capture tool print: fuel fill-ups by
// vehicle and by year, with a total per year, per vehicle and for the whole
// report, each amount with its whole-number twin.

#include "reports/DefinitionRapport.h"

#include <QList>
#include <QString>
#include <QStringList>

struct Contexte;

DefinitionRapport DefinitionRapportEssai();

// The statement of the report: the vehicles numbered from `premier` to
// `dernier` with their fill-ups (a vehicle without any still prints), ordered
// by vehicle, year and date. Values to bind: premier, dernier.
QString RequeteRapportEssai();

// Adds a vehicle numbered `numero` and, for each amount, one fill-up on the
// first days of `annee` (day i for the amount i), invoice "F<numero>-<i>", its
// odometer i. Gives the vehicle's key; throws ErreurSql.
int AjouterPleinsEssai(const Contexte& contexte, int numero, int annee, const QList<double>& montants);

class QTemporaryDir;
class Rapport;

// The text of a PDF, page by page, as pdftotext lays it out; none when it
// cannot be read.
QStringList PagesPdf(const QString& chemin);

// Renders the report into "rapport.pdf" in `dossier` and reads it back;
// `nombrePages` receives the page count written.
QStringList RendrePdf(const Rapport& rapport, const QTemporaryDir& dossier, int* nombrePages = nullptr);
