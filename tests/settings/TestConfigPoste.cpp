/*
 * Checks a settings record of fixed-width fields, both in memory and as a file. One group of tests
 * works on bytes alone: enregistrementBrut() builds a record by hand, DecoderConfigPoste and
 * EncoderConfigPoste turn it into fields and back, and NormaliserConfigPoste fills in defaults
 * from the values of environnement(). The other group writes real files in a temporary folder of
 * its own and goes through LireConfigPoste and EcrireConfigPoste, covering missing, damaged,
 * replaced and inaccessible files. The tests share no state, so they can run in any order. Byte
 * offsets used in the rows follow from the field widths in enregistrementBrut().
 */
#include "settings/ConfigPosteFichier.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

// Fixed inputs for the defaults, so the expected values do not depend on the machine: the
// application path gives "/opt/rovantis Data", the personal folder is the default export path, and
// "English" gives the language code ANG.
EnvironnementPoste environnement() {
    EnvironnementPoste e;
    e.CheminApplication = "/opt/rovantis";
    e.DossierPersonnel = "/home/gestion";
    e.LangueLocaleAnglaise = "English";
    return e;
}

// Pads with spaces up to the width, counted in bytes. A text longer than the width is not cut, so
// it would shift every field after it.
QByteArray champ(const char* texte, int largeur) {
    QByteArray b(texte);
    return b + QByteArray(largeur - b.size(), ' ');
}

