#include "Frm_ListeVehicules.h"
#include "CouleursVehicules.h"
#include "DialoguesOnglets.h"
#include "FabriqueOnglets.h"
#include "Frm_ListeVehiculesAjoutModif.h"
#include "GroupesCombo.h"
#include "ImageVehicule.h"
#include "OngletVehicule.h"
#include "PanneauDetailVehicule.h"
#include "RequeteVehicules.h"
#include "SuppressionVehicules.h"
#include "TextesVehicules.h"
#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "core/Odometre.h"
#include "settings/Catalogue.h"
#include "settings/Langue.h"
#include "ui/BoutonsDialogue.h"
#include "ui/CadreRecherche.h"
#include "ui/GrilleListe.h"
#include "ui/ModeleGrilleCode.h"
#include "ui/RelectureDetail.h"
#include "ui/Sablier.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Tabs of the record grids: index, codes (tab 4 holds two grids, one shown).
struct OngletDeCodes {
    int index;
    QStringList codes;
};
const QList<OngletDeCodes> ongletsDeCodes{{1, {"PE"}},       {2, {"CH"}}, {3, {"RE"}},
                                          {4, {"PA", "PI"}}, {5, {"AF"}}, {6, {"LO"}},
                                          {7, {"RO"}},       {9, {"SV"}}, {10, {"MO"}}};

QPushButton* boutonOnglet(const QString& nom, QWidget* parent) {
    QPushButton* b = BoutonNomme(nom, parent);
    b->setEnabled(false); // until a vehicle is shown and its window is registered
    return b;
}

} // namespace

Frm_ListeVehicules::Frm_ListeVehicules(Contexte& contexte, QWidget* parent)
    : FenetreListe(contexte, DefinitionListeVehicules(contexte), Variante::Code, parent),
      groupe_(new QComboBox), onglets_(new QTabWidget), detail_(new PanneauDetailVehicule(contexte, this)),
      etats_(std::make_unique<EtatsVehicules>()) {
    groupe_->setObjectName(QStringLiteral("Cmb_Groupe"));
    groupe_->setMinimumContentsLength(14);
    // Wide enough for its longest group, whatever the language, so that the
    // search frame grows with it instead of being overrun.
    groupe_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* libelleGroupe = new QLabel;
    libelleGroupe->setObjectName(QStringLiteral("Lbl_RechGroupe"));
    libelleGroupe->setBuddy(groupe_);
    liste()->ajouterAuCadre(libelleGroupe, groupe_);
    disposerRecherche();
    connect(groupe_, &QComboBox::currentIndexChanged, this, [this] {
        if (!liste()->enRafraichissement()) RefreshRequete();
    });
    groupe_->installEventFilter(this);

    construireOnglets();
    relecture_ = new RelectureDetail(
        liste(), [this] { rafraichirDetail(0, false); }, this);
    relecture_->suivreOnglets(onglets_);
    for (OngletVehicule* o : ongletsVehicule_) {
        o->setDialogue(DialogueOnglet(o->code()));
        o->suivrePar(*relecture_);
    }
    ajouterDetail(onglets_);
    // The grid keeps room for its four columns; the tabs take the rest.
    double caracteres = 0;
    for (const ColonneListe& c : liste()->definition().colonnes)
        caracteres += c.largeur;
    const int chiffre = grille()->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    grille()->setMinimumWidth(int(caracteres * chiffre) + 4 * 8 +
                              grille()->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);

    liste()->modeleCode()->setColoriage(
        [this](ModeleGrilleCode&, int ligne, const QSqlRecord& vehicule) { colorerLigne(ligne, vehicule); });
    connect(liste()->modeleCode(), &QAbstractItemModel::headerDataChanged, this,
            [this] { corrigerEnteteClasse(); });
    connect(detail_, &PanneauDetailVehicule::champDoubleClique, this, [this](const QString& champ) {
        ChampsAModifier = champ;
        Cmd_Modifier_Click();
    });
    connect(detail_, &PanneauDetailVehicule::emplacementChoisi, this, [this] { UpdateData(0); });
    connect(detail_, &PanneauDetailVehicule::montrerConducteur, this, [this] {
        if (ouvrirConducteur) ouvrirConducteur(detail_->conducteur());
    });

    // Add and Modify tell the windows that serve two openers who opened them.
    montrerDialogue = [this](FenetreAjoutModif& dialogue) {
        contexte_.bDepuisListeVehicules = true;
        dialogue.exec();
        contexte_.bDepuisListeVehicules = false;
    };
}

