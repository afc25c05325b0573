#pragma once

// Every window and dialog of the application, made as the program makes it,
// on a test database holding one record of each kind, for the test and the
// capture program that look at all of them at once.

#include <QList>
#include <QString>
#include <functional>

class MDIForm1;
class QWidget;
class ServiceMessages;
struct Contexte;

// The records the windows and dialogs open on; RemplirExemple also gives
// every list a row.
struct ExempleFenetres {
    int vehicule = 0;
    int conducteur = 0;
    int reparation = 0;
    int vidange = 0;
    int groupe = 0;
    int revenu = 0;
};

// A context on the database `nomConnexion` in `langue`, with its separators
// and every module on: the rental module, the simple revenues, each customer
// feature and the update check.
void PreparerContexteEssai(Contexte& contexte, const QString& nomConnexion, ServiceMessages* messages,
                           const QString& langue);

// Fills the context's database with the records of ExempleFenetres: a leased
// vehicle with its automatic lease payments and a billing rate, and a record
// of every kind that a dialog edits.
ExempleFenetres RemplirExemple(const Contexte& contexte);

struct FenetreEssai {
    QString nom;
    // Makes the window, not shown yet, over `parent`; null for a window of
    // the main window's work area, which opens it by its kind `nom`.
    std::function<QWidget*(Contexte& contexte, const ExempleFenetres& exemple, QWidget* parent)> creer;
};

// The windows of the work area, then every other window and dialog.
const QList<FenetreEssai>& FenetresEssai();

// Registers what the program registers at start-up (the dialogs of the tabs,
// the pickers, the windows of the main window) on `principale`.
void PreparerFenetresEssai(MDIForm1& principale);

// Opens `fenetre` as the program does, shown and laid out: in the work area
// of `principale` (its frame is then the window), or on top of it. The
// window goes with `principale`.
QWidget* OuvrirFenetreEssai(const FenetreEssai& fenetre, MDIForm1& principale,
                            const ExempleFenetres& exemple);
