// What a block delete costs, for every kind of record that owns odometer
// readings or cost lines: fill-ups, oil changes and repairs (each with a part
// line), tyres, other costs and revenues deleted with their list's Delete,
// movements (two readings each) with the vehicle window's tab. Records spread
// over three vehicles, each with its reading; a block picked and deleted
// (readings, lines and the stock of their parts go with them, the marks of
// the vehicles are computed again), against opening the list (for movements:
// reading the tab, which shows one vehicle's third). Measured on a database
// of rows/10 records with rows/2000 picked, then on one of rows with rows/200
// picked (30 of 6,000, then 300 of 60,000 by default): the cost of a deleted
// row must not grow with the table.
// Goal: the larger delete within a few times the list's opening.
//
//     bench_suppression [rows [kind...]]
//
// rows defaults to 60000, the kinds (PE CH RE PA AF RV MO) to all. The
// database is made once as an installation makes it, with the indexes the
// upgrade creates, and copied for each measure; the rows are added after.
// Prints the figures (median of three deletes); it is not a test, and ends in
// error only when a step fails or the delete leaves other rows than it should.

#include "OutilsBench.h"

#include "core/ExecutionSql.h"
#include "core/Odometre.h"
#include "costs/FenetreFrais.h"
#include "db/Connexion.h"
#include "revenues/Frm_Revenus.h"
#include "ui/GrilleListe.h"
#include "vehicles/DescriptionOnglet.h"
#include "vehicles/FabriqueOnglets.h"
#include "vehicles/OngletVehicule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

struct Genre {
    const char* code;
    const char* nom;
    const char* table;
    const char* p;         // the prefix of its columns
    const char* date;      // the column its reading takes its date from
    const char* insertion; // one record of vehicle :v, day :d, meter :o, number :i
    const char* lignes;    // its cost lines' table, or null
};

// Each INSERT of a record puts its key in :k.
constexpr Genre genres[] = {
    {"PE", "fill-ups", "PleinsEssence", "pe", "peDate",
     "INSERT INTO PleinsEssence (peNoVehicule, peNoFournisseur, peDate, peCout, peQte, peOdometre, "
     "peNoFacture)"
     " VALUES (:v, :f, :d, 60, 40, :o, 'F-' || :i) RETURNING peNoSeq INTO :k;",
     nullptr},
    {"CH", "oil changes", "ChangementsHuile", "ch", "chDate",
     "INSERT INTO ChangementsHuile (chNoVehicule, chNoFournisseur, chDate, chCout, chOdometre)"
     " VALUES (:v, :f, :d, 20, :o) RETURNING chNoSeq INTO :k;"
     " INSERT INTO DetailChHuile (dcNoChHuile, dcTypeFrais, dcNoPiece, dcQte, dcCoutUn) VALUES (:k, 1, :pc, "
     "1, 20);",
     "DetailChHuile"},
    {"RE", "repairs", "Reparations", "re", "reDate",
     "INSERT INTO Reparations (reNoVehicule, reNoFournisseur, reDate, reCout, reOdometre)"
     " VALUES (:v, :f, :d, 20, :o) RETURNING reNoSeq INTO :k;"
     " INSERT INTO DetailReparation (drNoReparation, drTypeFrais, drNoPiece, drQte, drCoutUn)"
     " VALUES (:k, 1, :pc, 1, 20);",
     "DetailReparation"},
    {"PA", "tyres", "PneusAchat", "pa", "paDate",
     "INSERT INTO PneusAchat (paNoVehicule, paNoFournisseur, paDate, paCout, paOdometre)"
     " VALUES (:v, :f, :d, 80, :o) RETURNING paNoSeq INTO :k;",
     nullptr},
    {"AF", "other costs", "AutresFrais", "af", "afDate",
     "INSERT INTO AutresFrais (afNoVehicule, afNoFournisseur, afDate, afCout, afOdometre)"
     " VALUES (:v, :f, :d, 15, :o) RETURNING afNoSeq INTO :k;",
     nullptr},
    {"RV", "revenues", "Revenus", "rv", "CAST(rvDebutLocation AS DATE)",
     "INSERT INTO Revenus (rvNoVehicule, rvNoClient, rvDebutLocation, rvRetourLocation, rvMontant, "
     "rvOdometre)"
     " VALUES (:v, :c, :d, :d + 1, 100, :o) RETURNING rvNoSeq INTO :k;",
     nullptr},
    {"MO", "movements", "Mouvements", "mo", "CAST(moDateHeureDepart AS DATE)",
     "INSERT INTO Mouvements (moNoVehicule, moDateHeureDepart, moDateHeureArrive, moOdoDepart, moOdoArrive)"
     " VALUES (:v, :d, :d, :o, :o + 100) RETURNING moNoSeq INTO :k;",
     nullptr},
};

