// The steps every export shares: the proposed name, the export folder that a
// confirmed choice in another folder changes (and writes into the workstation
// record) while a cancel changes nothing, and the outcome of the save told in
// the workstation's language: a failure says so and opens nothing.
#include "classeur/ExportClasseur.h"
#include "core/ServiceMessages.h"
#include "settings/ConfigPosteFichier.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace {

// One simulated workstation per test row. The callbacks in bureau capture this, note what they
// were given and answer from reponse and ouverture, so a test sets those two before the call and
// reads the lists and messages after it. A Poste must stay where it was built, because the
// callbacks and contexte.Messages hold addresses inside it.
struct Poste {
    QTemporaryDir dossier;
    Contexte contexte;
    MessagesScriptes messages;
    // These lists grow by one entry per call, so comparing one with a single-element list checks
    // the argument and also that the callback ran once.
    QStringList proposes;
    QStringList filtres;
    QStringList ouverts;
    // What the file dialog returns; an empty text plays the part of a cancelled choice.
    QString reponse;
    IssueOuverture ouverture = IssueOuverture::Ouvert;
    BureauExport bureau;

    Poste() {
        contexte.CodeLangue = QStringLiteral("FRA");
        // The temporary folder serves as the application path, so a workstation record written
        // during a test lands there and disappears with the Poste.
        contexte.CheminApplication = dossier.path();
        contexte.Messages = &messages;
        bureau.choisirFichier = [this](const QString& propose, const QString& filtre) {
            proposes << propose;
            filtres << filtre;
            return reponse;
        };
        bureau.ouvrirFichier = [this](const QString& chemin) {
            ouverts << chemin;
            return ouverture;
        };
    }
    // Reads the export folder back from the record on disk rather than from the context, so a
    // change made in memory alone is told apart. A missing file gives "<no record>", which cannot
    // be confused with a record whose folder is empty.
    QString dossierEnregistre() const {
        QFile f(CheminConfigPoste(contexte.CheminApplication));
        if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<no record>");
        return TexteChamp(DecoderConfigPoste(f.readAll()).CheminExportation);
    }
};

} // namespace

class TestExportClasseur : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void nomPropose_data();
    void nomPropose();
    void choixDuFichier_data();
    void choixDuFichier();
    void issueDeLEnregistrement_data();
    void issueDeLEnregistrement();
    void echecSelonFichierEtServeur_data();
    void echecSelonFichierEtServeur();
    void ouvreurSansReponse();

private:
    // A member rather than a local of initTestCase: HOME points into this folder, which must
    // outlive every test function.
    QTemporaryDir maison_;
};

void TestExportClasseur::initTestCase() {
    // A home of the test's own, where the user's documents folder is
    // $HOME/Documents whatever the machine's desktop settings say.
    QVERIFY(maison_.isValid());
    qputenv("HOME", QFile::encodeName(maison_.path()));
    // With this variable unset, the desktop's folder settings are looked up under .config in the
    // new HOME, which starts empty, instead of in the real user's configuration.
    qunsetenv("XDG_CONFIG_HOME");
}

void TestExportClasseur::nomPropose_data() {
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QDate>("jour");
    QTest::addColumn<bool>("documents");  // whether the user has a documents folder
    QTest::addColumn<QString>("attendu"); // "~" is the user's home
    const QString h = "Historique des entretiens";
    const QDate jour(2026, 12, 13);
    // Title and date follow each other with no separator: "Historique des
    // entretiens2026_12_13.xlsx".
    const QString nom = h + "2026_12_13.xlsx";
    QTest::newRow("remembered folder") << "/srv/exports/" << h << jour << true << "/srv/exports/" + nom;
    // A missing last slash is added before the name, so "/root" gives "/root/Historique..." and
    // not "/rootHistorique...".
    QTest::newRow("remembered folder without its last slash")
        << "/root" << h << jour << true << "/root/" + nom;
    // The blanks around the folder go, its own slash is not doubled, and month and day take two
    // digits: 9 March 2026 becomes 2026_03_09.
    QTest::newRow("padded folder") << "  /srv/x/  "
                                   << "T" << QDate(2026, 3, 9) << true << "/srv/x/T2026_03_09.xlsx";
    QTest::newRow("never exported: the documents folder") << "" << h << jour << true << "~/Documents/" + nom;
    // A folder made of blanks counts as no folder at all, and without Documents the proposal falls
    // back on the home itself.
    QTest::newRow("never exported, no documents folder: the home folder")
        << "  " << h << jour << false << "~/" + nom;
}

