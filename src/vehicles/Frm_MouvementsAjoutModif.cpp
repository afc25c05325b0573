/*
 * Builds the movement dialog, fills it and writes it back. The constructor creates the fields,
 * fills the lists and declares to the base class which column, limit and number check goes with
 * each field; UpdateData then sets the values, and the lists must be filled by then for a stored
 * key to be found. The inherited cle_ is 0 for a movement not yet saved; otherwise it is the row
 * to read and update. On saving, verifierSaisie checks the vehicle, and ecrire writes the movement
 * first and its two odometer readings after, because they carry its key.
 */
#include "Frm_MouvementsAjoutModif.h"
#include "ReleveMouvement.h"
#include "core/ExecutionSql.h"
#include "core/Odometre.h"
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

// The columns' sizes
constexpr int longueurEquipe = 50;
constexpr int longueurService = 100;
constexpr int longueurDestination = 100;
constexpr int longueurObservations = 500;

QLineEdit* boite(const QString& nom, QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(nom);
    return b;
}

// "N/D" with key 0, then the rows of `sql` (name, key), names trimmed.
void remplirNoms(QComboBox* combo, const Contexte& contexte, const QString& sql) {
    // Emptied first, so that filling the list again does not double its entries. "N/D" then always
    // stands at index 0, which UpdateData relies on to select it.
    combo->clear();
    combo->addItem(QStringLiteral("N/D"), 0);
    try {
        QSqlQuery q = ExecuterSql(contexte.ConnexionDBase(), sql);
        // The key goes along as the item's data: this is what ecrire stores, not the name or the
        // position in the list.
        while (q.next())
            combo->addItem(q.value(0).toString().trimmed(), q.value(1).toInt());
    } catch (const ErreurSql&) {
        // Filled while the dialog loads, which counts the refused read and
        // keeps the dialog from opening: a short list is never offered.
    }
}

} // namespace

