/*
 * These tests cover the automatic lock, the activity check and the counter that triggers adding
 * rentals, all held by Minuteries. Most tests call the check methods directly, one call standing
 * for one timer tick, so no test waits for real time. ticksJusquAuVerrou puts its own callback in
 * place of the lock and counts calls until it runs. The last test goes through MDIForm1 instead,
 * with LoginEspion standing in for the login service. The idle count SecondesInactivite is the
 * state shared by the activity check, which resets it, and the lock check, which raises it and
 * compares it with the delay.
 */
#include "app/MDIForm1.h"
#include "app/Minuteries.h"
#include "app/ServiceLogin.h"
#include "core/Contexte.h"

#include <QLineEdit>
#include <QtTest>

namespace {

// Records the lock's login and the state of the lock timer while it is up.
class LoginEspion : public ServiceLogin {
public:
    // The window's state is copied during the call because it changes again afterwards: once the
    // lock is over, the test finds the lock mode off and the timer running.
    void afficherLogin(MDIForm1& fenetre, bool modal) override {
        ++appels;
        modal_ = modal;
        modeVerrouillage = fenetre.ModeVerrouillage;
        minuterieActive = fenetre.minuteries().TimerVerouillage.isActive();
    }
    int appels = 0;
    bool modal_ = false;
    bool modeVerrouillage = false;
    // Starts as true so that the test's check for false passes only if the login was shown and the
    // timer was seen stopped.
    bool minuterieActive = true;
};

// The tests keep the returned context in a local variable declared before the Minuteries built on
// it, since later changes to that context must reach the running count.
Contexte contexteVerrou(const QString& delai, bool securite) {
    Contexte c;
    c.ConfigPosteCourant.DelaiVerrouillage = delai;
    c.SecuriteActive = securite;
    return c;
}

// Ticks of the lock check until it locks, up to `limite`; -1 when it never does.
int ticksJusquAuVerrou(Minuteries& m, int limite) {
    // The callback refers to this local counter, so it is valid only during this call; a second
    // call on the same object installs a new one before its first tick.
    int verrous = 0;
    m.verrouiller = [&verrous] { ++verrous; };
    for (int tick = 1; tick <= limite; ++tick) {
        m.verifierVerrouillage();
        if (verrous) return tick;
    }
    return -1;
}

} // namespace

class TestMinuteries : public QObject {
    Q_OBJECT
private slots:
    void delais_data() {
        QTest::addColumn<QString>("delai");
        QTest::addColumn<bool>("securite");
        QTest::addColumn<int>("ticks"); // -1: never locks
        // The delay is given in minutes and the result in ticks of one second: 10 x 60 = 600, and
        // for the fraction below 1.5 x 60 = 90.
        QTest::newRow("10 minutes") << "10" << true << 600;
        QTest::newRow("1 minute") << "1" << true << 60;
        QTest::newRow("120 minutes") << "120" << true << 7200;
        QTest::newRow("fraction") << "1.5" << true << 90;
        QTest::newRow("leading number") << "5 min" << true << 300;
        QTest::newRow("non") << "non" << true << -1;
        QTest::newRow("user management off") << "10" << false << -1;
        // Zero, negative, unreadable and blank delays do not switch the lock off; they give 600
        // ticks, the same as "10". Only "non" or user management being off does.
        QTest::newRow("0 takes the default") << "0" << true << 600;
        QTest::newRow("negative takes the default") << "-3" << true << 600;
        QTest::newRow("not a number takes the default") << "abc" << true << 600;
        QTest::newRow("blank takes the default") << "" << true << 600;
    }
    void delais() {
        QFETCH(QString, delai);
        QFETCH(bool, securite);
        QFETCH(int, ticks);
        // An empty optional means no lock at all; it becomes -1 to match the table.
        const std::optional<int> calcule = TicksAvantVerrouillage(delai, securite);
        QCOMPARE(calcule.value_or(-1), ticks);
    }

    // The lock fires on the tick after the count has reached the delay, then
    // counts again from 0.
    void verrouApresLeDelai() {
        Contexte c = contexteVerrou("1", true);
        Minuteries m(c);
        // With a delay of 60, ticks 1 to 60 raise the count to 60 and tick 61 finds it reached and
        // locks. The locking tick leaves 0, so the next round takes 61 again.
        QCOMPARE(ticksJusquAuVerrou(m, 1000), 61);
        QCOMPARE(m.SecondesInactivite, 0);
        QCOMPARE(ticksJusquAuVerrou(m, 1000), 61);
    }

