// Every Modify dialog whose record cannot be read does not open and saves
// nothing: with the database server away (the workstation reaches a private
// server that the test stops) the one message says the server cannot be
// reached; with the record deleted by another workstation meanwhile, the one
// message says the record no longer exists. Typing into the dialog and saving
// once the server is back writes nothing anywhere, which the test sees by
// reading every table of the database again; the same typing in a dialog that
// could read its record does save, so the fixture of each row is one a save
// would change.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "FenetresEssai.h"
#include "ServeurArretable.h"
#include "core/ExecutionSql.h"
#include "core/LecteurSql.h"
#include "core/Systeme.h"
#include "costs/Frm_AutresFraisAjoutModif.h"
#include "costs/Frm_ChangementsHuileAjoutModif.h"
#include "costs/Frm_DetailChHuileAjoutModif.h"
#include "costs/Frm_DetailReparationAjoutModif.h"
#include "costs/Frm_PleinsEssenceAjoutModif.h"
#include "costs/Frm_PneusAchatAjoutModif.h"
#include "costs/Frm_ReparationsAjoutModif.h"
#include "db/Connexion.h"
#include "masterdata/Frm_ChefsMissionAjoutModif.h"
#include "masterdata/Frm_ConducteursAjoutModif.h"
#include "masterdata/Frm_FournisseursAjoutModif.h"
#include "masterdata/Frm_PiecesAjoutModif.h"
#include "masterdata/Frm_ServicesAjoutModif.h"
#include "masterdata/Frm_ServicesVehiculesAjoutModif.h"
#include "revenues/Frm_ClientsAjoutModif.h"
#include "revenues/Frm_RevenusAjoutModif.h"
#include "revenues/Frm_RevenusSimpleAjoutModif.h"
#include "security/Frm_NiveauxAccesAjoutModif.h"
#include "security/Frm_UsagersAjoutModif.h"
#include "settings/Catalogue.h"
#include "vehicles/Frm_AccidentsAjoutModif.h"
#include "vehicles/Frm_GroupeVehiculesAjoutModif.h"
#include "vehicles/Frm_ListeVehiculesAjoutModif.h"
#include "vehicles/Frm_LocationsAjoutModif.h"
#include "vehicles/Frm_MouvementsAjoutModif.h"
#include "vehicles/Frm_ReleveOdometreAjoutModif.h"
#include "vehicles/Frm_VehiculesConduitsAjoutModif.h"

#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

const QDate jour(2026, 3, 2);

// What a record of a row refers to, made for that row alone.
struct References {
    int vehicule = 0;
    int fournisseur = 0;
    int conducteur = 0;
    int chef = 0;
    int client = 0;
    int niveau = 0;
    int piece = 0;
    int reparation = 0;
    int vidange = 0;
};

using Ouvrir = std::function<FenetreAjoutModif*(Contexte&, const EtatOuverture&, const References&)>;

// One kind of record and the dialog that modifies it.
struct Genre {
    QString table;
    QString colonneCle;
    QString champ; // the declared field typed into
    QString tape;  // what is typed there
    std::function<int(const Contexte&, const References&, int numero)> inserer;
    Ouvrir ouvrir;
};

template <typename Dialogue> Ouvrir simple() {
    return [](Contexte& c, const EtatOuverture& e, const References&) -> FenetreAjoutModif* {
        return new Dialogue(c, e);
    };
}

// A dialog of a vehicle's tab, opened on the record's vehicle.
template <typename Dialogue> Ouvrir surVehicule() {
    return [](Contexte& c, const EtatOuverture& e, const References& r) -> FenetreAjoutModif* {
        return new Dialogue(c, e, r.vehicule);
    };
}

// An expense with every column its dialog shows, at a reading of its vehicle.
std::function<int(const Contexte&, const References&, int)> frais(const QString& table, const QString& p,
                                                                  QVariantMap autres = {}) {
    return [table, p, autres](const Contexte& c, const References& r, int) {
        QVariantMap colonnes{{p + "NoVehicule", r.vehicule},
                             {p + "NoFournisseur", r.fournisseur},
                             {p + "Date", jour},
                             {p + "Cout", 125},
                             {p + "NoFacture", "F-77"},
                             {p + "Note", "Avant"}};
        colonnes.insert(autres);
        return Inserer(c, table, colonnes, p + "NoSeq");
    };
}

