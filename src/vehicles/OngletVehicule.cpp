#include "OngletVehicule.h"
#include "SuppressionOnglets.h"
#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "db/Connexion.h"
#include "settings/Messager.h"
#include "ui/BoutonsDialogue.h"
#include "ui/CouleursGrille.h"
#include "ui/FenetreListe.h"
#include "ui/FenetreSelection.h"
#include "ui/GrilleListe.h"
#include "ui/ModeleGrilleCode.h"
#include "ui/RelectureDetail.h"
#include "ui/Sablier.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

OngletVehicule::OngletVehicule(const QString& code, QWidget* parent)
    : QWidget(parent), code_(code), grille_(new GrilleListe(this)), modele_(new ModeleGrilleCode(this)),
      ajout_(BoutonNomme(QStringLiteral("Cmd_Ajout") + code, this, QStringLiteral("+"))),
      modifier_(BoutonNomme(QStringLiteral("Cmd_Modifier") + code, this, QStringLiteral("..."))),
      supprimer_(BoutonNomme(QStringLiteral("Cmd_Supprimer") + code, this, QStringLiteral("-"))),
      disposition_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("Onglet") + code);
    grille_->setObjectName(QStringLiteral("fpSpread") + code);
    grille_->setModel(modele_);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    for (QPushButton* b : {ajout_, modifier_, supprimer_}) {
        b->setEnabled(false); // until a vehicle is shown
        b->setVisible(false);
        boutons->addWidget(b);
    }
    disposition_->addWidget(grille_, 1);
    disposition_->addLayout(boutons);
    connect(grille_, &GrilleListe::enteteClique, this, &OngletVehicule::trierColonne);
    connect(grille_, &GrilleListe::celluleDoubleCliquee, this, &OngletVehicule::doubleCliquer);
    connect(grille_, &GrilleListe::enteteDoubleClique, this,
            [this](int colonne) { doubleCliquer(-1, colonne); });
    connect(ajout_, &QPushButton::clicked, this, &OngletVehicule::Ajouter);
    connect(modifier_, &QPushButton::clicked, this, &OngletVehicule::Modifier);
    connect(supprimer_, &QPushButton::clicked, this, &OngletVehicule::Supprimer);
    connect(grille_, &GrilleListe::toucheSupprimer, this, [this] {
        if (supprimer_->isEnabled() && grille_->ligneActive() >= 0) Supprimer();
    });
}

GrilleListe* OngletVehicule::grille() {
    chargerEnAttente();
    return grille_;
}

ModeleGrilleCode* OngletVehicule::modele() {
    chargerEnAttente();
    return modele_;
}

void OngletVehicule::montrerBoutons(bool visibles) {
    for (QPushButton* b : boutons())
        b->setVisible(visibles);
}

void OngletVehicule::decrire(Contexte& contexte, const DescriptionOnglet& description) {
    contexte_ = &contexte;
    description_ = description;
    ordre_ = description.ordreInitial;
}

void OngletVehicule::reprendreEntetes(const DescriptionOnglet& description) {
    if (description.colonnes.size() != description_.colonnes.size()) return;
    for (qsizetype c = 0; c < description_.colonnes.size(); ++c)
        description_.colonnes[c].entete = description.colonnes[c].entete;
}

RequeteSql OngletVehicule::sReqEnCours() const {
    return RequeteOnglet(description_, vehicule_, ordre_);
}

void OngletVehicule::setDialogue(FabriqueDialogueOnglet fabrique) {
    fabrique_ = std::move(fabrique);
    montrerBoutons(aDialogue());
}

void OngletVehicule::activerBoutons(bool vehiculeMontre) {
    for (QPushButton* b : boutons())
        b->setEnabled(vehiculeMontre && aDialogue());
}

