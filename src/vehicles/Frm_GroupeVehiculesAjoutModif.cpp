#include "Frm_GroupeVehiculesAjoutModif.h"
#include "GroupesVehicules.h"
#include "UsagersDuGroupe.h"
#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "core/FiltreGroupes.h"
#include "settings/Messager.h"
#include "ui/BoutonsDialogue.h"
#include "ui/MessagesListe.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The columns' sizes
constexpr int longueurCode = 25;
constexpr int longueurDescription = 250;
constexpr int longueurNote = 500;

} // namespace

Frm_GroupeVehiculesAjoutModif::Frm_GroupeVehiculesAjoutModif(Contexte& contexte, EtatOuverture etat,
                                                             QWidget* parent)
    : FenetreAjoutModif(contexte, QStringLiteral("Frm_GroupeVehiculesAjoutModif"), std::move(etat), parent),
      code_(new QLineEdit(this)), description_(new QLineEdit(this)), note_(new QPlainTextEdit(this)),
      usagers_(new QPushButton(this)) {
    declarerEnregistrement(QStringLiteral("GroupeVehicules"), QStringLiteral("gvNoSeq"));
    code_->setObjectName(QStringLiteral("Txt_Code"));
    description_->setObjectName(QStringLiteral("Txt_Descr"));
    description_->setMinimumWidth(description_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 40);
    note_->setObjectName(QStringLiteral("Txt_Note"));
    usagers_->setObjectName(QStringLiteral("Cmd_UsagersDuGroupe"));
    usagers_->setVisible(contexte.SecuriteActive);
    usagers_->setEnabled(static_cast<bool>(FenetreUsagersDuGroupeEnregistree()));
    connect(usagers_, &QPushButton::clicked, this, &Frm_GroupeVehiculesAjoutModif::Cmd_UsagersDuGroupe_Click);

    auto* grille = new QGridLayout(this);
    const QStringList libelles{"Lbl_Code", "Lbl_Descr", "Lbl_Note"};
    const QList<QWidget*> champs{code_, description_, note_};
    for (int i = 0; i < champs.size(); ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(libelles.at(i));
        grille->addWidget(l, i, 0, Qt::AlignTop);
        grille->addWidget(champs.at(i), i, 1);
    }
    QHBoxLayout* boutons = LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); });
    boutons->insertWidget(0, usagers_);
    grille->addLayout(boutons, int(champs.size()), 0, 1, 2);

    declarerChamp(QStringLiteral("gvCode"), code_);
    declarerChamp(QStringLiteral("gvDescription"), description_);
    declarerChamp(QStringLiteral("gvNote"), note_);
    limiterTexte(code_, longueurCode);
    limiterTexte(description_, longueurDescription);
    limiterTexte(note_, longueurNote, QStringLiteral("msg.NoteTropLongue"));
    code_->installEventFilter(this);
}

void Frm_GroupeVehiculesAjoutModif::UpdateData() {
    if (cle_ == 0) return;
    try {
        if (const auto groupe = LireGroupeVehicules(contexte_.ConnexionDBase(), cle_)) {
            code_->setText(groupe->code);
            description_->setText(groupe->description);
            note_->setPlainText(groupe->note);
        }
    } catch (const ErreurSql&) {
        // An unreadable group leaves the boxes empty; the load, which counts the refused read,
        // keeps the dialog from opening.
    }
}

void Frm_GroupeVehiculesAjoutModif::Cmd_UsagersDuGroupe_Click() {
    const FenetreUsagersDuGroupe& fenetre = FenetreUsagersDuGroupeEnregistree();
    if (!fenetre) return;
    const Messager messager(contexte_, catalogue());
    try {
        if (!DroitAccorde(contexte_, QStringLiteral("naCanEditSecurityFeatures"))) {
            messager.afficher(QStringLiteral("msg.UsagersRefuses"), IconeMessage::Avertissement);
            return;
        }
    } catch (const ErreurSql& e) {
        SignalerOuvertureImpossible(contexte_, e.erreur);
        return;
    }
    // The links point at the group's key: a new group is stored first.
    if (estAjout() && !messager.question(QStringLiteral("msg.EnregistrerAvantUsagers"))) return;
    if (!Enreg(true)) return;
    fenetre(contexte_, cle_, this);
}

bool Frm_GroupeVehiculesAjoutModif::eventFilter(QObject* objet, QEvent* evenement) {
    // Codes are kept in capitals once the box is left; Enter saves the code
    // as typed, before the box is left.
    if (objet == code_ && evenement->type() == QEvent::FocusOut) code_->setText(code_->text().toUpper());
    return FenetreAjoutModif::eventFilter(objet, evenement);
}

bool Frm_GroupeVehiculesAjoutModif::verifierSaisie() {
    // The code is what the group filters and pickers show: a group without one
    // could not be told apart or chosen.
    if (code_->text().trimmed().isEmpty()) return refuser(QStringLiteral("msg.CodeVide"), code_);
    return true;
}

void Frm_GroupeVehiculesAjoutModif::ecrire(const QSqlDatabase& db) {
    const GroupeVehicules groupe{cle_, code_->text(), description_->text(), note_->toPlainText()};
    // A new group is saved trimmed; a group modified keeps its texts as typed.
    if (!estAjout()) {
        ModifierGroupeVehicules(db, groupe);
        return;
    }
    cle_ = InsererGroupeVehicules(db, groupe);
    // A user limited to his groups sees only those linked to him: without
    // the link, the group he creates would vanish from his list at once.
    if (!VoitTousLesGroupes(contexte_)) LierUsagerAuGroupe(db, cle_, contexte_.NoUsagerCourant);
}
