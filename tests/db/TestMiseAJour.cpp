// The schema upgrade: a base database brought to the full schema without
// sample rows attached to its owner's records, a second start that changes
// nothing, databases left between steps, a failing step, databases of
// smaller pages, the orphan links, the generators and the automatic sweep.
#include "DescriptionSchema.h"
#include "support/BaseDeTest.h"
#include "support/MarquesAnterieures.h"

#include "core/Contexte.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/BalayageAutomatique.h"
#include "db/Connexion.h"
#include "db/EtapesMiseAJour.h"
#include "db/Insertion.h"
#include "db/InventaireSchema.h"
#include "db/MiseAJour.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

class TestMiseAJour : public QObject {
    Q_OBJECT

    QTemporaryDir dossier_;
    Contexte contexte_;

    QSqlDatabase db() const { return contexte_.ConnexionDBase(); }

    bool executer(const QString& sql, const QVariantList& valeurs = {}) {
        QSqlQuery q(db());
        q.prepare(sql);
        for (const QVariant& v : valeurs)
            q.addBindValue(v);
        if (q.exec()) return true;
        qWarning() << sql << q.lastError().text();
        return false;
    }

    QStringList lignes(const QString& sql) {
        QSqlQuery q(db());
        QStringList resultat;
        if (!q.exec(sql)) return {QStringLiteral("error: ") + q.lastError().text()};
        while (q.next()) {
            QStringList l;
            for (int i = 0; i < q.record().count(); ++i)
                l << q.value(i).toString();
            resultat << l.join(QLatin1Char('|'));
        }
        return resultat;
    }

    // The indexes of the schema, one line each: name, table, direction, and
    // its columns in order or its expression; an inactive one says so.
    static QStringList indexDefinis(QSqlDatabase base) {
        QSqlQuery q(base);
        if (!q.exec(
                "SELECT TRIM(i.RDB$INDEX_NAME), TRIM(i.RDB$RELATION_NAME), COALESCE(i.RDB$INDEX_TYPE, 0),"
                " COALESCE(i.RDB$INDEX_INACTIVE, 0), CAST(i.RDB$EXPRESSION_SOURCE AS VARCHAR(500)),"
                " TRIM(s.RDB$FIELD_NAME) FROM RDB$INDICES i"
                " LEFT JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME"
                " WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY i.RDB$INDEX_NAME, s.RDB$FIELD_POSITION"))
            return {QStringLiteral("error: ") + q.lastError().text()};
        QStringList index;
        QString courant;
        while (q.next()) {
            if (q.value(0).toString() != courant) {
                courant = q.value(0).toString();
                index << QStringLiteral("%1|%2|%3|%4|%5")
                             .arg(courant, q.value(1).toString(),
                                  q.value(2).toInt() == 1 ? QStringLiteral("DESC") : QStringLiteral("ASC"),
                                  q.value(3).toInt() == 1 ? QStringLiteral("inactive") : QString(),
                                  q.value(4).toString());
            }
            if (!q.value(5).isNull()) index.last() += QLatin1Char(' ') + q.value(5).toString();
        }
        return index;
    }

