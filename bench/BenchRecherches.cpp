// What each key typed in a search box costs, against the time its window
// takes to open: every box of the readings, fuel, rental income and parts
// lists, each key of a typed text (a vehicle number "1", "14", "147", "1477",
// a make, a part of a model, a year, a supplier, a client, a reference, a
// note). Also the fuel list's supplier and year boxes with "*" in its model
// box, and the readings and fuel lists of a user who sees the vehicles of one
// group (every other vehicle). Goal: every key within the opening time of
// its window. The window is left alone after it opens until it has read its
// counts by vehicle, as a user looks at a list before typing (what that
// reading costs is printed apart); a list of fewer rows reads none.
//
//     bench_recherches [readings]
//
// readings defaults to 100000; the database also holds 60% as many
// fill-ups, 20% as many rental incomes and 5% as many parts, with one
// vehicle for every 50 readings (2,000), 200 suppliers and 500 clients. It is
// made as an installation makes it, with the indexes the upgrade creates; the
// rows are added after. Prints the figures (median of three); it is not a
// test, and ends in error only when a step fails or a list counts other rows
// than its statement gives.

#include "OutilsBench.h"

#include "core/ComptesGroupes.h"
#include "core/ExecutionSql.h"
#include "costs/EnregistrementFrais.h"
#include "costs/Frm_PleinsEssence.h"
#include "db/Connexion.h"
#include "masterdata/Frm_Pieces.h"
#include "revenues/Frm_Revenus.h"
#include "ui/FenetreListe.h"
#include "ui/ListeDeclaree.h"
#include "ui/ModeleListeSql.h"
#include "vehicles/Frm_ReleveOdometre.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QTest>
#include <cstdio>
#include <functional>

