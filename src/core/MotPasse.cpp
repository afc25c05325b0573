/*
 * Turns passwords into libsodium hash strings and checks them; both paths start the library first,
 * and a check begins by testing the stored value's form.
 */
#include "MotPasse.h"

#include <atomic>
#include <sodium.h>
#include <stdexcept>

namespace {

std::atomic<quint64> verifications{0};

void initialiser() {
    // Runs once even with concurrent callers; sodium_init gives 1 when already started, and a
    // failure is kept, so later calls throw too.
    static const bool pret = sodium_init() >= 0;
    if (!pret) throw std::runtime_error("libsodium could not start");
}

} // namespace

QString HacherMotPasse(const QString& motPasse) {
    initialiser();
    const QByteArray texte = motPasse.toUtf8();
    char empreinte[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(empreinte, texte.constData(), static_cast<unsigned long long>(texte.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("password hash failed");
    return QString::fromLatin1(empreinte);
}

bool VerifierMotPasse(const QString& motPasse, const QString& empreinte) {
    // A value of another form returns here, before the counter moves.
    if (!EstEmpreinte(empreinte)) return false;
    initialiser();
    ++verifications;
    const QByteArray texte = motPasse.toUtf8();
    const QByteArray encode = empreinte.toLatin1();
    return crypto_pwhash_str_verify(encode.constData(), texte.constData(),
                                    static_cast<unsigned long long>(texte.size())) == 0;
}

quint64 VerificationsMotPasse() {
    return verifications;
}

bool EstEmpreinte(const QString& valeur) {
    // crypto_pwhash_STRBYTES includes the terminating zero, so a hash string is strictly shorter.
    return valeur.size() > 25 && valeur.startsWith(QLatin1String("$argon2")) &&
           valeur.size() < crypto_pwhash_STRBYTES;
}