Frm_ListeVehicules::~Frm_ListeVehicules() = default;

void Frm_ListeVehicules::disposerRecherche() {
    // Two rows of four: number, make, serial number, group; class, model,
    // registration, second number.
    QList<QList<QWidget*>> lignes{{}, {}};
    for (int boite : {0, 1, 6, -1, 4, 2, 3, 5})
        lignes[lignes.first().size() < 4 ? 0 : 1]
            << (boite < 0 ? static_cast<QWidget*>(groupe_) : liste()->boite(boite));
    DisposerCadreRecherche(liste()->cadreRecherche(), lignes);
}

void Frm_ListeVehicules::construireOnglets() {
    onglets_->setObjectName(QStringLiteral("SSTab1"));
    // Ten tabs are wider than the window: the bar scrolls by its arrows, and
    // the left and right keys go from tab to tab while the bar has the focus
    // (Ctrl+Tab belongs to the work area: the next window). The tab that is
    // always hidden is never made.
    onglets_->setUsesScrollButtons(true);
    for (int i = 0; i <= 11; ++i) {
        QWidget* page = nullptr;
        if (i == 0) page = detail_->general();
        if (i == 8) page = detail_->images();
        if (i == 11) page = detail_->divers();
        if (!page) {
            page = new QWidget;
            auto* disposition = new QVBoxLayout(page);
            disposition->setContentsMargins(2, 2, 2, 2);
            for (const OngletDeCodes& o : ongletsDeCodes) {
                if (o.index != i) continue;
                for (const QString& code : o.codes) {
                    auto* onglet = CreerOngletVehicule(code, page);
                    connect(onglet, &OngletVehicule::dialogueFerme, this, [this, onglet] {
                        // A movement changes whether its vehicle shows as out;
                        // a vehicle that could not be read again has said so.
                        if (!rafraichirDetail(0, false) && onglet->code() == QLatin1String("MO"))
                            ChargerSpread();
                    });
                    connect(onglet, &OngletVehicule::suppressionTerminee, this,
                            [this, onglet](bool supprime) {
                                // Answered No, refused by the rights or by the database:
                                // nothing changed, and what there was to say was said.
                                if (!supprime) return;
                                if (rafraichirDetail(0, false)) return;
                                // The parts grid is its own; the others' records colour the vehicles.
                                if (onglet->code() == QLatin1String("PI"))
                                    onglet->ChargerSpread(onglet->vehicule(), false);
                                else
                                    ChargerSpread();
                            });
                    ongletsVehicule_ << onglet;
                    disposition->addWidget(onglet);
                }
            }
        }
        onglets_->addTab(page, QString());
        if (i >= 10) pagesInspection_ << page; // their tab widget keeps them when they leave the bar
    }
    // The buttons of other windows (fuel log, service done, service history)
    // stand on their tabs; each opens what is registered under its name.
    journalCarburant_ = boutonOnglet(QStringLiteral("Cmd_LogPE"), onglet(QStringLiteral("PE")));
    onglet(QStringLiteral("PE"))->disposition()->addWidget(journalCarburant_, 0, Qt::AlignLeft);
    OngletVehicule* services = onglet(QStringLiteral("SV"));
    serviceFait_ = boutonOnglet(QStringLiteral("Cmd_OK"), services);
    historique_ = boutonOnglet(QStringLiteral("Cmd_ServiceHistory"), services);
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(serviceFait_);
    ligne->addWidget(historique_);
    ligne->addStretch();
    services->disposition()->addLayout(ligne);
    for (QPushButton* b : boutonsCommandes())
        connect(b, &QPushButton::clicked, this, [this, b] { lancerCommande(b); });
}

QList<QPushButton*> Frm_ListeVehicules::boutonsCommandes() const {
    return {journalCarburant_, serviceFait_, historique_};
}