void TestExportClasseur::nomPropose() {
    QFETCH(QString, dossier);
    QFETCH(QString, titre);
    QFETCH(QDate, jour);
    QFETCH(bool, documents);
    QFETCH(QString, attendu);
    // The rows share one home, so each first puts Documents in the state it needs, whatever the
    // row before it left behind.
    QDir maison(maison_.path());
    if (documents)
        QVERIFY(maison.mkpath("Documents"));
    else
        QVERIFY(maison.rmpath("Documents") || !maison.exists("Documents"));
    // Only a leading "~" is replaced, so the rows that expect an absolute path pass through
    // unchanged.
    attendu.replace(QRegularExpression("^~"), maison_.path());
    QCOMPARE(NomProposeExport(dossier, titre, jour), attendu);
}

void TestExportClasseur::choixDuFichier_data() {
    QTest::addColumn<QString>("retenu");
    QTest::addColumn<QString>("reponse");
    QTest::addColumn<QString>("retenuApres");
    // "<no record>" is expected wherever the folder stays the same: the record is not rewritten
    // with an identical value, it is not written at all.
    QTest::addColumn<QString>("enregistre"); // the folder in the record on disk
    QTest::newRow("cancel") << "/srv/a/"
                            << ""
                            << "/srv/a/"
                            << "<no record>";
    QTest::newRow("same folder") << "/srv/a/"
                                 << "/srv/a/h.xlsx"
                                 << "/srv/a/"
                                 << "<no record>";
    // The folder kept is the chosen path up to and including its last "/": "/srv/b/c/h.xlsx"
    // leaves "/srv/b/c/", in the context and on disk alike.
    QTest::newRow("other folder") << "/srv/a/"
                                  << "/srv/b/c/h.xlsx"
                                  << "/srv/b/c/"
                                  << "/srv/b/c/";
    // With nothing remembered, whatever folder is chosen counts as another one and is recorded.
    QTest::newRow("never exported") << ""
                                    << "/srv/b/h.xlsx"
                                    << "/srv/b/"
                                    << "/srv/b/";
    // The same folder written without its last "/" is not another folder.
    QTest::newRow("same folder, remembered without its slash") << "/srv/a"
                                                               << "/srv/a/h.xlsx"
                                                               << "/srv/a"
                                                               << "<no record>";
}

void TestExportClasseur::choixDuFichier() {
    QFETCH(QString, retenu);
    QFETCH(QString, reponse);
    QFETCH(QString, retenuApres);
    QFETCH(QString, enregistre);
    // A new Poste for each row, so a record written by one row cannot be read by the next.
    Poste poste;
    poste.contexte.ConfigPosteCourant.CheminExportation = retenu;
    poste.reponse = reponse;
    // The chosen path comes back as the dialog gave it, and a cancel comes back as an empty text.
    QCOMPARE(
        ChoisirFichierExport(poste.contexte, poste.bureau, "Historique des entretiens", QDate(2026, 12, 13)),
        reponse);
    // The expected proposal is computed with NomProposeExport, whose results the nomPropose rows
    // check; what counts here is that it reaches the dialog, and that the dialog is shown once.
    QCOMPARE(poste.proposes,
             QStringList{NomProposeExport(retenu, "Historique des entretiens", QDate(2026, 12, 13))});
    // The filter has the label before the bar and the pattern after it.
    QCOMPARE(poste.filtres, QStringList{"Classeur Excel (*.xlsx)|*.xlsx"});
    QCOMPARE(TexteChamp(poste.contexte.ConfigPosteCourant.CheminExportation), retenuApres);
    QCOMPARE(poste.dossierEnregistre(), enregistre);
    QVERIFY(poste.messages.montres.isEmpty());
}

