#include "Frm_Conducteurs.h"
#include "DonneesConducteurs.h"
#include "Frm_ConducteursAjoutModif.h"
#include "OngletsConducteur.h"
#include "PanneauConducteur.h"
#include "core/ExecutionSql.h"
#include "settings/Catalogue.h"
#include "settings/Langue.h"
#include "settings/Messager.h"
#include "ui/CadreRecherche.h"
#include "ui/GrilleListe.h"
#include "ui/ModeleGrilleCode.h"
#include "ui/RelectureDetail.h"
#include "ui/Sablier.h"
#include "ui/SourceListe.h"
#include "vehicles/CouleursVehicules.h"
#include "vehicles/ImageVehicule.h"
#include "vehicles/TextesVehicules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>

namespace {

// The columns of the driver read for the detail pane.
const QString colonnesConducteur = QStringLiteral(
    "coPrenom, coNom, coNoPermis, coREF1, coDateEmbauche, coDateExpirePermis, coAdresse, coVille, "
    "coEtatProvince, coPays, coCodePostal, coEmail, coTel1, coTel2, coDescrTel1, coDescrTel2, coPhoto, "
    "coNote, coDateNaissance, coRefExamenSante, coDateExpireExamenSante, coNoSeq");

DefinitionListe definitionConducteurs() {
    DefinitionListe d;
    d.nom = QStringLiteral("Frm_Conducteurs");
    d.depuis = QStringLiteral("Conducteurs");
    d.colonnes = {
        {.expression = "(TRIM(coPrenom) || ' ' || TRIM(coNom)) AS NomConducteur",
         .largeur = 24.5,
         .tri = "coPrenom",
         .champ = "Prenom"},
        {.expression = "coNoPermis", .largeur = 15, .tri = "coNoPermis", .champ = "NoPermis"},
        {.expression = "coREF1", .largeur = 15, .tri = "coREF1", .champ = "REF1"},
        // Read for the row colour only.
        {.expression = "coDateExpirePermis"},
        {.expression = "coDateExpireExamenSante"},
        {.expression = "coNoSeq"},
    };
    d.recherches = {
        {.objet = "Txt_Rech(0)", .libelle = "Lbl_RechPrenom", .expression = "coPrenom"},
        {.objet = "Txt_Rech(1)", .libelle = "Lbl_RechNom", .expression = "coNom"},
        {.objet = "Txt_Rech(2)", .libelle = "Lbl_RechNoPermis", .expression = "coNoPermis"},
        {.objet = "Txt_Rech(3)", .libelle = "Lbl_RechREF1", .expression = "coREF1"},
    };
    d.ordreDefaut = {QStringLiteral("coPrenom, coNom")};
    d.table = QStringLiteral("Conducteurs");
    d.cle = QStringLiteral("coNoSeq");
    d.droits = {"naCanCreateConducteurs", "naCanEditConducteurs", "naCanDeleteConducteurs"};
    return d;
}

} // namespace

Frm_Conducteurs::Frm_Conducteurs(Contexte& contexte, QWidget* parent)
    : FenetreListe(contexte, definitionConducteurs(), Variante::Code, parent), onglets_(new QTabWidget),
      detail_(new PanneauConducteur(contexte, this)) {
    for (int i = 0; i < 4; ++i)
        liste()->boite(i)->setMaxLength(250);
    // First name over name on the left, licence over driver number on the right.
    DisposerCadreRecherche(liste()->cadreRecherche(),
                           {{liste()->boite(0), liste()->boite(2)}, {liste()->boite(1), liste()->boite(3)}});

    onglets_->setObjectName(QStringLiteral("SSTab1"));
    auto* defilement = new QScrollArea;
    defilement->setObjectName(QStringLiteral("OngletGeneral"));
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidget(detail_->general());
    onglets_->addTab(defilement, QString());
    sousGrilles_ = {new OngletConducteur(QStringLiteral("AC")), new OngletVehiculesConducteur,
                    new OngletConducteur(QStringLiteral("VC"))};
    for (OngletConducteur* o : sousGrilles_) {
        onglets_->addTab(o, QString());
        connect(o, &OngletVehicule::dialogueFerme, this, [this] { UpdateData(0); });
        connect(o, &OngletVehicule::suppressionTerminee, this, [this](bool supprime) {
            if (supprime) UpdateData(0);
        });
    }
    onglets_->addTab(construireRapports(), QString());
    ajouterDetail(onglets_);
    relecture_ = new RelectureDetail(
        liste(), [this] { UpdateData(0); }, this);
    relecture_->suivreOnglets(onglets_);
    for (OngletConducteur* o : sousGrilles_)
        o->suivrePar(*relecture_);
    // The grid keeps room for its three columns; the tabs take the rest.
    const int chiffre = grille()->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    grille()->setMinimumWidth(int((24.5 + 15 + 15) * chiffre) + 3 * 8 +
                              grille()->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);

    liste()->modeleCode()->setColoriage([this](ModeleGrilleCode&, int ligne, const QSqlRecord& conducteur) {
        colorerLigne(ligne, conducteur);
    });
    connect(detail_, &PanneauConducteur::champDoubleClique, this, [this](const QString& champ) {
        ChampsAModifier = champ;
        Cmd_Modifier_Click();
    });
}