void OngletVehicule::ChargerQuandVisible(int cleVehicule, bool SetLargeur, bool erreurDite) {
    vehicule_ = cleVehicule;
    // The widths wait with the load: a first load put off still sets them.
    largeurEnAttente_ = largeurEnAttente_ || SetLargeur;
    etat_ = EtatLecture::NonLue;
    if (!isVisible()) return;
    erreurDite_ = erreurDite;
    chargerEnAttente();
    erreurDite_ = false;
}

void OngletVehicule::signalerErreurChargement(const QSqlError& erreur) const {
    if (!erreurDite_ && contexte_) SignalerErreurLecture(*contexte_, erreur);
}

void OngletVehicule::chargerEnAttente() {
    if (etat_ == EtatLecture::NonLue) ChargerSpread(vehicule_, largeurEnAttente_);
}

void OngletVehicule::lireAuMontrer() {
    // A grid its last read left empty never passes for a vehicle without
    // records: shown again, it reads again, and says so when it still cannot.
    if (etat_ != EtatLecture::Lue) ChargerSpread(vehicule_, largeurEnAttente_);
}

void OngletVehicule::relireApresEchec() {
    if (etat_ == EtatLecture::Echouee) ChargerSpread(vehicule_, largeurEnAttente_);
}

void OngletVehicule::suivrePar(RelectureDetail& relecture) {
    relecture.suivrePage(
        this, grille_->viewport(), [this] { return lectureEchouee(); }, [this] { relireApresEchec(); });
}

void OngletVehicule::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    if (etat_ == EtatLecture::Lue) return;
    // Shown by a tab switch, the stack of pages keeps its painting off until
    // the switch is done: a box raised now would stand in front of the page
    // shown before. The read waits for the end of the switch.
    QStackedWidget* pile = nullptr;
    for (QWidget* w = parentWidget(); w && !pile; w = w->parentWidget())
        pile = qobject_cast<QStackedWidget*>(w);
    if (pile && !pile->updatesEnabled()) {
        disconnect(finBascule_);
        finBascule_ = connect(pile, &QStackedWidget::currentChanged, this, [this, pile] {
            disconnect(finBascule_);
            if (!isVisible() || etat_ == EtatLecture::Lue) return;
            // The tab's own page and highlight are drawn before a read that
            // can take seconds, rather than the page it replaces.
            if (QWidget* cadre = pile->parentWidget()) cadre->repaint();
            lireAuMontrer();
        });
        return;
    }
    lireAuMontrer();
}

