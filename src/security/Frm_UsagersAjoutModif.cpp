#include "Frm_UsagersAjoutModif.h"

#include "VerifierUsager.h"
#include "core/ExecutionSql.h"
#include "core/MotPasse.h"
#include "ui/BoutonsDialogue.h"
#include "ui/EnTransaction.h"
#include "ui/FenetreListe.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// The columns hold 25 characters, and so does the login's password box: a
// longer password could never be typed there.
constexpr int Longueur = 25;

} // namespace

Frm_UsagersAjoutModif::Frm_UsagersAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent)
    : FenetreAjoutModif(contexte, QStringLiteral("Frm_UsagersAjoutModif"), std::move(etat), parent),
      prenom_(new QLineEdit(this)), nom_(new QLineEdit(this)), usager_(new QLineEdit(this)),
      motPasse_(new QLineEdit(this)), confirmation_(new QLineEdit(this)), niveau_(new QComboBox(this)),
      tous_(new QRadioButton(this)), permis_(new QRadioButton(this)) {
    declarerEnregistrement(QStringLiteral("Usagers"), QStringLiteral("usNoSeq"));
    declarerReference(QStringLiteral("NiveauxAcces"), QStringLiteral("naNoSeq"), niveau_);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const QList<QPair<QString, QWidget*>> champs{{"Txt_Prenom", prenom_},
                                                 {"Txt_Nom", nom_},
                                                 {"Txt_Username", usager_},
                                                 {"Txt_Password", motPasse_},
                                                 {"Txt_Confirmation", confirmation_},
                                                 {"Cmb_NiveauAcces", niveau_}};
    const QStringList libelles{"Lbl_Prenom",   "Lbl_Nom",          "Lbl_Username",
                               "Lbl_Password", "Lbl_Confirmation", "Lbl_NiveauAcces"};
    auto* disposition = new QVBoxLayout(this);
    auto* grille = new QGridLayout;
    for (int i = 0; i < champs.size(); ++i) {
        champs.at(i).second->setObjectName(champs.at(i).first);
        auto* l = new QLabel(this);
        l->setObjectName(libelles.at(i));
        grille->addWidget(l, i, 0);
        grille->addWidget(champs.at(i).second, i, 1);
    }
    for (QLineEdit* boite : {prenom_, nom_, usager_, motPasse_, confirmation_})
        limiterTexte(boite, Longueur);
    for (QLineEdit* boite : {motPasse_, confirmation_})
        boite->setEchoMode(QLineEdit::Password);
    prenom_->setMinimumWidth(prenom_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 18);
    declarerChamp(QStringLiteral("usPrenom"), prenom_);
    declarerChamp(QStringLiteral("usNom"), nom_);
    declarerChamp(QStringLiteral("usUsername"), usager_);
    declarerChamp(QStringLiteral("usNiveauAcces"), niveau_);
    disposition->addLayout(grille);

    auto* cadre = new QGroupBox(this);
    cadre->setObjectName(QStringLiteral("FrameAccGroupes"));
    auto* options = new QVBoxLayout(cadre);
    tous_->setObjectName(QStringLiteral("Opt_AccesGroupes(0)"));
    permis_->setObjectName(QStringLiteral("Opt_AccesGroupes(1)"));
    options->addWidget(tous_);
    options->addWidget(permis_);
    tous_->setChecked(true);
    disposition->addWidget(cadre);
    disposition->addLayout(LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); }));
    disposition->setSizeConstraint(QLayout::SetFixedSize);
}

