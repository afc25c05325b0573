#include "FenetreListe.h"
#include "EnTransaction.h"
#include "GrilleListe.h"
#include "SourceListe.h"
#include "TextesFenetre.h"
#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "core/Odometre.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "settings/ReglesCompil.h"
#include "ui/BoutonsDialogue.h"
#include "ui/PlaceZone.h"
#include "ui/RetourFenetre.h"
#include "ui/Sablier.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

FenetreListe::FenetreListe(Contexte& contexte, DefinitionListe definition, Variante variante, QWidget* parent)
    : QWidget(parent), montrerDialogue([](FenetreAjoutModif& d) { d.exec(); }), contexte_(contexte) {
    setObjectName(definition.nom);
    liste_ = new ListeDeclaree(contexte, std::move(definition), variante, this);
    liste_->conditionsFenetre = [this] { return conditionsFenetre(); };

    ajouter_ = BoutonNomme(QStringLiteral("Cmd_Ajouter"), this);
    supprimer_ = BoutonNomme(QStringLiteral("Cmd_Supprimer"), this);
    modifier_ = BoutonNomme(QStringLiteral("Cmd_Modifier"), this);
    quitter_ = BoutonNomme(QStringLiteral("Cmd_Quitter"), this);

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(liste_->compteur());
    zoneGrille_ = new QHBoxLayout;
    zoneGrille_->addWidget(liste_->grille(), 1);
    disposition->addLayout(zoneGrille_, 1);
    pied_ = new QHBoxLayout;
    pied_->addWidget(liste_->cadreRecherche(), 1);
    for (QPushButton* b : {ajouter_, supprimer_, modifier_, quitter_})
        pied_->addWidget(b, 0, Qt::AlignBottom);
    disposition->addLayout(pied_);

    connect(liste_, &ListeDeclaree::afficher, this, [this](int cle) {
        // A window's detail that cannot be read says so; nothing leaves the event loop's call.
        // Told as the list tells its own: on a return after a Quit, at most once with them.
        try {
            UpdateData(cle);
        } catch (const ErreurSql& e) {
            liste_->signalerEchecLecture(e.erreur);
        }
    });
    connect(ajouter_, &QPushButton::clicked, this, &FenetreListe::Cmd_Ajouter_Click);
    connect(supprimer_, &QPushButton::clicked, this, &FenetreListe::Cmd_Supprimer_Click);
    connect(modifier_, &QPushButton::clicked, this, &FenetreListe::Cmd_Modifier_Click);
    connect(quitter_, &QPushButton::clicked, this, &FenetreListe::fermer);
    connect(grille(), &GrilleListe::celluleDoubleCliquee, this, &FenetreListe::doubleClic);
    connect(grille(), &GrilleListe::enteteDoubleClique, this,
            [this](int colonne) { doubleClic(-1, colonne); });
    connect(grille(), &GrilleListe::toucheSupprimer, this, [this] {
        if (supprimer_->isEnabled() && grille()->ligneActive() >= 0) Cmd_Supprimer_Click();
    });
}

void FenetreListe::charger() {
    if (charge_) return;
    charge_ = true;
    AppliquerTextes(this, liste_->catalogue(), QString());
    // In the user's language before anything is read: a box that says the
    // list could not be read stands in front of a translated window.
    AppliquerTextes(this, liste_->catalogue(), contexte_.CodeLangue.trimmed());
    if (auto* cadre = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        cadre->move(0, 0);
        // At the size its texts ask for before anything is read: a box that
        // says the list could not be read stands in front of a whole window.
        GarderDansZone(cadre);
    }
    preparer();
    RefreshRequete();
    SpreadVisual(true);
    AffLanguage(contexte_.CodeLangue.trimmed());
    if (contexte_.SecuriteActive) CheckUserAccess();
    chargee_ = true;
}

void FenetreListe::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    if (charge_) return;
    // Inside the main window's work area the frame is activated, not this widget.
    if (auto* cadre = qobject_cast<QMdiSubWindow*>(parentWidget()))
        connect(cadre, &QMdiSubWindow::aboutToActivate, this, [this] { SpreadVisual(true); });
    SurRetourFenetre(this, [this](bool apresFermeture) {
        if (!apresFermeture) {
            lireSansSortir([this] { retourFenetre(); });
            return;
        }
        // Come back because the window in front was closed: a failure of
        // this reading is said once, when it is over, whichever step met it,
        // and the rows stay (see lireSansEchecDit). Nor does it wait for a
        // server known to be away: reading would first try to connect, which
        // a machine that does not answer holds for seconds. The rows stay;
        // the user's next action tries and tells.
        if (ConnexionInterrompue(contexte_.ConnexionDBase())) return;
        liste_->lireSansEchecDit([this] { retourFenetre(); });
    });
    lireSansSortir([this] { charger(); });
}

