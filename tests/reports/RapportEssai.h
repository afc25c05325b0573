#pragma once

// The report the engine's tests and capture tool print: fuel fill-ups by
// vehicle and by year, with a total per year, per vehicle and for the whole
// report, each amount with its whole-number twin.

#include "reports/DefinitionRapport.h"

#include <QDateTime>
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

// A period in which `conducteur` drove `vehicule`, still open when `fin` is
// not a valid moment. Throws ErreurSql.
void AjouterPeriodeConduite(const Contexte& contexte, int conducteur, int vehicule, const QDateTime& debut,
                            const QDateTime& fin, const QString& note, double heures = 0, int odometre = 0);

// A user who sees the vehicles of group `groupe` only, logged in.
void LimiterAuGroupe(Contexte& contexte, int groupe);

class QPrintPreviewDialog;
class QTemporaryDir;
class Rapport;

// The text of a PDF, page by page, as pdftotext lays it out, the ligatures
// the PDF draws ("ﬀ" in "Différence") read back as their letters; none when
// it cannot be read.
QStringList PagesPdf(const QString& chemin);

// Renders the report into "rapport.pdf" in `dossier` and reads it back;
// `nombrePages` receives the page count written.
QStringList RendrePdf(const Rapport& rapport, const QTemporaryDir& dossier, int* nombrePages = nullptr);

// The amount that ends each line holding `libelle`, in page order; `suite` is
// a pattern the line may end with after the amount, a currency sign by
// default. Empty for a line whose end is no amount.
QStringList montantsApres(const QStringList& pages, const QString& libelle,
                          const QString& suite = QStringLiteral("\\$?"));

// Where `texte` starts in the first line of `page` that holds it, or -1.
int colonneDe(const QString& page, const QString& texte);

// The preview windows open now.
QList<QPrintPreviewDialog*> apercusOuverts();

// What a preview window shows, drawn into "<nom>.pdf" in `dossier` as the
// window draws its pages, and read back as PagesPdf does.
QStringList PagesApercu(QPrintPreviewDialog* apercu, const QTemporaryDir& dossier,
                        const QString& nom = QStringLiteral("apercu"));

// For the capture tools: writes the report into "<prefixe>.pdf", prints the
// file's name with its page count and draws each page into
// "<prefixe>-<N>.png" with pdftoppm. False when no page was written.
bool EcrirePdfEtImages(const Rapport& rapport, const QString& prefixe);
