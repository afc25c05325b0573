/*
 * Lets the user add or change one period during which a driver had a vehicle, stored in
 * VehiculesConduits. Each end of the period is edited as a date box and a time box, which moment()
 * joins into one value on saving and UpdateData splits again on loading. The options OPT07 and
 * OPT08 decide which boxes are shown and whether times count; hidden boxes are still filled and
 * written. ecrire builds one list of values that serves both the insert and the update, and only
 * the insert adds the driver.
 */
#include "Frm_VehiculesConduitsAjoutModif.h"
#include "core/ExecutionSql.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimeEdit>

namespace {

constexpr int longueurNote = 500; // the column's size

} // namespace

Frm_VehiculesConduitsAjoutModif::Frm_VehiculesConduitsAjoutModif(Contexte& contexte, EtatOuverture etat,
                                                                 int cleConducteur, QWidget* parent)
    : FenetreAjoutModif(contexte, QStringLiteral("Frm_VehiculesConduitsAjoutModif"), std::move(etat), parent),
      vehicule_(new QComboBox(this)), debut_(new DateNullable(this)),
      heureDebut_(ChampHeure(QStringLiteral("DTPick_Heure"), this)), fin_(new DateNullable(this)),
      heureFin_(ChampHeure(QStringLiteral("DTPick_Heure2"), this)), heures_(new QLineEdit(this)),
      odometre_(new QLineEdit(this)), note_(new QPlainTextEdit(this)), cleConducteur_(cleConducteur) {
    declarerEnregistrement(QStringLiteral("VehiculesConduits"), QStringLiteral("vcNoSeq"));
    declarerReference(QStringLiteral("Vehicules"), QStringLiteral("veNoSeq"), vehicule_);
    // Only an add writes the driver: a modify keeps the record's own.
    declarerReference(QStringLiteral("Conducteurs"), QStringLiteral("coNoSeq"),
                      [this] { return estAjout() ? cleConducteur_ : 0; });
    vehicule_->setObjectName(QStringLiteral("Cmb_Vehicule"));
    debut_->setObjectName(QStringLiteral("DTPick_Date"));
    debut_->setAvecCase(false);
    fin_->setObjectName(QStringLiteral("DTPick_Date2"));
    fin_->setAvecCase(true); // cleared: still driving
    heures_->setObjectName(QStringLiteral("Txt_HeuresConduites"));
    heures_->setAlignment(Qt::AlignRight);
    odometre_->setObjectName(QStringLiteral("Txt_Odometre"));
    odometre_->setAlignment(Qt::AlignRight);
    note_->setObjectName(QStringLiteral("Txt_Note"));

    auto* grille = new QGridLayout(this);
    // Labels and fields are paired by position. Positions 3 and 4, the hours and the odometer, are
    // used again below to hide their labels, so a new row must not shift them unnoticed.
    const QStringList libelles{"Lbl_Vehicule",           "Lbl_Date",        "Lbl_Date2",
                               "Lbl_AffHeuresConduites", "Lbl_AffOdometre", "Lbl_Note"};
    const QList<QWidget*> champs{vehicule_, debut_, fin_, heures_, odometre_, note_};
    QList<QLabel*> etiquettes;
    for (int i = 0; i < champs.size(); ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(libelles.at(i));
        etiquettes << l;
        grille->addWidget(l, i, 0);
        grille->addWidget(champs.at(i), i, 1);
    }
    // The times sit beside their dates: rows 1 and 2 are the start and the end in the lists above.
    grille->addWidget(heureDebut_, 1, 2);
    grille->addWidget(heureFin_, 2, 2);
    QHBoxLayout* boutons = LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); });
    grille->addLayout(boutons, int(champs.size()), 0, 1, 3);

    // OPT07 shows the times, the hours driven and the odometer; OPT08 alone shows only the times;
    // with neither, the dialog keeps vehicle, dates and note. moment() applies the same test, and
    // the two must stay in step.
    const bool opt07 = contexte.indicateur(QStringLiteral("OPT07"));
    const bool heuresDuJour = opt07 || contexte.indicateur(QStringLiteral("OPT08"));
    heureDebut_->setVisible(heuresDuJour);
    heureFin_->setVisible(heuresDuJour);
    for (QWidget* w : QList<QWidget*>{heures_, odometre_, etiquettes[3], etiquettes[4]})
        w->setVisible(opt07);

    RemplirComboVehicules(vehicule_, contexte);
    declarerChamp(QStringLiteral("vcNoVehicule"), vehicule_);
    declarerChamp(QStringLiteral("vcDateDebut"), debut_);
    declarerChamp(QStringLiteral("vcDateFin"), fin_);
    declarerChamp(QStringLiteral("vcHeuresConduites"), heures_);
    declarerChamp(QStringLiteral("vcOdometre"), odometre_);
    declarerChamp(QStringLiteral("vcNote"), note_);
    // Builds the function that supplies a box's number format. It captures the pointer and not the
    // text, so it must be given a string literal, which lives as long as the program; a temporary
    // buffer would be gone when the format is asked for.
    const auto format = [](const char* decimales) {
        return [decimales]() -> std::optional<FormatNombreSaisi> {
            return FormatNombreSaisi{QString::fromLatin1(decimales), false};
        };
    };
    declarerNombre(heures_, format("2"));
    declarerNombre(odometre_, format("0"));
    exigerNombre(heures_, QStringLiteral("VehiculesConduits.vcHeuresConduites"),
                 {.cleMessage = QStringLiteral("msg.NombreInvalide")});
    exigerNombre(odometre_, QStringLiteral("VehiculesConduits.vcOdometre"),
                 {.positif = true, .cleMessage = QStringLiteral("msg.NombreInvalide")});
    // Keeps the note within what the column can hold, before the text reaches the database.
    limiterTexte(note_, longueurNote, QStringLiteral("msg.NoteTropLongue"));
}

