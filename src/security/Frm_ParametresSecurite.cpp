/*
 * Shows and saves the security options, which live in two places: the switch in the database table
 * ReglesCompil, the lock delay in the workstation's configuration file. The constructor fills the
 * boxes from the copies held in Contexte. Cmd_Enreg_Click() checks the user's right, then the
 * delay, then writes the switch in a transaction; the copies in Contexte and the file follow once
 * that has succeeded, so a refusal leaves them as they were.
 */
#include "Frm_ParametresSecurite.h"
#include "Frm_ModiferMotPasseAdmin.h"

#include "core/Contexte.h"
#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "core/MotPasse.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "settings/ConfigPosteFichier.h"
#include "settings/Messager.h"
#include "ui/BoutonsDialogue.h"
#include "ui/EnTransaction.h"
#include "ui/FenetreListe.h"
#include "ui/TextesFenetre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("Frm_ParametresSecurite"));
}

// In minutes. It bounds the list offered, the delay read from the configuration and the delay
// accepted on saving, so the three stay in step.
constexpr int DelaiMaximum = 120;

// Switching user management on found no administrator password.
struct SansMotPasseAdmin {};

// Inside an MDI area the parent is the subwindow frame, and the frame is what gets closed. A
// window with no parent, or another kind of parent, is closed directly.
void fermer(QWidget* fenetre) {
    if (auto* cadre = qobject_cast<QMdiSubWindow*>(fenetre->parentWidget()))
        cadre->close();
    else
        fenetre->close();
}

} // namespace

// Members are initialised in the order the header declares them: cadre_ must stay declared before
// the buttons, the delay box and the label that take it as their parent.
Frm_ParametresSecurite::Frm_ParametresSecurite(Contexte& contexte, QWidget* parent)
    : QWidget(parent), montrerDialogue([](QDialog& d) { d.exec(); }), contexte_(contexte),
      activer_(new QCheckBox(this)), cadre_(new QGroupBox(this)), apres_(new QRadioButton(cadre_)),
      jamais_(new QRadioButton(cadre_)), delai_(new QComboBox(cadre_)), minutes_(new QLabel(cadre_)) {
    setObjectName(QStringLiteral("Frm_ParametresSecurite"));
    activer_->setObjectName(QStringLiteral("Chk_Activer"));
    cadre_->setObjectName(QStringLiteral("Frame_Verouillage"));
    apres_->setObjectName(QStringLiteral("Opt_Verouillage(0)"));
    jamais_->setObjectName(QStringLiteral("Opt_Verouillage(1)"));
    delai_->setObjectName(QStringLiteral("Cmb_Verouillage"));
    minutes_->setObjectName(QStringLiteral("Lbl_Verouillage"));
    // The user may type a delay as well as pick one. Three characters are enough for 120 but also
    // let through 999 or letters, so the text is checked again on saving.
    delai_->setEditable(true);
    delai_->lineEdit()->setMaxLength(3);
    for (int i = 1; i <= DelaiMaximum; ++i)
        delai_->addItem(QString::number(i));

    auto* verrou = new QVBoxLayout(cadre_);
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(apres_);
    ligne->addWidget(delai_);
    ligne->addWidget(minutes_, 1);
    verrou->addLayout(ligne);
    verrou->addWidget(jamais_);

    auto* motPasse = BoutonNomme(QStringLiteral("Cmd_ModifierMotPasseAdmin"), this);
    auto* enreg = BoutonNomme(QStringLiteral("Cmd_Enreg"), this);
    auto* annuler = BoutonNomme(QStringLiteral("Cmd_Annuler"), this);
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(activer_);
    disposition->addWidget(cadre_);
    disposition->addWidget(motPasse, 0, Qt::AlignLeft);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(enreg);
    bas->addWidget(annuler);
    disposition->addLayout(bas);
    disposition->addStretch();

    connect(activer_, &QCheckBox::toggled, this, &Frm_ParametresSecurite::activer);
    connect(motPasse, &QPushButton::clicked, this, &Frm_ParametresSecurite::Cmd_ModifierMotPasseAdmin_Click);
    connect(enreg, &QPushButton::clicked, this, &Frm_ParametresSecurite::Cmd_Enreg_Click);
    connect(annuler, &QPushButton::clicked, this, [this] { fermer(this); });

    activer_->setChecked(contexte_.SecuriteActive);
    const QString delai = contexte_.ConfigPosteCourant.DelaiVerrouillage.trimmed();
    // The word "non" stands for never locking. The 1 put in the delay box is then just a starting
    // value, ignored on saving unless the other option is chosen.
    if (delai == QLatin1String("non")) {
        jamais_->setChecked(true);
        delai_->setCurrentText(QStringLiteral("1"));
    } else {
        apres_->setChecked(true);
        // A blank or unreadable delay locks after the timer's default of ten
        // minutes: the box shows what is in force.
        bool ok = false;
        // Text that is not a number gives 0 with ok false. So "15" shows 15, while "abc", "0" and
        // "200" all show 10.
        const int minutes = delai.toInt(&ok);
        delai_->setCurrentText(ok && minutes >= 1 && minutes <= DelaiMaximum ? QString::number(minutes)
                                                                             : QStringLiteral("10"));
    }
    // The signal toggled is emitted on a change of state alone. When user management is off,
    // setChecked(false) above changes nothing, and this call is what disables the frame.
    activer(activer_->isChecked());
    AppliquerTextes(this, textes(), QString());
    AffLanguage(contexte_.CodeLangue.trimmed());
}

