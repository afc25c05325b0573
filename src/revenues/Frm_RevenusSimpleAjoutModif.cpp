/*
 * Dialog that adds or changes one row of RevenusSimple. The constructor builds the controls and
 * declares to FenetreAjoutModif which column each one holds and what input is accepted. UpdateData
 * fills the controls with defaults, then with the stored row if there is a key; verifierSaisie
 * refuses a missing vehicle, and ecrire inserts or updates. The key cle_ links them: zero means
 * that there is no row to read, and an insert sets it to the new key.
 */
#include "Frm_RevenusSimpleAjoutModif.h"
#include "core/ExecutionSql.h"
#include "ui/BoutonsDialogue.h"
#include "ui/ComboVehicules.h"
#include "ui/DateNullable.h"
#include "ui/EnTransaction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

namespace {

constexpr int longueurDescription = 250;
constexpr int longueurReference = 50;

} // namespace

Frm_RevenusSimpleAjoutModif::Frm_RevenusSimpleAjoutModif(Contexte& contexte, EtatOuverture etat,
                                                         QWidget* parent)
    : FenetreAjoutModif(contexte, QStringLiteral("Frm_RevenusSimpleAjoutModif"), std::move(etat), parent),
      vehicule_(new QComboBox(this)), date_(new DateNullable(this)), description_(new QLineEdit(this)),
      montant_(new QLineEdit(this)), reference_(new QLineEdit(this)) {
    declarerEnregistrement(QStringLiteral("RevenusSimple"), QStringLiteral("rsNoSeq"));
    declarerReference(QStringLiteral("Vehicules"), QStringLiteral("veNoSeq"), vehicule_);
    vehicule_->setObjectName(QStringLiteral("Cmb_Vehicule"));
    date_->setObjectName(QStringLiteral("DTPick_Date"));
    date_->setAvecCase(false);
    description_->setObjectName(QStringLiteral("Txt_Description"));
    description_->setMinimumWidth(description_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 45);
    montant_->setObjectName(QStringLiteral("Txt_Montant"));
    montant_->setAlignment(Qt::AlignRight);
    montant_->setFixedWidth(montant_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16);
    reference_->setObjectName(QStringLiteral("Txt_Ref"));

    auto* grille = new QGridLayout(this);
    // Labels and fields are paired by position, and that position is also the grid row, so both
    // lists must keep the same order and length.
    const QStringList libelles{"Lbl_Vehicule", "Lbl_Date", "Lbl_Description", "Lbl_Montant", "Lbl_Ref"};
    const QList<QWidget*> champs{vehicule_, date_, description_, montant_, reference_};
    for (int i = 0; i < champs.size(); ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(libelles.at(i));
        l->setBuddy(champs.at(i));
        grille->addWidget(l, i, 0);
        // The amount and the date take one column and the other fields two; for the amount this
        // leaves column 2 free for the currency label.
        grille->addWidget(champs.at(i), i, 1, 1, champs.at(i) == montant_ || champs.at(i) == date_ ? 1 : 2);
    }
    auto* devise = new QLabel(contexte.UniteDevise, this);
    devise->setObjectName(QStringLiteral("Lbl_UnMon"));
    // Row 3 is the position of the amount in `champs`; it must follow if the fields are reordered.
    grille->addWidget(devise, 3, 2);
    // The buttons take the row after the last field: with five fields in rows 0 to 4, that is row
    // 5.
    grille->addLayout(LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); }), int(champs.size()), 0, 1, 3);
    grille->setColumnStretch(2, 1);

    // The vehicles are listed before UpdateData runs, since it selects among the entries already
    // in the box.
    RemplirComboVehicules(vehicule_, contexte);
    declarerChamp(QStringLiteral("rsNoVehicule"), vehicule_);
    declarerChamp(QStringLiteral("rsDate"), date_);
    declarerChamp(QStringLiteral("rsDescription"), description_);
    declarerChamp(QStringLiteral("rsMontant"), montant_);
    declarerChamp(QStringLiteral("rsRef"), reference_);
    declarerNombre(montant_, [] { return FormatNombreSaisi{}; });
    // The amount's rule is declared here, with its message; verifierSaisie checks the vehicle
    // alone.
    exigerNombre(montant_, QStringLiteral("RevenusSimple.rsMontant"),
                 {.requis = true, .cleMessage = QStringLiteral("msg.MontantInvalide")});
    limiterTexte(description_, longueurDescription);
    limiterTexte(reference_, longueurReference);
}

void Frm_RevenusSimpleAjoutModif::UpdateData() {
    date_->setDate(QDate::currentDate());
    // With no vehicle listed the index is -1, which verifierSaisie later refuses.
    vehicule_->setCurrentIndex(vehicule_->count() > 0 ? 0 : -1);
    if (cle_ == 0) return;
    try {
        QSqlQuery q =
            ExecuterSql(contexte_.ConnexionDBase(),
                        QStringLiteral("SELECT rsNoVehicule, rsDate, rsDescription, rsMontant, rsRef"
                                       " FROM RevenusSimple WHERE rsNoSeq = ?"),
                        {cle_});
        // When no row has this key, the defaults set above stay. The values are read by position,
        // so they follow the order of the SELECT.
        if (q.next()) {
            SelectionnerDonnee(vehicule_, q.value(0).toInt());
            date_->setDate(q.value(1).toDate());
            description_->setText(q.value(2).toString());
            afficherNombre(montant_, q.value(3));
            reference_->setText(q.value(4).toString());
        }
    } catch (const ErreurSql&) {
        // An unreadable revenue leaves the controls as for an add; the load, which counts the refused read,
        // keeps the dialog from opening.
    }
}

bool Frm_RevenusSimpleAjoutModif::verifierSaisie() {
    // Without a selected entry currentData() is an invalid QVariant and toInt() gives 0, so an
    // empty box is refused as well.
    if (vehicule_->currentData().toInt() <= 0)
        return refuser(QStringLiteral("msg.ChoisirVehicule"), vehicule_);
    return true;
}

void Frm_RevenusSimpleAjoutModif::ecrire(const QSqlDatabase& db) {
    // The order matches the placeholders of both statements; the UPDATE appends the key as the
    // sixth value for its WHERE. Texts are trimmed, so one made only of spaces is stored empty.
    const QVariantList valeurs{vehicule_->currentData().toInt(), date_->date(),
                               description_->text().trimmed(), nombreSaisi(montant_),
                               reference_->text().trimmed()};
    // Both statements run on the connection received, not on the one UpdateData reads from. An
    // ErreurSql is not caught here and reaches the caller.
    if (estAjout())
        cle_ = InsererEtLireCle(
            db,
            QStringLiteral("INSERT INTO RevenusSimple (rsNoVehicule, rsDate, rsDescription, rsMontant, rsRef)"
                           " VALUES (?, ?, ?, ?, ?)"),
            valeurs, QStringLiteral("rsNoSeq"));
    else
        ExecuterSql(db,
                    QStringLiteral("UPDATE RevenusSimple SET rsNoVehicule = ?, rsDate = ?, rsDescription = ?,"
                                   " rsMontant = ?, rsRef = ? WHERE rsNoSeq = ?"),
                    QVariantList(valeurs) << cle_);
}
