/*
 * Shows the services recorded for one vehicle in a list that allows deletion and export, but
 * neither adding nor editing. CommandeServiceHistory wraps the window in a modal dialog, loads it,
 * and shows it only if the vehicle line and the list could both be read. Loading relies on
 * preparer for the vehicle line and on conditionsFenetre to keep the rows to that vehicle. The
 * export reads the history again from the database and puts the same vehicle line, kept in
 * sVehicule, in the workbook.
 */
#include "Frm_ServiceHistory.h"
#include "HistoriqueEntretiens.h"
#include "NombreGrille.h"
#include "OngletVehicule.h"
#include "classeur/ExportClasseur.h"
#include "core/ExecutionSql.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "ui/FenetreListe.h"
#include "ui/GrilleListe.h"
#include "ui/ModeleGrilleCode.h"
#include "ui/Sablier.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Position of shOdometre in the columns of DefinitionServiceHistory, counted from 0. It serves
// both as the grid column and as the index in the SQL record, so it must change if the columns are
// reordered.
constexpr int ColonneOdometre = 1;

// The row of the window's layout that holds `bouton`.
QBoxLayout* rangeeDe(QLayout* disposition, QWidget* bouton) {
    // Looks only at box layouts placed directly in the given layout, not at deeper ones. Without a
    // match the result is null, which the caller has to test.
    for (int i = 0; i < disposition->count(); ++i)
        if (auto* rangee = qobject_cast<QBoxLayout*>(disposition->itemAt(i)->layout()))
            if (rangee->indexOf(bouton) >= 0) return rangee;
    return nullptr;
}

} // namespace

DefinitionListe DefinitionServiceHistory() {
    DefinitionListe d;
    d.nom = QStringLiteral("Frm_ServiceHistory");
    d.depuis = QStringLiteral("ServiceHistory");
    const auto droite = Qt::AlignRight | Qt::AlignVCenter;
    d.colonnes = {
        {.expression = "shDate", .largeur = 10},
        {.expression = "shOdometre", .largeur = 10, .alignement = droite},
        {.expression = "shDescrService", .largeur = 30},
        {.expression = "shNote", .largeur = 49.4},
        {.expression = "shNoSeq"},
    };
    d.ordreDefaut = OrdreHistorique();
    d.table = QStringLiteral("ServiceHistory");
    d.cle = QStringLiteral("shNoSeq");
    d.droits.supprimer = QStringLiteral("naCanDeleteServicesData");
    return d;
}

Frm_ServiceHistory::Frm_ServiceHistory(Contexte& contexte, int vehicule, QWidget* parent)
    : FenetreListe(contexte, DefinitionServiceHistory(), Variante::Code, parent),
      bureau(BureauExportReel(this)), vehicule_(vehicule), vehiculeLigne_(new QLabel(this)),
      exporter_(new QPushButton(this)) {
    // The history is read and deleted here; services are added by the
    // service-done command, and nothing is searched or counted.
    for (QPushButton* b : {Cmd_Ajouter(), Cmd_Modifier()}) {
        // creerDialogue returns null in this window, so these buttons would have no dialog to
        // open.
        b->setEnabled(false);
        b->hide();
    }
    liste()->compteur()->hide();
    liste()->cadreRecherche()->hide();

    vehiculeLigne_->setObjectName(QStringLiteral("Lbl_Vehicule"));
    QFont police = vehiculeLigne_->font();
    police.setPointSize(12);
    police.setBold(true);
    vehiculeLigne_->setFont(police);
    // The cast is unchecked: it relies on the base window using a box layout at its top level.
    // Position 0 puts the vehicle line above everything else.
    static_cast<QBoxLayout*>(layout())->insertWidget(0, vehiculeLigne_);

    exporter_->setObjectName(QStringLiteral("Cmd_ExportExcel"));
    // In a QDialog, push buttons are auto-default unless told otherwise, and Enter could then
    // start an export.
    exporter_->setAutoDefault(false);
    // The export button goes just before Delete, then a stretch at position 0 pushes the row to
    // the right. The index is read before the stretch goes in, since that shifts every button by
    // one.
    if (QBoxLayout* boutons = rangeeDe(layout(), Cmd_Supprimer())) {
        boutons->insertWidget(boutons->indexOf(Cmd_Supprimer()), exporter_, 0, Qt::AlignBottom);
        boutons->insertStretch(0, 1);
    }
    connect(exporter_, &QPushButton::clicked, this, &Frm_ServiceHistory::Cmd_ExportExcel_Click);

    liste()->modeleCode()->setColoriage([this](ModeleGrilleCode& modele, int ligne, const QSqlRecord& r) {
        modele.setCellule(ligne, ColonneOdometre,
                          TexteNombreGrille(r.value(ColonneOdometre).toDouble(), 0, contexte_));
    });
}