struct Resultat {
    double ouverture = 0;   // ms
    double suppression = 0; // ms, for the whole block
};

QString sql(const char* texte) {
    return QString::fromLatin1(texte);
}

// One supplier, one client, one part, three vehicles, `lignes` records taken
// in turn by each vehicle, one a day, the meter rising, and the readings each
// record owns; then the marks, as the saves would have left them.
void remplir(const Contexte& contexte, const Genre& g, int lignes) {
    const QSqlDatabase db = contexte.ConnexionDBase();
    ExecuterSql(
        db,
        sql("EXECUTE BLOCK (n INTEGER = ?) AS DECLARE i INTEGER = 0; DECLARE f INTEGER; DECLARE c INTEGER;"
            " DECLARE pc INTEGER; DECLARE k INTEGER; DECLARE v INTEGER; DECLARE d DATE; DECLARE o INTEGER;"
            " DECLARE v0 INTEGER; DECLARE v1 INTEGER; DECLARE v2 INTEGER; BEGIN"
            " INSERT INTO Fournisseurs (foNom, foType) VALUES ('Garage', 1) RETURNING foNoSeq INTO :f;"
            " INSERT INTO Clients (clNom) VALUES ('Client') RETURNING clNoSeq INTO :c;"
            " INSERT INTO Pieces (piNumero, piQteEnMain) VALUES ('P-1', 0) RETURNING piNoSeq INTO :pc;"
            " INSERT INTO Vehicules (veNumero, veModele, veLectureOdometreEn) VALUES (0, 'BENCH', 1)"
            " RETURNING veNoSeq INTO :v0;"
            " INSERT INTO Vehicules (veNumero, veModele, veLectureOdometreEn) VALUES (1, 'BENCH', 1)"
            " RETURNING veNoSeq INTO :v1;"
            " INSERT INTO Vehicules (veNumero, veModele, veLectureOdometreEn) VALUES (2, 'BENCH', 1)"
            " RETURNING veNoSeq INTO :v2;"
            " WHILE (i < n) DO BEGIN"
            " v = CASE MOD(:i, 3) WHEN 0 THEN :v0 WHEN 1 THEN :v1 ELSE :v2 END;"
            " d = DATEADD(DAY, :i / 3 - :n, CURRENT_DATE); o = 1000 + (:i / 3) * 500; ") +
            sql(g.insertion) + sql(" i = i + 1; END END"),
        {lignes});
    const QString p = sql(g.p);
    const auto releves = [&](const QString& code, const QString& odometre) {
        ExecuterSql(db, QStringLiteral("INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre, roProv,"
                                       " roProvNoSeq) SELECT %1NoVehicule, %2, %3, '%4', %1NoSeq FROM %5")
                            .arg(p, sql(g.date), odometre, code, sql(g.table)));
    };
    if (QLatin1String(g.code) == QLatin1String("MO")) {
        releves(QStringLiteral("MOD"), QStringLiteral("moOdoDepart"));
        releves(QStringLiteral("MOA"), QStringLiteral("moOdoArrive"));
    } else {
        releves(sql(g.code), p + QStringLiteral("Odometre"));
    }
    QSqlQuery vehicules = ExecuterSql(db, sql("SELECT veNoSeq FROM Vehicules WHERE veModele = 'BENCH'"));
    while (vehicules.next())
        VerifierCoherenceOdometre(contexte, vehicules.value(0).toInt());
}

// A list window, or the vehicle window's movements tab on the first vehicle.
class Vue {
public:
    Vue(Contexte& contexte, const Genre& g) : contexte_(contexte), g_(g) {}

