// What a block delete in the fuel list costs: fill-ups spread over three
// vehicles, each with its odometer reading, a block of them picked and
// deleted with the list's Delete (the readings go with them and the marks of
// the vehicles are computed again), against opening the list. Measured on a
// database of rows/10 fill-ups with rows/2000 picked, then on one of rows
// with rows/200 picked (30 of 6,000, then 300 of 60,000 by default): the cost
// of a deleted row must not grow with the table.
// Goal: the larger delete within a few times the list's opening.
//
//     bench_suppression [rows]
//
// rows defaults to 60000. The database is made as an installation makes it,
// with the indexes the upgrade creates; the rows are added after. Prints the
// figures (median of three deletes); it is not a test, and ends in error only
// when a step fails or the delete leaves other rows than it should.

#include "OutilsBench.h"

#include "core/ExecutionSql.h"
#include "core/Odometre.h"
#include "costs/Frm_PleinsEssence.h"
#include "db/Connexion.h"
#include "ui/GrilleListe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

struct Resultat {
    double ouverture = 0;   // ms
    double suppression = 0; // ms, for the whole block
};

// One supplier, three vehicles, `lignes` fill-ups taken in turn by each
// vehicle, one a day, the meter rising, and the reading each fill-up owns;
// then the marks, as the saves would have left them.
void remplir(const Contexte& contexte, int lignes) {
    const QSqlDatabase db = contexte.ConnexionDBase();
    ExecuterSql(db,
                "EXECUTE BLOCK (n INTEGER = ?) AS DECLARE i INTEGER = 0; DECLARE f INTEGER;"
                " DECLARE v0 INTEGER; DECLARE v1 INTEGER; DECLARE v2 INTEGER; BEGIN"
                " INSERT INTO Fournisseurs (foNom, foType) VALUES ('Station', 1) RETURNING foNoSeq INTO :f;"
                " INSERT INTO Vehicules (veNumero, veModele, veLectureOdometreEn) VALUES (0, 'BENCH', 1) RETURNING veNoSeq INTO :v0;"
                " INSERT INTO Vehicules (veNumero, veModele, veLectureOdometreEn) VALUES (1, 'BENCH', 1) RETURNING veNoSeq INTO :v1;"
                " INSERT INTO Vehicules (veNumero, veModele, veLectureOdometreEn) VALUES (2, 'BENCH', 1) RETURNING veNoSeq INTO :v2;"
                " WHILE (i < n) DO BEGIN"
                " INSERT INTO PleinsEssence (peNoVehicule, peNoFournisseur, peDate, peCout, peQte, peOdometre,"
                " peNoFacture) VALUES (CASE MOD(:i, 3) WHEN 0 THEN :v0 WHEN 1 THEN :v1 ELSE :v2 END, :f,"
                " DATEADD(DAY, :i / 3 - :n, CURRENT_DATE), 60, 40, 1000 + (:i / 3) * 500, 'F-' || :i);"
                " i = i + 1; END END",
                {lignes});
    ExecuterSql(db, "INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre, roProv, roProvNoSeq)"
                    " SELECT peNoVehicule, peDate, peOdometre, 'PE', peNoSeq FROM PleinsEssence"
                    " JOIN Vehicules ON veNoSeq = peNoVehicule WHERE veModele = 'BENCH'");
    QSqlQuery vehicules = ExecuterSql(db, "SELECT veNoSeq FROM Vehicules WHERE veModele = 'BENCH'");
    while (vehicules.next())
        VerifierCoherenceOdometre(contexte, vehicules.value(0).toInt());
}

// The list opened, its rows on screen and its counter written; the time in ms.
double ouvrir(Contexte& contexte, std::unique_ptr<Frm_PleinsEssence>& fenetre) {
    fenetre.reset();
    QElapsedTimer chrono;
    chrono.start();
    fenetre = std::make_unique<Frm_PleinsEssence>(contexte);
    fenetre->resize(1100, 600);
    fenetre->show();
    fenetre->repaint();
    QApplication::processEvents();
    fenetre->liste()->compteur();
    return chrono.nsecsElapsed() / 1e6;
}

// What a delete may change, and what it must leave as it is.
struct Comptes {
    int pleins = 0, releves = 0, orphelins = 0, marques = 0;
    bool operator==(const Comptes&) const = default;
};