void FenetreListe::lireSansSortir(const std::function<void()>& lecture) {
    try {
        lecture();
    } catch (const ErreurSql& e) {
        // A window's own step (its preparation, its units) that reads and
        // throws: told in the list's words, never out to the event loop.
        SignalerErreurLecture(contexte_, e.erreur);
    }
}

bool FenetreListe::event(QEvent* evenement) {
    if (evenement->type() == QEvent::WindowActivate && charge_) SpreadVisual(true);
    return QWidget::event(evenement);
}

void FenetreListe::retourFenetre() {
    if (!chargee_) return;
    // The units another workstation set meanwhile show in the headers, the
    // cells and the detail as they do in a window opened now.
    RelireUnites(contexte_);
    unitesRelues();
    SpreadVisual(false);
    liste_->relire(true);
}

void FenetreListe::AffLanguage(const QString& langue) {
    AppliquerTextes(this, liste_->catalogue(), langue);
    SpreadVisual(false);
}

void FenetreListe::CheckUserAccess() {
    if (!contexte_.SecuriteActive) return;
    const DroitsListe& droits = liste_->definition().droits;
    const auto appliquer = [this](const QString& droit, QPushButton* b) {
        if (!droit.isEmpty() && DroitUsager(contexte_, droit) == 0) b->setEnabled(false);
    };
    appliquer(droits.ajouter, ajouter_);
    appliquer(droits.modifier, modifier_);
    appliquer(droits.supprimer, supprimer_);
}

void FenetreListe::UpdateData(int NoSeq) {
    if (liste_->variante() != Variante::Code) return;
    const int ligne = grille()->ligneActive();
    NoRef = NoSeq != 0 ? QString::number(NoSeq) : ligne >= 0 ? liste_->cleLigne(ligne) : QString();
}

int FenetreListe::ligneDuDialogue() const {
    const QList<int> lignes = grille()->lignesSelectionnees();
    if (lignes.isEmpty()) return -1;
    const int active = grille()->ligneActive();
    return lignes.contains(active) ? active : lignes.first();
}

bool FenetreListe::droitAccorde(const QString& droit, QPushButton* bouton, const QString& echec) {
    const Droit reponse = VerifierDroit(contexte_, droit, echec);
    // Not read is not refused: the button stays for the next try.
    if (reponse == Droit::Refuse) bouton->setEnabled(false);
    return reponse == Droit::Accorde;
}

void FenetreListe::Cmd_Ajouter_Click() {
    if (!ajouter_->isEnabled() || !droitAccorde(liste_->definition().droits.ajouter, ajouter_)) return;
    // What Add needs first (a vehicle) that cannot be read: the dialog does not open.
    try {
        if (!verifierAjout()) return;
    } catch (const ErreurSql& e) {
        SignalerOuvertureImpossible(contexte_, e.erreur);
        return;
    }
    EtatEnreg = 2;
    NoRef.clear();
    ChampsAModifier.clear();
    ouvrirDialogue();
}

bool FenetreListe::listeIllisible() {
    return liste_->signalerSiIllisible();
}

void FenetreListe::Cmd_Modifier_Click() {
    if (!modifier_->isEnabled() || !droitAccorde(liste_->definition().droits.modifier, modifier_)) return;
    const int ligne = ligneDuDialogue();
    // A list never read has no row to pick: the failure is what the user is told.
    if (ligne < 0 && listeIllisible()) return;
    if (ligne < 0) {
        MessagerDeCle(contexte_, liste_->catalogue(), QStringLiteral("msg.SelectionnerLigne"))
            .afficher(QStringLiteral("msg.SelectionnerLigne"), IconeMessage::Avertissement);
        return;
    }
    EtatEnreg = 1;
    NoRef = liste_->cleLigne(ligne);
    if (NoRef.toInt() != 0)
        ouvrirDialogue();
    else if (liste_->source()->enPanne())
        // A row the server went away before it was read: no record to open.
        SignalerErreurLecture(contexte_, liste_->source()->erreur());
}

void FenetreListe::Cmd_Supprimer_Click() {
    const QVariantList cles = liste_->clesSelectionnees();
    if (cles.isEmpty() && listeIllisible()) return;
    if (cles.isEmpty()) {
        MessagerDeCle(contexte_, liste_->catalogue(), QStringLiteral("msg.SelectionnerLignes"))
            .afficher(QStringLiteral("msg.SelectionnerLignes"), IconeMessage::Avertissement);
        return;
    }
    // Without texts no question is asked, and nothing is deleted. A window may
    // word the question itself, to say what goes with its records.
    if (!MessagerDeCle(contexte_, liste_->catalogue(), QStringLiteral("msg.Supprimer"))
             .confirmerSuppression(QStringLiteral("msg.Supprimer")))
        return;

    // Asked again once the question is answered: the rights of the moment count.
    if (!droitAccorde(liste_->definition().droits.supprimer, supprimer_,
                      QStringLiteral("msg.EchecSuppression")))
        return;

    SablierApresQuestion sablier;
    const int active = grille()->ligneActive();
    try {
        EnTransaction(contexte_, [&] { supprimerLignes(cles); });
    } catch (const ErreurSql& e) {
        MessagerListe(contexte_).afficher(QStringLiteral("msg.EchecSuppression"), IconeMessage::Erreur,
                                          {TexteErreurSql(e.erreur, contexte_.CodeLangue)});
        return;
    }
    // The row above the active one becomes active, as the user left off there.
    RefreshRequete(0, qMax(active, 1));
    apresSuppression();
}

