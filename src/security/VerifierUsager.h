#pragma once

#include <QString>
#include <chrono>

struct Contexte;

// The check of a user name and password that fills the rights record. The
// name is taken without blanks before or after it: "admin" (exactly) is the
// built-in administrator, checked against the hash of rcMotPasseAdmin; any
// other name is looked up in Usagers, compared exactly with the stored name
// less its blanks around it, and its password checked against each row of
// that name by the hash library, never by the database's text comparison.
// An unknown name costs one hash check too. Success: the key and the thirty rights of the
// user's level (all 1 for the administrator). Failure or a level row that is
// missing: nobody, every right 0. A read the database refuses leaves nobody
// with every right 0 too, and throws ErreurSql.
bool VerifierUsager(Contexte& contexte, const QString& nomUsager, const QString& motPasse);

// Whether the login takes `nomUsager` for the built-in administrator, as
// VerifierUsager compares it: "admin" exactly, blanks around it aside. A user
// of that name could never log in.
bool EstNomAdministrateur(const QString& nomUsager);

// The hash an unknown name is checked against: of a random text nobody kept,
// made with the costs of the stored hashes, so that a refusal costs the same
// time whether the name exists or not.
QString EmpreinteLeurre();

// Slows down repeated failed logins so that passwords cannot be tried at
// machine speed: the first few failures cost nothing, then each one makes the
// next attempt wait twice as long as the one before, up to a ceiling. A
// success starts the count again. One per run: closing and reopening the
// login window does not reset it.
class FreinLogin {
public:
    static constexpr int EchecsLibres = 3;
    static constexpr std::chrono::milliseconds PausePlafond{30000};

    void noterEchec() { ++echecs_; }
    void noterReussite() { echecs_ = 0; }
    int echecs() const { return echecs_; }
    // How long the next attempt must wait after the failures so far.
    std::chrono::milliseconds pause() const { return PauseApresEchecs(echecs_); }

    static std::chrono::milliseconds PauseApresEchecs(int echecs);

private:
    int echecs_ = 0;
};