const QMap<QString, Genre>& genres() {
    static const QMap<QString, Genre> g{
        {"vehicle",
         {"Vehicules", "veNoSeq", "Modele", "Trafic",
          [](const Contexte& c, const References&, int n) {
              return AjouterVehicule(c, {{"veNumero", 500 + n},
                                         {"veFabricant", "Renault"},
                                         {"veModele", "Kangoo"},
                                         {"veImmatriculation", QString("AB-%1").arg(n)},
                                         {"veLectureOdometreEn", 1}});
          },
          [](Contexte& c, const EtatOuverture& e, const References&) -> FenetreAjoutModif* {
              return new Frm_ListeVehiculesAjoutModif(c, e, 0);
          }}},
        {"part",
         {"Pieces", "piNoSeq", "piDescription", "Filtre à air",
          [](const Contexte& c, const References& r, int n) {
              return Inserer(c, "Pieces",
                             {{"piNumero", QString("F-%1").arg(n)},
                              {"piDescription", "Filtre"},
                              {"piCout", 12.5},
                              {"piNoFourn", r.fournisseur},
                              {"piQteEnMain", 10}},
                             "piNoSeq");
          },
          simple<Frm_PiecesAjoutModif>()}},
        {"supplier",
         {"Fournisseurs", "foNoSeq", "Note", "Ouvert le samedi",
          [](const Contexte& c, const References&, int) {
              return Inserer(c, "Fournisseurs", {{"foNom", "Garage Roy"}, {"foType", 2}, {"foVille", "Lyon"}},
                             "foNoSeq");
          },
          simple<Frm_FournisseursAjoutModif>()}},
        {"driver",
         {"Conducteurs", "coNoSeq", "Note", "Permis poids lourd",
          [](const Contexte& c, const References&, int) {
              return Inserer(c, "Conducteurs",
                             {{"coPrenom", "Paul"}, {"coNom", "Martin"}, {"coVille", "Lyon"}}, "coNoSeq");
          },
          simple<Frm_ConducteursAjoutModif>()}},
        {"mission chief",
         {"ChefsMission", "cmNoSeq", "cmNom", "Bernadette Royer",
          [](const Contexte& c, const References&, int) {
              return Inserer(c, "ChefsMission", {{"cmNom", "Arnaud Lefèvre"}}, "cmNoSeq");
          },
          simple<Frm_ChefsMissionAjoutModif>()}},
        {"service item",
         {"ListeServices", "lsNoSeq", "lsDescr", "Freins",
          [](const Contexte& c, const References&, int) {
              return Inserer(c, "ListeServices",
                             {{"lsDescr", "Vidange"},
                              {"lsFreqNB", 6},
                              {"lsFreqType", 3},
                              {"lsFreqODO", 5000},
                              {"lsLectureOdometreEn", 1}},
                             "lsNoSeq");
          },
          simple<Frm_ServicesAjoutModif>()}},
        {"planned service",
         {"ServicesVehicules", "svNoSeq", "svDescrService", "Freins",
          [](const Contexte& c, const References& r, int) {
              return Inserer(c, "ServicesVehicules",
                             {{"svNoVehicule", r.vehicule},
                              {"svDescrService", "Vidange"},
                              {"svNextDueDate", jour.addMonths(6)},
                              {"svNextDueODO", 17000},
                              {"svFreqNB", 6},
                              {"svFreqType", 3},
                              {"svFreqODO", 5000},
                              {"svLectureOdometreEn", 1}},
                             "svNoSeq");
          },
          surVehicule<Frm_ServicesVehiculesAjoutModif>()}},
        {"reading",
         {"ReleveOdometre", "roNoSeq", "roOdometre", "12500",
          [](const Contexte& c, const References& r, int) {
              return Inserer(c, "ReleveOdometre",
                             {{"roNoVehicule", r.vehicule}, {"roDate", jour}, {"roOdometre", 12000}},
                             "roNoSeq");
          },
          surVehicule<Frm_ReleveOdometreAjoutModif>()}},
        {"movement",
         {"Mouvements", "moNoSeq", "moObservations", "Pneu crevé",
          [](const Contexte& c, const References& r, int) {
              return Inserer(c, "Mouvements",
                             {{"moNoChefMission", r.chef},
                              {"moNoConducteur", r.conducteur},
                              {"moNoVehicule", r.vehicule},
                              {"moEquipe", "Nord"},
                              {"moDateHeureDepart", QDateTime(jour, QTime(8, 0))},
                              {"moDateHeureArrive", QDateTime(jour, QTime(17, 0))},
                              {"moOdoDepart", 12000},
                              {"moOdoArrive", 12100},
                              {"moDestination", "Lyon"}},
                             "moNoSeq");
          },
          surVehicule<Frm_MouvementsAjoutModif>()}},
        {"driving period",
         {"VehiculesConduits", "vcNoSeq", "vcNote", "Remplacement",
          [](const Contexte& c, const References& r, int) {
              return Inserer(c, "VehiculesConduits",
                             {{"vcNoConducteur", r.conducteur},
                              {"vcNoVehicule", r.vehicule},
                              {"vcDateDebut", QDateTime(jour, QTime(8, 0))},
                              {"vcDateFin", QDateTime(jour, QTime(17, 0))},
                              {"vcNote", "Tournée"}},
                             "vcNoSeq");
          },
          [](Contexte& c, const EtatOuverture& e, const References& r) -> FenetreAjoutModif* {
              return new Frm_VehiculesConduitsAjoutModif(c, e, r.conducteur);
          }}},
        {"accident",
         {"Accidents", "acNoSeq", "Note", "Rétroviseur",
          [](const Contexte& c, const References& r, int) {
              return Inserer(c, "Accidents",
                             {{"acNoConducteur", r.conducteur},
                              {"acNoVehicule", r.vehicule},
                              {"acDate", jour},
                              {"acREF1", "R-7"},
                              {"acNote", "Pare-choc"}},
                             "acNoSeq");
          },
          [](Contexte& c, const EtatOuverture& e, const References& r) -> FenetreAjoutModif* {
              return new Frm_AccidentsAjoutModif(c, e, r.conducteur);
          }}},
        {"lease payment",
         {"Locations", "loNoSeq", "loNote", "Mars",
          [](const Contexte& c, const References& r, int) {
              return Inserer(c, "Locations",
                             {{"loNoVehicule", r.vehicule},
                              {"loDate", jour},
                              {"loMontant", 650},
                              {"loNoRef", "BAIL-17"}},
                             "loNoSeq");
          },
          surVehicule<Frm_LocationsAjoutModif>()}},
        {"fill-up",
         {"PleinsEssence", "peNoSeq", "peNote", "Plein complet",
          frais("PleinsEssence", "pe", {{"peQte", 40}, {"peOdometre", 12000}}),
          surVehicule<Frm_PleinsEssenceAjoutModif>()}},
        {"oil change",
         {"ChangementsHuile", "chNoSeq", "chNote", "Huile synthétique",
          frais("ChangementsHuile", "ch", {{"chOdometre", 12000}, {"chTypeHuile", 1}}),
          surVehicule<Frm_ChangementsHuileAjoutModif>()}},
        {"repair",
         {"Reparations", "reNoSeq", "reNote", "Sous garantie",
          frais("Reparations", "re", {{"reOdometre", 12000}, {"reDescription", "Embrayage"}}),
          surVehicule<Frm_ReparationsAjoutModif>()}},
        {"tyre purchase",
         {"PneusAchat", "paNoSeq", "paNote", "Hiver",
          frais("PneusAchat", "pa",
                {{"paOdometre", 12000}, {"paQte", 4}, {"paType", 2}, {"paMarque", "Michelin"}}),
          surVehicule<Frm_PneusAchatAjoutModif>()}},
        {"other expense",
         {"AutresFrais", "afNoSeq", "afNote", "Intérieur",
          frais("AutresFrais", "af", {{"afOdometre", 12000}, {"afDescription", "Lavage"}}),
          surVehicule<Frm_AutresFraisAjoutModif>()}},
        {"repair line",
         {"DetailReparation", "drNoSeq", "drQte", "3",
          [](const Contexte& c, const References& r, int) {
              return Inserer(c, "DetailReparation",
                             {{"drNoReparation", r.reparation},
                              {"drTypeFrais", 1},
                              {"drNoPiece", r.piece},
                              {"drQte", 2},
                              {"drCoutUn", 10}},
                             "drNoSeq");
          },
          [](Contexte& c, const EtatOuverture& e, const References& r) -> FenetreAjoutModif* {
              return new Frm_DetailReparationAjoutModif(c, r.reparation, e);
          }}},
        {"oil change line",
         {"DetailChHuile", "dcNoSeq", "dcQte", "3",
          [](const Contexte& c, const References& r, int) {
              return Inserer(c, "DetailChHuile",
                             {{"dcNoChHuile", r.vidange},
                              {"dcTypeFrais", 1},
                              {"dcNoPiece", r.piece},
                              {"dcQte", 2},
                              {"dcCoutUn", 10}},
                             "dcNoSeq");
          },
          [](Contexte& c, const EtatOuverture& e, const References& r) -> FenetreAjoutModif* {
              return new Frm_DetailChHuileAjoutModif(c, r.vidange, e);
          }}},
        {"client",
         {"Clients", "clNoSeq", "Note", "Paie à 30 jours",
          [](const Contexte& c, const References&, int) {
              return Inserer(c, "Clients", {{"clNom", "Transports Roy"}, {"clVille", "Lyon"}}, "clNoSeq");
          },
          simple<Frm_ClientsAjoutModif>()}},
        {"revenue",
         {"Revenus", "rvNoSeq", "rvNote", "Client régulier",
          [](const Contexte& c, const References& r, int) {
              return Inserer(c, "Revenus",
                             {{"rvNoVehicule", r.vehicule},
                              {"rvNoClient", r.client},
                              {"rvTypeRevenu", 1},
                              {"rvDebutLocation", QDateTime(jour, QTime(8, 0))},
                              {"rvRetourLocation", QDateTime(jour, QTime(10, 15))},
                              {"rvTotalHeures", 2.25},
                              {"rvMontant", 90},
                              {"rvCalculTotalHeures", 1},
                              {"rvCalculMontant", 1}},
                             "rvNoSeq");
          },
          simple<Frm_RevenusAjoutModif>()}},
        {"simple revenue",
         {"RevenusSimple", "rsNoSeq", "rsDescription", "Déménagement",
          [](const Contexte& c, const References& r, int) {
              return Inserer(c, "RevenusSimple",
                             {{"rsNoVehicule", r.vehicule},
                              {"rsDate", jour},
                              {"rsMontant", 10},
                              {"rsDescription", "Transport"}},
                             "rsNoSeq");
          },
          simple<Frm_RevenusSimpleAjoutModif>()}},
        {"user",
         {"Usagers", "usNoSeq", "usNom", "Roy",
          [](const Contexte& c, const References& r, int n) {
              return Inserer(c, "Usagers",
                             {{"usPrenom", "Marie"},
                              {"usNom", "Lambert"},
                              {"usUsername", QString("marie%1").arg(n)},
                              {"usNiveauAcces", r.niveau}},
                             "usNoSeq");
          },
          simple<Frm_UsagersAjoutModif>()}},
        {"access level",
         {"NiveauxAcces", "naNoSeq", "naDescription", "Comptabilité",
          [](const Contexte& c, const References&, int) {
              return Inserer(c, "NiveauxAcces", {{"naDescription", "Atelier"}}, "naNoSeq");
          },
          simple<Frm_NiveauxAccesAjoutModif>()}},
        {"group",
         {"GroupeVehicules", "gvNoSeq", "gvNote", "Dépôt sud",
          [](const Contexte& c, const References&, int n) {
              return Inserer(c, "GroupeVehicules",
                             {{"gvCode", QString("NORD%1").arg(n)}, {"gvDescription", "Nord"}}, "gvNoSeq");
          },
          simple<Frm_GroupeVehiculesAjoutModif>()}},
    };
    return g;
}