    // Opened (or read again, for the tab), its rows on screen and its counter
    // written; the time in ms.
    double ouvrir() {
        QElapsedTimer chrono;
        chrono.start();
        if (onglet()) {
            if (!onglet_) {
                onglet_.reset(CreerOngletVehicule(sql(g_.code), nullptr));
                onglet_->decrire(contexte_, DecrireOnglet(sql(g_.code), contexte_));
                onglet_->resize(1100, 600);
                onglet_->show();
            }
            onglet_->ChargerSpread(premierVehicule(), true);
            onglet_->activerBoutons(true);
            onglet_->repaint();
        } else {
            fenetre_.reset();
            if (QLatin1String(g_.code) == QLatin1String("RV"))
                fenetre_ = std::make_unique<Frm_Revenus>(contexte_);
            else
                fenetre_ =
                    std::make_unique<FenetreFrais>(contexte_, DecrireGenreFrais(sql(g_.code), contexte_));
            fenetre_->resize(1100, 600);
            fenetre_->show();
            fenetre_->repaint();
            QApplication::processEvents();
            fenetre_->liste()->compteur();
        }
        QApplication::processEvents();
        return chrono.nsecsElapsed() / 1e6;
    }

    int lignes() const {
        return onglet() ? onglet_->grille()->model()->rowCount() : fenetre_->lTotalRecords();
    }
    GrilleListe* grille() const { return onglet() ? onglet_->grille() : fenetre_->grille(); }
    // Delete, answered Yes.
    void supprimer() {
        static_cast<MessagesScriptes*>(contexte_.Messages)->repondre(ReponseMessage::Oui);
        if (onglet()) {
            onglet_->Supprimer();
            onglet_->ChargerSpread(premierVehicule(), false);
            onglet_->repaint();
        } else {
            fenetre_->Cmd_Supprimer_Click();
            fenetre_->repaint();
        }
        QApplication::processEvents();
    }

private:
    bool onglet() const { return QLatin1String(g_.code) == QLatin1String("MO"); }
    int premierVehicule() const {
        return ValeurSql(contexte_.ConnexionDBase(),
                         sql("SELECT MIN(veNoSeq) FROM Vehicules WHERE veModele = 'BENCH'"))
            .toInt();
    }

    Contexte& contexte_;
    const Genre& g_;
    std::unique_ptr<FenetreListe> fenetre_;
    std::unique_ptr<OngletVehicule> onglet_;
};

// What a delete may change, and what it must leave as it is.
struct Comptes {
    int enregistrements = 0, releves = 0, orphelins = 0, marques = 0, lignes = 0, stock = 0;
    bool operator==(const Comptes&) const = default;
};

Comptes compter(const Contexte& contexte, const Genre& g) {
    const auto valeur = [&](const QString& texte) {
        return ValeurSql(contexte.ConnexionDBase(), texte).toInt();
    };
    const QString table = sql(g.table), cle = sql(g.p) + QStringLiteral("NoSeq");
    return {
        valeur(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)),
        valeur(sql("SELECT COUNT(*) FROM ReleveOdometre")),
        valeur(QStringLiteral("SELECT COUNT(*) FROM ReleveOdometre WHERE roProv STARTING WITH '%1' AND NOT"
                              " EXISTS (SELECT 1 FROM %2 WHERE %3 = roProvNoSeq)")
                   .arg(sql(g.code), table, cle)),
        // The meter rises with the date on each vehicle: none of theirs may be marked.
        valeur(sql("SELECT COUNT(*) FROM ReleveOdometre JOIN Vehicules ON veNoSeq = roNoVehicule"
                   " WHERE roIncoherent = 1 AND veModele = 'BENCH'")),
        g.lignes ? valeur(QStringLiteral("SELECT COUNT(*) FROM %1").arg(sql(g.lignes))) : 0,
        valeur(sql("SELECT CAST(COALESCE(SUM(piQteEnMain), 0) AS INTEGER) FROM Pieces"))};
}

