/*
 * Loads one row of Accidents into a dialog's controls and writes it back as an insert or an
 * update. The constructor declares the record, what it refers to and its fields to the base class;
 * UpdateData then fills the controls and ecrire stores them. Both work from cle_: zero means there
 * is no row to read, and an add sets it from the inserted row.
 */
#include "Frm_AccidentsAjoutModif.h"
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
constexpr int longueurReference = 50;
constexpr int longueurNote = 500;

} // namespace

Frm_AccidentsAjoutModif::Frm_AccidentsAjoutModif(Contexte& contexte, EtatOuverture etat, int cleConducteur,
                                                 QWidget* parent)
    : FenetreAjoutModif(contexte, QStringLiteral("Frm_AccidentsAjoutModif"), std::move(etat), parent),
      vehicule_(new QComboBox(this)), date_(new DateNullable(this)), reference_(new QLineEdit(this)),
      note_(new QPlainTextEdit(this)), cleConducteur_(cleConducteur) {
    declarerEnregistrement(QStringLiteral("Accidents"), QStringLiteral("acNoSeq"));
    // "N/D" (no vehicle) is 0 and refers to nothing.
    declarerReference(QStringLiteral("Vehicules"), QStringLiteral("veNoSeq"), vehicule_);
    // Only an add writes the driver: a modify keeps the record's own.
    declarerReference(QStringLiteral("Conducteurs"), QStringLiteral("coNoSeq"),
                      [this] { return estAjout() ? cleConducteur_ : 0; });
    vehicule_->setObjectName(QStringLiteral("Cmb_Vehicule"));
    date_->setObjectName(QStringLiteral("DTPick_Date"));
    date_->setAvecCase(true); // cleared: the accident has no date
    reference_->setObjectName(QStringLiteral("Txt_REF1"));
    note_->setObjectName(QStringLiteral("Txt_Note"));

    auto* grille = new QGridLayout(this);
    const QStringList libelles{"Lbl_Vehicule", "Lbl_Date", "Lbl_REF1", "Lbl_Note"};
    const QList<QWidget*> champs{vehicule_, date_, reference_, note_};
    // Label and field are paired by position, so both lists must keep the same order and length.
    // Index 1 puts Lbl_Date beside date_ on row 1; the buttons then take row 4, the size of the
    // list.
    for (int i = 0; i < champs.size(); ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(libelles.at(i));
        grille->addWidget(l, i, 0);
        grille->addWidget(champs.at(i), i, 1);
    }
    QHBoxLayout* boutons = LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); });
    grille->addLayout(boutons, int(champs.size()), 0, 1, 2);

    RemplirComboVehicules(vehicule_, contexte, true);
    declarerChamp(QStringLiteral("Vehicule"), vehicule_);
    declarerChamp(QStringLiteral("Date"), date_);
    declarerChamp(QStringLiteral("REF1"), reference_);
    declarerChamp(QStringLiteral("Note"), note_);
    limiterTexte(reference_, longueurReference);
    limiterTexte(note_, longueurNote, QStringLiteral("msg.NoteTropLongue"));
}

void Frm_AccidentsAjoutModif::UpdateData() {
    vehicule_->setCurrentIndex(vehicule_->count() > 0 ? 0 : -1); // "N/D"
    date_->setDate(QDate());
    // Without a key there is no row to read: the first vehicle entry and the empty date set just
    // above are what the user starts from.
    if (cle_ == 0) return;
    try {
        QSqlQuery q = ExecuterSql(
            contexte_.ConnexionDBase(),
            QStringLiteral("SELECT acNoVehicule, acREF1, acDate, acNote FROM Accidents WHERE acNoSeq = ?"),
            {cle_});
        if (!q.next()) return;
        SelectionnerDonnee(vehicule_, q.value(0).toInt());
        // If the record's vehicle left no entry selected, the first one, "N/D", is shown instead
        // of a blank combo.
        if (vehicule_->currentIndex() < 0) vehicule_->setCurrentIndex(0);
        reference_->setText(q.value(1).toString());
        date_->setDate(q.value(2).toDate());
        note_->setPlainText(q.value(3).toString());
    } catch (const ErreurSql&) {
        // An unreadable record leaves the controls empty; the load, which counts the refused read,
        // keeps the dialog from opening.
    }
}

void Frm_AccidentsAjoutModif::ecrire(const QSqlDatabase& db) {
    const QDate date = date_->date();
    // A cleared date is bound as a null that still carries the date type, so the column receives
    // NULL rather than an invalid date.
    const QVariant jour = date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate));
    // The order must match the placeholders of both statements: vehicle, reference, date, note.
    // The insert adds the driver in front, the update adds the key at the end for its WHERE.
    const QVariantList valeurs{vehicule_->currentData().toInt(), reference_->text(), jour,
                               note_->toPlainText()};
    if (estAjout()) {
        // Keeping the new key in cle_ lets the dialog refer to the stored row from here on.
        cle_ = InsererEtLireCle(
            db,
            QStringLiteral("INSERT INTO Accidents (acNoConducteur, acNoVehicule, acREF1, acDate, "
                           "acNote) VALUES (?, ?, ?, ?, ?)"),
            QVariantList{cleConducteur_} + valeurs, QStringLiteral("acNoSeq"));
        return;
    }
    // The driver of an accident does not change.
    ExecuterSql(db,
                QStringLiteral(
                    "UPDATE Accidents SET acNoVehicule = ?, acREF1 = ?, acDate = ?, acNote = ? WHERE acNoSeq "
                    "= ?"),
                valeurs + QVariantList{cle_});
}
