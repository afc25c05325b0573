/*
 * Shows one planned service of a vehicle for editing and writes the changes back to its row. The
 * constructor builds the boxes and declares them to the base class, UpdateData fills them from the
 * database, verifierSaisie refuses numbers that are not above 0, and ecrire saves. The read and
 * the update both match on cle_ and vehicule_ together, so a service key belonging to another
 * vehicle finds no row. A cle_ of 0 stands for nothing to edit: UpdateData then stops after
 * setting the date, and ecrire writes nothing.
 */
#include "Frm_ServicesVehiculesAjoutModif.h"
#include "ServicesPlanifies.h"
#include "core/ExecutionSql.h"
#include "settings/Catalogue.h"
#include "ui/BoutonsDialogue.h"
#include "ui/DateNullable.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace {

constexpr int longueurDescription = 100; // the column's length

// The length limit counts typed characters, so the time frequency, created with 2, can go no
// higher than 99.
QLineEdit* boiteNombre(const QString& nom, int longueur, QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(nom);
    b->setAlignment(Qt::AlignRight);
    b->setMaxLength(longueur);
    return b;
}

} // namespace

// Both unit labels start with the workstation's distance unit; UpdateData replaces them when the
// service is counted in engine hours.
Frm_ServicesVehiculesAjoutModif::Frm_ServicesVehiculesAjoutModif(Contexte& contexte, EtatOuverture etat,
                                                                 int cleVehicule, QWidget* parent)
    : FenetreAjoutModif(contexte, QStringLiteral("Frm_ServicesVehiculesAjoutModif"), std::move(etat), parent),
      description_(new QLineEdit(this)), nombre_(boiteNombre(QStringLiteral("Txt_FreqNB"), 2, this)),
      unite_(new QComboBox(this)), frequenceOdo_(boiteNombre(QStringLiteral("Txt_FreqODO"), 8, this)),
      echeance_(new DateNullable(this)),
      prochainOdo_(boiteNombre(QStringLiteral("Txt_ProchainODO"), 8, this)),
      uniteFrequence_(new QLabel(contexte.UniteDistance, this)),
      uniteProchain_(new QLabel(contexte.UniteDistance, this)), vehicule_(cleVehicule) {
    declarerEnregistrement(QStringLiteral("ServicesVehicules"), QStringLiteral("svNoSeq"));
    // The lambda reads vehicule_ when it is called, not when it is declared here.
    declarerReference(QStringLiteral("Vehicules"), QStringLiteral("veNoSeq"), [this] { return vehicule_; });
    description_->setObjectName(QStringLiteral("Txt_Description"));
    unite_->setObjectName(QStringLiteral("Cmb_FreqType"));
    unite_->setEditable(true);
    // The order of these words matters: UpdateData selects entry type - 1, so the first word must
    // be the unit stored as 1 and the fourth the one stored as 4.
    unite_->addItems(MotsUnitesTemps(contexte.CodeLangue.trimmed()));
    unite_->setCurrentIndex(0);
    echeance_->setObjectName(QStringLiteral("DTPick_DuLe"));
    echeance_->setAvecCase(false); // a planned service is always due at some date
    uniteFrequence_->setObjectName(QStringLiteral("Lbl_UnDistance(1)"));
    uniteProchain_->setObjectName(QStringLiteral("Lbl_UnDistance(0)"));

    const auto libelle = [this](const char* nom) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(nom));
        return l;
    };

    auto* grille = new QGridLayout(this);
    grille->addWidget(libelle("Lbl_Description"), 0, 0);
    grille->addWidget(description_, 0, 1, 1, 5);
    grille->addWidget(libelle("Lbl_Frequence"), 1, 0);
    auto* periode = new QHBoxLayout;
    periode->addWidget(nombre_);
    periode->addWidget(unite_, 1);
    grille->addLayout(periode, 1, 1);
    grille->addWidget(libelle("Lbl_OU(0)"), 1, 2);
    grille->addWidget(frequenceOdo_, 1, 3);
    grille->addWidget(uniteFrequence_, 1, 4);
    grille->addWidget(libelle("Lbl_Du"), 2, 0);
    grille->addWidget(echeance_, 2, 1);
    grille->addWidget(libelle("Lbl_OU(1)"), 2, 2);
    grille->addWidget(prochainOdo_, 2, 3);
    grille->addWidget(uniteProchain_, 2, 4);
    QHBoxLayout* boutons = LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); });
    grille->addLayout(boutons, 3, 0, 1, 6);
    nombre_->setMaximumWidth(nombre_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);

    declarerChamp(QStringLiteral("svDescrService"), description_);
    declarerChamp(QStringLiteral("TimeFrequency"), nombre_);
    declarerChamp(QStringLiteral("svFreqODO"), frequenceOdo_);
    declarerChamp(QStringLiteral("svNextDueDate"), echeance_->editeur());
    declarerChamp(QStringLiteral("svNextDueODO"), prochainOdo_);
    limiterTexte(description_, longueurDescription);
    // Whole numbers, checked as typed: "12 345" is twelve thousand, "12.5" or
    // "5x2000" is refused rather than saved as another number.
    for (const auto& [boite, colonne] :
         {std::pair{nombre_, "svFreqNB"}, std::pair{frequenceOdo_, "svFreqODO"},
          std::pair{prochainOdo_, "svNextDueODO"}})
        exigerNombre(boite, QStringLiteral("ServicesVehicules.") + QLatin1String(colonne),
                     {.genre = RegleNombre::Genre::Entier});
    // Meter values grouped, as every reading box shows them.
    declarerEntier(frequenceOdo_);
    declarerEntier(prochainOdo_);
}