// Three times: the list opened, then `choisies` rows picked from its middle
// and deleted with Delete, answered Yes. False, the reason printed, when the
// rows left are not all those that should be.
bool mesurer(Contexte& contexte, const Genre& g, int choisies, Resultat& resultat) {
    QList<double> ouvertures, suppressions;
    Vue vue(contexte, g);
    const Comptes avant = compter(contexte, g);
    const int parEnregistrement = QLatin1String(g.code) == QLatin1String("MO") ? 2 : 1;
    const int avecLignes = g.lignes ? 1 : 0;
    int liste = -1;
    for (int essai = 0; essai < 3; ++essai) {
        ouvertures << vue.ouvrir();
        if (liste < 0) liste = vue.lignes();
        GrilleListe* grille = vue.grille();
        const int debut = qMax(0, vue.lignes() / 2 - choisies / 2);
        grille->activerLigne(debut);
        grille->ajouterBloc(debut, debut + choisies - 1);
        QElapsedTimer chrono;
        chrono.start();
        vue.supprimer();
        suppressions << chrono.nsecsElapsed() / 1e6;

        const int partis = (essai + 1) * choisies;
        const Comptes attendus{avant.enregistrements - partis,
                               avant.releves - parEnregistrement * partis,
                               avant.orphelins,
                               0,
                               avant.lignes - avecLignes * partis,
                               avant.stock + avecLignes * partis};
        const Comptes apres = compter(contexte, g);
        if (apres != attendus || vue.lignes() != liste - partis)
            return echec(QStringLiteral("%1 after Delete: %2 records, %3 readings (%4 without their record,"
                                        " %5 marked), %6 lines, %7 in stock, %8 in the list;"
                                        " %9, %10, %11, %12, %13, %14, %15 expected")
                             .arg(sql(g.nom))
                             .arg(apres.enregistrements)
                             .arg(apres.releves)
                             .arg(apres.orphelins)
                             .arg(apres.marques)
                             .arg(apres.lignes)
                             .arg(apres.stock)
                             .arg(vue.lignes())
                             .arg(attendus.enregistrements)
                             .arg(attendus.releves)
                             .arg(attendus.orphelins)
                             .arg(attendus.marques)
                             .arg(attendus.lignes)
                             .arg(attendus.stock)
                             .arg(liste - partis)),
                   false;
    }
    resultat.ouverture = mediane(ouvertures);
    resultat.suppression = mediane(suppressions);
    return true;
}

// A copy of the upgraded database `modele` for each measure: one upgrade
// for every kind and size.
bool base(Contexte& contexte, const QTemporaryDir& modele, const Genre& g, int lignes, int choisies,
          Resultat& resultat) {
    QTemporaryDir dossier;
    std::printf("preparing a database of %d %s over 3 vehicles...\n", lignes, g.nom);
    std::fflush(stdout);
    ParametresConnexion p;
    p.fichier = CheminFichierBase(dossier.path());
    if (!QFile::copy(CheminFichierBase(modele.path()), p.fichier) ||
        OuvrirConnexion(contexte.NomConnexion, p).isValid())
        return echec(QStringLiteral("cannot copy the database")), false;
    bool mesure = false;
    try {
        remplir(contexte, g, lignes);
        mesure = mesurer(contexte, g, choisies, resultat);
    } catch (const ErreurSql& e) {
        echec(e.erreur.text());
    }
    FermerConnexion(contexte.NomConnexion);
    return mesure;
}

} // namespace

int main(int argc, char** argv) {
    BancBench banc(argc, argv);
    const int lignes = banc.nombre(60000);
    QStringList codes;
    for (int i = 2; i < argc; ++i)
        codes << QString::fromLatin1(argv[i]).toUpper();
    const int petite = qMax(30, lignes / 10);
    const int choisies = qMax(3, lignes / 200), choisiesPetite = qMax(1, petite / 200);

    QTemporaryDir modele;
    std::printf("preparing an upgraded database...\n");
    std::fflush(stdout);
    if (!CreerBaseComplete(banc.contexte, modele))
        return echec(QStringLiteral("cannot prepare the database"));
    FermerConnexion(banc.contexte.NomConnexion);
    QStringList tableau;
    for (const Genre& g : genres) {
        if (!codes.isEmpty() && !codes.contains(QLatin1String(g.code))) continue;
        Resultat p, gr;
        if (!base(banc.contexte, modele, g, petite, choisiesPetite, p) ||
            !base(banc.contexte, modele, g, lignes, choisies, gr))
            return 1;
        const auto ligne = [&](int n, int total, const Resultat& r) {
            return QString::asprintf(
                "  %-12s %5d of %7d: open %8.1f ms   Delete %9.1f ms   x%6.2f   %7.2f ms a row", g.nom, n,
                total, r.ouverture, r.suppression, r.suppression / r.ouverture, r.suppression / n);
        };
        tableau << ligne(choisiesPetite, petite, p) << ligne(choisies, lignes, gr)
                << QString::asprintf("  %-12s cost of a row, larger against smaller table: x%.2f", g.nom,
                                     (gr.suppression / choisies) / (p.suppression / choisiesPetite));
    }
    std::printf(
        "block deletes (median of three; movements: the tab of one vehicle, a third of the rows)\n%s\n",
        qPrintable(tableau.join(QLatin1Char('\n'))));
    return 0;
}
