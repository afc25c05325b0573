#include "Frm_ReleveOdometre.h"
#include "DescriptionOnglet.h"
#include "Frm_ReleveOdometreAjoutModif.h"
#include "TextesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Odometre.h"
#include "core/TitreVehicule.h"
#include "settings/Messager.h"
#include "settings/ReglesCompil.h"
#include "ui/CadreRecherche.h"
#include "ui/DateNullable.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

DefinitionListe DefinitionReleveOdometre(const Contexte& contexte) {
    const auto cachee = [](const char* expression) { return ColonneListe{.expression = expression}; };
    DefinitionListe d;
    d.nom = QStringLiteral("Frm_ReleveOdometre");
    d.depuis = QStringLiteral("ReleveOdometre");
    // A count filtered on the vehicles reads the vehicles first, then their
    // readings by the vehicle index.
    d.jointures = {{"LEFT JOIN Vehicules ON veNoSeq = roNoVehicule", "ve",
                    "JOIN (VEHICULES NATURAL, RELEVEODOMETRE INDEX (IX_RELEVEODOMETRE_RONOVEHICULE))",
                    "roNoVehicule"}};
    d.colonnes = {
        {.expression = ExpressionTitreVehicule(),
         .largeur = 27.5,
         .tri = "veNumero",
         .champ = "roNoVehicule"},
        {.expression = "roDate", .largeur = 10, .tri = "roDate", .champ = "roDate"},
        {.expression = ExpressionOdometre(QStringLiteral("roOdometre"), contexte),
         .largeur = 10,
         .alignement = Qt::AlignRight | Qt::AlignVCenter,
         .tri = "roOdometre",
         .champ = "roOdometre",
         .texte =
             [c = &contexte](const QVariant& v) { return TexteCelluleOnglet(v, FormatColonne::Releve, *c); }},
        cachee("veNumero"),
        cachee("veFabricant"),
        cachee("veModele"),
        cachee("veAnneeFabrication"),
        cachee("roOdometre"),
        cachee("roNoSeq"),
    };
    d.recherches = {
        {.objet = "Txt_Rech(0)", .libelle = "Lbl_RechNumero", .expression = "veNumero", .exacte = true},
        {.objet = "Txt_Rech(1)", .libelle = "Lbl_RechFabricant", .expression = "veFabricant"},
        {.objet = "Txt_Rech(2)", .libelle = "Lbl_RechModele", .expression = "veModele"},
        {.objet = "Txt_Rech(3)", .libelle = "Lbl_RechAnnee", .expression = "veAnneeFabrication"},
        {.objet = "Txt_Rech(4)", .expression = "veNumero2", .indicateurs = {"OPT06"}},
    };
    d.ordreDefaut = {QStringLiteral("roDate")};
    d.filtreGroupes = true;
    d.table = QStringLiteral("ReleveOdometre");
    d.cle = QStringLiteral("roNoSeq");
    d.droits = {"naCanCreateExpenses", "naCanEditExpenses", "naCanDeleteExpenses"};
    return d;
}

Frm_ReleveOdometre::Frm_ReleveOdometre(Contexte& contexte, QWidget* parent)
    : FenetreListe(contexte, DefinitionReleveOdometre(contexte), Variante::Liee, parent),
      du_(new DateNullable), au_(new DateNullable) {
    for (DateNullable* d : {du_, au_}) {
        d->setAvecCase(false);
        connect(d, &DateNullable::dateModifiee, this, [this] {
            if (chargee()) RefreshRequete();
        });
    }
    du_->setObjectName(QStringLiteral("DTPickReleve(0)"));
    au_->setObjectName(QStringLiteral("DTPickReleve(1)"));
    auto* libelleDu = new QLabel;
    libelleDu->setObjectName(QStringLiteral("Lbl_Du"));
    auto* libelleAu = new QLabel;
    libelleAu->setObjectName(QStringLiteral("Lbl_Au"));
    liste()->ajouterAuCadre(libelleDu, du_);
    liste()->ajouterAuCadre(libelleAu, au_);
    libelleDu->setBuddy(du_);
    libelleAu->setBuddy(au_);
    // The vehicle's four boxes on the first row, the dates on the second; the
    // second number stays beside them for the switch that shows it.
    const QList<QWidget*> vehicule{liste()->boite(0), liste()->boite(1), liste()->boite(2),
                                   liste()->boite(3)};
    const QList<QWidget*> dates{du_, au_, liste()->boite(4)};
    DisposerCadreRecherche(liste()->cadreRecherche(), {vehicule, dates});
}