void OngletVehicule::ChargerSpread(int cleVehicule, bool SetLargeur) {
    disconnect(finBascule_);
    etat_ = EtatLecture::Lue;
    largeurEnAttente_ = false;
    erreurLecture_ = QSqlError();
    vehicule_ = cleVehicule;
    const QList<ColonneOnglet>& colonnes = description_.colonnes;
    const int cle = int(colonnes.size());
    // The record stood on and the records picked, when the same vehicle's
    // records are read again: a later "-" or command acts on the rows picked.
    const bool memeVehicule = vehiculeLu_ == cleVehicule;
    const int active = memeVehicule ? grille_->ligneActive() : -1;
    const int cleActive = active >= 0 ? modele_->texte(active, cle).toInt() : 0;
    QSet<int> clesChoisies;
    if (memeVehicule)
        for (int ligne : grille_->lignesSelectionnees())
            clesChoisies.insert(modele_->texte(ligne, cle).toInt());
    vehiculeLu_ = cleVehicule;
    modele_->vider(contexte_ && !colonnes.isEmpty() ? cle + 1 : 0);
    if (!contexte_ || colonnes.isEmpty()) return;
    for (int c = 0; c < cle; ++c) {
        modele_->setEntete(c, colonnes[c].entete);
        if (colonnes[c].format != FormatColonne::Texte)
            modele_->setAlignement(c, Qt::AlignRight | Qt::AlignVCenter);
        if (SetLargeur) grille_->setLargeurCaracteres(c, colonnes[c].largeur);
        grille_->setColumnHidden(c, colonnes[c].largeur <= 0); // width 0: an always-empty column, hidden
    }
    grille_->setColumnHidden(cle, true);
    if (cleVehicule <= 0) return;

    const RequeteSql requete = sReqEnCours();
    // A vehicle's records can take seconds; a box that says they could not
    // be read is no part of the wait.
    std::optional<Sablier> sablier(std::in_place);
    // Through the statement runner, which opens again a connection the server dropped.
    QSqlError erreur;
    QSqlQuery q = ExecuterRequete(contexte_->ConnexionDBase(), requete.texte(), requete.valeurs(), erreur);
    bool lue = !erreur.isValid();
    const bool opt02 = contexte_->indicateur(QStringLiteral("OPT02"));
    // The field list is asked once: the Firebird driver reads it from the
    // database at every call, which cost more than the rows themselves.
    QSqlRecord r = lue ? q.record() : QSqlRecord();
    QList<int> lignesChoisies;
    int ligneActive = -1;
    while (lue && q.next()) {
        for (int c = 0; c < r.count(); ++c)
            r.setValue(c, q.value(c));
        QVariantList cellules;
        for (const ColonneOnglet& c : colonnes) {
            const QVariant valeur = c.champ.isEmpty() ? QVariant() : r.value(c.champ);
            QString texte = c.champ.isEmpty() ? QString() : TexteCelluleOnglet(valeur, c.format, *contexte_);
            if (!c.champ.isEmpty() && valeur.isNull()) texte = c.siNul;
            // The declared widths suit two-digit years: a date, or a phrase the
            // query writes, widens its column rather than being cut.
            const int type = valeur.metaType().id();
            if (c.elargir || type == QMetaType::QDate || type == QMetaType::QDateTime)
                grille_->elargirPourTexte(int(cellules.size()), texte);
            cellules << texte;
        }
        const int cleLigne = r.value(description_.cle).toInt();
        cellules << cleLigne;
        const int ligne = modele_->ajouterLigne(cellules);
        if (clesChoisies.contains(cleLigne)) lignesChoisies << ligne;
        if (cleLigne == cleActive && cleActive > 0) ligneActive = ligne;
        if (description_.rougirIncoherent) {
            const bool incoherent = r.value(QStringLiteral("roIncoherent")).toInt() == 1;
            modele_->setCouleurLigne(ligne, !incoherent ? CouleurGrille::Blanc
                                            : opt02     ? CouleurGrille::RougeClair
                                                        : CouleurGrille::Rouge);
        }
        completerLigne(ligne, r);
    }
    // A refused query, or rows the database stopped giving (next() ends on
    // them too), leave an empty grid that must not pass for a vehicle
    // without records.
    if (lue) erreur = q.lastError();
    sablier.reset();
    if (erreur.isValid()) {
        modele_->vider(cle + 1);
        etat_ = EtatLecture::Echouee;
        erreurLecture_ = erreur;
        signalerErreurChargement(erreur);
        return;
    }
    // A row is always current, as in a list window: the record stood on, or
    // the row now in its place; the first row of another vehicle's records.
    const int lignes = modele_->rowCount();
    if (lignes == 0) return;
    int ligne = ligneActive;
    if (ligne < 0 && !lignesChoisies.isEmpty()) {
        // The record stood on is gone: the nearest picked record left, below it first.
        const auto apres = std::find_if(lignesChoisies.cbegin(), lignesChoisies.cend(),
                                        [active](int l) { return l >= active; });
        ligne = apres != lignesChoisies.cend() ? *apres : lignesChoisies.last();
    }
    if (ligne < 0) ligne = qBound(0, active, lignes - 1);
    if (lignesChoisies.size() > 1)
        grille_->retablirSelection(lignesChoisies, ligne);
    else
        grille_->activerLigne(ligne);
}

void OngletVehicule::completerLigne(int, const QSqlRecord&) {}

