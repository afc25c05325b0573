#pragma once

// When the machine of the database server goes away (switched off, cable
// pulled, its network gone), nothing answers any more: without more, the
// client waits for the kernel to give up, a quarter of an hour for a
// statement and two minutes for a new connection, and the program freezes.
//
// This program therefore defines the client's isc_attach_database itself
// (LienServeur.cpp), as it does isc_start_transaction (AttenteVerrous.h):
//  - before a connection to a server on the network, it tries the server's
//    address and port for at most AttenteJonctionServeurMs; a machine that
//    does not answer at all is refused as the client refuses a server it
//    cannot reach ("Unable to complete network request to host");
//  - once connected, the connection's socket is told to give up when what it
//    sent stays unacknowledged, or its keep-alive probes unanswered, for
//    SilenceServeurMs: the statement under way then fails with the client's
//    "Error reading/writing data from the connection".
// A server that is alive but busy (a long report, a backup, a sweep) still
// acknowledges what it receives and answers keep-alives from its kernel: it is
// never cut short, however long its statement runs. The embedded engine (no
// server) is left as it is.

// How long a new connection waits for the server's machine to answer.
inline constexpr int AttenteJonctionServeurMs = 8000;
// How long an open connection tolerates a machine that answers nothing.
inline constexpr int SilenceServeurMs = 10000;
// Keep-alive probes of an idle connection: the first after this many seconds
// without traffic, then one every SondeIntervalleS seconds.
inline constexpr int SondeInactiviteS = 4;
inline constexpr int SondeIntervalleS = 2;
