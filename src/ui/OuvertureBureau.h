#pragma once

#include "core/OuvrirBureau.h"

#include <QString>
#include <QUrl>
#include <functional>

class Catalogue;
struct Contexte;

// Hands a document or an address to the desktop's program for it (the real
// opener is OuvrirUrlBureau; tests give their own): false when no program
// took it.
using OuvreurBureau = std::function<bool(const QUrl&)>;

// A caller's own message, shown first (with its title) when the opening fails.
struct EnteteOuverture {
    const Catalogue* catalogue = nullptr;
    QString cle;
};

// Every hand-over to the desktop goes through here, under the hourglass. When
// no program took `url` (a file that exists, a web or e-mail address), one
// message in the interface language says so and what is left to do: the file
// and where it is, the web address to open by hand, the e-mail address to
// write to. True when a program took it.
bool OuvrirSurBureau(const Contexte& contexte, const OuvreurBureau& ouvrir, const QUrl& url,
                     const EnteteOuverture& entete = {});

// The same for a workbook this program has just saved at `chemin`, handed to
// the spreadsheet program by `ouvrir`. Unless the opener confirmed that a
// program took it, the user is told where the workbook was saved: that no
// program could open it, or that the opener did not say (it may still show
// up). True when the opening was confirmed.
bool OuvrirClasseurEnregistre(const Contexte& contexte,
                              const std::function<IssueOuverture(const QString&)>& ouvrir,
                              const QString& chemin);