bool OngletVehicule::listeIllisible() {
    // A grid its last read left empty is read again, the server may be back
    // since; as a load put off until now, without a box of its own: this
    // one says its failure.
    const bool videParEchec = etat_ == EtatLecture::Echouee;
    if (videParEchec) etat_ = EtatLecture::NonLue;
    const bool dite = erreurDite_;
    erreurDite_ = true;
    chargerEnAttente();
    erreurDite_ = dite;
    if (etat_ == EtatLecture::Echouee && contexte_) {
        SignalerErreurLecture(*contexte_, erreurLecture_);
        return true;
    }
    // Read now: the user picks among the rows it shows.
    return videParEchec;
}

void OngletVehicule::trierColonne(int colonne) {
    if (colonne < 0 || colonne >= description_.colonnes.size()) return;
    const QString terme = description_.colonnes[colonne].tri;
    if (terme.isEmpty()) return;
    ordre_ = BasculerTri(ordre_, terme);
    ChargerSpread(vehicule_, false);
}

void OngletVehicule::doubleCliquer(int ligne, int colonne) {
    chargerEnAttente();
    if (code_ == QLatin1String("PI")) return; // parts are added and removed, never modified
    if (colonne >= 0 && colonne < description_.colonnes.size() &&
        !description_.colonnes[colonne].focus.isEmpty())
        ChampsAModifier = description_.colonnes[colonne].focus;
    if (ligne >= 0 && modifier_->isEnabled()) Modifier();
}

int OngletVehicule::cleLigne(int ligne) {
    chargerEnAttente();
    if (ligne < 0 || ligne >= modele_->rowCount()) return 0;
    return modele_->texte(ligne, int(description_.colonnes.size())).toInt();
}

DroitsListe DroitsOnglet(const QString& code) {
    const auto droits = [](const QString& genre) {
        return DroitsListe{QStringLiteral("naCanCreate") + genre, QStringLiteral("naCanEdit") + genre,
                           QStringLiteral("naCanDelete") + genre};
    };
    static const QStringList depenses{"PE", "PI", "CH", "RE", "RO", "AF", "LO", "PA"};
    if (depenses.contains(code)) return droits(QStringLiteral("Expenses"));
    if (code == QLatin1String("SV")) return droits(QStringLiteral("ServicesData"));
    // A movement is a record of the vehicle itself.
    if (code == QLatin1String("MO")) return droits(QStringLiteral("VehiclesData"));
    return {};
}

DroitsListe OngletVehicule::droits() const {
    return DroitsOnglet(code_);
}

bool OngletVehicule::droitAccorde(const QString& droit, QPushButton* bouton, Commande commande) {
    const Droit reponse =
        VerifierDroit(*contexte_, droit,
                      commande == Commande::Ouverture ? QString() : QStringLiteral("msg.EchecSuppression"));
    if (reponse == Droit::Illisible) echecSignale_ = true;
    if (reponse == Droit::Refuse) bouton->setEnabled(false);
    return reponse == Droit::Accorde;
}

void OngletVehicule::Ajouter() {
    echecSignale_ = false;
    if (!contexte_ || !droitAccorde(droits().ajouter, ajout_, Commande::Ouverture)) return;
    if (code_ == QLatin1String("PE")) {
        // A count that cannot be read is not "no supplier": the dialog does not open.
        int fournisseurs = 0;
        try {
            fournisseurs = ValeurSql(contexte_->ConnexionDBase(),
                                     QStringLiteral("SELECT COUNT(foNoSeq) AS Tot FROM Fournisseurs"))
                               .toInt();
        } catch (const ErreurSql& e) {
            echecSignale_ = true;
            SignalerOuvertureImpossible(*contexte_, e.erreur);
            return;
        }
        if (fournisseurs == 0) {
            Messager(*contexte_, Catalogue::de(QStringLiteral("OngletVehicule")))
                .afficher(QStringLiteral("msg.AucunFournisseur"), IconeMessage::Avertissement);
            return;
        }
    }
    EtatEnreg = 2;
    NoRef.clear();
    ouvrirDialogue();
}