void TestExportClasseur::issueDeLEnregistrement_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<bool>("dossierExiste");
    QTest::addColumn<IssueOuverture>("ouverture"); // what the opener says
    QTest::addColumn<bool>("enregistre");
    QTest::addColumn<QString>("message"); // the start of the one message shown; empty = none
    const auto ouvert = IssueOuverture::Ouvert, refuse = IssueOuverture::Refuse,
               muet = IssueOuverture::SansReponse;
    // A save that opens normally is silent; a message is expected only when something has to be
    // told.
    QTest::newRow("saved and opened") << "FRA" << true << ouvert << true << "";
    QTest::newRow("saved, no program") << "ANG" << true << refuse << true
                                       << "The workbook was saved, but no spreadsheet program could open it.";
    // An opener that did not answer may still show it, or never will: where
    // it was saved is said all the same.
    QTest::newRow("saved, no answer")
        << "FRA" << true << muet << true << "Le classeur a été enregistré, mais le tableur n'a pas confirmé";
    QTest::newRow("saved, no answer, English")
        << "ANG" << true << muet << true
        << "The workbook was saved, but the spreadsheet program has not confirmed";
    // LA2 shows no message in either of its rows, yet the result, the file and the call to the
    // opener are still checked there.
    QTest::newRow("saved, no answer, silent LA2") << "LA2" << true << muet << true << "";
    // The opener is set to answer Ouvert, but the save fails first and the opener must not be
    // called.
    QTest::newRow("folder gone") << "FRA" << false << ouvert << false
                                 << "Le classeur n'a pas pu être enregistré";
    QTest::newRow("folder gone, Spanish")
        << "ESP" << false << ouvert << false << "No se pudo guardar el libro";
    QTest::newRow("folder gone, silent LA2") << "LA2" << false << ouvert << false << "";
}

void TestExportClasseur::issueDeLEnregistrement() {
    QFETCH(QString, langue);
    QFETCH(bool, dossierExiste);
    QFETCH(IssueOuverture, ouverture);
    QFETCH(bool, enregistre);
    QFETCH(QString, message);
    Poste poste;
    poste.contexte.CodeLangue = langue;
    poste.ouverture = ouverture;
    // The folder "absent" is never created, which makes the save fail without touching
    // permissions, so the row also holds for an account that permissions do not stop.
    const QString chemin = poste.dossier.filePath(dossierExiste ? "h.xlsx" : "absent/h.xlsx");
    ClasseurXlsx classeur;
    classeur.ajouterFeuille().ecrireTexte(0, 0, "x");
    // The result tells whether the workbook was saved, not whether it was opened: the Refuse and
    // SansReponse rows expect true.
    QCOMPARE(EnregistrerClasseurExport(poste.contexte, poste.bureau, classeur, chemin), enregistre);
    QCOMPARE(QFile::exists(chemin), enregistre);
    // Only a saved workbook is handed to the spreadsheet program.
    QCOMPARE(poste.ouverts, enregistre ? QStringList{chemin} : QStringList{});
    if (message.isEmpty()) {
        QVERIFY(poste.messages.montres.isEmpty());
    } else {
        QCOMPARE(poste.messages.montres.size(), 1);
        // Only the start is compared, because the text also holds the path, which changes with
        // each temporary folder; the path is looked for separately.
        QVERIFY2(poste.messages.montres.first().texte.startsWith(message),
                 qPrintable(poste.messages.montres.first().texte));
        QVERIFY(poste.messages.montres.first().texte.contains(chemin));
    }
}

void TestExportClasseur::echecSelonFichierEtServeur_data() {
    QTest::addColumn<int>("issue");
    QTest::addColumn<bool>("fichierExiste");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QStringList>("attendus"); // lines the message holds, in order
    QTest::addColumn<QStringList>("absents");
    const QString reseau = "Unable to complete network request to host \"127.0.0.1\".";
    // For a failed read, this sentence must come before the driver's raw detail, which is kept in
    // the message after it.
    const QString serveur = "The database server cannot be reached.";
    const QString existant = "the existing file of that name was left unchanged";
    // Illisible means the data could not be read, Echec that the workbook could not be written.
    // The two begin their messages differently, and only the first goes with the server sentence
    // in these rows.
    const int lecture = int(ResultatEnregistrement::Issue::Illisible);
    const int ecriture = int(ResultatEnregistrement::Issue::Echec);
    QTest::newRow("server away, no file")
        << lecture << false << reseau
        << QStringList{"The data to export could not be read: no workbook was "
                       "saved as",
                       serveur, reseau}
        << QStringList{existant};
    // The opening words change with the file on disk: "no workbook was saved as" when there is
    // none, "nothing was saved as" when one was there before.
    QTest::newRow("server away, a file")
        << lecture << true << reseau
        << QStringList{"The data to export could not be read: nothing was saved "
                       "as",
                       existant, serveur, reseau}
        << QStringList{};
    QTest::newRow("write failed, no file")
        << ecriture << false << "disk full" << QStringList{"The workbook could not be saved as", "disk full"}
        << QStringList{existant, serveur};
    QTest::newRow("write failed, a file")
        << ecriture << true << "disk full"
        << QStringList{"The workbook could not be saved as", existant, "disk full"} << QStringList{serveur};
}