void Frm_ReleveOdometre::preparer() {
    // From the first reading to the last one, or to today when the last one
    // is older. Two statements, each answered by the date index (one asking
    // both would read every reading); only a reading after today moves the end.
    const QDate jour = aujourdhui();
    QDate premier, dernier;
    plageRepli_.reset();
    try {
        const QSqlDatabase db = contexte_.ConnexionDBase();
        premier = ValeurSql(db, QStringLiteral("SELECT MIN(roDate) FROM ReleveOdometre")).toDate();
        dernier =
            ValeurSql(db, QStringLiteral("SELECT MAX(roDate) FROM ReleveOdometre WHERE roDate > ?"), {jour})
                .toDate();
    } catch (const ErreurSql&) {
        // Left quiet: the pickers then show today to today, the range the
        // list covers, and the list, read right after, tells a server that
        // is away (told here too, the opening would say it twice). The
        // range is read again when the window comes back.
        plageRepli_ = jour;
    }
    if (!dernier.isValid() || dernier < jour) dernier = jour;
    if (!premier.isValid()) premier = jour;
    // Only the opening values: the pickers are not held to them, so that
    // readings added later, or the days after the window was opened, can be
    // reached without opening the window again.
    const QSignalBlocker silenceDu(du_), silenceAu(au_);
    du_->setDate(premier);
    au_->setDate(dernier);
}

void Frm_ReleveOdometre::retourFenetre() {
    // The range the outage left, unless the user chose another meanwhile,
    // becomes the readings' range once the server answers.
    if (chargee() && plageRepli_ && du_->date() == *plageRepli_ && au_->date() == *plageRepli_) {
        preparer();
        if (!plageRepli_) {
            // A new range is a new query, not the last one read again.
            RelireUnites(contexte_);
            unitesRelues();
            SpreadVisual(false);
            RefreshRequete();
            return;
        }
    }
    FenetreListe::retourFenetre();
}

void Frm_ReleveOdometre::AffLanguage(const QString& langue) {
    FenetreListe::AffLanguage(langue);
    AppliquerTextesIndicateurs(this, liste()->catalogue(), langue, contexte_);
}

void Frm_ReleveOdometre::elargirPlage(const QDate& date) {
    if (!date.isValid() || (date >= du_->date() && date <= au_->date())) return;
    const QDate premier = qMin(date, du_->date());
    const QDate dernier = qMax(date, au_->date());
    const QSignalBlocker silenceDu(du_), silenceAu(au_);
    du_->setDate(premier);
    au_->setDate(dernier);
}

QList<ConditionSql> Frm_ReleveOdometre::conditionsFenetre() const {
    return {{QStringLiteral("roDate BETWEEN ? AND ?"), {du_->date(), au_->date()}}};
}

bool Frm_ReleveOdometre::verifierAjout() {
    QVariant total = 0;
    try {
        total = ValeurSql(contexte_.ConnexionDBase(),
                          QStringLiteral("SELECT COUNT(veNoSeq) AS Tot FROM Vehicules"));
    } catch (const ErreurSql& e) {
        // An unread count is not "no vehicle": the dialog does not open.
        SignalerOuvertureImpossible(contexte_, e.erreur);
        return false;
    }
    if (total.toInt() > 0) return true;
    Messager(contexte_, liste()->catalogue())
        .afficher(QStringLiteral("msg.AucunVehicule"), IconeMessage::Avertissement);
    return false;
}

void Frm_ReleveOdometre::supprimerLignes(const QVariantList& cles) {
    SupprimerReleves(contexte_, cles); // the marks of the vehicles are computed again
}

std::unique_ptr<FenetreAjoutModif> Frm_ReleveOdometre::creerDialogue(const EtatOuverture& etat) {
    EtatOuverture ouverture = etat;
    // A reading saved outside the range would vanish from the list it was
    // saved from: the range grows to show it before the list is read again.
    ouverture.rappel = [this, suite = etat.rappel](int cle) {
        try {
            elargirPlage(ValeurSql(contexte_.ConnexionDBase(),
                                   QStringLiteral("SELECT roDate FROM ReleveOdometre WHERE roNoSeq = ?"),
                                   {cle})
                             .toDate());
        } catch (const ErreurSql& e) {
            // The reading is saved, but the list cannot be read to show it:
            // the list stays as it was, and says why it lacks the reading.
            SignalerErreurLecture(contexte_, e.erreur);
            return;
        }
        if (suite) suite(cle);
    };
    return std::make_unique<Frm_ReleveOdometreAjoutModif>(contexte_, ouverture, 0, this);
}