void OngletVehicule::Modifier() {
    echecSignale_ = false;
    if (!contexte_ || !modifier_->isEnabled() ||
        !droitAccorde(droits().modifier, modifier_, Commande::Ouverture))
        return;
    if (listeIllisible()) return;
    if (grille_->blocsSelectionnes().isEmpty()) {
        Messager(*contexte_, Catalogue::de(QStringLiteral("OngletVehicule")))
            .afficher(QStringLiteral("msg.SelectionUne"), IconeMessage::Avertissement);
        return;
    }
    const int cle = cleLigne(grille_->ligneActive());
    if (cle <= 0) return;
    EtatEnreg = 1;
    NoRef = QString::number(cle);
    ouvrirDialogue();
}

void OngletVehicule::ouvrirDialogue(bool signalerOuverture) {
    ouvrirDialogue(EtatOuverture{EtatEnreg, NoRef, ChampsAModifier, {}}, signalerOuverture);
}

void OngletVehicule::ouvrirDialogue(const EtatOuverture& etat, bool signalerOuverture) {
    echecSignale_ = false;
    if (!fabrique_ || !contexte_) return;
    std::unique_ptr<QDialog> dialogue;
    try {
        // A dialog reads its lists and record as it is made.
        dialogue = fabrique_(*contexte_, etat, vehicule_, this);
    } catch (const ErreurSql& e) {
        echecSignale_ = true;
        SignalerOuvertureImpossible(*contexte_, e.erreur);
        return;
    }
    if (!dialogue) return;
    // The save asks the tab's right again when it runs.
    if (auto* ajoutModif = qobject_cast<FenetreAjoutModif*>(dialogue.get());
        ajoutModif && ajoutModif->droitExige().isEmpty()) {
        const DroitsListe exiges = droits();
        ajoutModif->exigerDroit(etat.EtatEnreg == 2 ? exiges.ajouter : exiges.modifier);
    }
    // Set exactly while the dialog is on screen: dialogs with several openers
    // read it to take their state from the vehicle window.
    if (signalerOuverture && signalerVehicules_) contexte_->bDepuisListeVehicules = true;
    dialogue->exec();
    contexte_->bDepuisListeVehicules = false;
    const auto* lu = qobject_cast<FenetreAjoutModif*>(dialogue.get());
    const auto* selection = qobject_cast<FenetreSelection*>(dialogue.get());
    const bool illisible = (lu && lu->illisible()) || (selection && selection->illisible());
    echecSignale_ = echecSignale_ || illisible;
    dialogue.reset();
    if (!illisible) emit dialogueFerme();
}

void OngletVehicule::Supprimer() {
    echecSignale_ = false;
    if (!contexte_) return;
    if (listeIllisible()) return;
    const Messager messager(*contexte_, Catalogue::de(QStringLiteral("OngletVehicule")));
    const QList<int> lignes = grille_->lignesSelectionnees();
    if (lignes.isEmpty()) {
        messager.afficher(QStringLiteral("msg.SelectionLignes"), IconeMessage::Avertissement);
        return;
    }
    if (!messager.confirmerSuppression(QStringLiteral("msg.Supprimer"))) {
        emit suppressionTerminee(false);
        return;
    }
    if (!droitAccorde(droits().supprimer, supprimer_, Commande::Suppression)) {
        emit suppressionTerminee(false);
        return;
    }
    QList<int> cles;
    for (int ligne : lignes)
        if (const int cle = cleLigne(ligne); cle > 0) cles << cle;
    try {
        const SablierApresQuestion sablier;
        supprimerEnregistrements(cles);
    } catch (const ErreurSql& e) {
        echecSignale_ = true;
        MessagerListe(*contexte_)
            .afficher(QStringLiteral("msg.EchecSuppression"), IconeMessage::Erreur,
                      {TexteErreurSql(e.erreur, contexte_->CodeLangue)});
        emit suppressionTerminee(false);
        return;
    }
    emit suppressionTerminee(true);
}

void OngletVehicule::supprimerEnregistrements(const QList<int>& cles) {
    SupprimerEnregistrementsOnglet(*contexte_, code_, cles);
}