References creerReferences(const Contexte& c, int n) {
    References r;
    r.fournisseur = Inserer(c, "Fournisseurs", {{"foNom", "Garage Lambert"}, {"foType", 2}}, "foNoSeq");
    r.conducteur = Inserer(c, "Conducteurs", {{"coPrenom", "Léa"}, {"coNom", "Roy"}}, "coNoSeq");
    r.vehicule = AjouterVehicule(c, {{"veNumero", 100 + n},
                                     {"veFabricant", "Renault"},
                                     {"veModele", "Master"},
                                     {"veLectureOdometreEn", 1},
                                     {"veAchatLocation", 2},
                                     {"veNoConducteurs", r.conducteur},
                                     {"veNoFournisseur", r.fournisseur}});
    r.chef = Inserer(c, "ChefsMission", {{"cmNom", "Arnaud"}}, "cmNoSeq");
    r.client = Inserer(c, "Clients", {{"clNom", "Transports Lambert"}}, "clNoSeq");
    r.niveau = Inserer(c, "NiveauxAcces", {{"naDescription", "Bureau"}}, "naNoSeq");
    r.piece = Inserer(c, "Pieces",
                      {{"piNumero", QString("P-%1").arg(n)}, {"piCout", 10}, {"piQteEnMain", 10}}, "piNoSeq");
    const auto parent = [&](const QString& table, const QString& p) {
        return Inserer(c, table,
                       {{p + "NoVehicule", r.vehicule},
                        {p + "NoFournisseur", r.fournisseur},
                        {p + "Date", jour},
                        {p + "Cout", 20},
                        {p + "Odometre", 11000}},
                       p + "NoSeq");
    };
    r.reparation = parent("Reparations", "re");
    r.vidange = parent("ChangementsHuile", "ch");
    return r;
}