void FenetreListe::supprimerLignes(const QVariantList& cles) {
    const DefinitionListe& d = liste_->definition();
    const QSqlDatabase db = contexte_.ConnexionDBase();
    // The readings' marks are computed once per vehicle, after the last row.
    VehiculesAVerifier aVerifier;
    for (const QVariant& cle : cles) {
        for (const SuppressionLiee& s : d.suppressionsLiees) {
            QString sql = QStringLiteral("DELETE FROM ") + s.table + QStringLiteral(" WHERE ");
            if (!s.condition.isEmpty()) sql += s.condition + QStringLiteral(" AND ");
            ExecuterSql(db, sql + s.colonne + QStringLiteral(" = ?"), {cle});
        }
        for (const QString& code : d.originesReleves)
            SupprimerRelevesProprietaire(contexte_, code, cle.toInt(), aVerifier);
        ExecuterSql(db,
                    QStringLiteral("DELETE FROM ") + d.table + QStringLiteral(" WHERE ") + d.cle +
                        QStringLiteral(" = ?"),
                    {cle});
    }
    aVerifier.verifier(contexte_);
}

void FenetreListe::doubleClic(int ligne, int colonne) {
    const QString champ = liste_->definition().colonnes.value(colonne).champ;
    if (!champ.isEmpty()) ChampsAModifier = champ;
    if (ligne >= 0) Cmd_Modifier_Click();
}

void FenetreListe::ouvrirDialogue() {
    int cleEnregistree = 0;
    const EtatOuverture etat{EtatEnreg, NoRef, ChampsAModifier, [this, &cleEnregistree](int cle) {
                                 cleEnregistree = cle;
                                 apresEnregistrement(cle);
                             }};
    std::unique_ptr<FenetreAjoutModif> dialogue;
    try {
        dialogue = creerDialogue(etat);
    } catch (const ErreurSql& e) {
        // What the dialog is built from could not be read: it does not open.
        SignalerOuvertureImpossible(contexte_, e.erreur);
        return;
    }
    if (!dialogue) return;
    if (dialogue->droitExige().isEmpty()) {
        const DroitsListe& droits = liste_->definition().droits;
        dialogue->exigerDroit(EtatEnreg == 2 ? droits.ajouter : droits.modifier);
    }
    montrerDialogue(*dialogue);
    // A dialog that could not read what it shows said so; read again, the
    // list would only say it a second time. A record found gone leaves it.
    if (dialogue->illisible()) return;
    // The list shows what the database holds however the dialog closed: a
    // dialog may have saved, and then changed its record further (its cost
    // lines) before it was cancelled. Closed by its own save, the call-back
    // has just read it.
    if (cleEnregistree != 0 && dialogue->result() == QDialog::Accepted) return;
    if (cleEnregistree != 0 && dialogue->etat().rappel)
        dialogue->etat().rappel(cleEnregistree); // as after that save, the window's own steps included
    else if (chargee_)
        liste_->relire(true);
}

void FenetreListe::apresEnregistrement(int cle) {
    RefreshRequete(cle, 0);
    SpreadVisual(false);
}

void FenetreListe::ajouterDetail(QWidget* panneau) {
    zoneGrille_->addWidget(panneau, 2);
}

QLabel* FenetreListe::ajouterNoteAuPied() {
    auto* panneau = new QWidget;
    auto* disposition = new QVBoxLayout(panneau);
    disposition->setContentsMargins(0, 0, 0, 0);
    auto* legende = new QLabel;
    legende->setObjectName(QStringLiteral("Lbl_Note2"));
    auto* note = new QLabel;
    note->setObjectName(QStringLiteral("Lbl_Note"));
    note->setFrameShape(QFrame::StyledPanel);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A long note wraps in the room the window has; it never widens the window.
    note->setMinimumWidth(QFontMetrics(note->font()).averageCharWidth() * 30);
    note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    note->installEventFilter(this);
    disposition->addWidget(legende);
    disposition->addWidget(note, 1);
    pied_->insertWidget(1, panneau, 1);
    return note;
}

void FenetreListe::fermer() {
    if (auto* cadre = qobject_cast<QMdiSubWindow*>(parentWidget()))
        cadre->close();
    else
        close();
}