void Frm_ListeVehicules::lancerCommande(QPushButton* bouton) {
    const CommandeOnglet commande = CommandeOngletEnregistree(bouton->objectName());
    auto* proprietaire = qobject_cast<OngletVehicule*>(bouton->parentWidget());
    if (!commande || !proprietaire || !bouton->isEnabled()) return;
    const QSqlDatabase db = contexte_.ConnexionDBase();
    const quint64 refus = RefusSql(db);
    try {
        commande(contexte_, *proprietaire, this);
    } catch (const ErreurSql& e) {
        // A command tells its own failures; one that lets a read before its
        // dialog escape (a right it asks) stops there, having changed nothing.
        SignalerOuvertureImpossible(contexte_, e.erreur);
    }
    // A command that met a database failure has told it, also one that found
    // its tab's rows unread: what the refresh cannot read then goes without a
    // second box.
    const bool dite = rafraichirDetail(0, RefusSql(db) != refus || proprietaire->lectureEchouee());
    // A service marked done can end the vehicle's overdue colour: its row
    // follows now rather than at the next reload of the grid.
    const int cle = UpdData_NoSeq.toInt();
    if (cle <= 0) return;
    try {
        if (const std::optional<CouleurLigne> couleur = CouleurLigneVehiculeLue(contexte_, cle, aujourdhui()))
            PeindreLigne(*liste()->modeleCode(), ligneDeVehicule(cle), *couleur);
    } catch (const ErreurSql& e) {
        // The row keeps the colour it had; the user learns why it may be out of date.
        if (!dite) SignalerErreurLecture(contexte_, e.erreur);
    }
}

OngletVehicule* Frm_ListeVehicules::onglet(const QString& code) const {
    for (OngletVehicule* o : ongletsVehicule_)
        if (o->code() == code) return o;
    return nullptr;
}

QSize Frm_ListeVehicules::sizeHint() const {
    // Longer texts than the design's (other languages, another font) widen it:
    // the window opens with room for its whole search frame and buttons.
    QSize besoin = QSize(PixelsDeTwips(this, 15200), PixelsDeTwips(this, 9300)).expandedTo(minimumSizeHint());
    // The general page scrolls rather than forcing its size on the window; once
    // shown, the window asks for the room that page lacks, so that it opens
    // without scroll bars wherever the screen allows.
    const auto* general = findChild<QScrollArea*>(QStringLiteral("OngletGeneral"));
    if (general && general->widget() && general->isVisible()) {
        if (QLayout* disposition = general->widget()->layout()) disposition->activate();
        const QSize manque = general->widget()->sizeHint() - general->viewport()->size();
        besoin = besoin.expandedTo(size() + manque.expandedTo(QSize(0, 0)));
    }
    return besoin;
}

int Frm_ListeVehicules::lNoSeqGroupeVEEnCours() const {
    const int cle = groupe_->currentIndex() >= 0 ? groupe_->currentData().toInt() : 0;
    return qMax(cle, 0);
}

const RequeteSql& Frm_ListeVehicules::sReqEnCours() const {
    return liste()->requeteEnCours();
}

RequeteSql Frm_ListeVehicules::sReqPrincipale(int cleVehicule) const {
    return RequeteVehicule(contexte_, cleVehicule);
}

void Frm_ListeVehicules::preparer() {
    premierChargement_ = true;
    // The tabs' columns follow the language, units and switches of this opening.
    for (OngletVehicule* o : ongletsVehicule_)
        o->decrire(contexte_, DecrireOnglet(o->code(), contexte_));
    // Groups that cannot be read leave the combo without them (and without
    // "no group granted"): the list, read next under the user's restriction,
    // tells a server that is away, and opening the combo reads them again.
    const ChoixGroupes choix = ChoixGroupesUsager(contexte_);
    restriction_ = choix.restriction;
    remplirGroupes(choix, std::nullopt);
    appliquerIndicateurs();
    // The design texts of what the framework's pass does not reach, then the
    // language's before anything is read: a box that says the list could not
    // be read stands in front of a translated window.
    AppliquerTextesOnglets(onglets_, liste()->catalogue(), QString(), contexte_);
    AppliquerTextesIndicateurs(this, liste()->catalogue(), QString(), contexte_);
    traduire(contexte_.CodeLangue.trimmed());
}

void Frm_ListeVehicules::unitesRelues() {
    // The tabs' amount and volume headers name the units; the tabs read
    // again with the vehicle shown again.
    for (OngletVehicule* o : ongletsVehicule_)
        o->reprendreEntetes(DecrireOnglet(o->code(), contexte_));
}