    void verifierSchemaComplet() {
        const QString difference = DifferenceSchema(db(), false);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

private slots:
    void initTestCase() { PreparerVerrouFirebird(); }

    void init() {
        QVERIFY(dossier_.isValid());
        contexte_.CheminApplication = dossier_.path();
    }

    void cleanup() { FermerBaseDeTest(contexte_); }

    // The owner's database already holds suppliers 6 and 9, repair 77 and a
    // group 2: the sample parts, repair lines and group 2 stay out, the other
    // sample rows go in, meter readings keep their value and the generators
    // end past every key.
    void premiereOuverture() {
        QVERIFY(OuvrirBaseDeTest(contexte_, CopierBaseInitiale(dossier_)));
        QVERIFY(executer("INSERT INTO Fournisseurs (foNoSeq, foNom) VALUES (6, 'Garage Dupuis')"));
        QVERIFY(executer("INSERT INTO Fournisseurs (foNoSeq, foNom) VALUES (9, 'Pneus Martel')"));
        QVERIFY(executer("INSERT INTO Reparations (reNoSeq, reDate, reCout) VALUES (77, '12.03.2009', 410)"));
        QVERIFY(executer("INSERT INTO GroupeVehicules (gvNoSeq, gvCode) VALUES (2, 'ATELIER')"));
        QVERIFY(executer("INSERT INTO Vehicules (veNoSeq, veNumero, veOdoAchat) VALUES (40, 12, 87000)"));
        QVERIFY(executer("INSERT INTO ReleveOdometre (roNoVehicule, roOdometre) VALUES (40, 123456)"));
        QVERIFY(executer(
            "INSERT INTO ServicesVehicules (svNextDueDate, svNextDueODO, svNoVehicule, svDescrService)"
            " VALUES ('01.01.2010', 5000, 40, 'Change oil')"));
        QVERIFY(executer(
            "INSERT INTO ServicesVehicules (svNextDueDate, svNextDueODO, svNoVehicule, svDescrService)"
            " VALUES ('01.01.2010', 9000, 40, 'Rotate tires')"));

        const RapportMiseAJour rapport = MettreAJourBase(db(), contexte_.CheminApplication);
        QVERIFY2(rapport.reussie, qPrintable(rapport.etape + ": " + rapport.erreur));
        verifierSchemaComplet();

        QCOMPARE(lignes("SELECT COUNT(*) FROM Pieces"), QStringList{"0"});
        QCOMPARE(lignes("SELECT COUNT(*) FROM DetailReparation"), QStringList{"0"});
        QCOMPARE(lignes("SELECT gvNoSeq, gvCode FROM GroupeVehicules ORDER BY 1"),
                 QStringList({"2|ATELIER", "3|GROUP #2"}));
        QCOMPARE(lignes("SELECT usNoSeq, usNiveauAcces, usAccesGroupes FROM Usagers ORDER BY 1"),
                 QStringList({"4|3|1", "5|2|1", "6|4|1"}));
        // Sample accounts carry no password written in the program.
        QCOMPARE(lignes("SELECT COUNT(*) FROM Usagers WHERE usPassword = '' OR usPassword = usUsername"),
                 QStringList{"0"});
        QCOMPARE(lignes("SELECT clNom FROM Clients"), QStringList{"Demo Client"});
        QCOMPARE(lignes("SELECT coREF1 FROM Conducteurs ORDER BY coNoSeq"),
                 QStringList({"65", "91", "25", "45", "43"}));
        QCOMPARE(lignes("SELECT coPhoto FROM Conducteurs WHERE coREF1 = '91'"),
                 QStringList{dossier_.path() + "/images/EMPID6.BMP"});

        QCOMPARE(
            lignes(
                "SELECT roOdometre, veOdoAchat FROM ReleveOdometre JOIN Vehicules ON veNoSeq = roNoVehicule"),
            QStringList{"123456|87000"});
        QCOMPARE(lignes("SELECT svDescrService, svChangementHuile FROM ServicesVehicules ORDER BY svNoSeq"),
                 QStringList({"Change oil|1", "Rotate tires|0"}));
        QCOMPARE(lignes("SELECT GEN_ID(GEN_VEHICULES_ID, 0), GEN_ID(GEN_GROUPEVEHICULES_ID, 0),"
                        " GEN_ID(GEN_USAGERS_ID, 0), GEN_ID(GEN_NIVEAUXACCES_ID, 0) FROM RDB$DATABASE"),
                 QStringList{"40|3|6|4"});
    }

    // Two databases made from the same installation script get stamps of
    // their own: a database put in the place of another is not taken for it.
    void cachetsDistincts() {
        const auto cachet = [](const QString& fichier) {
            Contexte contexte;
            contexte.NomConnexion = QStringLiteral("Cachet");
            if (!OuvrirBaseDeTest(contexte, fichier)) return qint64(-1);
            const RapportMiseAJour rapport =
                MettreAJourBase(contexte.ConnexionDBase(), QFileInfo(fichier).path());
            qint64 valeur = -1;
            {
                QSqlQuery q(contexte.ConnexionDBase());
                if (rapport.reussie && q.exec("SELECT GEN_ID(GEN_IDENTITE_BASE, 0) FROM RDB$DATABASE") &&
                    q.next())
                    valeur = q.value(0).toLongLong();
            }
            FermerBaseDeTest(contexte);
            return valeur;
        };
        QTemporaryDir autre;
        const qint64 neuve = cachet(CopierBaseInitiale(dossier_));
        const qint64 fixture = cachet(CopierBaseDeTest(autre));
        QVERIFY(neuve > 0 && fixture > 0);
        QVERIFY(neuve != fixture);
    }

    // Rights of the three sample access levels: every flag 1 but the listed ones.
    void niveauxAccesExemples() {
        QVERIFY(OuvrirBaseDeTest(contexte_, CopierBaseDeTest(dossier_)));
        QSqlQuery q(db());
        QVERIFY(q.exec("SELECT * FROM NiveauxAcces ORDER BY naNoSeq"));
        QStringList niveaux;
        while (q.next()) {
            QStringList refuses;
            for (int i = 0; i < q.record().count(); ++i)
                if (q.record().fieldName(i).startsWith(QLatin1String("NACAN")) && q.value(i).toInt() == 0)
                    refuses << q.record().fieldName(i);
            niveaux << q.value("NANOSEQ").toString() + " " + q.value("NADESCRIPTION").toString() + ": " +
                           refuses.join(QLatin1Char(','));
        }
        QCOMPARE(
            niveaux,
            QStringList({"2 1- Full acces: ",
                         "3 2 - Very limited acces: NACANCREATEEXPENSES,NACANCREATEVEHICLESDATA,"
                         "NACANCREATESERVICESDATA,NACANCREATEPARTS,NACANEDITEXPENSES,NACANEDITVEHICLESDATA,"
                         "NACANEDITSERVICESDATA,NACANEDITPARTS,NACANEDITSECURITYFEATURES,NACANDELETEEXPENSES,"
                         "NACANDELETEVEHICLESDATA,NACANDELETESERVICESDATA,NACANDELETEPARTS",
                         "4 3 - Medium access: NACANCREATEVEHICLESDATA,NACANEDITVEHICLESDATA,"
                         "NACANEDITSECURITYFEATURES,NACANDELETEEXPENSES,NACANDELETEVEHICLESDATA,"
                         "NACANDELETESERVICESDATA,NACANDELETEPARTS"}));
    }

    void deuxiemeOuverture() {
        QVERIFY(OuvrirBaseDeTest(contexte_, CopierBaseDeTest(dossier_)));
        const RapportMiseAJour rapport = MettreAJourBase(db(), contexte_.CheminApplication);
        QVERIFY2(rapport.reussie, qPrintable(rapport.erreur));
        QCOMPARE(rapport.executees, QStringList());
        QCOMPARE(rapport.liensOrphelinsSupprimes, 0);
    }

    void marquesAnterieures_data() {
        QTest::addColumn<MarquesAnterieures>("anterieures");
        QTest::newRow("no marks") << MarquesAnterieures::Aucune;
        QTest::newRow("marks left at commit only") << MarquesAnterieures::ALaValidation;
    }

    // The marks of writing an earlier version left are brought to the
    // current triggers once: the next start runs nothing.
    void marquesAnterieures() {
        QFETCH(MarquesAnterieures, anterieures);
        QVERIFY(OuvrirBaseDeTest(contexte_, CopierBaseDeTest(dossier_)));
        QVERIFY(RamenerMarquesEcriture(db(), anterieures));
        const RapportMiseAJour premiere = MettreAJourBase(db(), contexte_.CheminApplication);
        QVERIFY2(premiere.reussie, qPrintable(premiere.instruction + ": " + premiere.erreur));
        QVERIFY(!premiere.executees.isEmpty());
        verifierSchemaComplet();
        const RapportMiseAJour seconde = MettreAJourBase(db(), contexte_.CheminApplication);
        QVERIFY2(seconde.reussie, qPrintable(seconde.erreur));
        QCOMPARE(seconde.executees, QStringList());
    }

    void indexManquant_data() {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("creation");
        QTest::newRow("readings by date")
            << "IX_ReleveOdometre_roDate" << "CREATE INDEX IX_ReleveOdometre_roDate ON ReleveOdometre (roDate)";
        // A database of an earlier version has no index on the owner of a reading.
        QTest::newRow("owner of a reading")
            << "IX_ReleveOdometre_Proprietaire"
            << "CREATE INDEX IX_ReleveOdometre_Proprietaire ON ReleveOdometre (roProvNoSeq, roProv)";
        // Nor on the key of the record that rows of another table hang from.
        const QList<QPair<QString, QString>> proprietaires{
            {"DetailChHuile", "dcNoChHuile"},        {"DetailReparation", "drNoReparation"},
            {"DetailChHuile", "dcNoPiece"},          {"DetailReparation", "drNoPiece"},
            {"DetailPiecesVE", "dpvNoPieces"},       {"Mouvements", "moNoConducteur"},
            {"VehiculesConduits", "vcNoConducteur"}, {"Accidents", "acNoConducteur"},
            {"Mouvements", "moNoChefMission"},       {"DetailGroupeVE", "dgvNoGroupeVE"},
        };
        for (const auto& [table, colonne] : proprietaires)
            QTest::newRow(qPrintable(table + "." + colonne))
                << "IX_" + colonne << QStringLiteral("CREATE INDEX IX_%1 ON %2 (%1)").arg(colonne, table);
    }

    // An index dropped by hand comes back at the next start, alone; the start
    // after that leaves it as it is.
    void indexManquant() {
        QFETCH(QString, index);
        QFETCH(QString, creation);
        QVERIFY(OuvrirBaseDeTest(contexte_, CopierBaseDeTest(dossier_)));
        QVERIFY(executer("DROP INDEX " + index));
        const RapportMiseAJour rapport = MettreAJourBase(db(), contexte_.CheminApplication);
        QVERIFY2(rapport.reussie, qPrintable(rapport.erreur));
        QCOMPARE(rapport.executees, QStringList{creation});
        const RapportMiseAJour seconde = MettreAJourBase(db(), contexte_.CheminApplication);
        QVERIFY2(seconde.reussie, qPrintable(seconde.erreur));
        QCOMPARE(seconde.executees, QStringList());
    }

    void etapeIntermediaire_data() {
        QTest::addColumn<int>("etapesFaites");
        QTest::addColumn<QStringList>("ancienneVersion");
        QTest::addColumn<QStringList>("attendues");
        QTest::addColumn<QStringList>("exclues");
        // An older program created the lease tables (U13) but not the vehicle columns.
        QTest::newRow("U13 done, U14 not")
            << 12
            << QStringList{"CREATE TABLE Locations (loNoSeq INTEGER NOT NULL, loNoVehicule INTEGER NOT NULL,"
                           " loDate DATE NOT NULL, loNoRef VARCHAR(20) DEFAULT '' NOT NULL,"
                           " loMontant NUMERIC(18,4) DEFAULT 0 NOT NULL, loNote VARCHAR(250) DEFAULT '' NOT "
                           "NULL)",
                           "ALTER TABLE Locations ADD CONSTRAINT PK_Locations PRIMARY KEY (loNoSeq)",
                           "CREATE GENERATOR GEN_Locations_ID",
                           "CREATE TRIGGER Locations_BI FOR Locations ACTIVE BEFORE INSERT POSITION 0 AS "
                           "BEGIN"
                           " IF (NEW.loNoSeq IS NULL) THEN NEW.loNoSeq = GEN_ID(GEN_Locations_ID, 1); END",
                           "CREATE TABLE LogAjoutLocations (lgNoSeq INTEGER NOT NULL, lgNoVehicule INTEGER "
                           "NOT NULL,"
                           " lgDate DATE NOT NULL, lgNoRef VARCHAR(20) DEFAULT '' NOT NULL,"
                           " lgMontant NUMERIC(18,4) DEFAULT 0 NOT NULL, lgNote VARCHAR(250) DEFAULT '' NOT "
                           "NULL)"}
            << QStringList{"ALTER TABLE Vehicules ADD veAchatLocation SMALLINT DEFAULT 1 NOT NULL",
                           "ALTER TABLE Vehicules ADD veTransactLocNoteDefaut VARCHAR(250) DEFAULT '' NOT "
                           "NULL",
                           "ALTER TABLE LogAjoutLocations ADD CONSTRAINT PK_LogAjoutLocations PRIMARY KEY "
                           "(lgNoSeq)"}
            << QStringList{"CREATE GENERATOR GEN_Locations_ID"};
        // A run that ended after the parts table: the repair lines are still
        // missing although the probe of U1 now succeeds.
        QTest::newRow("U1 half done")
            << 0
            << QStringList{"CREATE TABLE Pieces (piNoSeq BIGINT NOT NULL, piNumero VARCHAR(250) DEFAULT '' "
                           "NOT NULL,"
                           " piDescription VARCHAR(250) DEFAULT '' NOT NULL, piCout NUMERIC(15,2) DEFAULT 0 "
                           "NOT NULL,"
                           " piNoFourn BIGINT DEFAULT 0 NOT NULL, piManufacturier VARCHAR(100) DEFAULT '' "
                           "NOT NULL,"
                           " piNote VARCHAR(500) DEFAULT '' NOT NULL)"}
            << QStringList{"ALTER TABLE Pieces ADD CONSTRAINT PK_Pieces PRIMARY KEY (piNoSeq)",
                           "CREATE TABLE DetailReparation (drNoSeq BIGINT NOT NULL, drTypeFrais INTEGER "
                           "DEFAULT 1 NOT "
                           "NULL, drNoPiece INTEGER DEFAULT 0 NOT NULL, drNoEmpl INTEGER DEFAULT 0 NOT NULL, "
                           "drQte "
                           "FLOAT DEFAULT 1 NOT NULL, drCoutUn NUMERIC(15,2) DEFAULT 0 NOT NULL, "
                           "drDescrAutres "
                           "VARCHAR(250) DEFAULT '' NOT NULL, drNoReparation BIGINT DEFAULT 0 NOT NULL, "
                           "drPieceGarantie SMALLINT DEFAULT 0 NOT NULL, drRefGarantie VARCHAR(50) DEFAULT "
                           "'' NOT "
                           "NULL, drDateExpirationGarantie DATE)"}
            << QStringList{};
    }

    void etapeIntermediaire() {
        QFETCH(int, etapesFaites);
        QFETCH(QStringList, ancienneVersion);
        QFETCH(QStringList, attendues);
        QFETCH(QStringList, exclues);
        QVERIFY(OuvrirBaseDeTest(contexte_, CopierBaseInitiale(dossier_)));
        QVERIFY(MettreAJourSchema(db(), contexte_.CheminApplication, etapesFaites).reussie);
        for (const QString& sql : ancienneVersion)
            QVERIFY(executer(sql));

        const RapportMiseAJour rapport = MettreAJourBase(db(), contexte_.CheminApplication);
        QVERIFY2(rapport.reussie, qPrintable(rapport.etape + ": " + rapport.erreur));
        verifierSchemaComplet();
        for (const QString& sql : attendues)
            QVERIFY2(rapport.executees.contains(sql), qPrintable(sql));
        for (const QString& sql : exclues)
            QVERIFY2(!rapport.executees.contains(sql), qPrintable(sql));
    }

    // Two workstations upgrading an old database at once: between this
    // connection's look at the schema and its statement, a second connection
    // makes the same object. The failing statement is not a failed upgrade,
    // and the step goes on with its next statements.
    void objetCreeEntreTemps_data() {
        QTest::addColumn<QString>("objet");
        QTest::newRow("table") << InventaireSchema::table("Pieces");
        QTest::newRow("generator") << InventaireSchema::generateur("GEN_PIECES_ID");
        QTest::newRow("primary key") << InventaireSchema::clePrimaire("Usagers");
        QTest::newRow("column") << InventaireSchema::colonne("PleinsEssence", "peVille");
        QTest::newRow("trigger") << InventaireSchema::declencheur("Clients_BI");
        QTest::newRow("index") << InventaireSchema::index("IX_ReleveOdometre_roDate");
    }
    void objetCreeEntreTemps() {
        QFETCH(QString, objet);
        QVERIFY(OuvrirBaseDeTest(contexte_, CopierBaseInitiale(dossier_)));
        const QString autre = QStringLiteral("AutrePoste");
        ParametresConnexion p;
        p.fichier = db().databaseName();
        QVERIFY(!OuvrirConnexion(autre, p).isValid());
        QString devancee;
        const RapportMiseAJour rapport =
            MettreAJourBase(db(), contexte_.CheminApplication, [&](const InstructionMiseAJour& i) {
                if (i.objet != objet) return;
                QSqlQuery q(QSqlDatabase::database(autre, false));
                if (q.exec(i.sql))
                    devancee = i.sql;
                else
                    qWarning() << i.sql << q.lastError().text();
            });
        FermerConnexion(autre);
        QVERIFY(!devancee.isEmpty());
        QVERIFY2(rapport.reussie,
                 qPrintable(rapport.etape + ": " + rapport.instruction + ": " + rapport.erreur));
        QVERIFY(rapport.etape.isEmpty() && rapport.erreur.isEmpty());
        QVERIFY(!rapport.executees.contains(devancee));
        verifierSchemaComplet();
    }

    // A statement that fails stops the upgrade with the step and the engine's
    // message; once the cause is gone the next start completes the step.
    void etapeEnEchec() {
        QVERIFY(OuvrirBaseDeTest(contexte_, CopierBaseInitiale(dossier_)));
        QVERIFY(executer("CREATE TABLE Bloqueur (x INTEGER NOT NULL, CONSTRAINT PK_PIECES PRIMARY KEY (x))"));

        const RapportMiseAJour echec = MettreAJourBase(db(), contexte_.CheminApplication);
        QVERIFY(!echec.reussie);
        QCOMPARE(echec.etape, QStringLiteral("U1"));
        QVERIFY2(echec.instruction.contains("PK_Pieces"), qPrintable(echec.instruction));
        QVERIFY(!echec.erreur.isEmpty());
        QVERIFY(!TablesReelles(db()).contains("USAGERS"));

        MessagesScriptes messages;
        contexte_.Messages = &messages;
        contexte_.CodeLangue = QStringLiteral("FRA");
        SignalerEchecMiseAJour(contexte_, echec);
        QCOMPARE(messages.montres.size(), 1);
        QVERIFY(messages.montres.first().texte.contains("l'étape U1"));
        QVERIFY(messages.montres.first().texte.contains(echec.erreur));
        QCOMPARE(messages.montres.first().titre, QStringLiteral("Erreur!"));
        contexte_.Messages = nullptr;

        QVERIFY(executer("DROP TABLE Bloqueur"));
        const RapportMiseAJour reprise = MettreAJourBase(db(), contexte_.CheminApplication);
        QVERIFY2(reprise.reussie, qPrintable(reprise.etape + ": " + reprise.erreur));
        verifierSchemaComplet();
        QVERIFY(
            reprise.executees.contains("ALTER TABLE Pieces ADD CONSTRAINT PK_Pieces PRIMARY KEY (piNoSeq)"));
        QVERIFY(!reprise.executees.contains("CREATE TABLE Pieces (piNoSeq BIGINT NOT NULL, piNumero "
                                            "VARCHAR(250) DEFAULT '' NOT NULL, piDescription "
                                            "VARCHAR(250) DEFAULT '' NOT NULL, piCout NUMERIC(15,2) DEFAULT "
                                            "0 NOT NULL, piNoFourn BIGINT DEFAULT 0 "
                                            "NOT NULL, piManufacturier VARCHAR(100) DEFAULT '' NOT NULL, "
                                            "piNote VARCHAR(500) DEFAULT '' NOT NULL)"));
    }

    void taillesDePage_data() {
        QTest::addColumn<int>("taillePage");
        QTest::addColumn<QStringList>("laisses");
        // The part number (250 characters of up to 4 bytes) followed by the
        // key passes the quarter of a 4096-byte page the engine allows a key.
        QTest::newRow("4096-byte pages") << 4096 << QStringList{"IX_PIECES_LISTE", "IX_PIECES_LISTED"};
        QTest::newRow("8192-byte pages") << 8192 << QStringList{};
    }

    // A base database of smaller pages than the installation's (made by an
    // earlier version, or restored so) is brought to the full schema with
    // every index of the usual pages but those whose keys the engine cannot
    // hold at that size. The next start runs nothing; the same database
    // restored with larger pages gets them at its next start.
    void taillesDePage() {
        QFETCH(int, taillePage);
        QFETCH(QStringList, laisses);
        QTemporaryDir dossierUsuel;
        Contexte usuel;
        usuel.NomConnexion = QStringLiteral("usuel");
        QVERIFY(OuvrirBaseDeTest(usuel, CopierBaseDeTest(dossierUsuel)));
        const QStringList tous = indexDefinis(usuel.ConnexionDBase());
        FermerBaseDeTest(usuel);
        QStringList attendus;
        for (const QString& index : tous)
            if (!laisses.contains(index.section(QLatin1Char('|'), 0, 0))) attendus << index;
        QCOMPARE(tous.size() - attendus.size(), laisses.size());

        // A folder of its own: a database left open by a failure here cannot
        // stand for the file the next test copies to the shared one.
        QTemporaryDir petites;
        QVERIFY(OuvrirBaseDeTest(contexte_, CopierBaseInitiale(petites, taillePage)));
        QCOMPARE(lignes("SELECT MON$PAGE_SIZE FROM MON$DATABASE"), QStringList{QString::number(taillePage)});
        const RapportMiseAJour rapport = MettreAJourBase(db(), contexte_.CheminApplication);
        QVERIFY2(rapport.reussie,
                 qPrintable(rapport.etape + ": " + rapport.instruction + ": " + rapport.erreur));
        verifierSchemaComplet();
        QCOMPARE(indexDefinis(db()), attendus);
        const RapportMiseAJour seconde = MettreAJourBase(db(), contexte_.CheminApplication);
        QVERIFY2(seconde.reussie, qPrintable(seconde.erreur));
        QCOMPARE(seconde.executees, QStringList());
        if (laisses.isEmpty()) {
            FermerBaseDeTest(contexte_);
            return;
        }

        const QString fichier = db().databaseName();
        FermerBaseDeTest(contexte_);
        QTemporaryDir agrandie;
        QVERIFY(OuvrirBaseDeTest(contexte_, RestaurerAvecPages(fichier, agrandie, 16384)));
        const RapportMiseAJour apres = MettreAJourBase(db(), contexte_.CheminApplication);
        QVERIFY2(apres.reussie, qPrintable(apres.etape + ": " + apres.erreur));
        QCOMPARE(apres.executees.size(), laisses.size());
        QCOMPARE(indexDefinis(db()), tous);
        FermerBaseDeTest(contexte_);
    }

    void liensPiecesOrphelins() {
        QVERIFY(OuvrirBaseDeTest(contexte_, CopierBaseDeTest(dossier_)));
        const std::optional<qint64> piece =
            InsererEtCle(db(), "INSERT INTO Pieces (piNumero) VALUES (?)", {"FLT-1"}, "piNoSeq");
        QVERIFY(piece);
        QVERIFY(executer("INSERT INTO DetailPiecesVE (dpvNoVE, dpvNoPieces) VALUES (1, ?)", {*piece}));
        QVERIFY(executer("INSERT INTO DetailPiecesVE (dpvNoVE, dpvNoPieces) VALUES (1, ?)", {*piece + 1000}));
        QVERIFY(executer("INSERT INTO DetailPiecesVE (dpvNoVE, dpvNoPieces) VALUES (2, ?)", {*piece + 1000}));

        const RapportMiseAJour rapport = MettreAJourBase(db(), contexte_.CheminApplication);
        QVERIFY(rapport.reussie);
        QCOMPARE(rapport.liensOrphelinsSupprimes, 2);
        QCOMPARE(lignes("SELECT dpvNoVE, dpvNoPieces FROM DetailPiecesVE"),
                 QStringList{QStringLiteral("1|%1").arg(*piece)});
    }

    // A row inserted with an explicit key beyond the generator (an import, a
    // sample row) moves the generator at the next start.
    void generateursApresLesCles() {
        QVERIFY(OuvrirBaseDeTest(contexte_, CopierBaseDeTest(dossier_)));
        QVERIFY(executer("INSERT INTO Fournisseurs (foNoSeq, foNom) VALUES (500, 'Import')"));
        const RapportMiseAJour rapport = MettreAJourBase(db(), contexte_.CheminApplication);
        QVERIFY(rapport.reussie);
        QCOMPARE(rapport.executees.size(), 1);
        QCOMPARE(InsererEtCle(db(), "INSERT INTO Fournisseurs (foNom) VALUES (?)", {"Suivant"}, "foNoSeq"),
                 std::optional<qint64>(501));
    }

    // A database made by the installation script sweeps itself every 20,000
    // transactions; the start leaves it with no automatic sweep, on the
    // embedded engine and through a server, as the header says to every later
    // connection. A refused change (here a login the server turns down) costs
    // the start nothing.
    void balayageAutomatique_data() {
        QTest::addColumn<bool>("surServeur");
        QTest::addColumn<bool>("refuse");
        QTest::newRow("embedded") << false << false;
        QTest::newRow("server") << true << false;
        QTest::newRow("server, change refused") << true << true;
    }

    void balayageAutomatique() {
        QFETCH(bool, surServeur);
        QFETCH(bool, refuse);
        ParametresConnexion parametres;
        parametres.fichier = CopierBaseInitiale(dossier_);
        QVERIFY(!parametres.fichier.isEmpty());
        if (surServeur) {
            const ServeurDeTest serveur = ServeurFirebirdDeTest();
            if (!serveur.disponible) QSKIP(qPrintable(serveur.raison));
            parametres.serveur = serveur.hote;
            parametres.motPasse = serveur.motPasse;
        }
        const QString nom = QStringLiteral("balayage");
        const auto intervalle = [&] {
            const QSqlError erreur = OuvrirConnexion(nom, parametres);
            const std::optional<qint64> valeur =
                erreur.isValid() ? std::nullopt : IntervalleBalayage(QSqlDatabase::database(nom, false));
            FermerConnexion(nom);
            return valeur;
        };
        QCOMPARE(intervalle(), std::optional<qint64>(20000));

        QVERIFY(!OuvrirConnexion(nom, parametres).isValid());
        {
            QSqlDatabase base = QSqlDatabase::database(nom, false);
            if (refuse) {
                base.setPassword(QStringLiteral("not-the-password"));
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^The automatic sweep stays on: .+"));
            }
            const RapportMiseAJour rapport = MettreAJourBase(base, dossier_.path());
            QVERIFY2(rapport.reussie, qPrintable(rapport.etape + ": " + rapport.erreur));
        }
        FermerConnexion(nom);
        QCOMPARE(intervalle(), std::optional<qint64>(refuse ? 20000 : 0));
    }
};

QTEST_GUILESS_MAIN(TestMiseAJour)
#include "TestMiseAJour.moc"