void Frm_ServiceHistory::preparer() {
    // Unread, the vehicle's line throws: the history does not open (its
    // opener says why) rather than list services under no vehicle.
    sVehicule = LigneVehiculeHistorique(contexte_.ConnexionDBase(), vehicule_);
    vehiculeLigne_->setText(sVehicule);
}

QList<ConditionSql> Frm_ServiceHistory::conditionsFenetre() const {
    return {{QStringLiteral("shNoVehicule = ?"), {vehicule_}}};
}

void Frm_ServiceHistory::Cmd_ExportExcel_Click() {
    // The file is chosen first, so that cancelling costs no read of the database.
    const QString chemin = ChoisirFichierExport(contexte_, bureau, windowTitle(), aujourdhui());
    if (chemin.isEmpty()) return;

    QList<EntreeHistorique> entrees;
    try {
        // Lives only inside the try block, so it is already destroyed when the handler reports an
        // error.
        Sablier sablier;
        entrees = LireHistorique(contexte_.ConnexionDBase(), vehicule_);
    } catch (const ErreurSql& e) {
        SignalerErreurLecture(contexte_, e.erreur);
        return;
    }
    QStringList entetes;
    // Titles exist for the four visible columns, col1 to col4; the fifth column, the key, is not
    // exported with a heading.
    for (int c = 1; c <= 4; ++c)
        entetes << liste()->catalogue().texte(QStringLiteral("fpSpread1.col%1").arg(c), contexte_.CodeLangue);
    EnregistrerClasseurExport(contexte_, bureau, ClasseurHistorique(sVehicule, entetes, entrees), chemin);
}

void CommandeServiceHistory(Contexte& contexte, OngletVehicule& onglet, QWidget* parent) {
    QDialog cadre(parent);
    // The dialog on the stack owns the window and deletes it on return, whichever way the function
    // ends.
    auto* fenetre = new Frm_ServiceHistory(contexte, onglet.vehicule(), &cadre);
    auto* disposition = new QVBoxLayout(&cadre);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(fenetre);
    // Replaces the desk set by the constructor, so that the export is tied to the dialog rather
    // than to the window embedded in it.
    fenetre->bureau = BureauExportReel(&cadre);
    QObject::connect(fenetre->Cmd_Quitter(), &QPushButton::clicked, &cadre, &QDialog::accept);
    // preparer lets a failed read of the vehicle line through as ErreurSql, and it is caught here,
    // before anything is shown.
    try {
        fenetre->charger();
    } catch (const ErreurSql& e) {
        SignalerOuvertureImpossible(contexte, e.erreur);
        return;
    }
    // A history the server did not let be read said so: it does not open
    // empty, where it would pass for a vehicle without services.
    if (!fenetre->liste()->lue()) return;
    cadre.setWindowTitle(fenetre->windowTitle());
    // The width follows the columns: a header 800 pixels long gives a dialog 860 wide.
    cadre.resize(fenetre->grille()->horizontalHeader()->length() + 60, 420);
    cadre.exec();
}