bool Frm_ListeVehicules::remplirGroupes(const ChoixGroupes& choix, std::optional<int> garder) {
    const QSignalBlocker silence(groupe_);
    groupe_->clear();
    for (const ChoixGroupes::Element& e : choix.elements)
        groupe_->addItem(e.code, e.cle);
    const int garde = garder ? groupe_->findData(*garder) : -1;
    groupe_->setCurrentIndex(garde >= 0 ? garde : choix.affiche);
    return !garder || garde >= 0;
}

void Frm_ListeVehicules::actualiserGroupes() {
    // Groups added, renamed or deleted since the window opened, here or on
    // another workstation, show as soon as the list is opened. The user's
    // restriction stays the one read when the window loaded.
    if (!chargee()) return;
    const ChoixGroupes choix = ChoixGroupesUsager(contexte_);
    if (choix.erreur) {
        // Unread, the groups are not gone: the combo keeps them, and its list.
        SignalerErreurLecture(contexte_, *choix.erreur);
        return;
    }
    QList<QPair<QString, int>> avant, apres;
    for (int i = 0; i < groupe_->count(); ++i)
        avant.append({groupe_->itemText(i), groupe_->itemData(i).toInt()});
    for (const ChoixGroupes::Element& e : choix.elements)
        apres.append({e.code, e.cle});
    if (avant == apres) return;
    const std::optional<int> garder =
        groupe_->currentIndex() >= 0 ? std::optional<int>(groupe_->currentData().toInt()) : std::nullopt;
    // The group shown is gone: the list follows the group shown in its place.
    if (!remplirGroupes(choix, garder)) RefreshRequete();
}

bool Frm_ListeVehicules::eventFilter(QObject* objet, QEvent* evenement) {
    // Read again when the list is opened by the mouse or reached by the keyboard;
    // a click also gives the focus, which need not read them a second time.
    const bool parClavier = evenement->type() == QEvent::FocusIn &&
                            static_cast<QFocusEvent*>(evenement)->reason() != Qt::MouseFocusReason;
    if (objet == groupe_ && (parClavier || evenement->type() == QEvent::MouseButtonPress))
        actualiserGroupes();
    return FenetreListe::eventFilter(objet, evenement);
}

QList<ConditionSql> Frm_ListeVehicules::conditionsFenetre() const {
    QList<ConditionSql> conditions;
    if (!restriction_.estVide()) conditions << restriction_;
    const int cle = groupe_->currentIndex() >= 0 ? groupe_->currentData().toInt() : 0;
    if (const ConditionSql groupe = ConditionGroupe(cle); !groupe.estVide()) conditions << groupe;
    return conditions;
}

void Frm_ListeVehicules::colorerLigne(int ligne, const QSqlRecord& vehicule) {
    // Read once per load, with the first row, for every vehicle at once.
    // The rows carry their inactive flag, so the sets need not look it up.
    // Unread, the rows keep the colours the rest gives them, and the user
    // learns that those may be short of a warning.
    if (ligne == 0) {
        *etats_ = ChargerEtatsVehiculesTous(contexte_, aujourdhui());
        if (etats_->erreur) SignalerErreurLecture(contexte_, *etats_->erreur);
    }
    const LigneVehicule faits{vehicule.value(QStringLiteral("veNoSeq")).toInt(),
                              vehicule.value(QStringLiteral("veDateExpireAssurance")).toDate(),
                              vehicule.value(QStringLiteral("veDateExpireVisiteTechnique")).toDate(),
                              vehicule.value(QStringLiteral("veInactif")).toInt() != 0};
    PeindreLigne(
        *liste()->modeleCode(), ligne,
        CouleurLigneVehicule(contexte_, faits, *etats_, aujourdhui(), JoursAvertissement(contexte_)));
}

int Frm_ListeVehicules::ligneDeVehicule(int cle) const {
    return liste()->source()->ligneDeValeur(liste()->definition().colonneCle(), cle);
}

void Frm_ListeVehicules::UpdateData(int NoSeq) {
    rafraichirDetail(NoSeq, false);
}

