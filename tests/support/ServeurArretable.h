#pragma once

// A private Firebird server of one test program, which the test stops and
// starts again on the same port: a workstation's connection then breaks as
// when the server of an office restarts. The shared fixture's server is not
// stopped, since other test programs use it at the same time.
//
//     ServeurArretable serveur;
//     if (!serveur.demarrer()) QSKIP(qPrintable(serveur.raison()));
//     ... serveur.hote(), serveur.motPasse() as ServeurDeTest gives them ...
//     QVERIFY(serveur.arreter());
//     QVERIFY(serveur.redemarrer());

#include <QProcess>
#include <QSqlError>
#include <QString>
#include <QTemporaryDir>
#include <memory>

struct Contexte;
class ServiceMessages;

class ServeurArretable {
public:
    ServeurArretable() = default;
    ~ServeurArretable();
    ServeurArretable(const ServeurArretable&) = delete;
    ServeurArretable& operator=(const ServeurArretable&) = delete;

    // Prepares and starts the server (tests/support/serveur-firebird); false,
    // with the reason, when no server can be started here.
    bool demarrer();
    // Stops it by its process id; its connections break.
    bool arreter();
    // Ends it at once (SIGKILL by its process id), as when its machine goes
    // off: no shutdown to wait for, which a test that stops it often needs.
    bool couper();
    // Starts it again in the folder prepared first: same configuration, same port.
    bool redemarrer();
    bool enMarche() const;

    QString hote() const { return QStringLiteral("127.0.0.1/") + port_; }
    // Makes `contexte` a workstation whose database, `fichier` in `dossier`,
    // this server serves, and opens its connection (contexte.NomConnexion);
    // the error when it did not open.
    QSqlError ouvrirPoste(Contexte& contexte, const QString& dossier, const QString& fichier) const;
    const QString& motPasse() const { return motPasse_; }
    const QString& raison() const { return raison_; }

private:
    QTemporaryDir dossier_;
    QString port_;
    QString motPasse_;
    QString raison_;
    std::unique_ptr<QProcess> processus_;
};

// A workstation of a test on such a server: a copy of the test database in a
// folder of its own, and a context whose connection the server serves.
class PosteServeur {
public:
    PosteServeur();
    ~PosteServeur();
    // Copies the test database and opens connection `nom`, in language
    // `langue`, its boxes shown by `messages`; why not, when it could not.
    QString ouvrir(const ServeurArretable& serveur, const QString& nom, const QString& langue,
                   ServiceMessages* messages);
    // Closes the connection and removes the copy.
    void fermer();
    Contexte& contexte() const { return *contexte_; }

private:
    std::unique_ptr<QTemporaryDir> dossier_;
    std::unique_ptr<Contexte> contexte_;
};