Frm_Conducteurs::~Frm_Conducteurs() = default;

OngletConducteur* Frm_Conducteurs::onglet(const QString& code) const {
    for (OngletConducteur* o : sousGrilles_)
        if (o->code() == code) return o;
    return nullptr;
}

QSize Frm_Conducteurs::sizeHint() const {
    // The design's size, widened where longer texts (other languages, another
    // font) ask for more.
    QSize besoin = QSize(PixelsDeTwips(this, 15090), PixelsDeTwips(this, 9090)).expandedTo(minimumSizeHint());
    // The general page scrolls down rather than forcing its height on the
    // window; once shown, the window asks for the width that page lacks, so
    // that no label or value is cut or scrolled sideways.
    const auto* general = findChild<QScrollArea*>(QStringLiteral("OngletGeneral"));
    if (general && general->widget() && general->isVisible()) {
        if (QLayout* disposition = general->widget()->layout()) disposition->activate();
        const int manque = general->widget()->minimumSizeHint().width() - general->viewport()->width();
        besoin.setWidth(qMax(besoin.width(), width() + manque));
    }
    return besoin;
}

void Frm_Conducteurs::preparer() {
    premierChargement_ = true;
    // The sub-grids' columns follow the language and switches of this opening.
    for (OngletConducteur* o : sousGrilles_)
        o->decrire(contexte_, DecrireOngletConducteur(o->code(), contexte_));
    onglets_->setTabVisible(2, contexte_.indicateur(QStringLiteral("OPT03")));
    onglets_->setCurrentIndex(0);
    AppliquerTextesOnglets(onglets_, liste()->catalogue(), QString(), contexte_);
    // The report's dates start on the first of the month and end today.
    const QDate jour = aujourdhui();
    periodeVC_.dates.at(0)->setDate(QDate(jour.year(), jour.month(), 1));
    periodeVC_.dates.at(1)->setDate(jour);
    for (QPushButton* bouton : impressions_)
        bouton->setEnabled(static_cast<bool>(ImpressionVehiculesConduitsEnregistree()));
}

QWidget* Frm_Conducteurs::construireRapports() {
    // The same period box as the reports and export windows, under the
    // report's own name, with the report's two buttons below it.
    const QDate jour = QDate::currentDate();
    periodeVC_ = ConstruireCadrePeriode(jour, jour.year() - 25);
    periodeVC_.cadre->setObjectName(QStringLiteral("Frame_VC"));
    auto* boutons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* bouton = new QPushButton;
        bouton->setObjectName(QStringLiteral("Cmd_Print(%1)").arg(i));
        bouton->setAutoDefault(false);
        bouton->setEnabled(false);
        connect(bouton, &QPushButton::clicked, this, [this, i] { Cmd_Print_Click(i); });
        boutons->addWidget(bouton);
        impressions_ << bouton;
    }
    boutons->addStretch();
    auto* grille = static_cast<QGridLayout*>(periodeVC_.cadre->layout());
    grille->addLayout(boutons, grille->rowCount(), 0, 1, grille->columnCount());

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("OngletRapports"));
    auto* colonne = new QVBoxLayout(page);
    colonne->addWidget(periodeVC_.cadre);
    colonne->addStretch();
    return page;
}

QList<int> Frm_Conducteurs::ListeNoConducteur() {
    return liste()->clesChoisies(QStringLiteral("msg.AucunConducteur"));
}

DemandeVehiculesConduits Frm_Conducteurs::periodeVehiculesConduits(bool imprimer) {
    const PeriodeChoisie periode = periodeVC_.lire(aujourdhui());
    DemandeVehiculesConduits demande;
    demande.imprimer = imprimer;
    demande.periode = periode.genre;
    demande.annee = periode.annee;
    demande.debut = periode.debut;
    demande.fin = periode.fin;
    return demande;
}

void Frm_Conducteurs::Cmd_Print_Click(int index) {
    const ImpressionVehiculesConduits impression = ImpressionVehiculesConduitsEnregistree();
    if (!impression) return;
    DemandeVehiculesConduits demande = periodeVehiculesConduits(index == 1);
    // Dates the wrong way round would print every driver without a period,
    // which would pass for drivers who drove nothing.
    if (demande.periode == DemandeVehiculesConduits::Periode::Dates && demande.debut > demande.fin) {
        Messager(contexte_, liste()->catalogue())
            .afficher(QStringLiteral("msg.DatesInversees"), IconeMessage::Avertissement);
        periodeVC_.dates.at(0)->setFocus();
        return;
    }
    demande.conducteurs = ListeNoConducteur();
    if (demande.conducteurs.isEmpty()) return;
    impression(contexte_, demande, this);
}