bool Frm_ListeVehicules::rafraichirDetail(int NoSeq, bool erreurDite) {
    Sablier sablier;
    int cle = NoSeq;
    if (cle == 0 && grille()->ligneActive() >= 0) cle = liste()->cleLigne(grille()->ligneActive()).toInt();

    const QSqlDatabase db = contexte_.ConnexionDBase();
    // The failure is told once in the action, whichever read meets it first.
    const auto signaler = [this, &erreurDite](const QSqlError& erreur) {
        if (!erreurDite) SignalerErreurLecture(contexte_, erreur);
        erreurDite = true;
    };
    std::optional<QSqlRecord> vehicule;
    relecture_->setFicheIllisible(0);
    if (cle > 0) {
        try {
            const RequeteSql r = sReqPrincipale(cle);
            QSqlQuery q = ExecuterSql(db, r.texte(), r.valeurs());
            if (q.next())
                vehicule = q.record();
            else
                VerifierFinLecture(q);
        } catch (const ErreurSql& e) {
            // The action under way told its failure, which changed nothing:
            // the vehicle shown stays as it was read, rather than a pane gone
            // blank behind a box that says nothing was changed.
            if (erreurDite && cle == UpdData_NoSeq.toInt()) return true;
            // Unread, the vehicle of the row is not "no vehicle": the user is
            // told, and the one shown before leaves the detail and the tabs
            // below, so that no Add reaches it. The row clicked again, or a
            // tab shown, reads it again.
            signaler(e.erreur);
            relecture_->setFicheIllisible(cle);
        }
    }

    if (vehicule) {
        UpdData_NoSeq = QString::number(cle);
        // The meter readers give 0 or nothing when the database does not
        // answer: the connection's refusals, counted across these reads, tell
        // an unread meter from a vehicle without readings.
        const quint64 refus = RefusSql(db);
        const EtatsVehicules etats = ChargerEtatsVehicules(contexte_, aujourdhui(), cle);
        if (!etats.erreur)
            if (const auto couleur = CouleurVehiculeAffiche(contexte_, etats, cle))
                liste()->modeleCode()->setCouleurLigne(ligneDeVehicule(cle), *couleur);
        ComplementDetail complement;
        complement.dernierOdometre = DernierOdometre(contexte_, cle);
        complement.dateDernierReleve = DateDernierReleve(contexte_, cle);
        complement.uniteOdometre = UniteLectureOdometre(contexte_, cle);
        complement.relevesIncoherents = etats.relevesIncoherents.contains(cle);
        try {
            QSqlQuery q =
                ExecuterSql(db, QStringLiteral("SELECT coPrenom, coNom FROM Conducteurs WHERE coNoSeq = ?"),
                            {vehicule->value(QStringLiteral("veNoConducteurs")).toInt()});
            if (q.next())
                complement.conducteur = q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
            else
                VerifierFinLecture(q);
        } catch (const ErreurSql&) {
            // Counted among the refusals just below.
        }
        if (etats.erreur || RefusSql(db) != refus) {
            // Shown blank rather than as a vehicle without readings or driver.
            complement.lu = false;
            signaler(etats.erreur.value_or(DernierRefusSql(db)));
        }
        detail_->afficher(*vehicule, complement);
        if (!ouvrirConducteur) detail_->Cmd_ShowCond()->setEnabled(false);
    } else {
        // No vehicle to show: nothing of the one shown before stays on screen
        // or in reach of the tabs' dialogs.
        UpdData_NoSeq.clear();
        detail_->vider();
    }

    const int montre = UpdData_NoSeq.toInt();
    // Only the tab on screen reads its records now; the others when shown.
    for (const char* code : {"PE", "RE", "RO", "AF", "LO", "PA", "CH", "SV", "MO", "PI"}) {
        if (OngletVehicule* o = onglet(QLatin1String(code))) {
            o->ChargerQuandVisible(montre, premierChargement_, erreurDite);
            o->activerBoutons(montre > 0);
        }
    }
    for (QPushButton* b : boutonsCommandes())
        b->setEnabled(montre > 0 && static_cast<bool>(CommandeOngletEnregistree(b->objectName())));
    premierChargement_ = false;
    if (contexte_.SecuriteActive) CheckUserAccess();
    NoRef = UpdData_NoSeq;
    return erreurDite;
}

