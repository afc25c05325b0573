#pragma once

#include <QUrl>

#include <chrono>
#include <csignal>

// The signals that end the program from outside: SIGTERM (logout, shutdown),
// SIGINT (Ctrl+C) and SIGHUP (the terminal gone).
sigset_t SignauxFin();

// For a program started with QProcess (setChildProcessModifier), between
// fork and exec:
// - the end signals that this program keeps blocked in every thread of its
//   own become unblocked and at their default again, so that a plain kill or
//   the end of the session stops it;
// - every descriptor above standard input, output and error is closed at
//   exec. The embedded engine opens the database, its lock files and its
//   message file without close-on-exec: a program holding them, or a browser
//   it starts in turn, would keep the database closed to the next start of
//   this program and to gfix for as long as it stays open.
// Async-signal-safe.
void PreparerProgrammeLance() noexcept;

// How long the opener may take to say whether a program took the document.
inline constexpr std::chrono::milliseconds AttenteOuvertureBureau{8000};

// What the desktop's opener said of a document handed to it.
enum class IssueOuverture {
    Ouvert,      // a program took it
    SansReponse, // the opener was still running when the wait ended
    Refuse,      // the opener could not be started, or said that nothing could open it
};

// Hands a document or an address to the desktop (xdg-open), as
// QDesktopServices::openUrl would, but the program it starts gets the end
// signals (SIGTERM, SIGINT, SIGHUP) unblocked and at their default, nothing
// of this program but its standard input, output and error (as
// PreparerProgrammeLance), and a session of its own: a spreadsheet left open with unsaved work must neither
// die with this program on Ctrl+C or the closing of its terminal, nor outlive
// the end of the desktop session.
//
// xdg-open ends once it has handed the document over, with a status that
// says whether a program took it. That status is awaited for at most
// `attente`, the windows being redrawn meanwhile but taking no input. An
// opener still running then may be running the program itself (a desktop
// without an opener of its own), or be stuck on a fallback that shows
// nothing: SansReponse, left running.
IssueOuverture RemettreAuBureau(const QUrl& url, std::chrono::milliseconds attente = AttenteOuvertureBureau);

// The same for a web page, an e-mail or a document the user only looks at:
// an opener without an answer counts as a success, the likeliest case being
// a program it runs itself. False when RemettreAuBureau refused.
bool OuvrirUrlBureau(const QUrl& url, std::chrono::milliseconds attente = AttenteOuvertureBureau);