namespace {

struct Taille {
    int releves, pleins, revenus, pieces, vehicules;
};

// 200 suppliers of the four kinds, 500 clients, and the vehicles, readings,
// fill-ups, incomes and parts of `t`. Throws ErreurSql.
void Remplir(const QSqlDatabase& db, const Taille& t) {
    ExecuterSql(db,
                "EXECUTE BLOCK (n INTEGER = ?) AS DECLARE i INTEGER = 0; BEGIN WHILE (i < n) DO BEGIN"
                " INSERT INTO Vehicules (veNumero, veFabricant, veModele, veAnneeFabrication)"
                " VALUES (:i, CASE MOD(:i, 4) WHEN 0 THEN 'Ford' WHEN 1 THEN 'Fiat' WHEN 2 THEN 'Iveco'"
                " ELSE 'Renault' END, 'Modele ' || :i, 2000 + MOD(:i, 20)); i = i + 1; END END",
                {t.vehicules});
    ExecuterSql(db, "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 200) DO BEGIN"
                    " INSERT INTO Fournisseurs (foNom, foType) VALUES ('Fournisseur ' || :i, 1 + MOD(:i, 4));"
                    " i = i + 1; END END");
    ExecuterSql(db, "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 500) DO BEGIN"
                    " INSERT INTO Clients (clNom) VALUES ('Client ' || :i); i = i + 1; END END");
    const int v0 = ValeurSql(db, "SELECT MIN(veNoSeq) FROM Vehicules").toInt();
    const int f0 = ValeurSql(db, "SELECT MIN(foNoSeq) FROM Fournisseurs").toInt();
    const int c0 = ValeurSql(db, "SELECT MIN(clNoSeq) FROM Clients").toInt();
    ExecuterSql(db,
                "EXECUTE BLOCK (n INTEGER = ?, v INTEGER = ?, nv INTEGER = ?) AS DECLARE i INTEGER = 0;"
                " BEGIN WHILE (i < n) DO BEGIN"
                " INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre)"
                " VALUES (:v + MOD(:i, :nv), DATEADD(DAY, -MOD(:i * 7, 3650), CURRENT_DATE), :i * 1.5);"
                " i = i + 1; END END",
                {t.releves, v0, t.vehicules});
    ExecuterSql(db,
                "EXECUTE BLOCK (n INTEGER = ?, v INTEGER = ?, nv INTEGER = ?, f INTEGER = ?) AS"
                " DECLARE i INTEGER = 0; BEGIN WHILE (i < n) DO BEGIN"
                " INSERT INTO PleinsEssence (peNoVehicule, peNoFournisseur, peDate, peCout, peQte,"
                " peOdometre, peNoFacture) VALUES (:v + MOD(:i, :nv), :f + MOD(:i, 200),"
                " DATEADD(DAY, -MOD(:i * 7, 3650), CURRENT_DATE), 40 + MOD(:i, 60), MOD(:i, 50),"
                " :i * 1.5, 'F-' || :i); i = i + 1; END END",
                {t.pleins, v0, t.vehicules, f0});
    ExecuterSql(db,
                "EXECUTE BLOCK (n INTEGER = ?, v INTEGER = ?, nv INTEGER = ?, c INTEGER = ?) AS"
                " DECLARE i INTEGER = 0; DECLARE d TIMESTAMP; BEGIN WHILE (i < n) DO BEGIN"
                " d = DATEADD(HOUR, -MOD(:i * 13, 87600), CURRENT_TIMESTAMP);"
                " INSERT INTO Revenus (rvNoVehicule, rvNoClient, rvDebutLocation, rvRetourLocation,"
                " rvDescription, rvNoFacture, rvMontant, rvTotalHeures, rvTypeRevenu)"
                " VALUES (:v + MOD(:i, :nv), :c + MOD(:i, 500), :d, DATEADD(HOUR, 30, :d),"
                " 'Location ' || MOD(:i, 1000), 'R-' || :i, 100 + MOD(:i, 400), 30, 1);"
                " i = i + 1; END END",
                {t.revenus, v0, t.vehicules, c0});
    ExecuterSql(db,
                "EXECUTE BLOCK (n INTEGER = ?, f INTEGER = ?) AS DECLARE i INTEGER = 0;"
                " BEGIN WHILE (i < n) DO BEGIN"
                " INSERT INTO Pieces (piNumero, piDescription, piCout, piNoFourn, piManufacturier, piNote,"
                " piQteEnMain) VALUES ('P-' || :i, 'Piece ' || MOD(:i, 500), 5 + MOD(:i, 90),"
                " IIF(MOD(:i, 10) = 9, 0, :f + MOD(:i, 200)), 'Fabricant ' || MOD(:i, 50),"
                " IIF(MOD(:i, 3) = 2, '', 'Note ' || :i), MOD(:i, 12)); i = i + 1; END END",
                {t.pieces, f0});
}

// A user who sees the vehicles of one group, every other vehicle: his key.
// Throws ErreurSql.
int AjouterUsagerRestreint(const QSqlDatabase& db) {
    ExecuterSql(db, "INSERT INTO GroupeVehicules (gvCode) VALUES ('Bench')");
    const int groupe = ValeurSql(db, "SELECT MAX(gvNoSeq) FROM GroupeVehicules").toInt();
    ExecuterSql(db,
                "INSERT INTO DetailGroupeVE (dgvNoGroupeVE, dgvNoVehicule)"
                " SELECT ?, veNoSeq FROM Vehicules WHERE MOD(veNoSeq, 2) = 0",
                {groupe});
    ExecuterSql(db, "INSERT INTO Usagers (usUsername, usAccesGroupes) VALUES ('bench', 0)");
    const int usager = ValeurSql(db, "SELECT MAX(usNoSeq) FROM Usagers").toInt();
    ExecuterSql(db, "INSERT INTO UsagersGroupes (ugNoGroupe, ugNoUsager) VALUES (?, ?)", {groupe, usager});
    return usager;
}

// One box and the text typed in it, a key at a time.
struct Frappe {
    int boite;
    const char* texte;
};

struct Liste {
    const char* nom;
    std::function<FenetreListe*()> creer;
    QList<Frappe> frappes;
    // The boxes filled before the window opens, left so while it is open.
    QList<Frappe> avant = {};
    int usager = 0; // a user kept to his vehicle groups; 0 for the administrator
};

// The list answers: repainted, and its counter written.
void attendreReponse(FenetreListe& fenetre) {
    fenetre.repaint();
    QApplication::processEvents();
    fenetre.liste()->compteur();
}

// The rows the list's statement gives, counted by the database over every join.
int rangsDeLaRequete(const Contexte& contexte, const RequeteSql& requete) {
    RequeteSql r = requete;
    for (const JointureFacultative& j : r.jointures)
        r.depuis += QLatin1Char(' ') + j.texte;
    r.jointures.clear();
    return ValeurSql(contexte.ConnexionDBase(), r.texteComptage(), r.valeurs()).toInt();
}

struct Resultats {
    QList<double> ouverture;
    QList<double> preparation; // the counts by vehicle, read while the user looks
    // By box and key: the times of each run.
    QList<QList<QList<double>>> touches;
    QList<QList<int>> lignes; // rows listed after each key (last run)
};

// Opens the window in a work area beside another window and types each text,
// a key at a time, the box emptied after. False when a step fails.
bool rate(const QString& pourquoi) {
    echec(pourquoi);
    return false;
}

bool mesurerFenetre(const Liste& liste, Contexte& contexte, Resultats& r) {
    QMdiArea zone;
    zone.resize(1300, 700);
    auto* autre = zone.addSubWindow(new QLabel(QStringLiteral("other")));
    zone.show();
    QApplication::setActiveWindow(&zone);
    if (!QTest::qWaitForWindowActive(&zone)) return rate(QStringLiteral("no active window"));
    zone.setActiveSubWindow(autre);

    QElapsedTimer chrono;
    chrono.start();
    FenetreListe* fenetre = liste.creer();
    QMdiSubWindow* cadre = zone.addSubWindow(fenetre);
    cadre->resize(1000, 600);
    cadre->show(); // loads and reads the first rows
    attendreReponse(*fenetre);
    r.ouverture << chrono.nsecsElapsed() / 1e6;
    // A user looks at the list before typing: the list reads its counts by
    // vehicle meanwhile. What that reading costs, read here once more.
    ComptesGroupes comptes;
    chrono.restart();
    try {
        comptes.preparer(contexte.ConnexionDBase(),
                         fenetre->liste()->requeteEnCours().sansRecherchesPropres().parGroupes());
    } catch (const ErreurSql& e) {
        return rate(e.erreur.text());
    }
    r.preparation << chrono.nsecsElapsed() / 1e6;
    // The window's own reading, once it has been left alone long enough; a
    // short list reads none.
    auto* modele = dynamic_cast<ModeleListeSql*>(fenetre->liste()->source());
    const RequeteSql jointe = fenetre->liste()->requeteEnCours().sansRecherchesPropres();
    if (modele && fenetre->lTotalRecords() > ListeDeclaree::LignesPreparationComptes &&
        !jointe.parGroupes().estVide()) {
        QElapsedTimer attente;
        attente.start();
        try {
            while (!modele->compteParGroupes(jointe, contexte.ConnexionDBase(), false)) {
                if (attente.elapsed() > 20 * ListeDeclaree::DelaiPreparationComptes)
                    return rate(QStringLiteral("%1 never read its counts by vehicle").arg(liste.nom));
                QTest::qWait(50);
            }
        } catch (const ErreurSql& e) {
            return rate(e.erreur.text());
        }
    }
    for (const Frappe& frappe : liste.avant) {
        QLineEdit* boite = fenetre->liste()->boite(frappe.boite);
        if (!boite) return rate(QStringLiteral("%1 has no box %2").arg(liste.nom).arg(frappe.boite));
        boite->setText(QString::fromUtf8(frappe.texte));
        attendreReponse(*fenetre);
    }

    r.touches.resize(liste.frappes.size());
    r.lignes.resize(liste.frappes.size());
    for (qsizetype f = 0; f < liste.frappes.size(); ++f) {
        const Frappe& frappe = liste.frappes.at(f);
        QLineEdit* boite = fenetre->liste()->boite(frappe.boite);
        if (!boite) return rate(QStringLiteral("%1 has no box %2").arg(liste.nom).arg(frappe.boite));
        boite->setFocus();
        // A key typed: the text changes at the cursor.
        const QString texte = QString::fromUtf8(frappe.texte);
        r.touches[f].resize(texte.size());
        r.lignes[f].clear();
        for (qsizetype k = 0; k < texte.size(); ++k) {
            chrono.restart();
            boite->insert(QString(texte.at(k)));
            attendreReponse(*fenetre);
            r.touches[f][k] << chrono.nsecsElapsed() / 1e6;
            r.lignes[f] << fenetre->lTotalRecords();
        }
        if (boite->text() != texte) return rate(QStringLiteral("the box holds %1").arg(boite->text()));
        const int attendues = rangsDeLaRequete(contexte, fenetre->liste()->requeteEnCours());
        if (fenetre->lTotalRecords() != attendues)
            return rate(QStringLiteral("%1, box %2 \"%3\": the counter says %4, the statement gives %5")
                            .arg(liste.nom)
                            .arg(frappe.boite)
                            .arg(texte)
                            .arg(fenetre->lTotalRecords())
                            .arg(attendues));
        boite->clear();
        attendreReponse(*fenetre);
    }
    return true;
}

bool mesurer(const Liste& liste, Contexte& contexte, Resultats& r) {
    const bool securite = contexte.SecuriteActive;
    const int usager = contexte.NoUsagerCourant;
    if (liste.usager) {
        contexte.SecuriteActive = true;
        contexte.NoUsagerCourant = liste.usager;
    }
    const bool mesure = mesurerFenetre(liste, contexte, r);
    contexte.SecuriteActive = securite;
    contexte.NoUsagerCourant = usager;
    return mesure;
}

void imprimer(const Liste& liste, const Resultats& r) {
    const double ouverture = mediane(r.ouverture);
    std::printf("%s\n  %-40s%9.1f ms\n", liste.nom, "open the window (rows and counter)", ouverture);
    std::printf("  %-40s%9.1f ms\n", "then, left alone, the counts by vehicle", mediane(r.preparation));
    double pire = 0;
    for (qsizetype f = 0; f < liste.frappes.size(); ++f) {
        const QString texte = QString::fromUtf8(liste.frappes.at(f).texte);
        for (qsizetype k = 0; k < texte.size(); ++k) {
            const double t = mediane(r.touches.at(f).at(k));
            pire = qMax(pire, t / ouverture);
            const QString quoi = QStringLiteral("box %1: \"%2\" (%3 rows)")
                                     .arg(liste.frappes.at(f).boite)
                                     .arg(texte.left(k + 1))
                                     .arg(r.lignes.at(f).at(k));
            std::printf("  %-40s%9.1f ms   x%.2f %s\n", qPrintable(quoi), t, t / ouverture,
                        t <= ouverture ? "" : "(over the goal)");
        }
    }
    std::printf("  %-40s            x%.2f\n", "slowest key against opening", pire);
}

} // namespace

