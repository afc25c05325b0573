#pragma once

#include <QUrl>

#include <csignal>

// The signals that end the program from outside: SIGTERM (logout, shutdown),
// SIGINT (Ctrl+C) and SIGHUP (the terminal gone).
sigset_t SignauxFin();

// Hands a document or an address to the desktop (xdg-open), as
// QDesktopServices::openUrl would, but the program it starts gets the end
// signals (SIGTERM, SIGINT, SIGHUP) unblocked and at their default: this
// program keeps them blocked in every thread of its own, and a spreadsheet
// left open must still close when the session ends. False when nothing could
// be started.
bool OuvrirUrlBureau(const QUrl& url);
