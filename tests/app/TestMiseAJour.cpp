/*
 * These tests check the update check: reading the version file, comparing it with the program's
 * numbers, telling the user and opening the installer's page. ComparerVersion and NumerosDeVersion
 * are tested alone on plain values. The other tests go through Banc, which gives
 * VerifierMisesAJour a false downloader, a recording opener and scripted messages, so nothing
 * reaches the network or a browser. A test sets the download result and the user's answer first,
 * then calls verifier, then looks at what was shown, requested, opened or left in the program
 * folder.
 */
#include "FauxServices.h"
#include "app/MiseAJour.h"
#include "core/Contexte.h"
#include "core/ServiceMessages.h"

#include <QTemporaryDir>
#include <QtTest>

// Needed for the enum to be a column type in addColumn and QFETCH.
Q_DECLARE_METATYPE(EtatMiseAJour)

namespace {

const QString hote = QStringLiteral("https://maker.test");

// Each test builds its own bench, so the program folder starts empty and no message or request is
// left from another test. The context points to the bench's own messages member, so both must live
// and stay together.
struct Banc {
    QTemporaryDir dossier;
    Contexte contexte;
    MessagesScriptes messages;
    TelechargeurFaux telechargeur;
    OuvreurEnregistreur ouvreur;

    explicit Banc(const QString& code) {
        contexte.CheminApplication = dossier.path();
        contexte.CodeLangue = code;
        contexte.TitreApplication = QStringLiteral("Rovantis");
        contexte.Messages = &messages;
    }
    EtatMiseAJour verifier(const NumerosVersion& programme = {5, 2, 103}) {
        return VerifierMisesAJour(contexte, telechargeur, ouvreur, hote, programme);
    }
    QString fichierLocal() const { return dossier.filePath(NomFichierVersionLocal()); }
};

// Builds a download that succeeded with these exact bytes. A failed one is the downloader's result
// left without reussi being set.
ResultatTelechargement Recu(const QByteArray& contenu) {
    ResultatTelechargement r;
    r.reussi = true;
    r.contenu = contenu;
    return r;
}

} // namespace

class TestMiseAJour : public QObject {
    Q_OBJECT
private slots:
    // Versions are compared by major, then minor, then revision, and the first difference decides.
    // The file is newer, equal or older than the program's numbers; content that does not read as
    // a version gives VerificationImpossible, not a guess.
    void comparison_data() {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<int>("majeur");
        QTest::addColumn<int>("mineur");
        QTest::addColumn<int>("revision");
        QTest::addColumn<EtatMiseAJour>("attendu");
        const auto nouvelle = EtatMiseAJour::NouvelleVersion;
        const auto aJour = EtatMiseAJour::AJour;
        const auto impossible = EtatMiseAJour::VerificationImpossible;
        QTest::newRow("older revision") << QByteArray("5.2.0.104") << 5 << 2 << 103 << nouvelle;
        QTest::newRow("same version") << QByteArray("5.2.0.104") << 5 << 2 << 104 << aJour;
        QTest::newRow("newer major") << QByteArray("5.2.0.104") << 6 << 0 << 0 << aJour;
        // The minor number decides before the revision: 5.1 revision 900 is older than 5.2
        // revision 104.
        QTest::newRow("older minor, higher revision") << QByteArray("5.2.0.104") << 5 << 1 << 900 << nouvelle;
        QTest::newRow("older major") << QByteArray("5.2.0.104") << 4 << 9 << 999 << nouvelle;
        QTest::newRow("newer minor, lower revision") << QByteArray("5.2.0.104") << 5 << 3 << 0 << aJour;
        QTest::newRow("newer revision") << QByteArray("5.2.0.104") << 5 << 2 << 105 << aJour;
        QTest::newRow("only nine characters count")
            << QByteArray("5.2.0.104999\r\n") << 5 << 2 << 104 << aJour;
        QTest::newRow("line end after the number")
            << QByteArray("5.2.0.104\r\n") << 5 << 2 << 103 << nouvelle;
        // The revision may have fewer than three digits; the line end falls within the nine
        // characters and must not spoil the 9, which is newer than 8.
        QTest::newRow("short revision") << QByteArray("5.2.0.9\n") << 5 << 2 << 8 << nouvelle;
        QTest::newRow("build number not read") << QByteArray("5.2.7.104") << 5 << 2 << 104 << aJour;
        // The program is 0.0.0 here on purpose: if an empty file were read as zeros, the result
        // would be AJour instead of VerificationImpossible.
        QTest::newRow("empty file") << QByteArray() << 0 << 0 << 0 << impossible;
        QTest::newRow("NUL characters") << QByteArray(9, '\0') << 0 << 0 << 0 << impossible;
        QTest::newRow("HTML error page")
            << QByteArray("<!DOCTYPE html><html><body>404</body></html>") << 1 << 0 << 0 << impossible;
        QTest::newRow("plain-text error page") << QByteArray("404 Not Found") << 1 << 0 << 0 << impossible;
        QTest::newRow("truncated") << QByteArray("5.2") << 1 << 0 << 0 << impossible;
        QTest::newRow("letters in the revision") << QByteArray("5.2.0.1x4") << 1 << 0 << 0 << impossible;
        QTest::newRow("two-digit build shifts the revision")
            << QByteArray("5.2.10.104") << 1 << 0 << 0 << impossible;
        // The literal is split in two because a hexadecimal escape takes in all the hex digits
        // that follow: written together, the 5 would become part of \xBF.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "5.2.0.104")
                                         << 1 << 0 << 0 << impossible;
    }
    void comparison() {
        QFETCH(QByteArray, fichier);
        QFETCH(int, majeur);
        QFETCH(int, mineur);
        QFETCH(int, revision);
        QFETCH(EtatMiseAJour, attendu);
        QCOMPARE(ComparerVersion(fichier, {majeur, mineur, revision}), attendu);
    }