int main(int argc, char** argv) {
    BancBench banc(argc, argv);
    const int releves = banc.nombre(100000);
    const Taille taille{releves, releves * 6 / 10, releves / 5, releves / 20, qMax(20, releves / 50)};
    Contexte& contexte = banc.contexte;
    std::printf("preparing a database of %d readings, %d fill-ups, %d incomes and %d parts"
                " of %d vehicles...\n",
                taille.releves, taille.pleins, taille.revenus, taille.pieces, taille.vehicules);
    std::fflush(stdout);
    if (!CreerBaseComplete(contexte, banc.dossier))
        return echec(QStringLiteral("cannot prepare the database"));
    int restreint = 0;
    try {
        Remplir(contexte.ConnexionDBase(), taille);
        restreint = AjouterUsagerRestreint(contexte.ConnexionDBase());
    } catch (const ErreurSql& e) {
        return echec(e.erreur.text());
    }
    EnregistrerDialoguesFrais();

    const QList<Frappe> vehicule{{0, "1477"}, {1, "Fiat"}, {2, "*147"}, {3, "2017"}};
    const QList<Liste> listes{
        {"readings", [&] { return new Frm_ReleveOdometre(contexte); }, vehicule},
        {"fill-ups", [&] { return new Frm_PleinsEssence(contexte); },
         vehicule + QList<Frappe>{{4, "*177"}, {5, "F-147"}}},
        {"rental incomes", [&] { return new Frm_Revenus(contexte); },
         vehicule + QList<Frappe>{{4, "*147"}, {5, "R-147"}, {6, "*147"}}},
        {"fill-ups, model \"*\" typed first",
         [&] { return new Frm_PleinsEssence(contexte); },
         {{4, "*177"}, {3, "2017"}},
         {{2, "*"}}},
        {"readings, a user kept to half the vehicles",
         [&] { return new Frm_ReleveOdometre(contexte); },
         vehicule,
         {},
         restreint},
        {"fill-ups, a user kept to half the vehicles",
         [&] { return new Frm_PleinsEssence(contexte); },
         vehicule + QList<Frappe>{{4, "*177"}, {5, "F-147"}},
         {},
         restreint},
        {"parts",
         [&] { return new Frm_Pieces(contexte); },
         {{0, "P-147"}, {1, "*147"}, {2, "*177"}, {3, "*17"}, {4, "*147"}}},
    };
    QList<Resultats> resultats(listes.size());
    for (int essai = 0; essai < 3; ++essai)
        for (qsizetype i = 0; i < listes.size(); ++i)
            if (!mesurer(listes.at(i), contexte, resultats[i])) return 1;
    FermerConnexion(contexte.NomConnexion);
    for (qsizetype i = 0; i < listes.size(); ++i)
        imprimer(listes.at(i), resultats.at(i));
    return 0;
}