void Frm_ListeVehicules::CheckUserAccess() {
    if (!contexte_.SecuriteActive) return;
    FenetreListe::CheckUserAccess();
    const auto refuse = [this](const QString& droit) {
        return !droit.isEmpty() && DroitUsager(contexte_, droit) == 0;
    };
    for (OngletVehicule* o : ongletsVehicule_) {
        const DroitsListe droits = DroitsOnglet(o->code());
        if (refuse(droits.ajouter)) o->Cmd_Ajout()->setEnabled(false);
        if (refuse(droits.modifier)) o->Cmd_Modifier()->setEnabled(false);
        if (refuse(droits.supprimer)) o->Cmd_Supprimer()->setEnabled(false);
    }
    if (refuse(QStringLiteral("naCanEditVehiclesData")) || refuse(QStringLiteral("naCanEditServicesData")))
        serviceFait_->setEnabled(false);
}

void Frm_ListeVehicules::ChargerSpread() {
    liste()->relire();
}

void Frm_ListeVehicules::appliquerIndicateurs() {
    // The movements and inspection tabs are taken out of the bar rather than
    // hidden in it: a hidden tab at the end of a bar too narrow for its tabs
    // keeps the bar's arrows from scrolling and pushes the later tabs away.
    const bool inspection = contexte_.indicateur(QStringLiteral("EDN09"));
    for (qsizetype i = 0; i < pagesInspection_.size(); ++i) {
        QWidget* page = pagesInspection_.at(i);
        const int index = onglets_->indexOf(page);
        if (inspection && index < 0) onglets_->insertTab(10 + int(i), page, QString());
        if (!inspection && index >= 0) onglets_->removeTab(index);
    }
    const bool pieces = contexte_.indicateur(QStringLiteral("OPT03"));
    onglet(QStringLiteral("PI"))->setVisible(pieces);
    onglet(QStringLiteral("PA"))->setVisible(!pieces);
    onglet(QStringLiteral("PI"))->Cmd_Modifier()->setVisible(false);
    journalCarburant_->setVisible(contexte_.indicateur(QStringLiteral("OPT02")));
    detail_->appliquerIndicateurs();
}

void Frm_ListeVehicules::AffLanguage(const QString& langue) {
    FenetreListe::AffLanguage(langue);
    traduire(langue);
    corrigerEnteteClasse();
}

void Frm_ListeVehicules::traduire(const QString& langue) {
    const Catalogue& textes = liste()->catalogue();
    AppliquerTextesOnglets(onglets_, textes, langue, contexte_);
    if (BrancheLangue(langue) == Langue::ANG) {
        for (const char* nom : {"Lbl_RechClasse", "LblAFF_TypeDeVehicule"})
            if (auto* l = findChild<QLabel*>(QLatin1String(nom))) l->setText(contexte_.LibelleClasseRech);
    }
    AppliquerTextesIndicateurs(this, textes, langue, contexte_);
}

void Frm_ListeVehicules::corrigerEnteteClasse() {
    // In English the class column is headed by the edition's own word for it.
    if (BrancheLangue(contexte_.CodeLangue) != Langue::ANG) return;
    ModeleGrilleCode* modele = liste()->modeleCode();
    if (modele->headerData(1, Qt::Horizontal).toString() != contexte_.LibelleClasse)
        modele->setEntete(1, contexte_.LibelleClasse);
}

bool Frm_ListeVehicules::event(QEvent* evenement) {
    const bool traite = FenetreListe::event(evenement);
    if (evenement->type() == QEvent::WindowActivate) corrigerEnteteClasse();
    return traite;
}

void Frm_ListeVehicules::supprimerLignes(const QVariantList& cles) {
    SupprimerVehicules(contexte_, cles);
}

std::unique_ptr<FenetreAjoutModif> Frm_ListeVehicules::creerDialogue(const EtatOuverture& etat) {
    auto dialogue =
        std::make_unique<Frm_ListeVehiculesAjoutModif>(contexte_, etat, lNoSeqGroupeVEEnCours(), this);
    if (const SelectionFournisseur selection = SelectionFournisseurEnregistree())
        dialogue->choisirFournisseur = [this, selection, d = dialogue.get()] {
            return selection(contexte_, d);
        };
    ChampsAModifier.clear(); // the field key serves one opening
    return dialogue;
}