Frm_MouvementsAjoutModif::Frm_MouvementsAjoutModif(Contexte& contexte, EtatOuverture etat, int cleVehicule,
                                                   QWidget* parent)
    : FenetreAjoutModif(contexte, QStringLiteral("Frm_MouvementsAjoutModif"), std::move(etat), parent),
      vehicule_(new QComboBox(this)), dateDepart_(new DateNullable(this)),
      heureDepart_(ChampHeure(QStringLiteral("DTPick_HeureDepart"), this)),
      dateArrive_(new DateNullable(this)),
      heureArrive_(ChampHeure(QStringLiteral("DTPick_HeureArrive"), this)),
      equipe_(boite(QStringLiteral("Txt_Equipe"), this)), chefs_(new QComboBox(this)),
      conducteurs_(new QComboBox(this)), service_(boite(QStringLiteral("Txt_ServiceDemandeur"), this)),
      destination_(boite(QStringLiteral("Txt_Destination"), this)),
      odoDepart_(boite(QStringLiteral("Txt_OdoDepart"), this)),
      odoArrive_(boite(QStringLiteral("Txt_OdoArrive"), this)), uniteDepart_(new QLabel(this)),
      uniteArrive_(new QLabel(this)), observations_(new QPlainTextEdit(this)), cleVehicule_(cleVehicule) {
    declarerEnregistrement(QStringLiteral("Mouvements"), QStringLiteral("moNoSeq"));
    declarerReference(QStringLiteral("Vehicules"), QStringLiteral("veNoSeq"), vehicule_);
    declarerReference(QStringLiteral("ChefsMission"), QStringLiteral("cmNoSeq"), chefs_);
    declarerReference(QStringLiteral("Conducteurs"), QStringLiteral("coNoSeq"), conducteurs_);
    vehicule_->setObjectName(QStringLiteral("Cmb_Vehicule"));
    dateDepart_->setObjectName(QStringLiteral("DTPick_DateDepart"));
    // The departure date may be left empty too; moment() then gives a null.
    dateDepart_->setAvecCase(true);
    dateArrive_->setObjectName(QStringLiteral("DTPick_DateArrive"));
    dateArrive_->setAvecCase(true); // cleared: the vehicle is still out
    chefs_->setObjectName(QStringLiteral("Cmb_ChefsMission"));
    conducteurs_->setObjectName(QStringLiteral("Cmb_Conducteurs"));
    for (QLineEdit* b : {odoDepart_, odoArrive_}) {
        b->setAlignment(Qt::AlignRight);
        b->setMaxLength(10);
    }
    // The numbers run against the order of the fields: (1) is the departure's unit, (0) the
    // arrival's.
    uniteDepart_->setObjectName(QStringLiteral("Lbl_UnDistance(1)"));
    uniteArrive_->setObjectName(QStringLiteral("Lbl_UnDistance(0)"));
    observations_->setObjectName(QStringLiteral("Txt_Observations"));

    auto* grille = new QGridLayout(this);
    // This list and the next one go in pairs: label i names field i, and both land on row i of the
    // grid. An entry added to one needs its partner at the same place in the other.
    const QStringList libelles{"Lbl_Vehicule",    "Lbl_Depart",     "Lbl_Arrive",      "Lbl_Equipe",
                               "Lbl_ChefMission", "Lbl_Conducteur", "Lbl_ServiceDem",  "Lbl_Destination",
                               "Lbl_OdoDepart",   "Lbl_OdoArrive",  "Lbl_Observations"};
    const QList<QWidget*> champs{vehicule_, dateDepart_,  dateArrive_, equipe_,    chefs_,       conducteurs_,
                                 service_,  destination_, odoDepart_,  odoArrive_, observations_};
    for (int i = 0; i < champs.size(); ++i) {
        auto* l = new QLabel(this);
        // AffLanguage finds the driver's label again by this name, so Lbl_Conducteur has to keep
        // it.
        l->setObjectName(libelles.at(i));
        l->setBuddy(champs.at(i));
        grille->addWidget(l, i, 0);
        grille->addWidget(champs.at(i), i, 1);
    }
    // These rows are fixed numbers taken from the order of `champs`: 1 and 2 are the dates, 8 and
    // 9 the odometer boxes. A field inserted above them shifts its neighbours, and these four
    // lines must follow.
    grille->addWidget(heureDepart_, 1, 2);
    grille->addWidget(heureArrive_, 2, 2);
    grille->addWidget(uniteDepart_, 8, 2);
    grille->addWidget(uniteArrive_, 9, 2);
    QHBoxLayout* boutons = LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); });
    // The row after the last field, here 11, across the three columns.
    grille->addLayout(boutons, int(champs.size()), 0, 1, 3);

    // The general distance unit stands until a vehicle is selected; the connection below then puts
    // that vehicle's own odometer unit in its place.
    uniteDepart_->setText(contexte.UniteDistance);
    uniteArrive_->setText(contexte.UniteDistance);
    // The signal also comes when code changes the selection, so the units follow the vehicle that
    // UpdateData selects although the user cannot change the box. Connected before the lists are
    // filled, it catches a change made by the filling as well.
    connect(vehicule_, &QComboBox::currentIndexChanged, this, [this] {
        const QString unite = UniteLectureOdometre(contexte_, vehicule_->currentData().toInt());
        uniteDepart_->setText(unite);
        uniteArrive_->setText(unite);
    });
    remplirListes();

    declarerChamp(QStringLiteral("moNoVehicule"), vehicule_);
    declarerChamp(QString(), vehicule_);
    declarerChamp(QStringLiteral("moDateHeureDepart"), dateDepart_);
    declarerChamp(QStringLiteral("moDateHeureArrive"), dateArrive_);
    declarerChamp(QStringLiteral("moEquipe"), equipe_);
    declarerChamp(QStringLiteral("moNoChefMission"), chefs_);
    declarerChamp(QStringLiteral("moNoConducteur"), conducteurs_);
    declarerChamp(QStringLiteral("moServiceDemandeur"), service_);
    declarerChamp(QStringLiteral("moDestination"), destination_);
    declarerChamp(QStringLiteral("moOdoDepart"), odoDepart_);
    declarerChamp(QStringLiteral("moOdoArrive"), odoArrive_);
    declarerChamp(QStringLiteral("moObservations"), observations_);
    declarerOdometre(odoDepart_, vehicule_);
    declarerOdometre(odoArrive_, vehicule_);
    limiterTexte(equipe_, longueurEquipe);
    limiterTexte(service_, longueurService);
    limiterTexte(destination_, longueurDestination);
    exigerNombre(odoDepart_, QStringLiteral("Mouvements.moOdoDepart"),
                 {.positif = true, .cleMessage = QStringLiteral("msg.NombreInvalide")});
    exigerNombre(odoArrive_, QStringLiteral("Mouvements.moOdoArrive"),
                 {.positif = true, .cleMessage = QStringLiteral("msg.NombreInvalide")});
    // A QPlainTextEdit, unlike a QLineEdit, has no maximum length of its own; the limit for the
    // observations comes with its own message.
    limiterTexte(observations_, longueurObservations, QStringLiteral("msg.NoteTropLongue"));
}