void Frm_Conducteurs::colorerLigne(int ligne, const QSqlRecord& conducteur) {
    liste()->modeleCode()->setCouleurLigne(
        ligne, CouleurLigneConducteur(conducteur.value(QStringLiteral("coDateExpirePermis")).toDate(),
                                      conducteur.value(QStringLiteral("coDateExpireExamenSante")).toDate(),
                                      aujourdhui(), JoursAvertissement(contexte_),
                                      contexte_.indicateur(QStringLiteral("OPT02"))));
}

void Frm_Conducteurs::UpdateData(int NoSeq) {
    Sablier sablier;
    int cle = NoSeq;
    if (cle == 0 && grille()->ligneActive() >= 0) cle = liste()->cleLigne(grille()->ligneActive()).toInt();

    std::optional<QSqlRecord> conducteur;
    // Set when the failure of this action has been told.
    bool erreurDite = false;
    relecture_->setFicheIllisible(0);
    if (cle > 0) {
        try {
            QSqlQuery q = ExecuterSql(contexte_.ConnexionDBase(),
                                      QStringLiteral("SELECT ") + colonnesConducteur +
                                          QStringLiteral(" FROM Conducteurs WHERE coNoSeq = ?"),
                                      {cle});
            if (q.next())
                conducteur = q.record();
            else
                VerifierFinLecture(q);
        } catch (const ErreurSql& e) {
            // A list that has just found the server away said so: once is enough.
            if (!liste()->source()->enPanne()) SignalerErreurLecture(contexte_, e.erreur);
            erreurDite = true;
            // Unread, the driver of the row is not "no driver": the row
            // clicked again, its tab's header or empty grid clicked, or a tab
            // shown, reads it again.
            relecture_->setFicheIllisible(cle);
        }
    }
    // No driver to show: nothing of the one shown before stays on screen or
    // in reach of the sub-grids' dialogs.
    conducteur_ = conducteur ? cle : 0;
    if (conducteur)
        detail_->afficher(*conducteur, aujourdhui(), JoursAvertissement(contexte_));
    else
        detail_->vider();

    // Only the sub-grid on screen reads its records now; the others when
    // shown, each telling its own failure once.
    for (OngletConducteur* o : sousGrilles_) {
        o->ChargerQuandVisible(conducteur_, premierChargement_, erreurDite);
        o->activerBoutons(conducteur_ > 0);
    }
    static_cast<OngletVehiculesConducteur*>(onglet(QStringLiteral("VE")))->activerModifier(conducteur_ > 0);
    premierChargement_ = false;
    if (contexte_.SecuriteActive) CheckUserAccess();
    NoRef = conducteur_ > 0 ? QString::number(conducteur_) : QString();
}

void Frm_Conducteurs::CheckUserAccess() {
    if (!contexte_.SecuriteActive) return;
    FenetreListe::CheckUserAccess();
    const auto refuse = [this](const char* droit) {
        return contexte_.DroitsUsager.value(QLatin1String(droit), 0) == 0;
    };
    for (const char* code : {"AC", "VC"}) {
        OngletConducteur* o = onglet(QLatin1String(code));
        if (refuse("naCanCreateConducteurs")) o->Cmd_Ajout()->setEnabled(false);
        if (refuse("naCanEditConducteurs")) o->Cmd_Modifier()->setEnabled(false);
        if (refuse("naCanDeleteConducteurs")) o->Cmd_Supprimer()->setEnabled(false);
    }
}

void Frm_Conducteurs::AffLanguage(const QString& langue) {
    FenetreListe::AffLanguage(langue);
    const Catalogue& textes = liste()->catalogue();
    AppliquerTextesOnglets(onglets_, textes, langue, contexte_);
    AppliquerTextesIndicateurs(this, textes, langue, contexte_);
    // The French caption names the edition's own word: drivers or clients.
    if (BrancheLangue(langue) == Langue::FRA) setWindowTitle(contexte_.MotConducteur + QLatin1Char('s'));
}

void Frm_Conducteurs::supprimerLignes(const QVariantList& cles) {
    SupprimerConducteurs(contexte_, cles, aujourdhui());
}

std::unique_ptr<FenetreAjoutModif> Frm_Conducteurs::creerDialogue(const EtatOuverture& etat) {
    EtatOuverture ouverture = etat;
    // The pane shows the saved driver even when the search boxes leave it
    // out of the grid.
    ouverture.rappel = [this, rappel = etat.rappel](int cle) {
        if (rappel) rappel(cle);
        UpdateData(cle);
    };
    auto dialogue = std::make_unique<Frm_ConducteursAjoutModif>(contexte_, ouverture, this);
    ChampsAModifier.clear(); // the field key serves one opening
    return dialogue;
}

void MontrerConducteur(QWidget* fenetre, int cle) {
    auto* conducteurs = qobject_cast<Frm_Conducteurs*>(fenetre);
    if (!conducteurs) return;
    conducteurs->charger();
    // A driver the window's search leaves out keeps the driver shown.
    const int avant = conducteurs->conducteurMontre();
    conducteurs->RefreshRequete(cle, 0);
    if (conducteurs->conducteurMontre() != cle && avant > 0) conducteurs->RefreshRequete(avant, 0);
    conducteurs->setFocus();
}
