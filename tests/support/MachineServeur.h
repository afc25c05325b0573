#pragma once

// A private Firebird server on a machine of its own (a network namespace
// behind a veth pair, tests/support/serveur-firebird-isole), whose machine the
// test makes go away and come back: its answers are lost on the way, with
// nothing to tell either end, as when a server's machine is switched off or
// its cable pulled. Needs root; elsewhere the test skips with the reason.
//
//     MachineServeur machine;
//     if (!machine.demarrer()) QSKIP(qPrintable(machine.raison()));
//     ... machine.hote(), machine.motPasse() as a workstation record holds them ...
//     QVERIFY(machine.partir());
//     QVERIFY(machine.revenir());

#include <QString>
#include <QTemporaryDir>

class MachineServeur {
public:
    MachineServeur() = default;
    ~MachineServeur();
    MachineServeur(const MachineServeur&) = delete;
    MachineServeur& operator=(const MachineServeur&) = delete;

    bool demarrer();
    // Its answers are lost from now on / come through again.
    bool partir();
    bool revenir();
    bool partie() const { return partie_; }
    // The server alone stops, its machine staying: a connection is refused
    // at once, as when the server of an office is stopped. Started again on
    // the same port.
    bool eteindre();
    bool rallumer();

    QString hote() const { return hote_; }
    const QString& motPasse() const { return motPasse_; }
    const QString& raison() const { return raison_; }

private:
    bool script(const QString& action);

    QTemporaryDir dossier_;
    QString hote_;
    QString motPasse_;
    QString raison_;
    bool partie_ = false;
    bool eteint_ = false;
};