// Sets every default first, then overwrites them with the record when there is one. The order
// matters for the end date: a record without one leaves the cleared box as the defaults made it.
void Frm_VehiculesConduitsAjoutModif::UpdateData() {
    const QDate aujourdhui = QDate::currentDate();
    vehicule_->setCurrentIndex(vehicule_->count() > 0 ? 0 : -1);
    debut_->setDate(aujourdhui);
    heureDebut_->setTime(QTime::currentTime());
    fin_->setDate(aujourdhui.addDays(1));
    fin_->setDate(QDate()); // offered for tomorrow, but cleared
    heureFin_->setTime(QTime(0, 0));
    // These boxes may be hidden, so an add that never touches them writes 0 for both.
    heures_->setText(QStringLiteral("0"));
    odometre_->setText(QStringLiteral("0"));
    if (cle_ == 0) return;
    try {
        QSqlQuery q =
            ExecuterSql(contexte_.ConnexionDBase(),
                        QStringLiteral("SELECT vcHeuresConduites, vcOdometre, vcNoVehicule, vcDateDebut, "
                                       "vcDateFin, vcNote FROM VehiculesConduits WHERE vcNoSeq = ?"),
                        {cle_});
        // When the key finds no row, the defaults stay.
        if (!q.next()) return;
        afficherNombre(heures_, q.value(0));
        afficherNombre(odometre_, q.value(1));
        SelectionnerDonnee(vehicule_, q.value(2).toInt());
        const QDateTime debut = q.value(3).toDateTime();
        debut_->setDate(debut.date());
        heureDebut_->setTime(debut.time());
        const QDateTime fin = q.value(4).toDateTime();
        // A null end means the vehicle is still being driven: the date stays cleared and the time
        // stays at 00:00.
        if (fin.isValid()) {
            fin_->setDate(fin.date());
            heureFin_->setTime(fin.time());
        }
        note_->setPlainText(q.value(5).toString());
    } catch (const ErreurSql&) {
        // An unreadable record leaves the controls empty; the load, which counts the refused read,
        // keeps the dialog from opening.
    }
}

// Only the vehicle is checked here; the rules for the numbers and the note's length were declared
// in the constructor.
bool Frm_VehiculesConduitsAjoutModif::verifierSaisie() {
    if (vehicule_->currentData().toInt() == 0)
        return refuser(QStringLiteral("msg.ChoisirVehicule"), vehicule_);
    return true;
}

// Joins a date and a time box to the minute: 14:35:52 is stored as 14:35:00. With neither option
// on, the time box is hidden and its content is ignored, so the result is midnight; otherwise the
// current time that UpdateData puts in the start box would be saved without the user seeing it.
QDateTime Frm_VehiculesConduitsAjoutModif::moment(const QDate& date, QTimeEdit* heure) const {
    const bool heuresDuJour =
        contexte_.indicateur(QStringLiteral("OPT07")) || contexte_.indicateur(QStringLiteral("OPT08"));
    const QTime t = heure->time();
    return QDateTime(date, heuresDuJour ? QTime(t.hour(), t.minute()) : QTime(0, 0));
}

void Frm_VehiculesConduitsAjoutModif::ecrire(const QSqlDatabase& db) {
    // A cleared end date is bound as a null of type QDateTime, so the column receives NULL and not
    // an invalid date.
    const QVariant fin = fin_->date().isValid() ? QVariant(moment(fin_->date(), heureFin_))
                                                : QVariant(QMetaType(QMetaType::QDateTime));
    const auto nombre = [this](QLineEdit* b) { return nombreSaisi(b).toDouble(); };
    // The order must match the first six columns of both statements below. Each then appends its
    // own seventh value: the driver for the insert, the record's key for the update.
    const QVariantList valeurs{vehicule_->currentData().toInt(),
                               moment(debut_->date(), heureDebut_),
                               fin,
                               note_->toPlainText(),
                               nombre(odometre_),
                               nombre(heures_)};
    if (estAjout()) {
        // Keeps the new record's key in cle_, which until then held none.
        cle_ = InsererEtLireCle(
            db,
            QStringLiteral("INSERT INTO VehiculesConduits (vcNoVehicule, vcDateDebut, vcDateFin, "
                           "vcNote, vcOdometre, vcHeuresConduites, vcNoConducteur) VALUES (?, ?, "
                           "?, ?, ?, ?, ?)"),
            valeurs + QVariantList{cleConducteur_}, QStringLiteral("vcNoSeq"));
        return;
    }
    ExecuterSql(db,
                QStringLiteral(
                    "UPDATE VehiculesConduits SET vcNoVehicule = ?, vcDateDebut = ?, vcDateFin = ?, vcNote "
                    "= ?, vcOdometre = ?, vcHeuresConduites = ? WHERE vcNoSeq = ?"),
                valeurs + QVariantList{cle_});
}