void Frm_UsagersAjoutModif::UpdateData() {
    try {
        const QSqlDatabase db = contexte_.ConnexionDBase();
        QSqlQuery niveaux = ExecuterSql(
            db, QStringLiteral("SELECT naDescription, naNoSeq FROM NiveauxAcces ORDER BY naDescription"));
        while (niveaux.next())
            niveau_->addItem(niveaux.value(0).toString(), niveaux.value(1).toInt());
        VerifierFinLecture(niveaux);
        if (estAjout() || cle_ == 0) {
            niveau_->setCurrentIndex(niveau_->count() > 0 ? 0 : -1);
            return;
        }
        // The password column is not read: what it holds is never shown.
        QSqlQuery q = ExecuterSql(db,
                                  QStringLiteral("SELECT usPrenom, usNom, usUsername, usNiveauAcces, "
                                                 "usAccesGroupes FROM Usagers WHERE usNoSeq = ?"),
                                  {cle_});
        if (!q.next()) return;
        prenom_->setText(q.value(0).toString());
        nom_->setText(q.value(1).toString());
        usager_->setText(q.value(2).toString());
        niveau_->setCurrentIndex(niveau_->findData(q.value(3).toInt()));
        (q.value(4).toInt() == 1 ? tous_ : permis_)->setChecked(true);
    } catch (const ErreurSql&) {
        // An unreadable user leaves the boxes empty; the load, which counts the refused read,
        // keeps the dialog from opening and says why once.
    }
}

bool Frm_UsagersAjoutModif::verifierSaisie() {
    // A blank before or after a name is never part of it: the login could
    // not tell such a user from the one without it.
    if (usager_->text().trimmed().isEmpty()) return refuser(QStringLiteral("msg.NomUsagerVide"), usager_);
    // The login would take this user for the built-in administrator.
    if (EstNomAdministrateur(usager_->text()))
        return refuser(QStringLiteral("msg.NomAdministrateur"), usager_, {usager_->text().trimmed()});
    if (niveau_->currentIndex() < 0) return refuser(QStringLiteral("msg.AucunNiveau"), niveau_);
    if (motPasse_->text() != confirmation_->text())
        return refuser(QStringLiteral("msg.ConfirmationDifferente"), confirmation_);
    empreinte_.clear();
    // A change with both boxes empty keeps the stored password; an add
    // stores the hash of what was typed, empty included.
    if (!estAjout() && motPasse_->text().isEmpty()) return true;
    try {
        empreinte_ = HacherMotPasse(motPasse_->text());
    } catch (const std::runtime_error&) {
        return refuser(QStringLiteral("msg.HachageImpossible"), motPasse_);
    }
    return true;
}

void Frm_UsagersAjoutModif::ecrire(const QSqlDatabase& db) {
    // Stored trimmed, and compared trimmed with the others (also those stored
    // with a blank from before): the login takes every such name as one.
    // Checked inside the save's transaction.
    const QString usager = usager_->text().trimmed();
    if (ValeurSql(db, QStringLiteral("SELECT 1 FROM Usagers WHERE TRIM(usUsername) = ? AND usNoSeq <> ?"),
                  {usager, cle_})
            .isValid())
        throw RefusEnregistrement{QStringLiteral("msg.NomUsagerExistant"), usager_->objectName()};
    const QVariantList valeurs{prenom_->text(), nom_->text(), usager, tous_->isChecked() ? 1 : 0,
                               niveau_->currentData().toInt()};
    if (estAjout()) {
        cle_ = InsererEtLireCle(
            db,
            QStringLiteral("INSERT INTO Usagers (usPrenom, usNom, usUsername, usAccesGroupes, "
                           "usNiveauAcces, usPassword) VALUES (?, ?, ?, ?, ?, ?)"),
            QVariantList(valeurs) << empreinte_, QStringLiteral("usNoSeq"));
        return;
    }
    QString sql =
        QStringLiteral("UPDATE Usagers SET usPrenom = ?, usNom = ?, usUsername = ?, usAccesGroupes = ?, "
                       "usNiveauAcces = ?");
    QVariantList arguments = valeurs;
    if (!empreinte_.isEmpty()) {
        sql += QStringLiteral(", usPassword = ?");
        arguments << empreinte_;
    }
    ExecuterSql(db, sql + QStringLiteral(" WHERE usNoSeq = ?"), arguments << cle_);
}
