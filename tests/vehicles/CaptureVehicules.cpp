// Draws the vehicle window with a few vehicles into a PNG file, and beside it
// the vehicle dialog on the first of them, the groups window, its service
// history and its fuel journal ("-dialogue", "-groupes", "-historique" and
// "-journal" added to the name), to look at them:
//
//     capture_vehicules picture.png [language] [tab index]
//
// Run it after the test fixture "base" has built the test database.
#include "DonneesVehicules.h"
#include "core/Systeme.h"
#include "ui/GrilleListe.h"
#include "vehicles/Frm_GroupeVehicules.h"
#include "vehicles/Frm_ListeVehicules.h"
#include "vehicles/Frm_ListeVehiculesAjoutModif.h"
#include "vehicles/Frm_LogPE.h"
#include "vehicles/Frm_ServiceHistory.h"

#include <QApplication>
#include <QDateTime>
#include <QTabWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PreparerVerrouFirebird();
    if (argc < 2) {
        std::fprintf(stderr, "usage: capture_vehicules picture.png [language]\n");
        return 2;
    }
    BaseVehicules base;
    if (!base.ouverte()) return 1;
    Contexte& c = base.contexte;
    if (argc > 2) c.CodeLangue = QString::fromLocal8Bit(argv[2]);
    const int onglet = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 0;
    c.Indicateurs.fixer("EDN09", onglet >= 10); // the movements tab is shown with it
    const QDate jour = QDate::currentDate();
    const int fournisseur = Inserer(c, "Fournisseurs", {{"foNom", "Garage Central"}}, "foNoSeq");
    const int conducteur =
        Inserer(c, "Conducteurs", {{"coPrenom", "Marie"}, {"coNom", "Lambert"}}, "coNoSeq");
    struct Exemple {
        int numero;
        const char* classe;
        const char* fabricant;
        const char* modele;
        const char* immatriculation;
        QVariant expire;
    };
    const QList<Exemple> exemples{
        {101, "Camionnette", "Renault", "Master", "AB-123-CD", jour.addDays(60)},
        {102, "Berline", "Peugeot", "508", "EF-456-GH", jour.addDays(2)},
        {103, "Utilitaire", "Iveco", "Daily", "IJ-789-KL", jour.addDays(-5)},
        {104, "Citadine", "Fiat", "Panda", "MN-012-OP", QVariant()},
        {105, "Camion", "Volvo", "FH16", "QR-345-ST", jour.addDays(200)},
    };
    int premier = 0;
    for (const Exemple& e : exemples) {
        const int cle = AjouterVehicule(c, {{"veNumero", e.numero},
                                            {"veType", e.classe},
                                            {"veFabricant", e.fabricant},
                                            {"veModele", e.modele},
                                            {"veImmatriculation", e.immatriculation},
                                            {"veAnneeFabrication", "2021"},
                                            {"veNoSerie", QString("VF1%1XYZ").arg(e.numero)},
                                            {"veDateAchat", jour.addYears(-2)},
                                            {"veCoutAchat", 32500.0},
                                            {"veOdoAchat", 12.0},
                                            {"veNoFournisseur", fournisseur},
                                            {"veNoConducteurs", conducteur},
                                            {"veAssureur", "Mutuelle du Nord"},
                                            {"veDateExpireAssurance", e.expire},
                                            {"veDep_R", 5000.0},
                                            {"veDep_N", 5.0},
                                            {"veDep_DPN", 5500.0},
                                            {"veAchatLocation", 1},
                                            {"veLectureOdometreEn", 1}});
        if (!premier) premier = cle;
        Inserer(c, "ReleveOdometre",
                {{"roNoVehicule", cle}, {"roDate", jour.addDays(-3)}, {"roOdometre", 48210.0}}, "roNoSeq");
    }
    Inserer(c, "ServicesVehicules",
            {{"svNoVehicule", premier + 4},
             {"svNextDueDate", jour.addDays(-1)},
             {"svNextDueODO", 90000},
             {"svDescrService", "Vidange"}},
            "svNoSeq");

    const int chef = Inserer(c, "ChefsMission", {{"cmNom", "Dupont"}}, "cmNoSeq");
    for (int i = 0; i < 3; ++i)
        Inserer(c, "Mouvements",
                {{"moNoVehicule", premier},
                 {"moDateHeureDepart", QDateTime(jour.addDays(-10 + i), QTime(8, 5))},
                 {"moDateHeureArrive",
                  i < 2 ? QVariant(QDateTime(jour.addDays(-10 + i), QTime(17, 30))) : QVariant()},
                 {"moNoChefMission", i == 1 ? 0 : chef},
                 {"moNoConducteur", conducteur},
                 {"moEquipe", "Équipe B"},
                 {"moDestination", "Villeneuve"},
                 {"moOdoDepart", 48000.0 + 60 * i},
                 {"moOdoArrive", i < 2 ? 48050.0 + 60 * i : 0.0}},
                "moNoSeq");

    Frm_ListeVehicules fenetre(c);
    fenetre.resize(fenetre.sizeHint());
    fenetre.show();
    QApplication::processEvents();
    fenetre.RefreshRequete(0, 1);
    fenetre.SSTab1()->setCurrentIndex(onglet);
    QApplication::processEvents();
    const QString chemin = QString::fromLocal8Bit(argv[1]);
    bool ok = fenetre.grab().save(chemin);

    Frm_ListeVehiculesAjoutModif dialogue(c, {1, QString::number(premier), QString(), {}}, 0, &fenetre);
    dialogue.show();
    QApplication::processEvents();
    ok = dialogue.grab().save(QString(chemin).replace(".png", "-dialogue.png")) && ok;

    const int groupe =
        Inserer(c, "GroupeVehicules", {{"gvCode", "NORD"}, {"gvDescription", "Agence Nord"}}, "gvNoSeq");
    for (int i = 0; i < 2; ++i)
        Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", groupe}, {"dgvNoVehicule", premier + i}}, "dgvNoSeq");
    Frm_GroupeVehicules groupes(c);
    groupes.charger();
    groupes.resize(groupes.sizeHint());
    groupes.show();
    QApplication::processEvents();
    ok = groupes.grab().save(QString(chemin).replace(".png", "-groupes.png")) && ok;

    for (int i = 0; i < 3; ++i) {
        Inserer(c, "ServiceHistory",
                {{"shNoVehicule", premier},
                 {"shDate", jour.addMonths(-6 * i)},
                 {"shOdometre", 48000.0 - 5000 * i},
                 {"shDescrService", "Vidange"}},
                "shNoSeq");
        Inserer(c, "PleinsEssence",
                {{"peNoVehicule", premier},
                 {"peDate", jour.addDays(-7 * i)},
                 {"peOdometre", 48210.0 - 450 * i},
                 {"peQte", 38.5},
                 {"peCout", 61.2},
                 {"peNoFournisseur", fournisseur}},
                "peNoSeq");
    }
    Frm_ServiceHistory historique(c, premier);
    historique.show();
    QApplication::processEvents();
    ok = historique.grab().save(QString(chemin).replace(".png", "-historique.png")) && ok;
    Frm_LogPE journal(c, premier);
    journal.show();
    QApplication::processEvents();
    ok = journal.grab().save(QString(chemin).replace(".png", "-journal.png")) && ok;
    return ok ? 0 : 1;
}
