#pragma once

#include <QUrl>

#include <csignal>

// The signals that end the program from outside: SIGTERM (logout, shutdown),
// SIGINT (Ctrl+C) and SIGHUP (the terminal gone).
sigset_t SignauxFin();

// For a started program, between fork and exec: the end signals that this
// program keeps blocked in every thread of its own become unblocked and at
// their default again, so that a plain kill or the end of the session stops
// it. Async-signal-safe.
void LibererSignauxFin() noexcept;

// Hands a document or an address to the desktop (xdg-open), as
// QDesktopServices::openUrl would, but the program it starts gets the end
// signals (SIGTERM, SIGINT, SIGHUP) unblocked and at their default, and a
// session of its own: a spreadsheet left open with unsaved work must neither
// die with this program on Ctrl+C or the closing of its terminal, nor outlive
// the end of the desktop session. False when nothing could be started.
bool OuvrirUrlBureau(const QUrl& url);
