#pragma once

#include <cstdint>

// The client library's types (ibase.h), which no installed header gives here:
// what the functions this program defines in its place (isc_attach_database,
// isc_start_transaction) take and give.
using StatutIsc = intptr_t;
#if defined(__LP64__)
using PoigneeIsc = unsigned int;
#else
using PoigneeIsc = void*;
#endif

// A function of the client library (libfbclient), loaded when the driver has
// not loaded it yet; nothing when the library or the function is missing.
void* FonctionClientIsc(const char* nom);