void Frm_MouvementsAjoutModif::remplirListes() {
    RemplirComboVehicules(vehicule_, contexte_);
    remplirNoms(chefs_, contexte_, QStringLiteral("SELECT cmNom, cmNoSeq FROM ChefsMission ORDER BY cmNom"));
    // Sorted by last name although the first name is shown first, so the list does not look
    // alphabetical. With an empty first name the joined text starts with a space, which
    // remplirNoms trims away.
    remplirNoms(
        conducteurs_, contexte_,
        QStringLiteral("SELECT (coPrenom || ' ' || coNom) AS Nom, coNoSeq FROM Conducteurs ORDER BY coNom"));
}

// The values of a new movement are set first in both cases, and a stored movement then replaces
// them. What it does not replace, such as the time beside an empty date, keeps its starting value.
void Frm_MouvementsAjoutModif::UpdateData() {
    // The clock is read once, so that departure and arrival start from the same time.
    const QTime maintenant = QTime::currentTime();
    chefs_->setCurrentIndex(0);
    conducteurs_->setCurrentIndex(0);
    dateDepart_->setDate(QDate::currentDate());
    heureDepart_->setTime(maintenant);
    // An invalid date clears the field: a new movement starts with the vehicle still out.
    dateArrive_->setDate(QDate());
    heureArrive_->setTime(maintenant);
    if (cle_ != 0) {
        try {
            QSqlQuery q = ExecuterSql(
                contexte_.ConnexionDBase(),
                QStringLiteral(
                    "SELECT moDateHeureDepart, moDateHeureArrive, moNoChefMission, moNoConducteur, "
                    "moEquipe, moServiceDemandeur, moDestination, moOdoDepart, moOdoArrive, "
                    "moObservations FROM Mouvements WHERE moNoSeq = ?"),
                {cle_});
            if (q.next()) {
                // The value numbers, 0 to 9, follow the order of the columns in the SELECT; a
                // column added in the middle shifts those after it.
                const QDateTime depart = q.value(0).toDateTime();
                dateDepart_->setDate(depart.date());
                if (depart.isValid()) heureDepart_->setTime(depart.time());
                const QDateTime arrivee = q.value(1).toDateTime();
                dateArrive_->setDate(arrivee.date());
                // For a vehicle still out the stored arrival is null: the date is cleared and the
                // time box keeps the current time. That time is not stored, since moment() looks
                // at the date first.
                if (arrivee.isValid()) heureArrive_->setTime(arrivee.time());
                SelectionnerDonnee(chefs_, q.value(2).toInt());
                SelectionnerDonnee(conducteurs_, q.value(3).toInt());
                equipe_->setText(q.value(4).toString().trimmed());
                service_->setText(q.value(5).toString().trimmed());
                destination_->setText(q.value(6).toString().trimmed());
                afficherNombre(odoDepart_, q.value(7));
                afficherNombre(odoArrive_, q.value(8));
                observations_->setPlainText(q.value(9).toString().trimmed());
            }
        } catch (const ErreurSql&) {
            // An unreadable movement leaves the add's values; the load, which counts the refused read,
            // keeps the dialog from opening.
        }
    }
    // Always the vehicle the window shows: a movement never moves to another vehicle here.
    SelectionnerDonnee(vehicule_, cleVehicule_);
    // Disabled, the box still gives its current data, which verifierSaisie and ecrire read.
    vehicule_->setEnabled(false);
}

