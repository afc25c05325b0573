// What the desktop could not open is said, the same way for every caller of
// the real opener: a saved workbook names its file and says it was saved; a
// web page gives the address to open by hand; an e-mail address the address
// to write to; a caller's own message comes first. The desktop is a stand-in
// xdg-open first on the PATH that ends with the status it is told (3: no
// program for it), and notes what it was given.
#include "FauxServices.h"
#include "app/Aide.h"
#include "app/Frm_InfoConnexion.h"
#include "app/MiseAJour.h"
#include "classeur/BureauExport.h"
#include "classeur/ExportClasseur.h"
#include "core/Contexte.h"
#include "core/ServiceMessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The distributor's name decides where a request for support goes: with this one it opens the
// support web page, with another name it writes to the support e-mail address.
const QString Fabricant = QStringLiteral("Quellon Soft");

// One workstation for one command: its own program folder, context and list of shown messages. The
// context points to the messages member, so a Poste must outlive the command run on it.
struct Poste {
    QTemporaryDir dossier;
    Contexte contexte;
    MessagesScriptes messages;

    explicit Poste(const QString& code) {
        contexte.CheminApplication = dossier.path();
        contexte.CodeLangue = code;
        contexte.TitreApplication = QStringLiteral("Rovantis");
        contexte.Messages = &messages;
        // French and other languages have separate help and support addresses, so a row's language
        // also decides which address is expected.
        CoordonneesDistributeur& c = contexte.Coordonnees;
        c.NomDistributeur = Fabricant;
        c.AideFR = QStringLiteral("https://maker.test/fr/aide.htm");
        c.AideAN = QStringLiteral("https://maker.test/help.htm");
        c.SupportFR = QStringLiteral("https://maker.test/fr/support.html");
        c.SupportAN = QStringLiteral("https://maker.test/support.html");
        c.CourrielSupport = QStringLiteral("support@firm.test");
        c.InstallateurServeur = QStringLiteral("https://maker.test/serveur.html");
    }
};

// Each way the program hands something to the desktop, as its command does.
// `%D` in an expected text stands for the program folder.
void Exporter(Poste& p) {
    ClasseurXlsx classeur;
    classeur.ajouterFeuille().ecrireTexte(0, 0, QStringLiteral("x"));
    EnregistrerClasseurExport(p.contexte, BureauExportReel(nullptr), classeur,
                              p.dossier.filePath(QStringLiteral("Flotte.xlsx")));
}
void MettreAJour(Poste& p) {
    TelechargeurFaux telechargeur;
    telechargeur.resultat.reussi = true;
    telechargeur.resultat.contenu = "5.2.0.104";
    p.messages.repondre(ReponseMessage::Oui);
    OuvreurUrlBureau ouvreur;
    VerifierMisesAJour(p.contexte, telechargeur, ouvreur, QStringLiteral("https://maker.test"), {5, 2, 103});
    // Only a message about the failed opening may remain for the caller to count. This needs the
    // question to have been shown, as removeFirst requires a list that is not empty.
    p.messages.montres.removeFirst(); // the question
}
void Support(Poste& p) {
    OuvreurUrlBureau ouvreur;
    SignalerProbleme(p.contexte, ouvreur);
}
// The name must be changed before Support runs, because that is what turns the web page into an
// e-mail address.
void SupportDistributeur(Poste& p) {
    p.contexte.Coordonnees.NomDistributeur = QStringLiteral("Firm Ltd");
    Support(p);
}
void AideInstallee(Poste& p) {
    p.contexte.Coordonnees.NomDistributeur = QStringLiteral("Firm Ltd");
    QFile aide(p.dossier.filePath(FichierAide(p.contexte.CodeLangue)));
    QVERIFY(aide.open(QIODevice::WriteOnly));
    aide.close();
    OuvreurUrlBureau ouvreur;
    OuvrirAide(p.contexte, ouvreur);
}
// The window is built but not shown; its download command is called directly.
void InstallateurServeur(Poste& p) {
    Frm_InfoConnexion fenetre(p.contexte);
    fenetre.DownlInstallFirebird();
}

using Appel = void (*)(Poste&);

} // namespace

// Lets the table carry the command itself as a column. The rows write Appel(Exporter) so that the
// value has exactly the column's type.
Q_DECLARE_METATYPE(Appel)
Q_DECLARE_METATYPE(IconeMessage)

