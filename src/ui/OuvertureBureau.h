#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class Catalogue;
struct Contexte;

// Hands a document or an address to the desktop's program for it (the real
// opener is OuvrirUrlBureau; tests give their own): false when no program
// took it.
using OuvreurBureau = std::function<bool(const QUrl&)>;

// What was handed over, for the words of the message when nothing opened it.
enum class GenreOuverture {
    Document,           // a file that exists, a web or e-mail address
    ClasseurEnregistre, // a workbook this program has just saved
};

// A caller's own message, shown first (with its title) when the opening fails.
struct EnteteOuverture {
    const Catalogue* catalogue = nullptr;
    QString cle;
};

// Every hand-over to the desktop goes through here, under the hourglass. When
// no program took `url`, one message in the interface language says so and
// what is left to do: the file and where it is (for a workbook, that it was
// saved there), the web address to open by hand, the e-mail address to write
// to. True when a program took it.
bool OuvrirSurBureau(const Contexte& contexte, const OuvreurBureau& ouvrir, const QUrl& url,
                     GenreOuverture genre = GenreOuverture::Document, const EnteteOuverture& entete = {});
