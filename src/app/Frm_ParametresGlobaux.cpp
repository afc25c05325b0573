/*
 * Edits the units and currency of the whole database in two windows: the ordinary one, which adds
 * the decimals switch, and a dialog for the first use. Both go through the same helpers: charger
 * reads the row into the CadreUnites frame and into lues_, valeursChoisies checks the choices, and
 * ecrire saves them against lues_. Only a successful save reaches AppliquerUnites, so the running
 * program never takes units the database refused. A false from a helper means nothing was saved,
 * and the window stays open.
 */
#include "Frm_ParametresGlobaux.h"

#include "CadreUnites.h"
#include "DroitBaseEntiere.h"
#include "FenetreEnfant.h"
#include "ReglesGlobales.h"

#include "core/Contexte.h"
#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "ui/ControleSaisie.h"
#include "ui/MessagesListe.h"
#include "ui/TailleDialogue.h"
#include "ui/TextesFenetre.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("Frm_ParametresGlobaux"));
}

// The buttons start without text; their object names are what the constructors search for. The
// roles make the box emit accepted and rejected, to which each window connects its own actions.
QDialogButtonBox* boutons(QWidget* parent) {
    auto* boite = new QDialogButtonBox(parent);
    boite->addButton(QString(), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("Cmd_Enreg"));
    boite->addButton(QString(), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("Cmd_Annuler"));
    return boite;
}

// Reads the row into the frame; false, with the message, when it cannot be read.
bool charger(const Contexte& contexte, CadreUnites* unites, ValeursReglesGlobales* lues) {
    // On failure neither the frame nor *lues is touched, so the caller keeps its default values
    // and must not offer to save them.
    QSqlError erreur;
    const std::optional<ValeursReglesGlobales> valeurs =
        LireValeursReglesGlobales(contexte.ConnexionDBase(), &erreur);
    if (!valeurs) {
        // A server away is told in the words every window uses for it.
        Messager(contexte, textes())
            .afficher(QStringLiteral("msg.LectureImpossible"), IconeMessage::Erreur,
                      {TexteErreurSql(erreur, contexte.CodeLangue)});
        return false;
    }
    unites->afficher(*valeurs);
    *lues = *valeurs;
    return true;
}

// The units as chosen, or nothing (after the message) when no volume is chosen:
// an empty volume would leave every volume without its unit.
std::optional<ValeursReglesGlobales> valeursChoisies(const Contexte& contexte, const CadreUnites* unites) {
    ControleSaisie saisies(contexte, textes());
    unites->declarerSaisies(saisies);
    // The general check of the entries comes first; the volume is looked at only once they pass.
    if (!saisies.verifier()) return std::nullopt;
    const ValeursReglesGlobales valeurs = unites->valeurs();
    if (valeurs.volume.isEmpty()) {
        Messager(contexte, textes())
            .afficher(QStringLiteral("msg.VolumeRequis"), IconeMessage::Avertissement);
        return std::nullopt;
    }
    return valeurs;
}

// Takes both the new values and those read at the start, so that EnregistrerValeursReglesGlobales
// can tell a row changed elsewhere from a plain failure. avecDecimales says whether the decimals
// setting is part of the save: true from the ordinary window, false from the first-use dialog.
bool ecrire(Contexte& contexte, const ValeursReglesGlobales& valeurs, const ValeursReglesGlobales& lues,
            bool avecDecimales) {
    QString erreur;
    switch (EnregistrerValeursReglesGlobales(contexte, valeurs, lues, avecDecimales, &erreur)) {
    case IssueReglesGlobales::Enregistrees:
        AppliquerUnites(contexte, valeurs);
        return true;
    case IssueReglesGlobales::ModifieesAilleurs:
        // As a record dialog says it: the window stays open with the choices.
        MessagerListe(contexte).afficher(QStringLiteral("msg.EnregistrementModifie"),
                                         IconeMessage::Avertissement);
        return false;
    case IssueReglesGlobales::Echec:
        // Leaves the switch for the error message below, which shows the text the save put in
        // erreur.
        break;
    }
    Messager(contexte, textes())
        .afficher(QStringLiteral("msg.EchecEnregistrement"), IconeMessage::Erreur, {erreur});
    return false;
}

} // namespace

