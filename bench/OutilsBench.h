#pragma once

#include <QList>
#include <QString>

class QTemporaryDir;
struct Contexte;

// Shared by the benchmark programs.

// Prints the reason on the error output; the program's exit code.
int echec(const QString& texte);

double mediane(QList<double> mesures);

// A fresh installation database in `dossier` (scripts/new-database), opened as
// the context's connection and brought to the full schema by the upgrade.
bool CreerBaseComplete(Contexte& contexte, const QTemporaryDir& dossier);