// False when the declared field is not a box one types into.
bool taper(QWidget* boite, const QString& texte) {
    if (auto* l = qobject_cast<QLineEdit*>(boite))
        l->setText(texte);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(boite))
        p->setPlainText(texte);
    else if (auto* t = qobject_cast<QTextEdit*>(boite))
        t->setPlainText(texte);
    else
        return false;
    return true;
}

// Every row of every table of the database, each table's rows sorted: what
// "nothing written anywhere" compares.
using Photo = QMap<QString, QStringList>;

Photo photographier(QSqlDatabase db) {
    Photo photo;
    QStringList tables;
    // One transaction for the whole reading: a commit per table would cost a
    // disk synchronisation each.
    if (!db.transaction()) {
        qWarning() << "no picture of the database:" << db.lastError().text();
        return photo;
    }
    QSqlQuery q = ExecuterSql(db, "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                  "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL");
    while (q.next())
        tables << q.value(0).toString();
    for (const QString& table : tables) {
        QSqlQuery lignes = ExecuterSql(db, QString("SELECT * FROM %1").arg(table));
        // Described once: the driver describes the statement again at each call.
        const QSqlRecord colonnes = lignes.record();
        QStringList rangs;
        while (lignes.next()) {
            QStringList valeurs;
            for (int i = 0; i < colonnes.count(); ++i) {
                const QVariant v = ValeurColonne(colonnes.field(i), lignes.value(i));
                valeurs << colonnes.fieldName(i) + "=" + (v.isNull() ? QString("NULL") : v.toString());
            }
            rangs << valeurs.join(" | ");
        }
        rangs.sort();
        photo.insert(table, rangs);
    }
    // Left open, the transaction would give the next picture this one's rows.
    if (!db.commit()) {
        qWarning() << "no picture of the database:" << db.lastError().text();
        return {};
    }
    return photo;
}

// The rows that differ between two pictures, to name them in a failure; a
// table the second picture lacks differs too (that picture failed).
QString differences(const Photo& avant, const Photo& apres) {
    QStringList d;
    for (auto it = avant.constBegin(); it != avant.constEnd(); ++it)
        if (!apres.contains(it.key())) d << it.key() + " not read";
    for (auto it = apres.constBegin(); it != apres.constEnd(); ++it) {
        const QStringList anciennes = avant.value(it.key());
        for (const QString& l : it.value())
            if (!anciennes.contains(l)) d << it.key() + " new: " + l;
        for (const QString& l : anciennes)
            if (!it.value().contains(l)) d << it.key() + " gone: " + l;
    }
    return d.join('\n');
}

// A workstation: its context, as the program prepares it, and its messages.
struct Poste {
    Contexte contexte;
    MessagesScriptes messages;
    Poste(const QString& nom, const QString& langue) {
        PreparerContexteEssai(contexte, nom, &messages, langue);
    }
    ~Poste() { FermerBaseDeTest(contexte); }
};

EtatOuverture modifier(int cle) {
    return {1, QString::number(cle), QString(), {}};
}

// exec() of a dialog that must not open. Should it show after all, it is
// closed at once (the test would otherwise wait for a user) and `montre` says so.
int executer(FenetreAjoutModif& d, bool& montre) {
    struct Garde : QObject {
        bool* montre;
        bool eventFilter(QObject* objet, QEvent* evenement) override {
            if (evenement->type() == QEvent::Show) {
                *montre = true;
                QTimer::singleShot(0, objet, [objet] { static_cast<QDialog*>(objet)->reject(); });
            }
            return false;
        }
    } garde;
    garde.montre = &montre;
    d.installEventFilter(&garde);
    const int resultat = d.exec();
    d.removeEventFilter(&garde);
    return resultat;
}

// What a workstation was told, to name it in a failure.
QString textes(const MessagesScriptes& messages) {
    QStringList t;
    for (const Message& m : messages.montres)
        t << m.texte;
    return t.join("\n---\n");
}

QString premiereLigne(const QString& texte) {
    return texte.section('\n', 0, 0);
}

} // namespace

