#pragma once

// Ending the program from outside: a desktop logout or a system shutdown sends
// SIGTERM (SIGHUP when the terminal goes, SIGINT from Ctrl+C). The program then
// ends as closing its main window ends it: open dialogs cancelled, windows
// closed, the database connection closed, exit status 0.
//
// The signals are taken by one thread of their own and never by a handler: the
// database client library installs handlers that shut the engine down under a
// program that goes on running, and a handler run on the main thread while the
// engine is loaded left its last detach spinning.

// Blocks the three signals in the calling thread and starts the one thread
// that waits for them. Call first thing in main, before any thread exists.
void BloquerSignauxFin();

// Lets the main loop act on them. Call once, right after the QApplication is made.
void InstallerFinSurSignal();

// True once one of these signals has asked the program to end.
bool FinDemandeeParSignal();
