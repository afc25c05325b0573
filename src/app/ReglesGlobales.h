#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <optional>

struct Contexte;

// The units, currency and decimals switch of the one ReglesCompil row, as the
// global settings windows show and save them.
struct ValeursReglesGlobales {
    QString distance; // "km" or "mi"
    QString volume;   // "l", "gal", "gim", or empty when the stored code is none of them
    QString devise;
    bool sansDecimales = false;
};

// The currencies offered by option, in the order of the options.
const QStringList& DevisesProposees();

// The form of a volume code that the rest of the application shows: "l",
// "gal", "Im.g" for the imperial gallon; empty for an unknown code.
QString UniteVolumeAffichee(const QString& code);

// Reads the row. Nothing (and the reason in `erreur`) when it cannot be read.
std::optional<ValeursReglesGlobales> LireValeursReglesGlobales(QSqlDatabase base, QSqlError* erreur);

enum class IssueReglesGlobales {
    Enregistrees,
    ModifieesAilleurs, // another workstation saved other values since `lues` were read: nothing written
    Echec,             // refused by the database: nothing written, the reason in `erreur`
};

// Writes the row with bound values, in one transaction; the decimals switch
// only when `avecDecimales`. Two workstations may have the window open at
// once: the row must still hold what this one read (`lues`), as far as the
// window writes it, or the save would silently undo the other's choice.
IssueReglesGlobales EnregistrerValeursReglesGlobales(const Contexte& contexte,
                                                     const ValeursReglesGlobales& valeurs,
                                                     const ValeursReglesGlobales& lues, bool avecDecimales,
                                                     QString* erreur);

// The units and currency take effect at once for the windows opened afterwards;
// the decimals wait for the next start.
void AppliquerUnites(Contexte& contexte, const ValeursReglesGlobales& valeurs);
