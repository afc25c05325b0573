#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

struct InstructionMiseAJour;

struct Contexte;

// What an upgrade did, and where it stopped when a statement failed.
struct RapportMiseAJour {
    bool reussie = true;
    QString etape;         // the failing step: U1..U30, IX, ID, DetailPiecesVE or a generator's name
    QString instruction;   // the failing statement
    QString erreur;        // the database's message
    QStringList executees; // every statement that changed the database, in order
    int liensOrphelinsSupprimes = 0;
};

// Steps U1 to `derniereEtape`, in order. A step runs when its probe finds its
// table or column missing (SQLCODE -204 / -206), or when an earlier run left
// one of its objects missing; each statement runs only when its object is
// missing and is committed at once. The first failing statement stops the
// upgrade: what was done stays, and the next start takes the step up again.
// An index whose keys the database's pages cannot hold is left out
// (InstructionMiseAJour::pageMinimale).
// After the last step, the indexes that lists need (EtapeIndexListes), then
// the sequence that stamps the database (EtapeIdentiteBase). A
// statement that fails because its object appeared meanwhile (another
// workstation upgrading at the same time) is not a failure.
// `avant` is called before each statement runs.
using AvantInstruction = std::function<void(const InstructionMiseAJour&)>;
RapportMiseAJour MettreAJourSchema(QSqlDatabase db, const QString& cheminApplication, int derniereEtape = 30,
                                   const AvantInstruction& avant = {});

// Removes the DetailPiecesVE rows whose part no longer exists.
bool SupprimerLiensPiecesOrphelins(QSqlDatabase db, RapportMiseAJour& rapport);

// Moves every generator past the largest key of its table, so that the next
// key the trigger hands out cannot meet a row inserted with an explicit key.
bool AvancerGenerateurs(QSqlDatabase db, RapportMiseAJour& rapport);

// Start-up steps 7 and 8: the schema upgrade, the orphan part links, the
// generators, then the passwords turned into hashes (MotsPasseStockes.h) and
// the engine's automatic sweep turned off (BalayageAutomatique.h). On a
// database already up to date nothing but the clean-up runs.
RapportMiseAJour MettreAJourBase(QSqlDatabase db, const QString& cheminApplication,
                                 const AvantInstruction& avant = {});

// Tells the user, in the workstation's language, that the upgrade stopped;
// the start-up ends after it.
void SignalerEchecMiseAJour(const Contexte& contexte, const RapportMiseAJour& rapport);
