#include "FenetreFrais.h"
#include "ImpressionsFrais.h"
#include "core/ExecutionSql.h"
#include "settings/Messager.h"
#include "ui/CadreRecherche.h"
#include "ui/GrilleListe.h"
#include "ui/RelectureDetail.h"
#include "ui/SourceListe.h"
#include "vehicles/DialoguesOnglets.h"
#include "vehicles/SuppressionOnglets.h"
#include "vehicles/TextesVehicules.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

FenetreFrais::FenetreFrais(Contexte& contexte, GenreFrais genre, QWidget* parent)
    : FenetreListe(contexte, genre.liste, Variante::Liee, parent), genre_(std::move(genre)), note_(nullptr) {
    QList<QList<QWidget*>> rangs;
    for (const QList<int>& rang : genre_.rangsRecherche) {
        QList<QWidget*> boites;
        for (int i : rang)
            boites << liste()->boite(i);
        rangs << boites;
    }
    DisposerCadreRecherche(liste()->cadreRecherche(), rangs);
    for (int i = 0; liste()->boite(i); ++i)
        liste()->boite(i)->setMaxLength(250);

    note_ = ajouterNoteAuPied();
    relecture_ = new RelectureDetail(
        liste(), [this] { UpdateData(0); }, this);
    ajouterCadreImpression();

    // A kind whose dialog is not there yet can be listed and deleted, not edited.
    if (!DialogueOnglet(genre_.code)) {
        Cmd_Ajouter()->setEnabled(false);
        Cmd_Modifier()->setEnabled(false);
    }
}

QSize FenetreFrais::sizeHint() const {
    QSize taille = FenetreListe::sizeHint();
    const GrilleListe* g = grille();
    int largeur = 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width();
    if (g->verticalHeader()->isVisible()) largeur += g->verticalHeader()->width();
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c)) largeur += g->columnWidth(c);
    const QMargins marges = layout()->contentsMargins();
    taille.setWidth(qMax(taille.width(), largeur + marges.left() + marges.right()));
    return taille;
}

void FenetreFrais::AffLanguage(const QString& langue) {
    FenetreListe::AffLanguage(langue);
    AppliquerTextesIndicateurs(this, liste()->catalogue(), langue, contexte_);
    // The workstations of the tyre list's server see the current tyres, in every language.
    if (genre_.code == QLatin1String("PA") && contexte_.ServeurListePneus())
        setWindowTitle(liste()->catalogue().design(QStringLiteral("titre.ServeurListePneus")));
}

void FenetreFrais::ajouterCadreImpression() {
    const bool reparations = genre_.code == QLatin1String("RE");
    if (!reparations && genre_.code != QLatin1String("PA")) return;
    auto* cadre = new QGroupBox;
    cadre->setObjectName(reparations ? QStringLiteral("Frame_PrintRep") : QStringLiteral("Frame_PrintPneus"));
    auto* rangee = new QHBoxLayout(cadre);
    const QString paire =
        reparations ? QStringLiteral("Cmd_PrintDetailReparation") : QStringLiteral("Cmd_Print");
    // Without the reports registered the buttons could only do nothing.
    const bool disponible =
        reparations ? bool(ImpressionReparationsEnregistree()) : bool(ImpressionListePneusEnregistree());
    for (int i = 0; i < 2; ++i) {
        auto* bouton = new QPushButton;
        bouton->setObjectName(QStringLiteral("%1(%2)").arg(paire).arg(i));
        bouton->setAutoDefault(false);
        bouton->setEnabled(disponible);
        connect(bouton, &QPushButton::clicked, this, [this, i] { imprimer(i == 1); });
        rangee->addWidget(bouton);
    }
    rangee->addStretch();
    if (auto* panneau = qobject_cast<QVBoxLayout*>(note_->parentWidget()->layout()))
        panneau->addWidget(cadre);
    // The tyre list is offered to the workstations of one server only.
    if (!reparations) cadre->setVisible(contexte_.ServeurListePneus());
}

