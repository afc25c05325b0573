// How long the vehicle window takes to open (grid read and coloured, detail
// pane of the first vehicle shown) and to answer one search keystroke after
// its pause, against reading the grid's own columns of every vehicle in the
// window's order with a plain forward-only query; and how long it takes to
// show another vehicle, against reading that vehicle's rows (the vehicle and
// its tabs' records). Goals: opening and a keystroke each under three times
// the grid's read; another vehicle under 50 ms. A tab's records are read when
// the tab is shown: another vehicle is also measured with the fuel tab on
// screen, and the colour rules of the whole fleet on their own.
//
//     bench_vehicules [vehicles]
//
// vehicles defaults to 5000, each with a year of weekly fill-ups (each with
// its reading), monthly typed readings and two planned services. Prints the
// figures; it is not a test.

#include "OutilsBench.h"

#include "core/ExecutionSql.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "ui/GrilleListe.h"
#include "vehicles/CouleursVehicules.h"
#include "vehicles/Frm_ListeVehicules.h"
#include "vehicles/OngletVehicule.h"
#include "vehicles/RequeteVehicules.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// A fresh installation database at the full schema with `vehicules` vehicles
// and their year of records.
bool preparerBase(Contexte& contexte, const QTemporaryDir& dossier, int vehicules) {
    if (!CreerBaseComplete(contexte, dossier)) return false;
    const QSqlDatabase db = contexte.ConnexionDBase();
    try {
        ExecuterSql(db, "INSERT INTO Fournisseurs (foNom) VALUES ('Station')");
        ExecuterSql(
            db,
            "EXECUTE BLOCK (n INTEGER = ?) AS DECLARE i INTEGER = 0; DECLARE v INTEGER; BEGIN"
            " WHILE (i < n) DO BEGIN"
            " INSERT INTO Vehicules (veNumero, veType, veFabricant, veModele, veImmatriculation,"
            " veNoSerie, veAnneeFabrication, veDateAchat, veCoutAchat, veOdoAchat, veAchatLocation,"
            " veDateExpireAssurance, veLectureOdometreEn)"
            " VALUES (:i + 1, CASE MOD(:i, 3) WHEN 0 THEN 'Van' WHEN 1 THEN 'Car' ELSE 'Truck' END,"
            " CASE MOD(:i, 4) WHEN 0 THEN 'Ford' WHEN 1 THEN 'Fiat' WHEN 2 THEN 'Iveco' ELSE 'Renault' END,"
            " 'Model ' || MOD(:i, 50), 'AB-' || :i, 'VIN' || :i, 2000 + MOD(:i, 20),"
            " DATEADD(DAY, -400, CURRENT_DATE), 25000, 10, 1,"
            " DATEADD(DAY, MOD(:i, 60) - 10, CURRENT_DATE), 1) RETURNING veNoSeq INTO :v;"
            " i = i + 1; END END",
            {vehicules});
        // Weekly fill-ups with their readings, and monthly readings typed by hand.
        ExecuterSql(
            db,
            "EXECUTE BLOCK AS DECLARE v INTEGER; DECLARE s INTEGER; DECLARE p INTEGER; BEGIN"
            " FOR SELECT veNoSeq FROM Vehicules INTO :v DO BEGIN s = 0;"
            " WHILE (s < 52) DO BEGIN"
            " INSERT INTO PleinsEssence (peNoVehicule, peDate, peCout, peQte, peOdometre, peNoFournisseur)"
            " VALUES (:v, DATEADD(DAY, -7 * :s, CURRENT_DATE), 80, 50, 20000 - 300 * :s, 1)"
            " RETURNING peNoSeq INTO :p;"
            " INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre, roProv, roProvNoSeq)"
            " VALUES (:v, DATEADD(DAY, -7 * :s, CURRENT_DATE), 20000 - 300 * :s, 'PE', :p);"
            " s = s + 1; END s = 0;"
            " WHILE (s < 12) DO BEGIN"
            " INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre)"
            " VALUES (:v, DATEADD(DAY, -30 * :s - 3, CURRENT_DATE), 19900 - 1250 * :s);"
            " s = s + 1; END"
            " INSERT INTO ServicesVehicules (svNoVehicule, svNextDueDate, svNextDueODO, svDescrService)"
            " VALUES (:v, DATEADD(DAY, MOD(:v, 90) - 5, CURRENT_DATE), 21000 - MOD(:v, 7) * 500, 'Oil');"
            " INSERT INTO ServicesVehicules (svNoVehicule, svNextDueDate, svNextDueODO, svDescrService)"
            " VALUES (:v, DATEADD(DAY, 200, CURRENT_DATE), 40000, 'Tyres');"
            " END END");
    } catch (const ErreurSql& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.erreur.text()));
        return false;
    }
    return true;
}

// Reads the grid's own columns of every vehicle, in the window's order, with a
// plain forward-only query: the physical reference for opening and searching.
double lectureGrille(Contexte& contexte, int& lues) {
    const DefinitionListe definition = DefinitionListeVehicules(contexte);
    const RequeteSql r = RequeteListe(definition, contexte, {}, definition.ordreDefaut);
    QElapsedTimer chrono;
    chrono.start();
    QSqlQuery q(contexte.ConnexionDBase());
    q.setForwardOnly(true);
    q.prepare(r.texte());
    q.exec();
    lues = LireToutesLesLignes(q);
    return chrono.nsecsElapsed() / 1e6;
}

