#pragma once

#include <QString>

// Passwords are kept only as salted slow hashes (argon2id, libsodium's
// encoded form with its own salt and cost): what the database holds cannot be
// typed back at the login, and a stolen copy cannot be tried at machine speed.

// The encoded hash of `motPasse`. Throws std::runtime_error when the library
// cannot run (no memory for the hash): a password is then never stored.
QString HacherMotPasse(const QString& motPasse);

// True when `empreinte` is a hash of `motPasse`. The library compares; a
// stored value that is not a hash never matches.
bool VerifierMotPasse(const QString& motPasse, const QString& empreinte);

// How many hashes this process has checked: the login's tests read it to see
// that every refusal, whatever the name, costs one check.
quint64 VerificationsMotPasse();

// True when a stored value is already a hash rather than a password kept as
// typed (those held at most 25 characters).
bool EstEmpreinte(const QString& valeur);