class TestDialoguesIllisibles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void serveurAbsent_data() { lignes(); }
    void serveurAbsent();
    void enregistrementSupprime_data() { lignes(); }
    void enregistrementSupprime();

private:
    static void lignes();
    bool ouvrirSurServeur(Poste& poste);
    ParametresConnexion parametresServeur() const;
    Photo photoServeur();
    // The same typing saves from a dialog that reads the record: without the
    // refusal, the refused save would have written it.
    void verifierEnregistrable(Contexte& c, const Genre& genre, int cle, const References& r);

    ServeurArretable serveur_;
    bool serveurPret_ = false;
    QTemporaryDir dossierServeur_;
    QString fichierServeur_;
    QTemporaryDir dossierLocal_;
    QString fichierLocal_;
    int numero_ = 0;
};

void TestDialoguesIllisibles::lignes() {
    QTest::addColumn<QString>("genre");
    for (const QString& nom : genres().keys())
        QTest::newRow(qPrintable(nom)) << nom;
}

void TestDialoguesIllisibles::initTestCase() {
    PreparerVerrouFirebird();
    fichierLocal_ = CopierBaseDeTest(dossierLocal_);
    QVERIFY(!fichierLocal_.isEmpty());
    // The server's rows skip when no server can start here; the rows of a
    // deleted record need none.
    serveurPret_ = serveur_.demarrer();
    if (serveurPret_) {
        fichierServeur_ = CopierBaseDeTest(dossierServeur_);
        QVERIFY(!fichierServeur_.isEmpty());
    }
}