class TestOuvertureBureau : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(bureau_.isValid());
        QFile f(bureau_.filePath("xdg-open"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The script writes its first argument, with no line end added, to the file named by
        // SORTIE and ends with the status in ISSUE. Both are environment variables, which the
        // started process inherits, so a test can change the status without rewriting the script.
        f.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$SORTIE\"\nexit \"$ISSUE\"\n");
        f.close();
        // Without the execute permission the search along the PATH would pass over this file and
        // could reach a real xdg-open.
        QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PATH", (bureau_.path() + ":" + qgetenv("PATH")).toLocal8Bit());
        qputenv("SORTIE", QFile::encodeName(bureau_.filePath("donne")));
    }

    void rienNOuvre_data() {
        QTest::addColumn<Appel>("appel");
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("donne"); // what xdg-open was given
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<IconeMessage>("icone");
        const auto a = IconeMessage::Avertissement;
        QTest::newRow("export, FRA")
            << Appel(Exporter) << "FRA"
            << "%D/Flotte.xlsx"
            << QString::fromUtf8(
                   "Le classeur a été enregistré, mais aucun tableur n'a pu l'ouvrir. Il se trouve "
                   "ici\u00a0:\n%D/Flotte.xlsx")
            << "Rovantis" << IconeMessage::Information;
        QTest::newRow("export, SER")
            << Appel(Exporter) << "SER"
            << "%D/Flotte.xlsx"
            << QString::fromUtf8(
                   "Radna sveska je sačuvana, ali nijedan program za tabele nije mogao da je otvori. "
                   "Nalazi se ovde:\n%D/Flotte.xlsx")
            << "Kelvaro" << IconeMessage::Information;
        QTest::newRow("update page, ANG")
            << Appel(MettreAJour) << "ANG"
            << "https://maker.test/RVX/rvx_update.exe"
            << "No web browser could open this address. Open it yourself in a web browser:\n"
               "https://maker.test/RVX/rvx_update.exe"
            << "Warning" << a;
        QTest::newRow("update page, FRA")
            << Appel(MettreAJour) << "FRA"
            << "https://maker.test/RVX/rvx_update.exe"
            << QString::fromUtf8("Aucun navigateur n'a pu ouvrir cette adresse. Ouvrez-la vous-même dans un "
                                 "navigateur\u00a0:\nhttps://maker.test/RVX/rvx_update.exe")
            << "Attention" << a;
        QTest::newRow("support page, after its own words, FRA")
            << Appel(Support) << "FRA"
            << "https://maker.test/fr/support.html"
            << QString::fromUtf8("Impossible d'ouvrir la page!  \n"
                                 "Aucun navigateur n'a pu ouvrir cette adresse. Ouvrez-la vous-même dans un "
                                 "navigateur\u00a0:\nhttps://maker.test/fr/support.html")
            << "Erreur!" << a;
        // The opener gets the address with its mailto: scheme, but the user is shown the bare
        // address to write to.
        QTest::newRow("support e-mail, ESP")
            << Appel(SupportDistributeur) << "ESP"
            << "mailto:support@firm.test"
            << QString::fromUtf8(
                   "Ningún programa de correo pudo preparar un mensaje. Escriba usted mismo a esta "
                   "dirección:\nsupport@firm.test")
            << "Alerta" << a;
        // The installed help is handed over as a plain path, not as a file URL, and the message
        // repeats that same path.
        QTest::newRow("help file, ANG") << Appel(AideInstallee) << "ANG"
                                        << "%D/Rovantis Help.chm"
                                        << "Cannot open the help file!  \nNo program on this computer could "
                                           "open this file:\n%D/Rovantis Help.chm"
                                        << "Error!" << a;
        QTest::newRow("database server's page, VIE")
            << Appel(InstallateurServeur) << "VIE"
            << "https://maker.test/serveur.html"
            << QString::fromUtf8(
                   "Không có trình duyệt nào mở được địa chỉ này. Hãy tự mở địa chỉ này trong trình "
                   "duyệt:\nhttps://maker.test/serveur.html")
            << "Canh bao" << a;
    }
    void rienNOuvre() {
        QFETCH(Appel, appel);
        QFETCH(QString, langue);
        QFETCH(QString, donne);
        QFETCH(QString, texte);
        QFETCH(QString, titre);
        QFETCH(IconeMessage, icone);
        // What the stand-in opener was given for the last row goes.
        const QString sortie = bureau_.filePath("donne");
        // Otherwise a command that never called the opener could pass on what an earlier row left
        // behind.
        QVERIFY2(!QFile::exists(sortie) || QFile::remove(sortie), qPrintable("cannot remove " + sortie));
        // The same command runs twice: with status 0 it must show nothing, with status 3 exactly
        // one message.
        for (const char* issue : {"0", "3"}) {
            qputenv("ISSUE", issue);
            // A new Poste for each pass gives an empty message list and a new program folder,
            // which is why %D is filled in inside the loop.
            Poste p(langue);
            appel(p);
            const QString dossier = p.dossier.path();
            // The replacement works on a copy, as replace changes the string in place: on donne
            // itself, the first pass would leave its own folder in the text for the second.
            QCOMPARE(lire("donne"), QString(donne).replace("%D", dossier));
            if (QByteArray(issue) == "0") {
                // value(0) gives a default message when the list is empty, where first() would not
                // be allowed.
                QVERIFY2(p.messages.montres.isEmpty(), qPrintable(p.messages.montres.value(0).texte));
                continue;
            }
            QCOMPARE(p.messages.montres.size(), 1);
            QCOMPARE(p.messages.montres.first().texte, QString(texte).replace("%D", dossier));
            QCOMPARE(p.messages.montres.first().titre, titre);
            QCOMPARE(p.messages.montres.first().icone, icone);
        }
    }

    // The silent code shows nothing, as every message of the program.
    void codeMuet() {
        // Status 3 is the one that normally brings up a message; with 0 the list would be empty in
        // every language and the test would prove nothing.
        qputenv("ISSUE", "3");
        Poste p(QStringLiteral("LA2"));
        Exporter(p);
        QVERIFY(p.messages.montres.isEmpty());
    }

private:
    // Returns an empty text when the file cannot be opened, so a command that never reached the
    // opener fails the comparison, as no row expects an empty argument.
    QString lire(const char* nom) const {
        QFile f(bureau_.filePath(QString::fromLatin1(nom)));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

    QTemporaryDir bureau_;
};

QTEST_MAIN(TestOuvertureBureau)
#include "TestOuvertureBureau.moc"