    void jamaisSansGestionUsagersOuAvecNon() {
        Contexte off = contexteVerrou("1", false);
        Minuteries m1(off);
        QCOMPARE(ticksJusquAuVerrou(m1, 10000), -1);
        Contexte non = contexteVerrou("non", true);
        Minuteries m2(non);
        QCOMPARE(ticksJusquAuVerrou(m2, 10000), -1);
        QCOMPARE(m2.SecondesInactivite, 0);
    }

    // Switching user management on counts from then on; a shorter delay below
    // the count already reached locks at the next tick.
    void changementsPendantLeCompte() {
        Contexte c = contexteVerrou("10", false);
        Minuteries m(c);
        // These 100 ticks with user management off must not count; otherwise the count after the
        // next 100 would be 200 instead of 100.
        QCOMPARE(ticksJusquAuVerrou(m, 100), -1);
        c.SecuriteActive = true;
        QCOMPARE(ticksJusquAuVerrou(m, 100), -1);
        QCOMPARE(m.SecondesInactivite, 100);
        // The new delay is 60 ticks and the count is already 100, so the first tick locks.
        c.ConfigPosteCourant.DelaiVerrouillage = QStringLiteral("1");
        QCOMPARE(ticksJusquAuVerrou(m, 100), 1);
    }

    void activiteRemetAZero() {
        Contexte c = contexteVerrou("10", true);
        Minuteries m(c);
        m.verifierActivite(); // remembers the pointer's position
        // The count is set by hand; a second check with no input and a still pointer must leave it
        // at 50.
        m.SecondesInactivite = 50;
        m.verifierActivite();
        QCOMPARE(m.SecondesInactivite, 50);

        // The field is not passed to the Minuteries object, so this also shows that input to any
        // such widget of the application is noticed.
        QLineEdit saisie;
        saisie.show();
        QTest::keyClick(&saisie, Qt::Key_A);
        m.verifierActivite();
        QCOMPARE(m.SecondesInactivite, 0);

        // Raised again so that the click is proved to reset the count by itself, apart from the
        // key press.
        m.SecondesInactivite = 50;
        QTest::mouseClick(&saisie, Qt::LeftButton);
        m.verifierActivite();
        QCOMPARE(m.SecondesInactivite, 0);
    }

    void locationsToutesLes500Minutes() {
        Contexte c;
        Minuteries m(c);
        int executions = 0;
        m.ajouterLocations = [&executions] { ++executions; };
        // 499 calls must do nothing and the 500th runs the callback once and returns the counter
        // to 0. At one call per 60000 ms this makes 500 minutes.
        for (int i = 0; i < 499; ++i)
            m.compterAjoutLocations();
        QCOMPARE(executions, 0);
        m.compterAjoutLocations();
        QCOMPARE(executions, 1);
        QCOMPARE(m.CompteurAjoutLocations, qint16(0));
    }

    void demarrage() {
        Contexte c;
        Minuteries m(c);
        QVERIFY(!m.TimerVerifActivite.isActive());
        m.demarrer();
        QVERIFY(m.TimerVerifActivite.isActive() && m.TimerVerouillage.isActive() &&
                m.Tim_AjoutLocations.isActive());
        // The 1000 ms interval is what makes one lock tick equal one second; changing it would
        // change every delay counted in ticks.
        QCOMPARE(m.TimerVerifActivite.interval(), 500);
        QCOMPARE(m.TimerVerouillage.interval(), 1000);
        QCOMPARE(m.Tim_AjoutLocations.interval(), 60000);
    }

    // Through the main window: the lock shows the login in lock mode, with the
    // lock check off while it is up.
    void verrouParLaFenetrePrincipale() {
        Contexte c = contexteVerrou("1", true);
        MDIForm1 f(c);
        LoginEspion login;
        f.definirServiceLogin(&login);
        f.minuteries().demarrer();
        // The count is put at the one-minute delay, so the single check that follows locks at
        // once.
        f.minuteries().SecondesInactivite = 60;
        f.minuteries().verifierVerrouillage();
        QCOMPARE(login.appels, 1);
        QVERIFY(login.modal_ && login.modeVerrouillage);
        QVERIFY(!login.minuterieActive);
        QVERIFY(!f.ModeVerrouillage);
        QVERIFY(f.minuteries().TimerVerouillage.isActive());
        QCOMPARE(f.minuteries().SecondesInactivite, 0);
    }
};

QTEST_MAIN(TestMinuteries)
#include "TestMinuteries.moc"