void TestDialoguesIllisibles::cleanupTestCase() {
    serveur_.couper();
}

ParametresConnexion TestDialoguesIllisibles::parametresServeur() const {
    ConfigPoste config;
    config.NomServeur = serveur_.hote();
    config.CheminDBase = dossierServeur_.path();
    ParametresConnexion p = ParametresDepuisConfig(config, serveur_.motPasse());
    p.fichier = fichierServeur_;
    return p;
}

bool TestDialoguesIllisibles::ouvrirSurServeur(Poste& poste) {
    Contexte& c = poste.contexte;
    c.ConfigPosteCourant.NomServeur = serveur_.hote();
    c.ConfigPosteCourant.CheminDBase = dossierServeur_.path();
    c.CheminDBaseActif = dossierServeur_.path();
    c.MotPasseSYSDBA = serveur_.motPasse();
    const QSqlError erreur = OuvrirConnexion(c.NomConnexion, parametresServeur());
    if (erreur.isValid()) qWarning() << erreur.text();
    return !erreur.isValid();
}

// Through a connection of its own, opened for this reading.
Photo TestDialoguesIllisibles::photoServeur() {
    const QString nom = QStringLiteral("Temoin");
    Photo photo;
    if (!OuvrirConnexion(nom, parametresServeur()).isValid())
        photo = photographier(QSqlDatabase::database(nom, false));
    FermerConnexion(nom);
    return photo;
}

