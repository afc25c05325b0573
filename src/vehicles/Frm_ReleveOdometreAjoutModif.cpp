/*
 * Lets the user add or change one odometer reading and saves it in ReleveOdometre. The constructor
 * builds the three fields and ties each to its column; UpdateData fills them with defaults, then
 * with the stored record when cle_ names one. verifierSaisie refuses a missing vehicle and an
 * empty or non-numeric reading, and ecrire relies on that when it converts the box to a number.
 * After its insert or update, ecrire has the coherence marks recomputed for the vehicle, and for
 * the former one too when the reading changed hands.
 */
#include "Frm_ReleveOdometreAjoutModif.h"
#include "core/ExecutionSql.h"
#include "core/Odometre.h"
#include "settings/Messager.h"
#include "ui/BoutonsDialogue.h"
#include "ui/ComboVehicules.h"
#include "ui/DateNullable.h"
#include "ui/EnTransaction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

Frm_ReleveOdometreAjoutModif::Frm_ReleveOdometreAjoutModif(Contexte& contexte, EtatOuverture etat,
                                                           int vehiculeImpose, QWidget* parent)
    : FenetreAjoutModif(contexte, QStringLiteral("Frm_ReleveOdometreAjoutModif"), std::move(etat), parent),
      vehicule_(new QComboBox(this)), date_(new DateNullable(this)), odometre_(new QLineEdit(this)),
      unite_(new QLabel(this)), vehiculeImpose_(vehiculeImpose) {
    // The coherence flag is recomputed by every save of the vehicle's readings
    // and again by this one: only what the dialog writes refuses its save.
    declarerEnregistrement(
        QStringLiteral("ReleveOdometre"), QStringLiteral("roNoSeq"),
        {QStringLiteral("roNoVehicule"), QStringLiteral("roDate"), QStringLiteral("roOdometre")});
    declarerReference(QStringLiteral("Vehicules"), QStringLiteral("veNoSeq"), vehicule_);
    vehicule_->setObjectName(QStringLiteral("Cmb_Vehicule"));
    date_->setObjectName(QStringLiteral("DTPick_Date"));
    date_->setAvecCase(false);
    odometre_->setObjectName(QStringLiteral("Txt_Odometre"));
    odometre_->setAlignment(Qt::AlignRight);
    odometre_->setMaxLength(10);
    unite_->setObjectName(QStringLiteral("Lbl_UnDistance(1)"));
    unite_->setText(contexte.UniteDistance);

    auto* grille = new QGridLayout(this);
    // The two lists run in parallel: entry i gives the label and the field of grid row i. The
    // odometer is entry 2, which is why its unit goes to row 2, column 2, and the buttons to row
    // 3.
    const QStringList libelles{"Lbl_Vehicule", "Lbl_Date", "Lbl_Odometre"};
    const QList<QWidget*> champs{vehicule_, date_, odometre_};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(libelles.at(i));
        grille->addWidget(l, i, 0);
        grille->addWidget(champs.at(i), i, 1);
    }
    grille->addWidget(unite_, 2, 2);
    QHBoxLayout* boutons = LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); });
    grille->addLayout(boutons, 3, 0, 1, 3);

    RemplirComboVehicules(vehicule_, contexte);
    // The unit depends on the vehicle, so it is worked out again at each change of selection. With
    // nothing selected, currentData() is invalid and toInt() passes 0 as the vehicle.
    connect(vehicule_, &QComboBox::currentIndexChanged, this,
            [this] { unite_->setText(UniteLectureOdometre(contexte_, vehicule_->currentData().toInt())); });

    declarerChamp(QStringLiteral("roNoVehicule"), vehicule_);
    declarerChamp(QStringLiteral("roDate"), date_);
    declarerChamp(QStringLiteral("roOdometre"), odometre_);
    declarerOdometre(odometre_, vehicule_);
    exigerNombre(odometre_, QStringLiteral("ReleveOdometre.roOdometre"),
                 {.positif = true, .cleMessage = QStringLiteral("msg.NombreInvalide")});
}

void Frm_ReleveOdometreAjoutModif::UpdateData() {
    date_->setDate(QDate::currentDate());
    // With an empty vehicle list the index is -1, currentData() then reads as 0, and
    // verifierSaisie refuses the save.
    vehicule_->setCurrentIndex(vehicule_->count() > 0 ? 0 : -1);
    if (cle_ != 0) {
        try {
            QSqlQuery q = ExecuterSql(
                contexte_.ConnexionDBase(),
                QStringLiteral(
                    "SELECT roNoVehicule, roDate, roOdometre FROM ReleveOdometre WHERE roNoSeq = ?"),
                {cle_});
            // A key that finds no row leaves the defaults set above in place.
            if (q.next()) {
                SelectionnerDonnee(vehicule_, q.value(0).toInt());
                date_->setDate(q.value(1).toDate());
                afficherNombre(odometre_, q.value(2));
            }
        } catch (const ErreurSql&) {
            // An unreadable record leaves the controls empty; the load, which counts the refused read,
            // keeps the dialog from opening.
        }
    }
    // Comes after the record is read, so that the imposed vehicle wins over both the default first
    // entry and the record's own vehicle. A value of 0 imposes nothing and leaves the list free.
    if (vehiculeImpose_ > 0) {
        SelectionnerDonnee(vehicule_, vehiculeImpose_);
        vehicule_->setEnabled(false);
    }
}

bool Frm_ReleveOdometreAjoutModif::verifierSaisie() {
    if (vehicule_->currentData().toInt() == 0)
        return refuser(QStringLiteral("msg.ChoisirVehicule"), vehicule_);
    // An empty box is not a reading of 0: that would be listed as "no data"
    // and mark the vehicle's later readings as out of order.
    if (odometre_->text().trimmed().isEmpty()) return refuser(QStringLiteral("msg.OdometreVide"), odometre_);
    // Tested after the empty case, which has a message of its own.
    if (!estNombre(odometre_)) return refuser(QStringLiteral("msg.NombreInvalide"), odometre_);
    return true;
}

void Frm_ReleveOdometreAjoutModif::ecrire(const QSqlDatabase& db) {
    const int vehicule = vehicule_->currentData().toInt();
    const double valeur = nombreSaisi(odometre_).toDouble();
    // Stays 0 for an add, which has no former vehicle, and so switches off the second
    // recomputation at the end.
    int ancien = 0;
    if (estAjout()) {
        // A typed reading: no origin.
        cle_ = InsererEtLireCle(
            db,
            QStringLiteral("INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre) VALUES (?, ?, ?)"),
            {vehicule, date_->date(), valeur}, QStringLiteral("roNoSeq"));
    } else {
        // Must be read before the UPDATE, which overwrites it. For a reading moved from vehicle 7
        // to vehicle 9, this gives 7, and both 9 and 7 are recomputed below; if the vehicle stays
        // 7, it is recomputed once.
        ancien =
            ValeurSql(db, QStringLiteral("SELECT roNoVehicule FROM ReleveOdometre WHERE roNoSeq = ?"), {cle_})
                .toInt();
        ExecuterSql(
            db,
            QStringLiteral(
                "UPDATE ReleveOdometre SET roNoVehicule = ?, roDate = ?, roOdometre = ? WHERE roNoSeq = ?"),
            {vehicule, date_->date(), valeur, cle_});
    }
    // Runs after the write so that the marks take the new or changed reading into account.
    VerifierCoherenceOdometre(contexte_, vehicule);
    // A reading moved to another vehicle leaves the marks of its former one stale.
    if (ancien != 0 && ancien != vehicule) VerifierCoherenceOdometre(contexte_, ancien);
}