// Reads the rows of one vehicle as the window shows them: the vehicle itself
// and the records of each of its tabs, each with a plain forward-only query.
double lectureVehicule(const Contexte& contexte, const Frm_ListeVehicules& fenetre, int cle) {
    QList<RequeteSql> requetes{RequeteVehicule(contexte, cle)};
    for (const OngletVehicule* o : fenetre.ongletsVehicule())
        requetes << o->sReqEnCours();
    QElapsedTimer chrono;
    chrono.start();
    for (const RequeteSql& r : requetes) {
        QSqlQuery q(contexte.ConnexionDBase());
        q.setForwardOnly(true);
        q.prepare(r.texte());
        for (const QVariant& v : r.valeurs())
            q.addBindValue(v);
        q.exec();
        LireToutesLesLignes(q);
    }
    return chrono.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    BancBench banc(argc, argv);
    const int vehicules = banc.nombre(5000);
    Contexte& contexte = banc.contexte;
    contexte.ConfigPosteCourant.NbJoursAvertissement = QStringLiteral("3");
    const QTemporaryDir& dossier = banc.dossier;
    std::printf("preparing a database of %d vehicles with a year of records...\n", vehicules);
    std::fflush(stdout);
    if (!preparerBase(contexte, dossier, vehicules))
        return echec(QStringLiteral("cannot prepare the database"));

    // Rows 100 and 200 of the grid, nearer the top in a smaller fleet.
    const int autre = qMin(100, vehicules / 3), encoreUn = qMin(200, 2 * vehicules / 3);
    QList<double> ouvertures, frappes, lectures, details, lecturesVehicule, detailsOnglet, regles;
    int lues = 0;
    for (int essai = 0; essai < 5; ++essai) {
        lectures << lectureGrille(contexte, lues);

        QElapsedTimer chrono;
        chrono.start();
        auto fenetre = std::make_unique<Frm_ListeVehicules>(contexte);
        fenetre->resize(1280, 760);
        fenetre->show(); // loads: grid read and coloured, detail pane of the first vehicle
        QApplication::processEvents();
        ouvertures << chrono.nsecsElapsed() / 1e6;
        if (fenetre->lTotalRecords() != vehicules || fenetre->UpdData_NoSeq.isEmpty())
            return echec(QStringLiteral("the window shows %1 vehicles").arg(fenetre->lTotalRecords()));

        // Another vehicle chosen in the grid: its detail pane and tabs.
        chrono.restart();
        fenetre->grille()->activerLigne(autre);
        fenetre->UpdateData(0);
        details << chrono.nsecsElapsed() / 1e6;
        if (fenetre->UpdData_NoSeq != fenetre->liste()->cleLigne(autre))
            return echec(QStringLiteral("row %1 is not shown in the detail pane").arg(autre));
        lecturesVehicule << lectureVehicule(contexte, *fenetre, fenetre->UpdData_NoSeq.toInt());
        // The same with the fuel tab on screen, which then reads its records.
        fenetre->SSTab1()->setCurrentIndex(1);
        QApplication::processEvents();
        chrono.restart();
        fenetre->grille()->activerLigne(encoreUn);
        fenetre->UpdateData(0);
        detailsOnglet << chrono.nsecsElapsed() / 1e6;
        fenetre->SSTab1()->setCurrentIndex(0);

        chrono.restart();
        ChargerEtatsVehicules(contexte, QDate::currentDate());
        regles << chrono.nsecsElapsed() / 1e6;

        // A key typed in the make box, then the list rebuilt after the pause.
        QLineEdit* boite = fenetre->liste()->boite(1);
        for (const char* texte : {"F", ""}) {
            boite->setText(QString::fromLatin1(texte));
            chrono.restart();
            fenetre->RefreshRequete(); // what the pause's timer runs
            QApplication::processEvents();
            frappes << chrono.nsecsElapsed() / 1e6;
        }
    }
    FermerConnexion(contexte.NomConnexion);

    const double ouverture = mediane(ouvertures), frappe = mediane(frappes), lecture = mediane(lectures),
                 detail = mediane(details), lectureUn = mediane(lecturesVehicule),
                 detailOnglet = mediane(detailsOnglet), regle = mediane(regles);
    std::printf("vehicles listed                              %d\n", lues);
    std::printf("open the window (coloured grid, detail)      %8.1f ms   ratio %.2f\n", ouverture,
                ouverture / lecture);
    std::printf("one search keystroke after the pause         %8.1f ms   ratio %.2f\n", frappe,
                frappe / lecture);
    std::printf("read the grid's columns, window's order      %8.1f ms\n", lecture);
    std::printf("show another vehicle in the detail pane      %8.1f ms   ratio %.2f\n", detail,
                detail / lectureUn);
    std::printf("the same with the fuel tab on screen         %8.1f ms   ratio %.2f\n", detailOnglet,
                detailOnglet / lectureUn);
    std::printf("read that vehicle's rows, plain queries      %8.1f ms\n", lectureUn);
    std::printf("colour rules of every vehicle                %8.1f ms\n", regle);
    std::printf("goal: opening and a keystroke under 3 times the grid's read -> %s\n",
                ouverture / lecture < 3 && frappe / lecture < 3 ? "met" : "NOT met");
    std::printf("goal: another vehicle under 50 ms -> %s\n", detail < 50 ? "met" : "NOT met");
    return 0;
}
