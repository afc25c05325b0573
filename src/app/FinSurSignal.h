#pragma once

// Ending the program from outside: a desktop logout or a system shutdown sends
// SIGTERM (SIGHUP when the terminal goes, SIGINT from Ctrl+C). The program then
// ends as closing its main window ends it: open dialogs cancelled, windows
// closed, the database connection closed, exit status 0.
//
// The handlers must be installed before the database client library is loaded:
// that library keeps a handler already in place and otherwise installs its own,
// which shuts the engine down under a program that goes on running.

// Installs the handlers. Call once, right after the QApplication is made.
void InstallerFinSurSignal();

// True once one of these signals has asked the program to end.
bool FinDemandeeParSignal();