    // The program's own version text has four parts as well, and its third part is dropped in the
    // same way as the file's.
    void programVersionNumbers() {
        const NumerosVersion n = NumerosDeVersion(QStringLiteral("5.2.0.104"));
        QCOMPARE(n.majeur, 5);
        QCOMPARE(n.mineur, 2);
        QCOMPARE(n.revision, 104);
    }

    void messages_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("titre");
        // Against the bench's default program, perime leads to the offer of a new version, actuel
        // to the up-to-date message and page to the error message.
        const QByteArray perime("5.2.0.104"), actuel("5.2.0.103"),
            page("<html><body>Not found</body></html>");
        // Texts are compared exactly, with their double spaces and trailing spaces, so tidying a
        // message in the program breaks its row here.
        QTest::newRow("FRA new")
            << "FRA" << perime
            << "Une nouvelle version est disponible.  Voulez-vous la télécharger maintenant?  "
            << "Nouvelle version disponible";
        QTest::newRow("ESP new") << "ESP" << perime
                                 << "Una nueva versión está disponible. ¿Usted quiere ahora transferirla?  "
                                 << "Nueva versión disponible";
        // Serbian has no text of its own for this message and gets the English one, as Vietnamese
        // and Albanian do in the rows below.
        QTest::newRow("SER new, in English")
            << "SER" << perime << "A new version is available. Do you want to download it now?  "
            << "New version available";
        QTest::newRow("FRA up to date") << "FRA" << actuel << "Votre version est à jour!  "
                                        << "Version à jour";
        QTest::newRow("ESP up to date") << "ESP" << actuel << "Su versión no necesita ser puesta al día "
                                        << "Versión hasta la fecha";
        QTest::newRow("VIE up to date") << "VIE" << actuel << "Your version is already up to date!  "
                                        << "Version up to date";
        QTest::newRow("LA2 still told") << "LA2" << actuel << "Your version is already up to date!  "
                                        << "Version up to date";
        QTest::newRow("FRA error page")
            << "FRA" << page
            << "Impossible de vérifier les mises à jour. Vérifiez votre connexion internet.  "
            << "Erreur";
        QTest::newRow("ESP error page")
            << "ESP" << page
            << "No puede comprobar para saber si hay actualizaciones. Compruebe por "
               "favor su conexión a internet. "
            << "Error";
        QTest::newRow("ALB error page")
            << "ALB" << page << "Cannot check for updates. Please check your internet connection.  "
            << "Error";
    }
    void messages() {
        QFETCH(QString, code);
        QFETCH(QByteArray, fichier);
        QFETCH(QString, texte);
        QFETCH(QString, titre);
        Banc banc(code);
        banc.telechargeur.resultat = Recu(fichier);
        // Answering No to the offer is what keeps the opener's list empty in the rows with a new
        // version.
        banc.messages.repondre(ReponseMessage::Non);
        banc.verifier();
        QCOMPARE(banc.messages.montres.size(), 1);
        QCOMPARE(banc.messages.montres.first().texte, texte);
        QCOMPARE(banc.messages.montres.first().titre, titre);
        QCOMPARE(banc.messages.montres.first().icone, IconeMessage::Avertissement);
        QVERIFY(banc.ouvreur.ouvertes.isEmpty());
    }

    // Yes opens the installer's page in the browser; nothing is downloaded or run here.
    void offerOpensInstallerPage() {
        Banc banc(QStringLiteral("ANG"));
        banc.telechargeur.resultat = Recu("5.2.0.104");
        banc.messages.repondre(ReponseMessage::Oui);
        QCOMPARE(banc.verifier(), EtatMiseAJour::NouvelleVersion);
        // Comparing the whole list also proves that the version file was requested only once.
        QCOMPARE(banc.telechargeur.demandes, QList<QUrl>{QUrl(hote + "/RVX/rvx_version.txt")});
        QCOMPARE(banc.messages.montres.first().boutons, BoutonsMessage::OuiNon);
        QCOMPARE(banc.ouvreur.ouvertes, QList<QUrl>{QUrl(hote + "/RVX/rvx_update.exe")});
    }

    void failedDownloadRemovesOldFile() {
        Banc banc(QStringLiteral("FRA"));
        QFile ancien(banc.fichierLocal());
        QVERIFY(ancien.open(QIODevice::WriteOnly));
        // The leftover file holds a version far above the program's. If a failed download fell
        // back on it, the result would be NouvelleVersion.
        ancien.write("9.9.0.999");
        ancien.close();
        // Only the error text is set; the test relies on reussi being false by default.
        banc.telechargeur.resultat.erreur = QStringLiteral("Host not found");
        QCOMPARE(banc.verifier(), EtatMiseAJour::VerificationImpossible);
        QVERIFY(!QFile::exists(banc.fichierLocal()));
        QCOMPARE(banc.messages.montres.size(), 1);
        QCOMPARE(banc.messages.montres.first().titre, QString("Erreur"));
    }

    void versionFileKeptInProgramFolder() {
        Banc banc(QStringLiteral("ANG"));
        banc.telechargeur.resultat = Recu("5.2.0.103\r\n");
        QCOMPARE(banc.verifier(), EtatMiseAJour::AJour);
        QFile garde(banc.fichierLocal());
        QVERIFY(garde.open(QIODevice::ReadOnly));
        // The file is kept byte for byte as received, line end included.
        QCOMPARE(garde.readAll(), QByteArray("5.2.0.103\r\n"));
    }

    // A program folder that cannot be written still gets an answer.
    void unwritableProgramFolder() {
        Banc banc(QStringLiteral("ANG"));
        // The parent folder does not exist, so the version file cannot be created there. The
        // answer must therefore come from the received bytes, not from reading the file back.
        banc.contexte.CheminApplication = banc.dossier.filePath("missing/folder");
        banc.telechargeur.resultat = Recu("5.2.0.104");
        banc.messages.repondre(ReponseMessage::Non);
        QCOMPARE(banc.verifier(), EtatMiseAJour::NouvelleVersion);
    }
};

QTEST_GUILESS_MAIN(TestMiseAJour)
#include "TestMiseAJour.moc"
