#include "FenetreSelection.h"
#include "FenetreListe.h"
#include "GrilleListe.h"
#include "MessagesListe.h"
#include "SourceListe.h"
#include "TailleDialogue.h"
#include "TextesFenetre.h"
#include "core/ExecutionSql.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "ui/BoutonsDialogue.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FenetreSelection::FenetreSelection(Contexte& contexte, DefinitionListe definition, QWidget* parent)
    : QDialog(parent), contexte_(contexte) {
    setObjectName(definition.nom);
    setModal(true);
    liste_ = new ListeDeclaree(contexte, std::move(definition), ListeDeclaree::Variante::Liee, this);
    liste_->conditionsFenetre = [this] { return conditionsFenetre(); };

    ok_ = BoutonNomme(QStringLiteral("Cmd_OK"), this);
    annuler_ = BoutonNomme(QStringLiteral("Cmd_Annuler"), this);

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(liste_->compteur());
    zoneGrille_ = new QHBoxLayout;
    zoneGrille_->addWidget(liste_->grille(), 3);
    disposition->addLayout(zoneGrille_, 1);
    auto* bas = new QHBoxLayout;
    bas->addWidget(liste_->cadreRecherche(), 1);
    bas->addWidget(ok_, 0, Qt::AlignBottom);
    bas->addWidget(annuler_, 0, Qt::AlignBottom);
    disposition->addLayout(bas);

    connect(liste_, &ListeDeclaree::afficher, this, [this](int cle) {
        // A detail that cannot be read says so; nothing leaves the event loop's call.
        try {
            UpdateData(cle);
        } catch (const ErreurSql& e) {
            SignalerErreurLecture(contexte_, e.erreur);
        }
    });
    connect(ok_, &QPushButton::clicked, this, &FenetreSelection::Cmd_OK_Click);
    connect(annuler_, &QPushButton::clicked, this, &QDialog::reject);
    connect(liste_->grille(), &GrilleListe::celluleDoubleCliquee, this, [this](int ligne, int) {
        if (ligne >= 0) Cmd_OK_Click();
    });
}

void FenetreSelection::ajouterDetail(QWidget* panneau) {
    zoneGrille_->addWidget(panneau, 2);
}

void FenetreSelection::charger() {
    if (charge_) return;
    charge_ = true;
    AppliquerTextes(this, liste_->catalogue(), QString());
    // Translated before anything is read: a box saying the list could not be
    // read stands in front of the picker in the user's language.
    AppliquerTextes(this, liste_->catalogue(), contexte_.CodeLangue.trimmed());
    preparer();
    liste_->RefreshRequete();
    liste_->SpreadVisual(true);
    AffLanguage(contexte_.CodeLangue.trimmed());
    // Every column in sight: a picker is chosen from by what its columns say.
    liste_->grille()->ajusterLargeurMinimale();
}

void FenetreSelection::setVisible(bool visible) {
    if (visible && !isVisible()) {
        try {
            charger();
        } catch (const ErreurSql& e) {
            // A picker's own preparation that reads: told, never let out of the show.
            SignalerErreurLecture(contexte_, e.erreur);
        }
        if (!testAttribute(Qt::WA_Resized)) resize(TailleSouhaitee(this));
    }
    QDialog::setVisible(visible);
}

int FenetreSelection::exec() {
    try {
        charger();
    } catch (const ErreurSql& e) {
        SignalerErreurLecture(contexte_, e.erreur);
        illisible_ = true;
        return QDialog::Rejected;
    }
    // The list told why it could not be read; nothing could be picked.
    illisible_ = liste_->illisible();
    if (illisible_) return QDialog::Rejected;
    return QDialog::exec();
}

void FenetreSelection::AffLanguage(const QString& langue) {
    AppliquerTextes(this, liste_->catalogue(), langue);
    liste_->SpreadVisual(false);
}

void FenetreSelection::Cmd_OK_Click() {
    const QList<int> lignes = liste_->grille()->lignesSelectionnees();
    // Nothing to pick in a list never read: the failure is what is told.
    if (lignes.isEmpty() && liste_->signalerSiIllisible()) return;
    if (lignes.isEmpty()) {
        // A picker that takes several rows says so in its own words.
        const QString cle = liste_->catalogue().contient(QStringLiteral("msg.AucuneSelection"))
                                ? QStringLiteral("msg.AucuneSelection")
                                : QStringLiteral("msg.SelectionnerLigne");
        MessagerDeCle(contexte_, liste_->catalogue(), cle).afficher(cle, IconeMessage::Avertissement);
        return;
    }
    // What the choice reads that cannot be read: told, and the picker stays.
    try {
        if (choisir(lignes)) accept();
    } catch (const ErreurSql& e) {
        SignalerErreurLecture(contexte_, e.erreur);
    }
}
