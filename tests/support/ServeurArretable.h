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
#include <QString>
#include <QTemporaryDir>
#include <memory>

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
    const QString& motPasse() const { return motPasse_; }
    const QString& raison() const { return raison_; }

private:
    QTemporaryDir dossier_;
    QString port_;
    QString motPasse_;
    QString raison_;
    std::unique_ptr<QProcess> processus_;
};
