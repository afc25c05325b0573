#include "Frm_ServicesAjoutModif.h"
#include "ServicesPlanifies.h"
#include "core/ExecutionSql.h"
#include "ui/BoutonsDialogue.h"
#include "ui/EnTransaction.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <cmath>

namespace {

constexpr int longueurDescription = 100; // the column's length

QLineEdit* boiteNombre(const QString& nom, int longueur, QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(nom);
    b->setAlignment(Qt::AlignCenter);
    b->setMaxLength(longueur);
    // Room for the longest value the box takes, grouped as numbers are shown.
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QString(longueur + longueur / 3, QLatin1Char('0'))) +
                     16);
    return b;
}

} // namespace

Frm_ServicesAjoutModif::Frm_ServicesAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent)
    : FenetreAjoutModif(contexte, QStringLiteral("Frm_ServicesAjoutModif"), std::move(etat), parent),
      description_(new QLineEdit(this)), nombre_(boiteNombre(QStringLiteral("Txt_FreqNB"), 2, this)),
      unite_(new QComboBox(this)), frequenceOdo_(boiteNombre(QStringLiteral("Txt_FreqODO"), 8, this)),
      distance_(new QRadioButton(contexte.UniteDistance, this)), heures_(new QRadioButton(this)) {
    declarerEnregistrement(QStringLiteral("ListeServices"), QStringLiteral("lsNoSeq"));
    description_->setObjectName(QStringLiteral("Txt_Description"));
    description_->setMinimumWidth(description_->fontMetrics().averageCharWidth() * 70);
    unite_->setObjectName(QStringLiteral("Cmb_FreqType"));
    unite_->setEditable(true);
    unite_->setInsertPolicy(QComboBox::NoInsert);
    unite_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    unite_->addItems(MotsUnitesTemps(contexte.CodeLangue.trimmed()));
    unite_->setCurrentIndex(0);
    distance_->setObjectName(QStringLiteral("Opt_LectureOdometreEn(0)"));
    heures_->setObjectName(QStringLiteral("Opt_LectureOdometreEn(1)"));
    auto* compteur = new QButtonGroup(this);
    compteur->addButton(distance_, 1);
    compteur->addButton(heures_, 2);
    distance_->setChecked(true);

    const auto libelle = [this](const char* nom) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(nom));
        return l;
    };
    auto* grille = new QGridLayout(this);
    QLabel* lblDescription = libelle("Lbl_Description");
    lblDescription->setBuddy(description_);
    grille->addWidget(lblDescription, 0, 0);
    grille->addWidget(description_, 0, 1);
    QLabel* lblFrequence = libelle("Lbl_Frequence");
    lblFrequence->setBuddy(nombre_);
    grille->addWidget(lblFrequence, 1, 0);
    // One line reads as a period "or" a meter distance.
    auto* frequence = new QHBoxLayout;
    frequence->addWidget(nombre_);
    frequence->addWidget(unite_);
    frequence->addWidget(libelle("Lbl_OU"));
    frequence->addWidget(frequenceOdo_);
    frequence->addWidget(distance_);
    frequence->addWidget(heures_);
    frequence->addStretch(1);
    grille->addLayout(frequence, 1, 1);
    grille->setColumnStretch(1, 1);
    grille->addLayout(LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); }), 2, 0, 1, 2);

    declarerChamp(QStringLiteral("lsDescr"), description_);
    declarerChamp(QStringLiteral("lsFreqTemps"), nombre_);
    declarerChamp(QStringLiteral("lsFreqODO"), frequenceOdo_);
    limiterTexte(description_, longueurDescription);
    // Whole numbers, checked as typed: "12 345" is twelve thousand, "1.5" or
    // "abc" is refused rather than saved as another number.
    exigerNombre(nombre_, QStringLiteral("ListeServices.lsFreqNB"), {.genre = RegleNombre::Genre::Entier});
    exigerNombre(frequenceOdo_, QStringLiteral("ListeServices.lsFreqODO"),
                 {.genre = RegleNombre::Genre::Entier});
    // A meter distance grouped, as every reading box shows one.
    declarerEntier(frequenceOdo_);
}

qint64 Frm_ServicesAjoutModif::entier(const QLineEdit* boite) const {
    return std::llround(nombreSaisi(boite).toDouble());
}

void Frm_ServicesAjoutModif::UpdateData() {
    if (cle_ == 0) return;
    try {
        QSqlQuery q = ExecuterSql(contexte_.ConnexionDBase(),
                                  QStringLiteral("SELECT lsLectureOdometreEn, lsDescr, lsFreqNB, lsFreqType, "
                                                 "lsFreqODO FROM ListeServices WHERE lsNoSeq = ?"),
                                  {cle_});
        if (!q.next()) {
            cle_ = 0; // deleted meanwhile: nothing to change
            return;
        }
        (q.value(0).toInt() == 2 ? heures_ : distance_)->setChecked(true);
        description_->setText(q.value(1).toString());
        afficherNombre(nombre_, q.value(2));
        // An item saved without a known unit shows none, rather than a unit
        // that a save would then write without the user having chosen it.
        const int type = q.value(3).toInt();
        if (type >= 1 && type <= 4)
            unite_->setCurrentIndex(type - 1);
        else
            unite_->setEditText(QString());
        afficherNombre(frequenceOdo_, q.value(4));
    } catch (const ErreurSql&) {
        // An unreadable item leaves the boxes empty; the load, which counts the refused read,
        // keeps the dialog from opening.
    }
}

bool Frm_ServicesAjoutModif::verifierSaisie() {
    if (entier(nombre_) <= 0) return refuser(QStringLiteral("msg.Frequence"), nombre_);
    if (entier(frequenceOdo_) <= 0) return refuser(QStringLiteral("msg.Frequence"), frequenceOdo_);
    // A word of no language would save an item that never falls due by time.
    if (TypeUniteTemps(unite_->currentText().trimmed()) == 0)
        return refuser(QStringLiteral("msg.Unite"), unite_,
                       {unite_->currentText().trimmed(),
                        MotsUnitesTemps(contexte_.CodeLangue.trimmed()).join(QStringLiteral(", "))});
    if (!estAjout() && cle_ == 0) return refuser(QStringLiteral("msg.ServiceSupprime"), description_);
    return true;
}

void Frm_ServicesAjoutModif::ecrire(const QSqlDatabase& db) {
    const QVariantList valeurs{heures_->isChecked() ? 2 : 1, description_->text(), entier(nombre_),
                               TypeUniteTemps(unite_->currentText().trimmed()), entier(frequenceOdo_)};
    if (estAjout()) {
        cle_ = InsererEtLireCle(db,
                                QStringLiteral("INSERT INTO ListeServices (lsLectureOdometreEn, lsDescr, "
                                               "lsFreqNB, lsFreqType, lsFreqODO) VALUES (?, ?, ?, ?, ?)"),
                                valeurs, QStringLiteral("lsNoSeq"));
        return;
    }
    QSqlQuery q = ExecuterSql(db,
                              QStringLiteral("UPDATE ListeServices SET lsLectureOdometreEn = ?, lsDescr = ?, "
                                             "lsFreqNB = ?, lsFreqType = ?, lsFreqODO = ? WHERE lsNoSeq = ?"),
                              QVariantList(valeurs) << cle_);
    // Another workstation deleted it while the dialog was open: saying it was
    // saved would lose what was typed.
    if (q.numRowsAffected() == 0)
        throw RefusEnregistrement{QStringLiteral("msg.ServiceSupprime"), description_->objectName()};
}
