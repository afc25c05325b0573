/*
 * Edits one row of the Locations table, a dated cost with a reference and a note, attached to a
 * vehicle that the caller fixes. The constructor builds the controls and declares to the base
 * class which column each one holds and which limits it obeys. UpdateData then fills them,
 * verifierSaisie refuses an entry without a vehicle, and ecrire inserts or updates the row through
 * the connection it is given. The key cle_ links these steps: zero means there is no row to load,
 * and an insert stores the new key in it.
 */
#include "Frm_LocationsAjoutModif.h"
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

namespace {

// The columns' sizes
constexpr int longueurReference = 20;
constexpr int longueurNote = 250;

} // namespace

// The base class takes over etat by move, so the body must not read that parameter.
Frm_LocationsAjoutModif::Frm_LocationsAjoutModif(Contexte& contexte, EtatOuverture etat, int cleVehicule,
                                                 QWidget* parent)
    : FenetreAjoutModif(contexte, QStringLiteral("Frm_LocationsAjoutModif"), std::move(etat), parent),
      vehicule_(new QComboBox(this)), date_(new DateNullable(this)), cout_(new QLineEdit(this)),
      reference_(new QLineEdit(this)), note_(new QPlainTextEdit(this)), cleVehicule_(cleVehicule) {
    declarerEnregistrement(QStringLiteral("Locations"), QStringLiteral("loNoSeq"));
    declarerReference(QStringLiteral("Vehicules"), QStringLiteral("veNoSeq"), vehicule_);
    vehicule_->setObjectName(QStringLiteral("Cmb_Vehicule"));
    date_->setObjectName(QStringLiteral("DTPick_Date"));
    date_->setAvecCase(false);
    cout_->setObjectName(QStringLiteral("Txt_Cout"));
    cout_->setAlignment(Qt::AlignRight);
    cout_->setMaxLength(14);
    reference_->setObjectName(QStringLiteral("Txt_NoFacture"));
    note_->setObjectName(QStringLiteral("Txt_Note"));
    auto* unite = new QLabel(contexte.UniteDevise, this);
    unite->setObjectName(QStringLiteral("Lbl_UnMon(0)"));

    auto* grille = new QGridLayout(this);
    const QStringList libelles{"Lbl_Vehicule", "Lbl_Date", "Lbl_Cout", "Lbl_Facture", "Lbl_Note"};
    const QList<QWidget*> champs{vehicule_, date_, cout_, reference_, note_};
    // Labels and fields pair up by index, so both lists must keep the same order and length. Index
    // 2 is the cost, which is why the currency label goes to row 2, column 2; with five fields the
    // buttons land on row 5.
    for (int i = 0; i < champs.size(); ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(libelles.at(i));
        grille->addWidget(l, i, 0);
        grille->addWidget(champs.at(i), i, 1);
    }
    grille->addWidget(unite, 2, 2);
    QHBoxLayout* boutons = LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); });
    grille->addLayout(boutons, int(champs.size()), 0, 1, 3);

    // The list must be filled before UpdateData runs, since that is where the vehicle gets
    // selected in it.
    RemplirComboVehicules(vehicule_, contexte);
    declarerChamp(QStringLiteral("loNoVehicule"), vehicule_);
    declarerChamp(QStringLiteral("loMontant"), cout_);
    declarerChamp(QStringLiteral("loDate"), date_);
    declarerChamp(QStringLiteral("loNoRef"), reference_);
    declarerChamp(QStringLiteral("loNote"), note_);
    declarerNombre(cout_, [this]() -> std::optional<FormatNombreSaisi> {
        return FormatNombreSaisi{QString(), false};
    });
    exigerNombre(cout_, QStringLiteral("Locations.loMontant"),
                 {.cleMessage = QStringLiteral("msg.NombreInvalide")});
    limiterTexte(reference_, longueurReference);
    limiterTexte(note_, longueurNote, QStringLiteral("msg.NoteTropLongue"));
}

void Frm_LocationsAjoutModif::UpdateData() {
    // Today's date is the starting value for a new entry; when a row is found, its own date
    // replaces it.
    date_->setDate(QDate::currentDate());
    if (cle_ != 0) {
        try {
            QSqlQuery q = ExecuterSql(
                contexte_.ConnexionDBase(),
                QStringLiteral("SELECT loNoRef, loMontant, loDate, loNote FROM Locations WHERE loNoSeq = ?"),
                {cle_});
            if (q.next()) {
                reference_->setText(q.value(0).toString());
                afficherNombre(cout_, q.value(1));
                date_->setDate(q.value(2).toDate());
                note_->setPlainText(q.value(3).toString());
            }
        } catch (const ErreurSql&) {
            // An unreadable record leaves the controls empty; the load, which counts the refused read,
            // keeps the dialog from opening.
        }
    }
    // The selection comes from the constructor's key, as the query does not read loNoVehicule. The
    // disabled list still supplies the vehicle when saving, so opening an existing row with
    // another vehicle's key would reassign it on update.
    SelectionnerDonnee(vehicule_, cleVehicule_);
    vehicule_->setEnabled(false);
}

bool Frm_LocationsAjoutModif::verifierSaisie() {
    // An empty selection also converts to 0, so this covers both a missing vehicle and an entry
    // whose key is 0.
    if (vehicule_->currentData().toInt() == 0)
        return refuser(QStringLiteral("msg.ChoisirVehicule"), vehicule_);
    return true;
}

void Frm_LocationsAjoutModif::ecrire(const QSqlDatabase& db) {
    // The order must match the placeholders of both statements; the update appends cle_ as the
    // sixth value, for its WHERE clause.
    const QVariantList valeurs{vehicule_->currentData().toInt(), reference_->text(), nombreSaisi(cout_),
                               date_->date(), note_->toPlainText()};
    if (estAjout()) {
        cle_ = InsererEtLireCle(
            db,
            QStringLiteral(
                "INSERT INTO Locations (loNoVehicule, loNoRef, loMontant, loDate, loNote) VALUES (?, ?, ?, "
                "?, ?)"),
            valeurs, QStringLiteral("loNoSeq"));
        return;
    }
    ExecuterSql(db,
                QStringLiteral(
                    "UPDATE Locations SET loNoVehicule = ?, loNoRef = ?, loMontant = ?, loDate = ?, loNote "
                    "= ? WHERE loNoSeq = ?"),
                valeurs + QVariantList{cle_});
}
