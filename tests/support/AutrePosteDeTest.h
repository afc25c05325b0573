#pragma once

// Another workstation connected to a database through a server, for a test:
// the program autre_poste, started with `connexions` connections and kept
// running until arreter() or the end of the object. The server names it by
// the machine's address and that program.

#include <QProcess>
#include <QString>

class AutrePosteDeTest {
public:
    AutrePosteDeTest() = default;
    ~AutrePosteDeTest();
    AutrePosteDeTest(const AutrePosteDeTest&) = delete;
    AutrePosteDeTest& operator=(const AutrePosteDeTest&) = delete;

    // `hote` as a workstation record holds it ("127.0.0.1/<port>"); true once
    // every connection is open.
    bool demarrer(const QString& hote, const QString& fichier, const QString& motPasse, int connexions);
    void arreter();

    // The program's path, as the server gives it (MON$REMOTE_PROCESS).
    static QString programme();

private:
    QProcess processus_;
};