void FenetreFrais::imprimer(bool imprimer) {
    if (genre_.code == QLatin1String("PA")) {
        if (const ImpressionListePneus impression = ImpressionListePneusEnregistree())
            impression(contexte_, liste()->requeteEnCours(), imprimer, this);
        return;
    }
    const ImpressionReparations impression = ImpressionReparationsEnregistree();
    if (genre_.code != QLatin1String("RE") || !impression) return;
    QList<int> cles;
    for (const QVariant& cle : liste()->clesSelectionnees())
        if (cle.toInt() != 0 && !cles.contains(cle.toInt())) cles << cle.toInt();
    if (cles.isEmpty()) {
        // A list never read, or rows picked that the server went away before
        // they were read: the failure is what the user is told.
        if (listeIllisible()) return;
        if (!grille()->lignesSelectionnees().isEmpty() && liste()->source()->enPanne()) {
            SignalerErreurLecture(contexte_, liste()->source()->erreur());
            return;
        }
        MessagerListe(contexte_).afficher(QStringLiteral("msg.SelectionnerLigne"),
                                          IconeMessage::Avertissement);
        return;
    }
    impression(contexte_, cles, imprimer, this);
}

void FenetreFrais::UpdateData(int) {
    // After RefreshRequete the active row is the record asked for.
    const int ligne = grille()->ligneActive();
    QString texte;
    relecture_->setFicheIllisible(0);
    if (ligne >= 0) {
        const DefinitionListe& d = liste()->definition();
        try {
            texte =
                ValeurSql(
                    contexte_.ConnexionDBase(),
                    QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(genre_.champNote, d.table, d.cle),
                    {liste()->cleLigne(ligne)})
                    .toString();
        } catch (const ErreurSql& e) {
            // An empty note would pass for none; a list that has just found
            // the server away said so: once is enough.
            if (!liste()->source()->enPanne()) SignalerErreurLecture(contexte_, e.erreur);
            // Its row clicked again reads it again.
            relecture_->setFicheIllisible(liste()->cleLigne(ligne).toInt());
        }
    }
    note_->setText(texte);
}

void FenetreFrais::Lbl_Note_DblClick() {
    ChampsAModifier = genre_.champNote;
    Cmd_Modifier_Click();
}

bool FenetreFrais::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == note_ && evenement->type() == QEvent::MouseButtonDblClick) {
        Lbl_Note_DblClick();
        return true;
    }
    return FenetreListe::eventFilter(objet, evenement);
}

std::unique_ptr<FenetreAjoutModif> FenetreFrais::creerDialogue(const EtatOuverture& etat) {
    const FabriqueDialogueOnglet fabrique = DialogueOnglet(genre_.code);
    if (!fabrique) return nullptr;
    // Vehicle 0: opened from a list, the dialog locks no vehicle.
    std::unique_ptr<QDialog> dialogue = fabrique(contexte_, etat, 0, this);
    if (auto* cadre = dynamic_cast<FenetreAjoutModif*>(dialogue.get())) {
        dialogue.release();
        return std::unique_ptr<FenetreAjoutModif>(cadre);
    }
    // A dialog outside the framework still calls back through the state's rappel.
    if (dialogue) dialogue->exec();
    return nullptr;
}

bool FenetreFrais::existe(const QString& sql, const QString& cle) {
    try {
        if (ValeurSql(contexte_.ConnexionDBase(), sql).toInt() > 0) return true;
    } catch (const ErreurSql& e) {
        // The dialog does not open: an unread count is not "none".
        SignalerOuvertureImpossible(contexte_, e.erreur);
        return false;
    }
    Messager(contexte_, liste()->catalogue()).afficher(cle, IconeMessage::Avertissement);
    return false;
}

bool FenetreFrais::verifierAjout() {
    // The fuel dialog lists every supplier, whatever its type.
    if (genre_.fournisseurRequis && !existe(QStringLiteral("SELECT COUNT(foNoSeq) AS Tot FROM Fournisseurs"),
                                            QStringLiteral("msg.AucunFournisseur")))
        return false;
    return existe(QStringLiteral("SELECT COUNT(veNoSeq) AS Tot FROM Vehicules"),
                  QStringLiteral("msg.AucunVehicule"));
}

void FenetreFrais::supprimerLignes(const QVariantList& cles) {
    QList<int> numeros;
    for (const QVariant& cle : cles)
        if (cle.toInt() != 0) numeros << cle.toInt();
    // What the vehicle window's tab deletes with a record, inside this delete's
    // one transaction for every selected block.
    SupprimerEnregistrementsDansTransaction(contexte_, genre_.code, numeros);
}
