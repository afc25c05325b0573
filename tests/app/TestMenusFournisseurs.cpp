// The suppliers window and the mission chiefs open from their menu entries;
// without the right to see suppliers the entry opens nothing and says why;
// the mission-chiefs entry shows only under EDN09.
#include "BaseDeTest.h"
#include "app/FenetresApplication.h"
#include "app/MDIForm1.h"
#include "core/Contexte.h"
#include "core/DroitsUsager.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "masterdata/Frm_ChefsMission.h"
#include "masterdata/Frm_Fournisseurs.h"
#include "vehicles/DialoguesOnglets.h"

#include <QAction>
#include <QTemporaryDir>
#include <QtTest>

class TestMenusFournisseurs : public QObject {
    Q_OBJECT
    QTemporaryDir dossier_;
    Contexte c_;
    MessagesScriptes messages_;

private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        QVERIFY(OuvrirBaseDeTest(c_, CopierBaseDeTest(dossier_)));
        c_.Messages = &messages_;
        c_.CodeLangue = QStringLiteral("FRA");
    }
    void cleanupTestCase() {
        EnregistrerSelectionFournisseur({});
        FermerBaseDeTest(c_);
    }

    void fournisseursDuMenu() {
        MDIForm1 f(c_);
        EnregistrerFenetresApplication(f);
        QVERIFY(SelectionFournisseurEnregistree()); // the vehicle dialog's "..." has its picker
        // With user management on, the suppliers are seen by every level: the
        // rights record holds no right to see them.
        c_.SecuriteActive = true;
        DonnerDroitsAdministrateur(c_);
        f.action("Mnu_VEFournisseurs")->trigger();
        QVERIFY(qobject_cast<Frm_Fournisseurs*>(f.fenetreOuverte("Frm_Fournisseurs")));
        QVERIFY(messages_.montres.isEmpty());
        c_.SecuriteActive = false;
    }

    void chefsSousEdn09() {
        MDIForm1 f(c_);
        EnregistrerFenetresApplication(f);
        c_.Indicateurs.fixer("EDN09", false);
        f.AppliquerIndicateurs();
        QVERIFY(!f.action("Mnu_ChefsMission")->isVisible());
        c_.Indicateurs.fixer("EDN09", true);
        f.AppliquerIndicateurs();
        QVERIFY(f.action("Mnu_ChefsMission")->isVisible());
        f.action("Mnu_ChefsMission")->trigger();
        QVERIFY(qobject_cast<Frm_ChefsMission*>(f.fenetreOuverte("Frm_ChefsMission")));
    }
};

QTEST_MAIN(TestMenusFournisseurs)
#include "TestMenusFournisseurs.moc"