Frm_ParametresGlobaux::Frm_ParametresGlobaux(Contexte& contexte, QWidget* parent)
    : QWidget(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("Frm_ParametresGlobaux"));
    auto* colonne = new QVBoxLayout(this);
    unites_ = new CadreUnites(this);
    colonne->addWidget(unites_);
    sansDecimales_ = new QCheckBox(this);
    sansDecimales_->setObjectName(QStringLiteral("Chk_SansDecimales"));
    colonne->addWidget(sansDecimales_);
    QDialogButtonBox* boite = boutons(this);
    colonne->addWidget(boite);
    // Found by the object name given in boutons(); renaming it there alone would leave a null
    // pointer here.
    enregistrer_ = boite->findChild<QPushButton*>(QStringLiteral("Cmd_Enreg"));
    connect(boite, &QDialogButtonBox::accepted, this, &Frm_ParametresGlobaux::enregistrer);
    connect(boite, &QDialogButtonBox::rejected, this, [this] { FermerFenetreEnfant(this); });

    // Without its row the window has nothing to save; without the right, the
    // user may look but not save.
    const bool lu = charger(contexte_, unites_, &lues_);
    illisible_ = !lu;
    // Starts from lu so that it still has a value if DroitAccorde throws. Row read and right
    // refused gives false; row read and right unreadable keeps true; row unreadable gives false
    // without asking for the right at all.
    bool permis = lu;
    try {
        permis = lu && DroitAccorde(contexte_, QLatin1String(DroitBaseEntiere));
    } catch (const ErreurSql&) {
        // Read just before, the right could not be: Save stays, since it
        // asks the right again and tells what it cannot read.
    }
    enregistrer_->setEnabled(permis);
    sansDecimales_->setChecked(lues_.sansDecimales);
    AppliquerTextes(this, textes(), QString());
    AffLanguage(contexte_.CodeLangue);
}

void Frm_ParametresGlobaux::AffLanguage(const QString& langue) {
    AppliquerTextes(this, textes(), langue);
}

// Asks for the right again, since it may have changed while the window was open or been unreadable
// when it was made. Then come the check of the choices, the save, the notice and the closing; each
// failure returns false before the next step.
bool Frm_ParametresGlobaux::enregistrer() {
    bool refus = false;
    try {
        refus = !DroitAccorde(contexte_, QLatin1String(DroitBaseEntiere));
    } catch (const ErreurSql& e) {
        Messager(contexte_, textes())
            .afficher(QStringLiteral("msg.EchecEnregistrement"), IconeMessage::Erreur,
                      {TexteErreurSql(e.erreur, contexte_.CodeLangue)});
        return false;
    }
    if (refus) {
        MessagerListe(contexte_).afficher(QStringLiteral("msg.DroitRefuse"), IconeMessage::Avertissement);
        // Puts the button in the state the constructor would have chosen had the right been
        // refused then.
        enregistrer_->setEnabled(false);
        return false;
    }
    std::optional<ValeursReglesGlobales> valeurs = valeursChoisies(contexte_, unites_);
    if (!valeurs) return false;
    // The check box lies outside the CadreUnites frame, so its state is added by hand before the
    // save.
    valeurs->sansDecimales = sansDecimales_->isChecked();
    if (!ecrire(contexte_, *valeurs, lues_, true)) return false;
    Messager(contexte_, textes()).afficher(QStringLiteral("msg.Redemarrer"), IconeMessage::Information);
    // Comes last, after the notice, and no member is used once the window has been told to close.
    FermerFenetreEnfant(this);
    return true;
}

Frm_ParametresGlobauxPremiereUtilisation::Frm_ParametresGlobauxPremiereUtilisation(Contexte& contexte,
                                                                                   QWidget* parent)
    : QDialog(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("Frm_ParametresGlobauxPremiereUtilisation"));
    setModal(true);
    auto* colonne = new QVBoxLayout(this);
    auto* avis = new QLabel(this);
    avis->setObjectName(QStringLiteral("Lbl_PremiereUtilisation"));
    avis->setWordWrap(true);
    QFont gras = avis->font();
    gras.setBold(true);
    avis->setFont(gras);
    colonne->addWidget(avis);
    unites_ = new CadreUnites(this);
    colonne->addWidget(unites_);
    QDialogButtonBox* boite = boutons(this);
    colonne->addWidget(boite);
    connect(boite, &QDialogButtonBox::accepted, this, &Frm_ParametresGlobauxPremiereUtilisation::enregistrer);
    connect(boite, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // When the row cannot be read, charger has already shown the message; the dialog still opens,
    // but it can only be cancelled.
    boite->findChild<QPushButton*>(QStringLiteral("Cmd_Enreg"))
        ->setEnabled(charger(contexte_, unites_, &lues_));
    AppliquerTextes(this, textes(), QString());
    AffLanguage(contexte_.CodeLangue);
    // Follows the texts, because the height of the wrapped bold notice depends on its wording.
    GarderTailleDuContenu(this);
}

void Frm_ParametresGlobauxPremiereUtilisation::AffLanguage(const QString& langue) {
    AppliquerTextes(this, textes(), langue);
}

// If the choices are refused, || stops before ecrire, so an empty optional is never dereferenced.
// The dialog has no decimals switch, hence the false: that setting is not part of this save. Only
// success calls accept, so a caller running the dialog can tell a saved choice from a cancelled
// one.
bool Frm_ParametresGlobauxPremiereUtilisation::enregistrer() {
    const std::optional<ValeursReglesGlobales> valeurs = valeursChoisies(contexte_, unites_);
    if (!valeurs || !ecrire(contexte_, *valeurs, lues_, false)) return false;
    accept();
    return true;
}