Comptes compter(const Contexte& contexte) {
    const auto valeur = [&](const char* sql) {
        return ValeurSql(contexte.ConnexionDBase(), QString::fromLatin1(sql)).toInt();
    };
    return {valeur("SELECT COUNT(*) FROM PleinsEssence"), valeur("SELECT COUNT(*) FROM ReleveOdometre"),
            valeur("SELECT COUNT(*) FROM ReleveOdometre WHERE roProv = 'PE' AND NOT EXISTS"
                   " (SELECT 1 FROM PleinsEssence WHERE peNoSeq = roProvNoSeq)"),
            // The meter rises with the date on each vehicle: none of theirs may be marked.
            valeur("SELECT COUNT(*) FROM ReleveOdometre JOIN Vehicules ON veNoSeq = roNoVehicule"
                   " WHERE roIncoherent = 1 AND veModele = 'BENCH'")};
}

// Three times: the list opened, then `choisies` rows picked from its middle
// and deleted with Delete, answered Yes. False, the reason printed, when the
// rows left are not all those that should be.
bool mesurer(Contexte& contexte, int choisies, Resultat& resultat) {
    QList<double> ouvertures, suppressions;
    std::unique_ptr<Frm_PleinsEssence> fenetre;
    const Comptes avant = compter(contexte);
    int liste = -1;
    for (int essai = 0; essai < 3; ++essai) {
        ouvertures << ouvrir(contexte, fenetre);
        if (liste < 0) liste = fenetre->lTotalRecords();
        GrilleListe* grille = fenetre->grille();
        const int debut = qMax(0, fenetre->lTotalRecords() / 2 - choisies / 2);
        grille->activerLigne(debut);
        grille->ajouterBloc(debut, debut + choisies - 1);
        static_cast<MessagesScriptes*>(contexte.Messages)->repondre(ReponseMessage::Oui);
        QElapsedTimer chrono;
        chrono.start();
        fenetre->Cmd_Supprimer_Click();
        fenetre->repaint();
        QApplication::processEvents();
        suppressions << chrono.nsecsElapsed() / 1e6;

        const int partis = (essai + 1) * choisies;
        const Comptes attendus{avant.pleins - partis, avant.releves - partis, avant.orphelins, 0};
        const Comptes apres = compter(contexte);
        if (apres != attendus || fenetre->lTotalRecords() != liste - partis)
            return echec(QStringLiteral("after Delete: %1 fill-ups, %2 readings (%3 without their fill-up,"
                                        " %4 marked), %5 in the list; %6, %7, %8, %9, %10 expected")
                             .arg(apres.pleins)
                             .arg(apres.releves)
                             .arg(apres.orphelins)
                             .arg(apres.marques)
                             .arg(fenetre->lTotalRecords())
                             .arg(attendus.pleins)
                             .arg(attendus.releves)
                             .arg(attendus.orphelins)
                             .arg(attendus.marques)
                             .arg(liste - partis)),
                   false;
    }
    resultat.ouverture = mediane(ouvertures);
    resultat.suppression = mediane(suppressions);
    return true;
}

bool base(Contexte& contexte, int lignes, int choisies, Resultat& resultat) {
    QTemporaryDir dossier;
    std::printf("preparing a database of %d fill-ups over 3 vehicles...\n", lignes);
    std::fflush(stdout);
    if (!CreerBaseComplete(contexte, dossier)) return echec(QStringLiteral("cannot prepare the database")), false;
    bool mesure = false;
    try {
        remplir(contexte, lignes);
        mesure = mesurer(contexte, choisies, resultat);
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
    const int petite = qMax(30, lignes / 10);
    const int choisies = qMax(3, lignes / 200), choisiesPetite = qMax(1, petite / 200);

    Resultat p, g;
    if (!base(banc.contexte, petite, choisiesPetite, p) || !base(banc.contexte, lignes, choisies, g)) return 1;

    std::printf("fill-ups over 3 vehicles, each with its reading (median of three deletes)\n");
    std::printf("  %6d of %7d: open the list %8.1f ms   Delete %9.1f ms   x%6.2f   %7.2f ms a row\n",
                choisiesPetite, petite, p.ouverture, p.suppression, p.suppression / p.ouverture,
                p.suppression / choisiesPetite);
    std::printf("  %6d of %7d: open the list %8.1f ms   Delete %9.1f ms   x%6.2f   %7.2f ms a row\n", choisies,
                lignes, g.ouverture, g.suppression, g.suppression / g.ouverture, g.suppression / choisies);
    std::printf("cost of a row, larger against smaller table: x%.2f\n",
                (g.suppression / choisies) / (p.suppression / choisiesPetite));
    return 0;
}