void TestDialoguesIllisibles::verifierEnregistrable(Contexte& c, const Genre& genre, int cle,
                                                    const References& r) {
    auto* messages = static_cast<MessagesScriptes*>(c.Messages);
    const qsizetype vus = messages->montres.size();
    const QString ligne = QString("SELECT * FROM %1 WHERE %2 = ?").arg(genre.table, genre.colonneCle);
    const auto lire = [&] {
        LecteurSql q = LireSql(c.ConnexionDBase(), ligne, {cle});
        return q.suivante() ? q.valeurs() : QVariantList();
    };
    const QVariantList avant = lire();
    std::unique_ptr<FenetreAjoutModif> d(genre.ouvrir(c, modifier(cle), r));
    d->show();
    QVERIFY(d->isVisible());
    QVERIFY(taper(d->champ(genre.champ), genre.tape));
    d->Cmd_Enreg_Click();
    QStringList vu;
    for (qsizetype i = vus; i < messages->montres.size(); ++i)
        vu << messages->montres.at(i).texte;
    QVERIFY2(vu.isEmpty(), qPrintable(vu.join('\n')));
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QVERIFY(lire() != avant);
}

// The server stops before the dialog is made: it does not open, says once
// that the server cannot be reached, and once the server is back its save
// refuses again and writes nothing.
void TestDialoguesIllisibles::serveurAbsent() {
    QFETCH(QString, genre);
    if (!serveurPret_) QSKIP(qPrintable(serveur_.raison()));
    const Genre& g = genres()[genre];
    Poste poste(QStringLiteral("PosteServeur"), QStringLiteral("ANG"));
    Contexte& c = poste.contexte;
    if (!serveur_.enMarche()) QVERIFY(serveur_.redemarrer());
    QVERIFY(ouvrirSurServeur(poste));
    const int n = ++numero_;
    const References r = creerReferences(c, n);
    const int cle = g.inserer(c, r, n);
    QVERIFY(cle != 0);
    const Photo avant = photoServeur();
    QVERIFY(!avant.isEmpty());

    QVERIFY(serveur_.couper());
    std::unique_ptr<FenetreAjoutModif> d(g.ouvrir(c, modifier(cle), r));
    bool montre = false;
    QCOMPARE(executer(*d, montre), int(QDialog::Rejected));
    QVERIFY(!montre);
    QVERIFY(!d->isVisible());
    QVERIFY2(poste.messages.montres.size() == 1, qPrintable(textes(poste.messages)));
    const Message m = poste.messages.montres.first();
    QCOMPARE(m.icone, IconeMessage::Erreur);
    const QString illisible =
        premiereLigne(Catalogue::de("FenetreListe").texte("msg.DialogueIllisible", "ANG", {QString()}));
    QVERIFY(!illisible.isEmpty());
    QCOMPARE(premiereLigne(m.texte), illisible);
    // The server's sentence on a line of its own, the engine's text after it.
    const QStringList lignes = m.texte.split('\n');
    const qsizetype i =
        lignes.indexOf(Catalogue::de("ConnexionPerdue").texte("erreur.ServeurInjoignable", "ANG"));
    QVERIFY2(i > 0 && i + 1 < lignes.size(), qPrintable(m.texte));
    QVERIFY(lignes.at(i).startsWith("The database server cannot be reached."));
    QVERIFY2(EstConnexionPerdue(lignes.at(i + 1)), qPrintable(m.texte));

    QVERIFY(serveur_.redemarrer());
    QVERIFY(taper(d->champ(g.champ), g.tape));
    d->Cmd_Enreg_Click();
    QVERIFY2(poste.messages.montres.size() == 2, qPrintable(textes(poste.messages)));
    QCOMPARE(poste.messages.montres.last().icone, IconeMessage::Erreur);
    QCOMPARE(premiereLigne(poste.messages.montres.last().texte), illisible);
    QVERIFY(d->result() != QDialog::Accepted);
    QVERIFY(!d->isVisible());
    const QString ecrit = differences(avant, photoServeur());
    QVERIFY2(ecrit.isEmpty(), qPrintable(ecrit));

    verifierEnregistrable(c, g, cle, r);
}