void Frm_MouvementsAjoutModif::AffLanguage(const QString& langue) {
    // The base class goes first, or the texts it applies would replace the driver's word set
    // below.
    FenetreAjoutModif::AffLanguage(langue);
    // The driver's label follows the word the edition uses for a driver.
    if (langue == QLatin1String("FRA"))
        findChild<QLabel*>(QStringLiteral("Lbl_Conducteur"))
            ->setText(contexte_.MotConducteur + QStringLiteral(" :"));
}

bool Frm_MouvementsAjoutModif::verifierSaisie() {
    // With nothing selected the data is empty and toInt() gives 0, so that case is refused
    // together with a key of 0.
    if (vehicule_->currentData().toInt() <= 0)
        return refuser(QStringLiteral("msg.ChoisirVehicule"), vehicule_);
    // The limits on texts and numbers are not tested here: the constructor declared them to the
    // base class.
    return true;
}

// Joins the two boxes into one value and keeps only hour and minute: 14:35:48 becomes 14:35:00.
QVariant Frm_MouvementsAjoutModif::moment(const DateNullable* date, const QTimeEdit* heure) const {
    // The null keeps the QDateTime type, so that it is bound as an empty moment and not as a value
    // without a type. The time box is ignored in this case.
    if (!date->date().isValid()) return QVariant(QMetaType(QMetaType::QDateTime));
    // Seconds are never stored.
    return QDateTime(date->date(), QTime(heure->time().hour(), heure->time().minute()));
}

// SQL errors are not caught here: they go to the caller, and the statements after the refused one
// do not run.
void Frm_MouvementsAjoutModif::ecrire(const QSqlDatabase& db) {
    const auto nombre = [this](QLineEdit* b) { return nombreSaisi(b).toDouble(); };
    const int vehicule = vehicule_->currentData().toInt();
    const double depart = nombre(odoDepart_);
    const double arrivee = nombre(odoArrive_);
    // Both statements below take these eleven values by position, so their column lists and this
    // list must keep the same order. A chief or driver left at "N/D" is written as key 0, not as
    // null.
    const QVariantList valeurs{vehicule,
                               moment(dateDepart_, heureDepart_),
                               moment(dateArrive_, heureArrive_),
                               chefs_->currentData().toInt(),
                               conducteurs_->currentData().toInt(),
                               equipe_->text(),
                               service_->text(),
                               destination_->text(),
                               depart,
                               arrivee,
                               observations_->toPlainText()};
    // Asked before the insert, which changes cle_, and kept: both readings must be told the same
    // answer as the movement itself.
    const bool ajout = estAjout();
    if (ajout) {
        // The new key is kept in cle_ at once, because the readings below are written with it.
        cle_ = InsererEtLireCle(
            db,
            QStringLiteral(
                "INSERT INTO Mouvements (moNoVehicule,moDateHeureDepart,moDateHeureArrive,moNoChefMission,"
                "moNoConducteur,moEquipe,moServiceDemandeur,moDestination,moOdoDepart,moOdoArrive,"
                "moObservations) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            valeurs, QStringLiteral("moNoSeq"));
    } else {
        // The key comes twelfth, after the eleven values, for the WHERE clause.
        ExecuterSql(
            db,
            QStringLiteral("UPDATE Mouvements SET moNoVehicule = ?, moDateHeureDepart = ?, "
                           "moDateHeureArrive = ?, moNoChefMission = ?, moNoConducteur = ?, moEquipe = ?, "
                           "moServiceDemandeur = ?, moDestination = ?, moOdoDepart = ?, moOdoArrive = ?, "
                           "moObservations = ? WHERE moNoSeq = ?"),
            valeurs + QVariantList{cle_});
    }
    // Both readings carry the movement's key, and only the code tells them apart: 'MOA' takes the
    // arrival's date and odometer, 'MOD' the departure's. They are written whether the movement
    // was added or changed, so that a corrected date or odometer reaches them too. For a vehicle
    // still out, the date passed here is invalid.
    EcrireReleveMouvement(contexte_, {QStringLiteral("MOA"), cle_, vehicule, dateArrive_->date(), arrivee},
                          ajout);
    EcrireReleveMouvement(contexte_, {QStringLiteral("MOD"), cle_, vehicule, dateDepart_->date(), depart},
                          ajout);
}
