// The schema after the upgrade and in the base database, read from the system
// tables and compared with the data model; keys, generators, triggers and the
// rows a new database holds.
#include "DescriptionSchema.h"
#include "SchemaAttendu.h"
#include "core/MarqueEcriture.h"
#include "core/MotPasse.h"
#include "support/BaseDeTest.h"
#include "support/MarquesAnterieures.h"

#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "db/Insertion.h"
#include "db/MiseAJour.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

class TestSchema : public QObject {
    Q_OBJECT

    QTemporaryDir dossierMaj_;
    QTemporaryDir dossierBase_;
    QString fichierMaj_;
    Contexte maj_;  // the upgraded test database
    Contexte base_; // the base database as scripts/new-database makes it

    QSqlDatabase db() const { return maj_.ConnexionDBase(); }

    QVariant valeur(const QString& sql, const QVariantList& valeurs = {}) {
        QSqlQuery q(db());
        q.prepare(sql);
        for (const QVariant& v : valeurs)
            q.addBindValue(v);
        if (!q.exec() || !q.next()) return QStringLiteral("error: ") + q.lastError().text();
        return q.value(0);
    }

private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        maj_.NomConnexion = QStringLiteral("maj");
        base_.NomConnexion = QStringLiteral("base");
        fichierMaj_ = CopierBaseDeTest(dossierMaj_);
        QVERIFY(OuvrirBaseDeTest(maj_, fichierMaj_));
        QVERIFY(OuvrirBaseDeTest(base_, CopierBaseInitiale(dossierBase_)));
    }

    void cleanupTestCase() {
        FermerBaseDeTest(maj_);
        FermerBaseDeTest(base_);
    }

    void colonnes_data() {
        QTest::addColumn<TableAttendue>("table");
        for (const TableAttendue& t : SchemaAttendu())
            QTest::newRow(qPrintable(t.nom)) << t;
    }

    // Columns in order, types, null rules and defaults, after the upgrade and
    // in the base database (base columns only, meters still INTEGER).
    void colonnes() {
        QFETCH(TableAttendue, table);
        const QString apres =
            DifferenceListes(ColonnesReelles(db(), table.nom), ColonnesAttendues(table, false));
        QVERIFY2(apres.isEmpty(), qPrintable("upgraded: " + apres));
        const QString avant = DifferenceListes(ColonnesReelles(base_.ConnexionDBase(), table.nom),
                                               ColonnesAttendues(table, true));
        QVERIFY2(avant.isEmpty(), qPrintable("base: " + avant));
    }

    void ensembleDesTables() {
        QCOMPARE(TablesReelles(db()).size(), 34);
        QCOMPARE(TablesReelles(base_.ConnexionDBase()).size(), 15);
        QVERIFY2(DifferenceSchema(db(), false).isEmpty(), qPrintable(DifferenceSchema(db(), false)));
        QVERIFY2(DifferenceSchema(base_.ConnexionDBase(), true).isEmpty(),
                 qPrintable(DifferenceSchema(base_.ConnexionDBase(), true)));
    }

    void cles_data() {
        QTest::addColumn<TableAttendue>("table");
        for (const TableAttendue& t : SchemaAttendu())
            if (!t.cle.isEmpty()) QTest::newRow(qPrintable(t.nom)) << t;
    }

    // Primary key PK_<table> on the key, generator GEN_<table>_ID, and an
    // active before-insert trigger at position 0 that fills a NULL key.
    void cles() {
        QFETCH(TableAttendue, table);
        const QString t = table.nom.toUpper();
        QCOMPARE(
            valeur("SELECT TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS c JOIN RDB$INDEX_SEGMENTS s"
                   " ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME WHERE c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"
                   " AND c.RDB$RELATION_NAME = ? AND c.RDB$CONSTRAINT_NAME = ?",
                   {t, "PK_" + t})
                .toString(),
            table.cle.toUpper());
        QCOMPARE(
            valeur("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?", {"GEN_" + t + "_ID"})
                .toInt(),
            1);
        QCOMPARE(
            valeur(
                "SELECT TRIM(RDB$RELATION_NAME) || ' ' || RDB$TRIGGER_TYPE || ' ' || RDB$TRIGGER_SEQUENCE"
                " || ' ' || COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?",
                {table.declencheur})
                .toString(),
            t + " 1 0 0");
    }

    // A generator for each table's key, the sequence that stamps the
    // database (core/IdentiteBase.h), at a value of its own, the one
    // that numbers the marks of writing, and the one that records the mend
    // of the empty purchase odometers.
    void generateurs() {
        QSqlQuery q(db());
        QVERIFY(q.exec("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS"
                       " WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
        QStringList reels;
        while (q.next())
            reels << q.value(0).toString();
        QStringList attendus{"GEN_IDENTITE_BASE", "GEN_MARQUESECRITURE", "MAJ_ODOACHAT_VIDE"};
        for (const TableAttendue& t : SchemaAttendu())
            if (!t.cle.isEmpty()) attendus << "GEN_" + t.nom.toUpper() + "_ID";
        attendus.sort();
        QCOMPARE(reels, attendus);
        QVERIFY(valeur("SELECT GEN_ID(GEN_IDENTITE_BASE, 0) FROM RDB$DATABASE").toLongLong() > 0);
    }

    // The schema has primary keys only: no foreign key, unique or check
    // constraint, and no index but those of the keys and those lists need.
    void aucuneAutreContrainte() {
        QCOMPARE(
            valeur("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS c JOIN RDB$RELATIONS r"
                   " ON r.RDB$RELATION_NAME = c.RDB$RELATION_NAME WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0"
                   " AND c.RDB$CONSTRAINT_TYPE IN ('FOREIGN KEY', 'UNIQUE', 'CHECK')")
                .toInt(),
            0);
        // 32 keys, 29 list indexes, the owner of a reading, the long lists'
        // date orders both ways, the key of the marks of writing, and the
        // suppliers and clients that searches read first, the upper-cased invoice and part
        // numbers they find by prefix, the parts' order both ways, the
        // upper-cased vehicle, supplier and client columns searches start
        // from, and the 10 owners' keys of rows hanging from a record.
        QCOMPARE(valeur("SELECT COUNT(*) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0").toInt(),
                 32 + 29 + 1 + 2 * 8 + 1 + 7 + 7 + 2 + 7 + 10);
    }

    void marquesEcriture_data() {
        QTest::addColumn<QString>("ouverture");  // when the writing connection opened
        QTest::addColumn<int>("parTransaction"); // the marks one writing transaction leaves
        QTest::newRow("opened after the upgrade") << "apres" << 1;
        QTest::newRow("opened before the database had marks") << "avant" << 1;
        QTest::newRow("opened under the earlier marks, commit trigger loaded") << "anterieures" << 2;
        // The engine gives the connection that created the commit trigger the
        // trigger at once, but that connection never ran the connect trigger.
        QTest::newRow("the connection that ran the upgrade") << "mise a jour" << 2;
    }

    // Every table notes a write in its transaction, and a transaction that
    // wrote leaves a mark whichever triggers its connection loaded as it
    // opened: none when it is undone or wrote nothing, the same count however
    // many rows, and another connection sees it when it sees the rows.
    void marquesEcriture() {
        QFETCH(QString, ouverture);
        QFETCH(int, parTransaction);
        QTemporaryDir dossier;
        const QString fichier = CopierBaseDeTest(dossier);
        std::optional<PosteVoisin> ecrivain;
        if (ouverture != "apres") {
            {
                PosteVoisin precedent(fichier, "precedent");
                QVERIFY(precedent.ouvert);
                QVERIFY(RamenerMarquesEcriture(precedent.contexte.ConnexionDBase(),
                                               ouverture == "anterieures" ? MarquesAnterieures::ALaValidation
                                                                          : MarquesAnterieures::Aucune));
            }
            ecrivain.emplace(fichier, "ecrivain");
            QVERIFY(ecrivain->ouvert);
            ValeurSql(ecrivain->contexte.ConnexionDBase(), "SELECT COUNT(*) FROM Fournisseurs");
            PosteVoisin autre(fichier, "miseAJour");
            const RapportMiseAJour rapport = MettreAJourSchema(
                (ouverture == "mise a jour" ? ecrivain->contexte : autre.contexte).ConnexionDBase(),
                dossier.path());
            QVERIFY2(rapport.reussie, qPrintable(rapport.instruction + ": " + rapport.erreur));
        } else {
            ecrivain.emplace(fichier, "ecrivain");
            QVERIFY(ecrivain->ouvert);
        }
        PosteVoisin observateur(fichier, "observateur");
        QVERIFY(observateur.ouvert);
        const QSqlDatabase vue = observateur.contexte.ConnexionDBase();

        // The triggers are there and current, whatever the database held.
        for (const TableAttendue& t : SchemaAttendu())
            if (t.nom != "MarquesEcriture")
                QCOMPARE(
                    ValeurSql(vue,
                              "SELECT COUNT(*) FROM RDB$TRIGGERS g WHERE g.RDB$TRIGGER_NAME = ? AND"
                              " g.RDB$RELATION_NAME = ? AND g.RDB$TRIGGER_INACTIVE = 0 AND EXISTS (SELECT 1"
                              " FROM RDB$DEPENDENCIES d WHERE d.RDB$DEPENDENT_NAME = g.RDB$TRIGGER_NAME"
                              " AND d.RDB$DEPENDED_ON_NAME = 'MARQUESECRITURE')",
                              {"MQ_" + t.nom.toUpper(), t.nom.toUpper()})
                        .toInt(),
                    1);
        QCOMPARE(ValeurSql(vue, "SELECT LIST(TRIM(RDB$TRIGGER_NAME) || ' ' || RDB$TRIGGER_TYPE, ', ') FROM"
                                " (SELECT RDB$TRIGGER_NAME, RDB$TRIGGER_TYPE FROM RDB$TRIGGERS WHERE"
                                " RDB$RELATION_NAME IS NULL AND RDB$TRIGGER_NAME STARTING WITH 'MQ_' AND"
                                " RDB$TRIGGER_INACTIVE = 0 ORDER BY 1)")
                     .toString(),
                 QString("MQ_CONNEXION 8192, MQ_VALIDATION 8195"));

        MarqueEcriture lue = MarqueEcritureApres(vue, {});
        // How many marks were left since the last look.
        const auto nouvelles = [&] {
            const MarqueEcriture m = LireMarqueEcriture(vue, lue.plancher);
            const qint64 n = m.nombre - lue.nombre;
            lue = m;
            return n;
        };
        QSqlDatabase ici = ecrivain->contexte.ConnexionDBase();
        const auto executer = [&](const QString& sql) {
            QSqlQuery q(ici);
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        };

        executer("SELECT COUNT(*) FROM Vehicules");
        QCOMPARE(nouvelles(), 0);
        QVERIFY(ici.transaction());
        executer("INSERT INTO Fournisseurs (foNom) VALUES ('undone')");
        QVERIFY(ici.rollback());
        QCOMPARE(nouvelles(), 0);
        QVERIFY(ici.transaction());
        executer("UPDATE ReglesCompil SET rcUniteDist = rcUniteDist");
        executer("INSERT INTO Fournisseurs (foNom) VALUES ('kept')");
        executer("DELETE FROM Fournisseurs WHERE foNom = 'kept'");
        QCOMPARE(nouvelles(), 0); // not committed yet
        QVERIFY(ici.commit());
        QCOMPARE(nouvelles(), parTransaction);
        executer("UPDATE Vehicules SET veModele = veModele WHERE veNoSeq < 0"); // no row: nothing written
        QCOMPARE(nouvelles(), 0);
        executer("INSERT INTO Fournisseurs (foNom) VALUES ('alone')"); // committed at once
        QCOMPARE(nouvelles(), parTransaction);

        // A statement undone after its first row was written takes its mark
        // with it; the next write of the transaction leaves one again.
        QVERIFY(ici.transaction());
        QSqlQuery refusee(ici);
        QVERIFY(!refusee.exec("INSERT INTO Fournisseurs (foNoSeq, foNom) SELECT 900001, 'twice' FROM"
                              " RDB$DATABASE UNION ALL SELECT 900001, 'twice' FROM RDB$DATABASE"));
        executer("INSERT INTO Fournisseurs (foNom) VALUES ('after the refusal')");
        QVERIFY(ici.commit());
        QCOMPARE(nouvelles(), parTransaction);

        QVERIFY(ici.transaction());
        executer("INSERT INTO Fournisseurs (foNom) WITH RECURSIVE n (i) AS (SELECT 1 FROM RDB$DATABASE"
                 " UNION ALL SELECT i + 1 FROM n WHERE i < 1000) SELECT 'row ' || i FROM n");
        executer("UPDATE Fournisseurs SET foNom = foNom || '.' WHERE foNom STARTING WITH 'row '");
        QVERIFY(ici.commit());
        QCOMPARE(nouvelles(), parTransaction);
    }

    // Every column that refers to a vehicle leads an index; the base database
    // has none of them until the upgrade.
    void indexDesReferencesAuxVehicules() {
        QSqlQuery q(db());
        QVERIFY(q.exec(
            "SELECT TRIM(f.RDB$RELATION_NAME) || '.' || TRIM(f.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS f"
            " JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = f.RDB$RELATION_NAME"
            " WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0"
            " AND (TRIM(f.RDB$FIELD_NAME) LIKE '%NOVEHICULE' OR f.RDB$FIELD_NAME = 'DPVNOVE')"
            " AND NOT EXISTS (SELECT 1 FROM RDB$INDICES i JOIN RDB$INDEX_SEGMENTS s"
            " ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME AND s.RDB$FIELD_POSITION = 0"
            " WHERE i.RDB$RELATION_NAME = f.RDB$RELATION_NAME AND s.RDB$FIELD_NAME = f.RDB$FIELD_NAME)"));
        QStringList sansIndex;
        while (q.next())
            sansIndex << q.value(0).toString();
        QCOMPARE(sansIndex, QStringList());
        QCOMPARE(
            valeur("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE TRIM(RDB$FIELD_NAME) LIKE '%NOVEHICULE'"
                   " OR RDB$FIELD_NAME = 'DPVNOVE'")
                .toInt(),
            19);
    }

    void indexDesListes_data() {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("colonne");
        QTest::newRow("readings by date") << "IX_RELEVEODOMETRE_RODATE"
                                          << "RELEVEODOMETRE.RODATE";
        QTest::newRow("fuel by date") << "IX_PLEINSESSENCE_PEDATE"
                                      << "PLEINSESSENCE.PEDATE";
        QTest::newRow("revenues by start") << "IX_REVENUS_RVDEBUTLOCATION"
                                           << "REVENUS.RVDEBUTLOCATION";
        QTest::newRow("readings by vehicle") << "IX_RELEVEODOMETRE_RONOVEHICULE"
                                             << "RELEVEODOMETRE.RONOVEHICULE";
        QTest::newRow("a long name: the column alone") << "IX_MPNOVEHICULE"
                                                       << "MAINTENANCEPREVENTIVE.MPNOVEHICULE";
        QTest::newRow("faulty readings") << "IX_RELEVEODOMETRE_ROINCOHERENT"
                                         << "RELEVEODOMETRE.ROINCOHERENT";
        // Walked backwards for each vehicle's latest reading.
        QTest::newRow("latest reading, descending") << "IX_RELEVEODOMETRE_DERNIER"
                                                    << "DESC RELEVEODOMETRE.RONOVEHICULE,RODATE,RONOSEQ";
        // A record's own reading, found as the record is deleted.
        QTest::newRow("owner of a reading") << "IX_RELEVEODOMETRE_PROPRIETAIRE"
                                            << "RELEVEODOMETRE.ROPROVNOSEQ,ROPROV";
        // Read first by a search on the supplier or the client.
        QTest::newRow("fuel by supplier") << "IX_PENOFOURNISSEUR"
                                          << "PLEINSESSENCE.PENOFOURNISSEUR";
        QTest::newRow("revenues by client") << "IX_RVNOCLIENT"
                                            << "REVENUS.RVNOCLIENT";
        // The rows that hang from one record, found as it is saved or deleted.
        for (const char* index :
             {"DETAILCHHUILE.DCNOCHHUILE", "DETAILREPARATION.DRNOREPARATION", "DETAILCHHUILE.DCNOPIECE",
              "DETAILREPARATION.DRNOPIECE", "DETAILPIECESVE.DPVNOPIECES", "MOUVEMENTS.MONOCONDUCTEUR",
              "VEHICULESCONDUITS.VCNOCONDUCTEUR", "ACCIDENTS.ACNOCONDUCTEUR", "MOUVEMENTS.MONOCHEFMISSION",
              "DETAILGROUPEVE.DGVNOGROUPEVE"}) {
            const QString colonne = QString::fromLatin1(index);
            QTest::newRow(index) << "IX_" + colonne.section('.', 1) << colonne;
        }
        // The parts list's order, both ways.
        QTest::newRow("parts by number") << "IX_PIECES_LISTE"
                                         << "PIECES.PINUMERO,PINOSEQ";
        QTest::newRow("parts by number, descending") << "IX_PIECES_LISTED"
                                                     << "DESC PIECES.PINUMERO,PINOSEQ";
    }

    void indexDesListes() {
        QFETCH(QString, index);
        QFETCH(QString, colonne);
        // Segments in their order: the list is built from rows read in it.
        QCOMPARE(valeur("SELECT TRIM(IIF(MAX(t) = 1, 'DESC ', '') || MAX(r) || '.' || LIST(f, ','))"
                        " FROM (SELECT i.RDB$INDEX_TYPE AS t, TRIM(i.RDB$RELATION_NAME) AS r,"
                        " TRIM(s.RDB$FIELD_NAME) AS f FROM RDB$INDICES i JOIN RDB$INDEX_SEGMENTS s"
                        " ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME WHERE i.RDB$INDEX_NAME = ?"
                        " ORDER BY s.RDB$FIELD_POSITION)",
                        {index})
                     .toString(),
                 colonne);
    }

    // A search box on a column of the list's own table compares it upper-cased:
    // the index holds it so.
    void indexDesTextesCherches_data() {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("expression");
        QTest::newRow("fuel invoice") << "IX_PENOFACTURE_MAJ"
                                      << "PLEINSESSENCE (UPPER(peNoFacture))";
        QTest::newRow("other costs invoice") << "IX_AFNOFACTURE_MAJ"
                                             << "AUTRESFRAIS (UPPER(afNoFacture))";
        QTest::newRow("rental revenue invoice") << "IX_RVNOFACTURE_MAJ"
                                                << "REVENUS (UPPER(rvNoFacture))";
        QTest::newRow("part number") << "IX_PINUMERO_MAJ"
                                     << "PIECES (UPPER(piNumero))";
        QTest::newRow("vehicle number") << "IX_VENUMERO_MAJ"
                                        << "VEHICULES (UPPER(veNumero))";
        QTest::newRow("second vehicle number") << "IX_VENUMERO2_MAJ"
                                               << "VEHICULES (UPPER(veNumero2))";
        QTest::newRow("make") << "IX_VEFABRICANT_MAJ"
                              << "VEHICULES (UPPER(veFabricant))";
        QTest::newRow("model") << "IX_VEMODELE_MAJ"
                               << "VEHICULES (UPPER(veModele))";
        QTest::newRow("year") << "IX_VEANNEEFABRICATION_MAJ"
                              << "VEHICULES (UPPER(veAnneeFabrication))";
        QTest::newRow("supplier") << "IX_FONOM_MAJ"
                                  << "FOURNISSEURS (UPPER(foNom))";
        QTest::newRow("client") << "IX_CLNOM_MAJ"
                                << "CLIENTS (UPPER(clNom))";
    }

    void indexDesTextesCherches() {
        QFETCH(QString, index);
        QFETCH(QString, expression);
        QCOMPARE(
            valeur(
                "SELECT TRIM(RDB$RELATION_NAME) || ' ' || TRIM(CAST(RDB$EXPRESSION_SOURCE AS VARCHAR(200)))"
                " FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?",
                {index})
                .toString(),
            expression);
    }

    void reglesCompil() {
        QSqlQuery q(db());
        QVERIFY(q.exec(
            "SELECT rcUniteDist, rcUniteVol, rcUniteDevise, rcActiverSecurityFeatures, rcMotPasseAdmin,"
            " rcSecuriteActive, rcNePasAfficherDecimales FROM ReglesCompil"));
        QVERIFY(q.next());
        QStringList ligne;
        for (int i = 0; i < 7; ++i)
            ligne << q.value(i).toString();
        // The administrator's password is empty, kept as its hash like any password.
        QVERIFY(VerifierMotPasse(QString(), ligne.at(4)));
        ligne[4].clear();
        QCOMPARE(ligne, QStringList({"km", "l", "$", "0", "", "0", "0"}));
        QVERIFY(!q.next());
    }

    void listeServices() {
        QSqlQuery q(db());
        QVERIFY(q.exec("SELECT lsNoSeq, lsDescr, lsFreqNB, lsFreqType, lsFreqODO, lsLectureOdometreEn"
                       " FROM ListeServices ORDER BY lsNoSeq"));
        QStringList lignes;
        while (q.next()) {
            QStringList l;
            for (int i = 0; i < 6; ++i)
                l << q.value(i).toString();
            lignes << l.join(QLatin1Char('|'));
        }
        QCOMPARE(
            lignes,
            QStringList({"4|Check tire inflation|1|3|2000|1", "5|Check windshield washer level|2|3|4000|1",
                         "6|Check wiper blades|2|3|4000|1", "7|Replace air filter|1|4|20000|1",
                         "8|Change oil|3|3|5000|1", "9|Check timing belt|5|4|100000|1",
                         "10|Replace spark plugs|3|4|50000|1", "11|Check transmission fluid|1|4|20000|1",
                         "12|Check coolant|3|3|60000|1", "14|Check brakes|6|3|10000|1",
                         "15|Rotate tires|6|3|10000|1", "17|Check suspension|1|4|20000|1",
                         "18|Check and repair rust spot on body|1|4|20000|1"}));
    }
    void insertion_data() { cles_data(); }

    // An INSERT that leaves the key out gets the generator's next key, past
    // every row already there (sample rows included); one that names a key
    // keeps it. Columns left out take their defaults: texts '' (not NULL),
    // optional dates NULL, flags and counts their value.
    void insertion() {
        QFETCH(TableAttendue, table);
        QStringList noms, marques;
        QVariantList valeurs;
        QStringList omises; // expected lines of the columns left to their default
        for (const QString& ligne : ColonnesAttendues(table, false)) {
            const QStringList p = ligne.split(QLatin1Char(' '));
            if (p[0] == table.cle.toUpper()) continue;
            if (p[2] == QLatin1String("NN") && p.size() == 3) {
                noms << p[0];
                marques << QStringLiteral("?");
                valeurs << (p[1] == QLatin1String("DATE")               ? QVariant(QDate(2024, 2, 29))
                            : p[1].startsWith(QLatin1String("VARCHAR")) ? QVariant(QStringLiteral("x"))
                                                                        : QVariant(7));
            } else {
                omises << ligne;
            }
        }
        const QString colonnes = noms.isEmpty() ? QString() : " (" + noms.join(", ") + ")";
        const QString sql =
            "INSERT INTO " + table.nom + colonnes +
            (noms.isEmpty() ? QStringLiteral(" DEFAULT VALUES") : " VALUES (" + marques.join(", ") + ")");
        const qint64 maxAvant =
            valeur("SELECT COALESCE(MAX(" + table.cle + "), 0) FROM " + table.nom).toLongLong();
        QSqlError erreur;
        const std::optional<qint64> cle = InsererEtCle(db(), sql, valeurs, table.cle, &erreur);
        QVERIFY2(cle.has_value(), qPrintable(erreur.text()));
        QVERIFY2(*cle > maxAvant,
                 qPrintable(QStringLiteral("key %1, largest before %2").arg(*cle).arg(maxAvant)));

        for (const QString& ligne : omises) {
            const QStringList p = ligne.split(QLatin1Char(' '));
            const QVariant v =
                valeur("SELECT " + p[0] + " FROM " + table.nom + " WHERE " + table.cle + " = ?", {*cle});
            const QString defaut = p.size() > 3 ? p[3] : QString();
            if (defaut.isEmpty())
                QVERIFY2(v.isNull(), qPrintable(p[0] + " should be NULL"));
            else if (defaut == QLatin1String("''"))
                QVERIFY2(!v.isNull() && v.toString().isEmpty(),
                         qPrintable(p[0] + " should be an empty text"));
            else if (p[1] == QLatin1String("DATE"))
                QCOMPARE(v.toDate(), QDate::fromString(defaut.mid(1, 10), QStringLiteral("dd.MM.yyyy")));
            else
                QCOMPARE(v.toDouble(), defaut.toDouble());
        }

        const qint64 explicite = 900000 + *cle;
        QCOMPARE(InsererEtCle(db(),
                              "INSERT INTO " + table.nom + " (" + QStringList(noms << table.cle).join(", ") +
                                  ") VALUES (" + (marques << "?").join(", ") + ")",
                              valeurs << explicite, table.cle),
                 std::optional<qint64>(explicite));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "TestSchema.moc"