// Another workstation deletes the record after the list was read: the
// dialog does not show, warns once that the record no longer exists, and its
// save writes nothing.
void TestDialoguesIllisibles::enregistrementSupprime() {
    QFETCH(QString, genre);
    const Genre& g = genres()[genre];
    Poste poste(QStringLiteral("PosteIci"), QStringLiteral("FRA"));
    Poste voisin(QStringLiteral("PosteVoisin"), QStringLiteral("FRA"));
    QVERIFY(OuvrirBaseDeTest(poste.contexte, fichierLocal_));
    QVERIFY(OuvrirBaseDeTest(voisin.contexte, fichierLocal_));
    Contexte& c = poste.contexte;
    const int n = ++numero_;
    const References r = creerReferences(c, n);
    const int cle = g.inserer(c, r, n);
    QVERIFY(cle != 0);

    ExecuterSql(voisin.contexte.ConnexionDBase(),
                QString("DELETE FROM %1 WHERE %2 = ?").arg(g.table, g.colonneCle), {cle});
    const Photo avant = photographier(voisin.contexte.ConnexionDBase());
    QVERIFY(!avant.isEmpty());

    std::unique_ptr<FenetreAjoutModif> d(g.ouvrir(c, modifier(cle), r));
    d->show();
    QVERIFY(!d->isVisible());
    const QString disparu = Catalogue::de("FenetreListe").texte("msg.EnregistrementDisparu", "FRA");
    QVERIFY(!disparu.isEmpty());
    QVERIFY2(poste.messages.montres.size() == 1, qPrintable(textes(poste.messages)));
    QCOMPARE(poste.messages.montres.first().icone, IconeMessage::Avertissement);
    QCOMPARE(poste.messages.montres.first().texte, disparu);

    QVERIFY(taper(d->champ(g.champ), g.tape));
    d->Cmd_Enreg_Click();
    QVERIFY2(poste.messages.montres.size() == 2, qPrintable(textes(poste.messages)));
    QCOMPARE(poste.messages.montres.last().icone, IconeMessage::Avertissement);
    QCOMPARE(poste.messages.montres.last().texte, disparu);
    QVERIFY(d->result() != QDialog::Accepted);
    QVERIFY(!d->isVisible());
    const QString ecrit = differences(avant, photographier(voisin.contexte.ConnexionDBase()));
    QVERIFY2(ecrit.isEmpty(), qPrintable(ecrit));
    QVERIFY(voisin.messages.montres.isEmpty());
}

QTEST_MAIN(TestDialoguesIllisibles)
#include "TestDialoguesIllisibles.moc"