void Frm_ParametresSecurite::AffLanguage(const QString& langue) {
    AppliquerTextes(this, textes(), langue);
}

void Frm_ParametresSecurite::activer(bool actif) {
    for (QWidget* w :
         {static_cast<QWidget*>(cadre_), static_cast<QWidget*>(apres_), static_cast<QWidget*>(jamais_),
          static_cast<QWidget*>(delai_), static_cast<QWidget*>(minutes_)})
        w->setEnabled(actif);
}

bool Frm_ParametresSecurite::refuser(const QString& cle, QWidget* boite) {
    Messager(contexte_, textes()).afficher(cle, IconeMessage::Avertissement);
    // The delay is checked even while user management is off, so the box at fault can be disabled;
    // the focus then stays where it is.
    if (boite && boite->isEnabled()) boite->setFocus();
    return false;
}

// Each refusal returns false and leaves the window open with what was typed.
bool Frm_ParametresSecurite::Cmd_Enreg_Click() {
    if (VerifierDroit(contexte_, QStringLiteral("naCanEditSecurityFeatures"),
                      QStringLiteral("msg.EchecEnregistrement")) != Droit::Accorde)
        return false;
    QString delai = QStringLiteral("non");
    // The option counts even when the frame is disabled, so a delay is kept while user management
    // is off. " 15 " is stored as "15" and "007" as "7"; "0", "121" and "1.5" are refused.
    if (apres_->isChecked()) {
        // The timer takes the number: anything but 1 to 120 whole minutes
        // would lock at once or never.
        bool ok = false;
        const int minutes = delai_->currentText().trimmed().toInt(&ok);
        if (!ok || minutes < 1 || minutes > DelaiMaximum)
            return refuser(QStringLiteral("msg.DelaiInvalide"), delai_);
        delai = QString::number(minutes);
    }
    const bool actif = activer_->isChecked();
    const QSqlDatabase db = contexte_.ConnexionDBase();
    try {
        // The switch and the administrator password it depends on are shared
        // by every workstation: read and written in one transaction.
        EnTransaction(contexte_, [&] {
            const QString empreinte =
                ValeurSql(db, QStringLiteral("SELECT rcMotPasseAdmin FROM ReglesCompil")).toString();
            // Two cases block the switch: the stored text is not a hash, as when the column is
            // empty, or it is a hash that an empty password matches. The exception leaves before
            // the UPDATE, so the switch is not written. Switching off needs no password and skips
            // the test.
            if (actif && (!EstEmpreinte(empreinte) || VerifierMotPasse(QString(), empreinte)))
                throw SansMotPasseAdmin{};
            ExecuterSql(db, QStringLiteral("UPDATE ReglesCompil SET rcSecuriteActive = ?"), {actif ? 1 : 0});
        });
    } catch (const SansMotPasseAdmin&) {
        return refuser(QStringLiteral("msg.MotPasseAdminVide"), activer_);
    } catch (const ErreurSql& e) {
        MessagerListe(contexte_).afficher(QStringLiteral("msg.EchecEnregistrement"), IconeMessage::Erreur,
                                          {TexteErreurSql(e.erreur, contexte_.CodeLangue)});
        return false;
    }
    // Reached after the transaction has gone through: Contexte must not announce a switch that the
    // database refused.
    contexte_.SecuriteActive = actif;
    contexte_.ConfigPosteCourant.DelaiVerrouillage = delai;
    QString erreur;
    // A file that cannot be written is logged and does not undo the save, since the switch is
    // already in the database.
    if (!EcrireConfigPoste(CheminConfigPoste(contexte_.CheminApplication), contexte_.ConfigPosteCourant,
                           &erreur))
        qWarning() << "lock delay not written:" << erreur;
    Messager(contexte_, textes()).afficher(QStringLiteral("msg.Redemarrer"), IconeMessage::Question);
    fermer(this);
    return true;
}

// The dialog lives on the stack and is destroyed on return, so whatever is put in montrerDialogue
// must finish with it before returning, as exec() does.
void Frm_ParametresSecurite::Cmd_ModifierMotPasseAdmin_Click() {
    Frm_ModiferMotPasseAdmin dialogue(contexte_, this);
    montrerDialogue(dialogue);
}
