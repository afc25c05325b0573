#pragma once

#include "core/Contexte.h"
#include "settings/Messager.h"

#include <QSqlError>
#include <QString>

struct EnregistrementAbsent;

// The messages the list window, its dialog, the input checks and the declared
// list share. They live below all four so that each can word a refusal or a
// read failure without including the list window.

// The framework's own messages (selection warnings, delete question, save
// and delete failures, refused input), worded once for every window.
Messager MessagerListe(const Contexte& contexte);

// Tells the user that the save was refused because another workstation
// deleted the record it refers to, named by its kind (its table).
void SignalerEnregistrementAbsent(const Contexte& contexte, const EnregistrementAbsent& absent);

// Tells the user that a list, grid, tab or count could not be read, with the
// database's reason: what every list says instead of an empty grid that
// would pass for "no records".
void SignalerErreurLecture(const Contexte& contexte, const QString& erreur);
void SignalerErreurLecture(const Contexte& contexte, const QSqlError& erreur);

// Tells the user that a command could not read what it needs before it opens
// its dialog or picker (a right, a count, the record it starts from): the
// dialog does not open and nothing is changed.
void SignalerOuvertureImpossible(const Contexte& contexte, const QSqlError& erreur);

// Whether the user's right `droit` lets a command run now (DroitAccorde),
// asked when the command runs. Refused, the framework's refusal is shown. Not
// read is not refused: the command's own failure is told (`echec`, such as
// "msg.EchecSuppression"; empty: its dialog does not open) with the
// database's words.
enum class Droit { Accorde, Refuse, Illisible };
Droit VerifierDroit(Contexte& contexte, const QString& droit, const QString& echec = QString());

// The messages of a window of the framework: the window words one itself when
// its catalogue has the key, otherwise the framework's wording is shown.
Messager MessagerDeCle(const Contexte& contexte, const Catalogue& fenetre, const QString& cle);