// A record as written by hand, field by field, to pin the layout down.
QByteArray enregistrementBrut() {
    // The widths add up to 648 bytes. The fields start at 0 (server), 100, 102 (language), 105,
    // 115, 117 (delay), 120 (user), 145 (export path), 395 (database path) and 645 (days);
    // changing one width moves all the offsets after it.
    QByteArray b;
    b += champ("SERVEUR1", 100);
    b += QByteArray("\xff\xff", 2); // -1
    b += champ("FRA", 3);
    b += champ("45,50", 10);
    // The explicit length is required: without it the first zero byte would end the string and the
    // field would be empty.
    b += QByteArray("\x00\x00", 2);
    b += champ("non", 3);
    b += champ("marie", 25);
    b += champ("/home/marie/exports", 250);
    b += champ("/srv/flotte", 250);
    b += champ("7", 3);
    return b;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table first, then the
// slot of the same name without the ending runs once per row; the names given to QFETCH must match
// those of addColumn.
class TestConfigPoste : public QObject {
    Q_OBJECT
private slots:
    void layout() {
        const QByteArray brut = enregistrementBrut();
        QCOMPARE(brut.size(), TailleConfigPoste);
        const ConfigPoste c = DecoderConfigPoste(brut);
        QCOMPARE(TexteChamp(c.NomServeur), QString("SERVEUR1"));
        QCOMPARE(c.ImpressionAvecBoiteDialogue, qint16(-1));
        QCOMPARE(TexteChamp(c.CodeLangue), QString("FRA"));
        QCOMPARE(TexteChamp(c.CoutHoraire), QString("45,50"));
        QCOMPARE(c.NePlusAfficher, qint16(0));
        QCOMPARE(TexteChamp(c.DelaiVerrouillage), QString("non"));
        QCOMPARE(TexteChamp(c.DernierUsager), QString("marie"));
        QCOMPARE(TexteChamp(c.CheminExportation), QString("/home/marie/exports"));
        QCOMPARE(TexteChamp(c.CheminDBase), QString("/srv/flotte"));
        QCOMPARE(TexteChamp(c.NbJoursAvertissement), QString("7"));
        // The round trip must give back the same bytes, padding included, so decoding loses
        // nothing of an ordinary record.
        QCOMPARE(EncoderConfigPoste(c), brut);
    }

    void textEncoding() {
        // Decoding no bytes at all is allowed and gives a record to start from.
        ConfigPoste c = DecoderConfigPoste(QByteArray());
        c.NomServeur = QString::fromUtf8("Séville€ăZ");
        c.DernierUsager = QString(40, 'x');
        c.NePlusAfficher = -1;
        const QByteArray b = EncoderConfigPoste(c);
        QCOMPARE(b.size(), TailleConfigPoste);
        // é and € exist in Windows-1252; ă does not and is stored as "?".
        QCOMPARE(b.left(10), QByteArray("S\xe9ville\x80?Z"));
        // The ten characters take ten bytes, one each, so padding starts at offset 10. UTF-8 would
        // have needed more.
        QCOMPARE(b.at(10), ' ');
        // 100 + 2 + 3 + 10 = 115, the start of NePlusAfficher; -1 is stored as two 0xFF bytes.
        QCOMPARE(b.mid(115, 2), QByteArray("\xff\xff", 2));
        QCOMPARE(b.mid(120, 25), QByteArray(25, 'x')); // cut to the field
        // The replaced character does not come back: the name reads "?" where ă was. trimmed()
        // takes off the padding before the comparison.
        QCOMPARE(DecoderConfigPoste(b).NomServeur.trimmed(), QString::fromUtf8("Séville€?Z"));
    }

    void newRecordDefaults_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<bool>("edn04");
        QTest::addColumn<bool>("edn07");
        QTest::addColumn<bool>("edn08");
        QTest::addColumn<QString>("code");
        QTest::newRow("english") << "English" << false << false << false << "ANG";
        QTest::newRow("french") << "French" << false << false << false << "FRA";
        QTest::newRow("spanish") << "Spanish" << false << false << false << "ESP";
        // A language other than French or Spanish falls back to ANG.
        QTest::newRow("german") << "German" << false << false << false << "ANG";
        QTest::newRow("EDN04") << "French" << true << false << false << "VIE";
        QTest::newRow("EDN07") << "English" << false << true << false << "SER";
        // The flags win over the language, and EDN08 wins over the other two.
        QTest::newRow("EDN07 and EDN08") << "English" << false << true << true << "ALB";
        QTest::newRow("all three") << "Spanish" << true << true << true << "ALB";
    }
    void newRecordDefaults() {
        QFETCH(QString, langue);
        QFETCH(bool, edn04);
        QFETCH(bool, edn07);
        QFETCH(bool, edn08);
        QFETCH(QString, code);
        EnvironnementPoste e = environnement();
        e.LangueLocaleAnglaise = langue;
        e.EDN04 = edn04;
        e.EDN07 = edn07;
        e.EDN08 = edn08;
        ConfigPoste c = DecoderConfigPoste(QByteArray());
        // Must be checked before normalising, which gives the record a server name and so makes it
        // no longer new.
        QVERIFY(EstNouvelEnregistrement(c));
        NormaliserConfigPoste(c, e);
        QCOMPARE(c.CodeLangue, code);
        QCOMPARE(c.NomServeur, QString("(local)"));
        QCOMPARE(c.ImpressionAvecBoiteDialogue, qint16(-1));
        QCOMPARE(c.NePlusAfficher, qint16(0));
        QCOMPARE(c.DelaiVerrouillage, QString("10"));
        QCOMPARE(c.DernierUsager, QString("admin"));
        QCOMPARE(c.CheminExportation, QString("/home/gestion"));
        QCOMPARE(c.CheminDBase, QString("/opt/rovantis Data"));
        QCOMPARE(c.NbJoursAvertissement, QString("3"));
        QCOMPARE(TexteChamp(c.CoutHoraire), QString()); // left unset: zero bytes
    }

    // Each position is both the byte offset where the content is written and the key under which
    // normalisation() finds the resulting field. A row at another offset needs an entry in that
    // map too, or an empty string is compared.
    void normalisation_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("attendu");
        // The base record is not new; each row changes one field.
        QTest::newRow("days blank") << 645 << QByteArray("   ") << "3";
        // Zero bytes count as blank, even mixed with a space. The length is given because the
        // literal starts with a zero byte.
        QTest::newRow("days zero bytes") << 645 << QByteArray("\0\0 ", 3) << "3";
        QTest::newRow("days padded") << 645 << QByteArray(" 5 ") << "5";
        QTest::newRow("export blank") << 145 << QByteArray(250, ' ') << "/home/gestion";
        QTest::newRow("export zero bytes") << 145 << QByteArray(250, '\0') << "/home/gestion";
        QTest::newRow("database blank") << 395 << QByteArray(250, ' ') << "/opt/rovantis Data";
        QTest::newRow("database zero bytes") << 395 << QByteArray(250, '\0') << "/opt/rovantis Data";
        QTest::newRow("delay 0") << 117 << QByteArray("0  ") << "10";
        QTest::newRow("delay zero byte") << 117 << QByteArray("\0  ", 3) << "10";
        QTest::newRow("delay non") << 117 << QByteArray("non") << "non";
        // Spaces and a zero byte differ here: a delay of spaces is kept as empty, while the row
        // with the zero byte gets the default 10.
        QTest::newRow("delay blank stays blank") << 117 << QByteArray("   ") << "";
        QTest::newRow("delay 120") << 117 << QByteArray("120") << "120";
        QTest::newRow("user blank") << 120 << QByteArray(25, ' ') << "admin";
        QTest::newRow("user zero bytes") << 120 << QByteArray(25, '\0') << "admin";
        // Only the name is replaced. The language check at the end runs for this row too and
        // expects FRA, not the ANG a new record would get from "English".
        QTest::newRow("server blank") << 0 << QByteArray(100, ' ') << "(local)";
        QTest::newRow("server named") << 0 << champ("  fleet-db  ", 100) << "fleet-db";
    }
    void normalisation() {
        QFETCH(int, position);
        QFETCH(QByteArray, contenu);
        QFETCH(QString, attendu);
        QByteArray brut = enregistrementBrut();
        // Replaces as many bytes as it inserts, so the record keeps its length and the other
        // fields their offsets.
        brut.replace(position, contenu.size(), contenu);
        ConfigPoste c = DecoderConfigPoste(brut);
        NormaliserConfigPoste(c, environnement());
        const QMap<int, QString> champs{{645, c.NbJoursAvertissement}, {145, c.CheminExportation},
                                        {395, c.CheminDBase},          {117, c.DelaiVerrouillage},
                                        {120, c.DernierUsager},        {0, c.NomServeur}};
        // Compared without TexteChamp, so normalising itself must have removed the padding: " 5 "
        // has to become exactly "5".
        QCOMPARE(champs.value(position), attendu);
        // A record with a server name is never new: the language stays as it was.
        QCOMPARE(TexteChamp(c.CodeLangue), QString("FRA"));
    }

    void missingFileThenSave() {
        QTemporaryDir dossier;
        const QString chemin = CheminConfigPoste(dossier.path());
        const LectureConfigPoste lecture = LireConfigPoste(chemin, environnement());
        QVERIFY(lecture.ok);
        QCOMPARE(lecture.config.NomServeur, QString("(local)"));
        // The load leaves an empty file behind, nothing more.
        QVERIFY(QFile::exists(chemin));
        QCOMPARE(QFileInfo(chemin).size(), 0);

        // A window saves only its own field; every other one goes back as it is.
        ConfigPoste c = lecture.config;
        c.CheminExportation = "/home/gestion/classeurs";
        QVERIFY(EcrireConfigPoste(chemin, c));
        QCOMPARE(QFileInfo(chemin).size(), qint64(TailleConfigPoste));
        const LectureConfigPoste relue = LireConfigPoste(chemin, environnement());
        QVERIFY(relue.ok);
        // Decodes the raw bytes of the file, because LireConfigPoste fills in defaults and would
        // hide a record still stored as new.
        QVERIFY(!EstNouvelEnregistrement(DecoderConfigPoste([&] {
            QFile f(chemin);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }())));
        QCOMPARE(TexteChamp(relue.config.CheminExportation), QString("/home/gestion/classeurs"));
        QCOMPARE(TexteChamp(relue.config.CodeLangue), QString("ANG"));
        QCOMPARE(TexteChamp(relue.config.DernierUsager), QString("admin"));
        QCOMPARE(relue.config.ImpressionAvecBoiteDialogue, qint16(-1));
        QCOMPARE(TexteChamp(relue.config.CheminDBase), QString("/opt/rovantis Data"));
    }

    // Bytes that no run of this program can have written are recognised,
    // and nothing of them is read as settings; zero bytes of a field never
    // written and Windows-1252 text are ordinary records.
    void damagedRecord_data() {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<bool>("endommage");
        QByteArray hasard(TailleConfigPoste, '\0');
        // The constant seed gives the same bytes on every run, so a failure can be reproduced.
        QRandomGenerator generateur(648);
        for (char& c : hasard)
            c = static_cast<char>(generateur.bounded(256));
        QByteArray serveurPuisDechets = enregistrementBrut();
        // Overwrites the start of the database path only; the server name before it stays valid,
        // so checking the first field would not be enough. The length 20 keeps the zero byte
        // inside the literal.
        serveurPuisDechets.replace(395, 20,
                                   QByteArray("\x01\x02\x03\x04\x05\xfe\xff\x00\x10\x11"
                                              "\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b",
                                              20));
        QByteArray accents = enregistrementBrut();
        // Eleven bytes for eleven characters. The last letter is a separate literal because "a" is
        // a hexadecimal digit and would be read as part of \xc7.
        accents.replace(395, 11,
                        QByteArray("/srv/\xe9t\xe9 \xc7"
                                   "a"));
        QTest::newRow("random bytes") << hasard << true;
        QTest::newRow("one field overwritten") << serveurPuisDechets << true;
        // Seven UTF-16 units make 14 bytes, with a zero byte beside each letter. Zero bytes mixed
        // into text mean damage, unlike a field made of zero bytes only.
        QTest::newRow("UTF-16 text")
            << QByteArray(reinterpret_cast<const char*>(u"(local)"), 14).leftJustified(TailleConfigPoste, ' ')
            << true;
        QTest::newRow("text with line ends")
            << QByteArray("[General]\nserver=x\n").leftJustified(TailleConfigPoste, ' ') << true;
        QTest::newRow("record") << enregistrementBrut() << false;
        QTest::newRow("Windows-1252 accents") << accents << false;
        QTest::newRow("empty file") << QByteArray() << false;
        // Cut at 120, right after the delay field: the missing fields do not make the record
        // damaged.
        QTest::newRow("short file") << enregistrementBrut().left(120) << false;
        QTest::newRow("fields never written") << QByteArray(TailleConfigPoste, '\0') << false;
        QTest::newRow("written by this program")
            << EncoderConfigPoste(DecoderConfigPoste(enregistrementBrut())) << false;
    }
    void damagedRecord() {
        QFETCH(QByteArray, octets);
        QFETCH(bool, endommage);
        QTemporaryDir dossier;
        const QString chemin = CheminConfigPoste(dossier.path());
        {
            // The inner block closes the file, so the bytes are written out before LireConfigPoste
            // opens it.
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(octets);
        }
        const LectureConfigPoste lecture = LireConfigPoste(chemin, environnement());
        QCOMPARE(lecture.endommagee, endommage);
        QCOMPARE(lecture.ok, !endommage);
        if (!endommage) return;
        // A damaged file gives no defaults either: the name stays empty instead of "(local)".
        QCOMPARE(lecture.config.NomServeur, QString());

        const QString deCote = NomConfigPosteDeCote(chemin);
        QCOMPARE(deCote, chemin + ".endommage");
        QVERIFY(MettreConfigPosteDeCote(chemin, deCote));
        // The first name is now taken, so the next one offered has a number and an earlier copy is
        // not overwritten.
        QCOMPARE(NomConfigPosteDeCote(chemin), chemin + ".endommage-2");
        QFile garde(deCote);
        QVERIFY(garde.open(QIODevice::ReadOnly));
        QCOMPARE(garde.readAll(), octets);
        // With the damaged file moved away, reading behaves as for a missing file and gives the
        // defaults.
        const LectureConfigPoste neuve = LireConfigPoste(chemin, environnement());
        QVERIFY(neuve.ok);
        QCOMPARE(neuve.config.NomServeur, QString("(local)"));
    }

    // Characters a record cannot hold are written as "?", like those the code
    // page lacks: a record this program wrote is never taken for a damaged one.
    void controlCharactersNotWritten() {
        ConfigPoste c = DecoderConfigPoste(enregistrementBrut());
        c.CheminDBase = QStringLiteral("/srv/a\tb\nc");
        const QByteArray octets = EncoderConfigPoste(c);
        QVERIFY(!EstConfigPosteEndommagee(octets));
        QCOMPARE(TexteChamp(DecoderConfigPoste(octets).CheminDBase), QString("/srv/a?b?c"));
    }

    // The record is written beside the file and renamed over it: a reader
    // that opened the file before still sees the old record whole, the file's
    // permissions and what follows record 1 are kept, no temporary is left.
    void atomicWrite() {
        QTemporaryDir dossier;
        const QString chemin = CheminConfigPoste(dossier.path());
        const QByteArray suite("record 2 of an older version");
        {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(enregistrementBrut() + suite);
        }
        // Narrower than what a newly created file usually gets, so permissions lost in the
        // replacement would show.
        QVERIFY(QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // Opened before the save and read only after it. The open handle stays on the old file
        // when another is renamed over it; a write in place would show SERVEUR2 here.
        QFile lecteur(chemin);
        QVERIFY(lecteur.open(QIODevice::ReadOnly));

        ConfigPoste c = DecoderConfigPoste(enregistrementBrut());
        c.NomServeur = QStringLiteral("SERVEUR2");
        QVERIFY(EcrireConfigPoste(chemin, c));

        QCOMPARE(lecteur.readAll(), enregistrementBrut() + suite);
        QFile relu(chemin);
        QVERIFY(relu.open(QIODevice::ReadOnly));
        const QByteArray nouveau = relu.readAll();
        // Only the first 648 bytes change; the bytes after them are carried over.
        QCOMPARE(nouveau, EncoderConfigPoste(c) + suite);
        // Qt reports the rights of the current user beside those of the owner, hence both pairs.
        // Any right for the group or others would fail the comparison.
        QCOMPARE(QFileInfo(chemin).permissions() & 0x7777, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                               QFileDevice::ReadUser |
                                                               QFileDevice::WriteUser);
        // Hidden files are listed too, so a leftover temporary file whose name starts with a dot
        // would be found.
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ConfigPoste.cfg"});
    }

    void unwritableFolder() {
        // Permission bits do not stop root from writing, so the failure expected below would not
        // happen.
        if (geteuid() == 0) QSKIP("root writes everywhere");
        QTemporaryDir dossier;
        // The folder can be entered and listed, but no file can be created in it. Reading a
        // missing file creates an empty one, so even a read must fail here.
        QFile::setPermissions(dossier.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const LectureConfigPoste lecture =
            LireConfigPoste(CheminConfigPoste(dossier.path()), environnement());
        QVERIFY(!lecture.ok);
        QVERIFY(!lecture.erreur.isEmpty());
        // Gives the write permission back before dossier goes out of scope and removes the folder.
        QFile::setPermissions(dossier.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void unreadablePath() {
        QTemporaryDir dossier;
        // A folder where the file should be: neither read nor written.
        const QString chemin = CheminConfigPoste(dossier.path());
        // Creates a folder under the file's own name. This fails whatever the permissions are, so
        // root needs no exception here.
        QDir().mkpath(chemin);
        QVERIFY(!LireConfigPoste(chemin, environnement()).ok);
        QString erreur;
        QVERIFY(!EcrireConfigPoste(chemin, ConfigPoste{}, &erreur));
        QVERIFY(!erreur.isEmpty());
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestConfigPoste)
#include "TestConfigPoste.moc"
