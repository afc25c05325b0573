// What the marks of writing cost a write: `rows` fill-ups inserted by one
// statement, then all of them changed by one statement, each in a transaction
// of its own (the triggers' cost per row, without the round trips of a
// client), on the embedded engine, the median of three runs:
//   - without any trigger of the marks (the reference);
//   - with the triggers of the earlier design (a note per row, the mark left
//     at commit);
//   - with the current ones, on a connection opened after them (the same note
//     per row and the mark at commit);
//   - with the current ones, on a connection opened before them (its mark
//     left at the first write and looked up again at every row).
//
//     bench_marques [rows]
//
// rows defaults to 100,000. Prints the figures; it is not a test, and ends in
// error only when a step fails.

#include "OutilsBench.h"

#include "MarquesAnterieures.h"
#include "core/ExecutionSql.h"
#include "db/Connexion.h"
#include "db/MiseAJour.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <cstdio>

namespace {

struct Temps {
    double insertion = 0;
    double modification = 0;
};

double chronometrer(const QSqlDatabase& db, const QString& sql, const QVariantList& valeurs = {}) {
    QElapsedTimer t;
    t.start();
    ExecuterSql(db, sql, valeurs);
    return double(t.nsecsElapsed()) / 1e6;
}

// Three runs on `db`, each leaving the table as it found it. Throws ErreurSql.
Temps mesurer(const QSqlDatabase& db, int lignes) {
    QList<double> insertions, modifications;
    for (int essai = 0; essai < 3; ++essai) {
        insertions << chronometrer(
            db,
            "EXECUTE BLOCK (n INTEGER = ?) AS DECLARE i INTEGER = 0; BEGIN WHILE (i < n) DO BEGIN"
            " INSERT INTO PleinsEssence (peNoVehicule, peNoFournisseur, peDate, peCout, peQte, peOdometre)"
            " VALUES (1 + MOD(:i, 500), 1, DATEADD(DAY, -MOD(:i, 3650), CURRENT_DATE), 40, 30, :i);"
            " i = i + 1; END END",
            {lignes});
        modifications << chronometrer(db, "UPDATE PleinsEssence SET peQte = peQte + 1");
        ExecuterSql(db, "DELETE FROM PleinsEssence");
        ExecuterSql(db, "SELECT COUNT(*) FROM PleinsEssence"); // the versions gone are collected here
    }
    return {mediane(insertions), mediane(modifications)};
}

// A connection of its own on the benchmark's database.
QSqlDatabase ouvrir(const Contexte& contexte, const QString& nom) {
    ParametresConnexion p;
    p.fichier = contexte.ConnexionDBase().databaseName();
    const QSqlError erreur = OuvrirConnexion(nom, p);
    if (erreur.isValid()) throw ErreurSql(erreur);
    return QSqlDatabase::database(nom, false);
}

} // namespace

int main(int argc, char** argv) {
    BancBench banc(argc, argv);
    const int lignes = banc.nombre(100000);
    Contexte& c = banc.contexte;
    if (!CreerBaseComplete(c, banc.dossier)) return echec("the database could not be made");
    QList<std::pair<const char*, Temps>> resultats;
    try {
        AjouterVehiculesBench(c.ConnexionDBase());
        resultats << std::pair{"current triggers, connection opened after them",
                               mesurer(ouvrir(c, "apres"), lignes)};
        FermerConnexion("apres");
        if (!RamenerMarquesEcriture(c.ConnexionDBase(), MarquesAnterieures::ALaValidation))
            return echec("the earlier triggers could not be made");
        resultats << std::pair{"earlier triggers", mesurer(ouvrir(c, "anterieures"), lignes)};
        FermerConnexion("anterieures");
        if (!RamenerMarquesEcriture(c.ConnexionDBase(), MarquesAnterieures::Aucune))
            return echec("the marks could not be removed");
        {
            const QSqlDatabase avant = ouvrir(c, "avant");
            resultats.prepend({"no marks (reference)", mesurer(avant, lignes)});
            const RapportMiseAJour rapport = MettreAJourBase(c.ConnexionDBase(), banc.dossier.path());
            if (!rapport.reussie) return echec(rapport.instruction + ": " + rapport.erreur);
            resultats << std::pair{"current triggers, connection opened before them", mesurer(avant, lignes)};
        }
        FermerConnexion("avant");
    } catch (const ErreurSql& e) {
        return echec(e.erreur.text());
    }

    std::printf("%d fill-ups, one statement each, median of three, ms (against the reference)\n", lignes);
    std::printf("%-50s %12s %12s\n", "", "insert", "update");
    const Temps reference = resultats.first().second;
    for (const auto& [nom, t] : std::as_const(resultats))
        std::printf("%-50s %7.1f x%.2f %7.1f x%.2f\n", nom, t.insertion, t.insertion / reference.insertion,
                    t.modification, t.modification / reference.modification);
    return 0;
}