// Goes through a double and rounds to the nearest whole number; the boxes hold at most 8
// characters, well within what a double keeps exactly. The 0 given for an empty box is what makes
// verifierSaisie refuse it.
qint64 Frm_ServicesVehiculesAjoutModif::entier(const QLineEdit* boite) const {
    return std::llround(nombreSaisi(boite).toDouble());
}

void Frm_ServicesVehiculesAjoutModif::UpdateData() {
    // Today's date is the starting value; it stays when there is no service to load and is
    // replaced by the stored due date once the row is read.
    echeance_->setDate(QDate::currentDate());
    if (cle_ == 0) return;
    try {
        QSqlQuery q =
            ExecuterSql(contexte_.ConnexionDBase(),
                        QStringLiteral("SELECT svLectureOdometreEn, svDescrService, svFreqNB, svFreqType, "
                                       "svFreqODO, svNextDueODO, svNextDueDate FROM ServicesVehicules "
                                       "WHERE svNoSeq = ? AND svNoVehicule = ?"),
                        {cle_, vehicule_});
        if (!q.next()) {
            cle_ = 0; // not a service of the vehicle shown: nothing to save
            return;
        }
        // A svLectureOdometreEn of 2 marks a service counted in engine hours; with another value,
        // or NULL, the labels keep the distance unit. The word for hours comes from the catalogue
        // of another window, Frm_SelService.
        if (q.value(0).toInt() == 2) {
            const QString heures = Catalogue::de(QStringLiteral("Frm_SelService"))
                                       .texte(QStringLiteral("unite.heures"), contexte_.CodeLangue.trimmed());
            uniteFrequence_->setText(heures);
            uniteProchain_->setText(heures);
        }
        description_->setText(q.value(1).toString());
        afficherNombre(nombre_, q.value(2));
        const int type = q.value(3).toInt();
        // Stored units run from 1 to 4 and the list from 0 to 3: a 3 selects index 2, while NULL,
        // 0 or 7 fall back to the first unit.
        unite_->setCurrentIndex(type >= 1 && type <= 4 ? type - 1 : 0);
        afficherNombre(frequenceOdo_, q.value(4));
        afficherNombre(prochainOdo_, q.value(5));
        echeance_->setDate(q.value(6).toDate());
    } catch (const ErreurSql&) {
        // An unreadable service leaves the boxes empty; the load, which counts the refused read,
        // keeps the dialog from opening.
    }
}

// Stops at the first number that is not above 0, in the order meter frequency, time frequency,
// next meter value, and hands refuser the message key with the box at fault. All three are
// required, so a service cannot be saved with a time frequency alone.
bool Frm_ServicesVehiculesAjoutModif::verifierSaisie() {
    if (entier(frequenceOdo_) <= 0) return refuser(QStringLiteral("msg.FrequenceOdo"), frequenceOdo_);
    if (entier(nombre_) <= 0) return refuser(QStringLiteral("msg.FrequenceNB"), nombre_);
    if (entier(prochainOdo_) <= 0) return refuser(QStringLiteral("msg.ProchainOdo"), prochainOdo_);
    return true;
}

void Frm_ServicesVehiculesAjoutModif::ecrire(const QSqlDatabase& db) {
    if (cle_ == 0) return;
    // The values are bound by position and must follow the question marks, ending with the two
    // keys. The unit is worked out from the text shown, not from the list index, because the user
    // may type it. svLectureOdometreEn is left out: the kind of meter is not changed here.
    ExecuterSql(
        db,
        QStringLiteral("UPDATE ServicesVehicules SET svDescrService = ?, svFreqNB = ?, svNextDueDate = ?, "
                       "svNextDueODO = ?, svFreqType = ?, svFreqODO = ? "
                       "WHERE svNoSeq = ? AND svNoVehicule = ?"),
        {description_->text(), entier(nombre_), echeance_->date(), entier(prochainOdo_),
         TypeUniteTemps(unite_->currentText()), entier(frequenceOdo_), cle_, vehicule_});
}