void TestExportClasseur::echecSelonFichierEtServeur() {
    // A failed export says what failed (the server in the words every window
    // uses) and mentions a file of that name only when there is one.
    QFETCH(int, issue);
    QFETCH(bool, fichierExiste);
    QFETCH(QString, detail);
    QFETCH(QStringList, attendus);
    QFETCH(QStringList, absents);
    Poste poste;
    poste.contexte.CodeLangue = QStringLiteral("ANG");
    const QString chemin = poste.dossier.filePath("h.xlsx");
    if (fichierExiste) {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Stands for an earlier export under the same name.
        f.write("earlier");
    }
    // The result is made by hand and given straight to ConclureExport, so no server has to go away
    // and no disk has to fill up. It says nothing of an existing file, whose presence has to be
    // found from the path.
    const ResultatEnregistrement r{ResultatEnregistrement::Issue(issue), detail};
    QVERIFY(!ConclureExport(poste.contexte, poste.bureau, r, chemin));
    QVERIFY(poste.ouverts.isEmpty());
    QCOMPARE(poste.messages.montres.size(), 1);
    const QString texte = poste.messages.montres.first().texte;
    QVERIFY2(texte.contains(chemin), qPrintable(texte));
    // Each search starts where the previous find ended, so the expected pieces must appear in the
    // order listed and cannot overlap.
    qsizetype depuis = 0;
    for (const QString& attendu : attendus) {
        const qsizetype ou = texte.indexOf(attendu, depuis);
        QVERIFY2(ou >= 0, qPrintable(attendu + " / " + texte));
        depuis = ou + attendu.size();
    }
    for (const QString& absent : absents)
        QVERIFY2(!texte.contains(absent), qPrintable(texte));
}

// The desktop's own opener (xdg-open, here a stand-in first on the PATH)
// still running when its wait ends, as when the program of the spreadsheet
// association is missing and the opener falls back on something that shows
// nothing: where the workbook was saved is said.
void TestExportClasseur::ouvreurSansReponse() {
    QTemporaryDir outils;
    QVERIFY(outils.isValid());
    const QString trace = outils.filePath("pid");
    QFile opener(outils.filePath("xdg-open"));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    // The script notes its process number, then exec puts sleep in its place under that same
    // number, so killing the number ends the sleep itself. The 120 seconds bound its life if the
    // test stops before the kill.
    opener.write("#!/bin/sh\necho $$ > \"$TRACE\"\nexec sleep 120\n");
    opener.close();
    // Without the execute right, the search along the PATH would pass over this file.
    QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray chemin = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(outils.path()) + ":" + chemin);
    qputenv("TRACE", QFile::encodeName(trace));
    // Put back by a guard because a failing QVERIFY returns from the function at once.
    auto retablir = qScopeGuard([&] { qputenv("PATH", chemin); });

    Poste poste;
    poste.contexte.CodeLangue = QStringLiteral("ANG");
    // The real opener replaces the recording one, so poste.ouverts stays empty in this test.
    poste.bureau.ouvrirFichier = BureauExportReel(nullptr).ouvrirFichier;
    const QString fichier = poste.dossier.filePath("h.xlsx");
    ClasseurXlsx classeur;
    classeur.ajouterFeuille().ecrireTexte(0, 0, "x");
    QVERIFY(EnregistrerClasseurExport(poste.contexte, poste.bureau, classeur, fichier));
    // Gives 0 while the trace file is missing or still empty, since an empty text converts to 0.
    const auto pid = [&] {
        QFile f(trace);
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : 0;
    };
    // The wait also guards the kill below: signalling process 0 would reach the whole process
    // group, this test included.
    QTRY_VERIFY_WITH_TIMEOUT(pid() > 0, 10000);
    ::kill(pid(), SIGKILL);
    QCOMPARE(poste.messages.montres.size(), 1);
    const QString texte = poste.messages.montres.first().texte;
    // The path must be the last line of the message, alone after its line break.
    QVERIFY2(texte.startsWith("The workbook was saved") && texte.endsWith("\n" + fichier), qPrintable(texte));
}

QTEST_MAIN(TestExportClasseur)
#include "TestExportClasseur.moc"
