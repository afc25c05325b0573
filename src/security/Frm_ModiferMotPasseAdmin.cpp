/*
 * Replaces the administrator password's hash in ReglesCompil after checking the old password.
 * Saving goes through a fixed sequence: the right, the stored hash, the old password, the
 * confirmation, the empty case, hashing, then a conditional update. Each step that fails shows its
 * message and leaves the window open with what was typed. The hash read at the start is used
 * twice, to check the old password and as the condition of the update, which ties the write to the
 * check.
 */
#include "Frm_ModiferMotPasseAdmin.h"

#include "core/Contexte.h"
#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "core/MotPasse.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "ui/BoutonsDialogue.h"
#include "ui/EnTransaction.h"
#include "ui/FenetreListe.h"
#include "ui/TextesFenetre.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <stdexcept>

namespace {

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("Frm_ModiferMotPasseAdmin"));
}

// The old password did not match the stored hash when the update ran.
struct AncienRefuse {};

} // namespace

Frm_ModiferMotPasseAdmin::Frm_ModiferMotPasseAdmin(Contexte& contexte, QWidget* parent)
    : QDialog(parent), contexte_(contexte), ancien_(new QLineEdit(this)), nouveau_(new QLineEdit(this)),
      confirmation_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("Frm_ModiferMotPasseAdmin"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    auto* grille = new QGridLayout(this);
    const QList<QPair<const char*, QLineEdit*>> boites{
        {"Lbl_AncPassw", ancien_}, {"Lbl_NouvPassw", nouveau_}, {"Lbl_Confirmation", confirmation_}};
    // Must stay in the order of the pairs above: the loop uses one index for the label, the box
    // and the box's name. The three take rows 0 to 2, and the buttons row 3.
    const QStringList noms{"Txt_AncMotPasse", "Txt_NouvMotPasse", "Txt_Confirmation"};
    for (int i = 0; i < boites.size(); ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(boites.at(i).first));
        QLineEdit* boite = boites.at(i).second;
        boite->setObjectName(noms.at(i));
        boite->setMaxLength(25);
        boite->setEchoMode(QLineEdit::Password);
        grille->addWidget(l, i, 0);
        grille->addWidget(boite, i, 1);
    }
    grille->addLayout(LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); }), 3, 0, 1, 2);
    grille->setSizeConstraint(QLayout::SetFixedSize);
    AppliquerTextes(this, textes(), QString());
    AffLanguage(contexte_.CodeLangue.trimmed());
}

void Frm_ModiferMotPasseAdmin::AffLanguage(const QString& langue) {
    AppliquerTextes(this, textes(), langue);
    // Wide enough for its title, which the window manager would otherwise cut
    // beside its buttons.
    const QFontMetrics mesure = ancien_->fontMetrics();
    // The title needs its own text width plus 140 pixels; what the widest label does not cover
    // falls to the boxes. With a title of 260, a widest label of 120 and an M of 10 pixels, that
    // is 400 - 120 = 280, above the floor of 16 x 10 = 160. The calculation is redone at each
    // language change, since the texts set it.
    int libelles = 0;
    for (const QLabel* l : findChildren<QLabel*>())
        libelles = qMax(libelles, mesure.horizontalAdvance(l->text()));
    const int titre = mesure.horizontalAdvance(windowTitle()) + 140;
    ancien_->setMinimumWidth(qMax(mesure.horizontalAdvance(QLatin1Char('M')) * 16, titre - libelles));
}

// Return and Enter save from any box, without the focus having to be on the button.
void Frm_ModiferMotPasseAdmin::keyPressEvent(QKeyEvent* evenement) {
    if (evenement->key() == Qt::Key_Return || evenement->key() == Qt::Key_Enter) {
        Cmd_Enreg_Click();
        return;
    }
    QDialog::keyPressEvent(evenement);
}

// The result is false in every case, so that a caller can show the message and leave in one
// statement. With a null box only the message is shown.
bool Frm_ModiferMotPasseAdmin::refuser(const QString& cle, QLineEdit* boite) {
    Messager(contexte_, textes()).afficher(cle, IconeMessage::Avertissement);
    if (boite) {
        boite->setFocus();
        boite->selectAll();
    }
    return false;
}

bool Frm_ModiferMotPasseAdmin::Cmd_Enreg_Click() {
    // Asked at each save rather than when the window opens, since the right may have been
    // withdrawn in between.
    if (VerifierDroit(contexte_, QStringLiteral("naCanEditSecurityFeatures"),
                      QStringLiteral("msg.EchecEnregistrement")) != Droit::Accorde)
        return false;
    const QSqlDatabase db = contexte_.ConnexionDBase();
    QString empreinteAvant;
    try {
        empreinteAvant = ValeurSql(db, QStringLiteral("SELECT rcMotPasseAdmin FROM ReglesCompil")).toString();
    } catch (const ErreurSql& e) {
        MessagerListe(contexte_).afficher(QStringLiteral("msg.EchecEnregistrement"), IconeMessage::Erreur,
                                          {TexteErreurSql(e.erreur, contexte_.CodeLangue)});
        return false;
    }
    // Comes before the checks on the new password, so a wrong old one is the first thing reported.
    if (!VerifierMotPasse(ancien_->text(), empreinteAvant))
        return refuser(QStringLiteral("msg.AncienInvalide"), ancien_);
    if (confirmation_->text() != nouveau_->text())
        return refuser(QStringLiteral("msg.ConfirmationDifferente"), confirmation_);
    // The two new entries are known to be equal here, so this catches the case where both were
    // left empty.
    if (nouveau_->text().isEmpty()) return refuser(QStringLiteral("msg.MotPasseVide"), nouveau_);
    QString empreinte;
    // Hashing is done before the transaction opens: if it fails, nothing has been written.
    try {
        empreinte = HacherMotPasse(nouveau_->text());
    } catch (const std::runtime_error&) {
        return refuser(QStringLiteral("msg.HachageImpossible"), nouveau_);
    }
    try {
        // Only over the hash that was checked: a change another workstation
        // made meanwhile is not overwritten by an old password it replaced.
        EnTransaction(contexte_, [&] {
            // No row changed means that the stored hash is no longer the one checked. The
            // exception leaves the transaction and is caught below apart from SQL errors, so the
            // user is told that the old password is wrong rather than that the save failed.
            if (ExecuterSql(
                    db,
                    QStringLiteral("UPDATE ReglesCompil SET rcMotPasseAdmin = ? WHERE rcMotPasseAdmin = ?"),
                    {empreinte, empreinteAvant})
                    .numRowsAffected() == 0)
                throw AncienRefuse{};
        });
    } catch (const AncienRefuse&) {
        return refuser(QStringLiteral("msg.AncienInvalide"), ancien_);
    } catch (const ErreurSql& e) {
        MessagerListe(contexte_).afficher(QStringLiteral("msg.EchecEnregistrement"), IconeMessage::Erreur,
                                          {TexteErreurSql(e.erreur, contexte_.CodeLangue)});
        return false;
    }
    // The passwords are wiped from the boxes only on success, before the message, so they do not
    // stay in the window while it waits for an answer.
    for (QLineEdit* boite : {ancien_, nouveau_, confirmation_})
        boite->clear();
    Messager(contexte_, textes()).afficher(QStringLiteral("msg.MotPasseModifie"), IconeMessage::Information);
    accept();
    return true;
}
