#pragma once

#include <QUrl>

#include <chrono>
#include <csignal>

// The signals that end the program from outside: SIGTERM (logout, shutdown),
// SIGINT (Ctrl+C) and SIGHUP (the terminal gone).
sigset_t SignauxFin();

// For a started program, between fork and exec: the end signals that this
// program keeps blocked in every thread of its own become unblocked and at
// their default again, so that a plain kill or the end of the session stops
// it. Async-signal-safe.
void LibererSignauxFin() noexcept;

// How long the opener may take to say whether a program took the document.
inline constexpr std::chrono::milliseconds AttenteOuvertureBureau{8000};

// Hands a document or an address to the desktop (xdg-open), as
// QDesktopServices::openUrl would, but the program it starts gets the end
// signals (SIGTERM, SIGINT, SIGHUP) unblocked and at their default, and a
// session of its own: a spreadsheet left open with unsaved work must neither
// die with this program on Ctrl+C or the closing of its terminal, nor outlive
// the end of the desktop session.
//
// xdg-open ends once it has handed the document over, with a status that
// says whether a program took it. That status is awaited for at most
// `attente`, the windows being redrawn meanwhile but taking no input; an
// opener still running then runs the program itself (a desktop without an
// opener of its own) and counts as a success. False when xdg-open could not
// be started or said that nothing could open the document.
bool OuvrirUrlBureau(const QUrl& url, std::chrono::milliseconds attente = AttenteOuvertureBureau);
