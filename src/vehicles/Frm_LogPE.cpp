/*
 * Builds the fuel journal window of one vehicle and fills its grid. The constructor lays out the
 * widgets, then has ChargerSpread read the fill-ups, work out the rows, keep them in lignes_ and
 * copy them to the model, and last has AffLanguage set the headings. A failed read is reported
 * during construction and remembered in illisible_. CommandeLogPE therefore builds the dialog
 * first and asks that flag before showing it.
 */
#include "Frm_LogPE.h"
#include "NombreGrille.h"
#include "OngletVehicule.h"
#include "core/ExecutionSql.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "ui/CouleursGrille.h"
#include "ui/FenetreListe.h"
#include "ui/GrilleListe.h"
#include "ui/ModeleGrilleCode.h"
#include "ui/TailleDialogue.h"
#include "ui/TextesFenetre.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int NombreColonnes = 11;

// Red, or light red while OPT02 has the grids use it in place of red.
quint32 couleurIncomplete(const Contexte& contexte) {
    // The legend's sample and the incomplete rows both take their colour here, so that the legend
    // matches the grid.
    return contexte.indicateur(QStringLiteral("OPT02")) ? CouleurGrille::RougeClair : CouleurGrille::Rouge;
}

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("Frm_LogPE"));
}

// Without a value the cell gets an empty QVariant, not a formatted 0, so that a figure that could
// not be worked out is not read as zero.
QVariant nombre(const std::optional<double>& valeur, int decimales, const Contexte& contexte) {
    return valeur ? QVariant(TexteNombreGrille(*valeur, decimales, contexte)) : QVariant();
}

} // namespace

Frm_LogPE::Frm_LogPE(Contexte& contexte, int vehicule, QWidget* parent)
    : QDialog(parent), contexte_(contexte), vehicule_(vehicule), grille_(new GrilleListe(this)),
      modele_(new ModeleGrilleCode(this)), legende_(new QLabel(this)), quitter_(new QPushButton(this)) {
    setObjectName(QStringLiteral("Frm_LogPE"));
    grille_->setObjectName(QStringLiteral("fpSpread1"));
    grille_->setModel(modele_);
    // Columns 0 and 1 hold the dates and are left out; 2 to 10 hold figures.
    for (int c = 2; c < NombreColonnes; ++c)
        modele_->setAlignement(c, Qt::AlignRight | Qt::AlignVCenter);
    legende_->setObjectName(QStringLiteral("Lbl_Legende"));
    quitter_->setObjectName(QStringLiteral("Cmd_Quitter"));
    // Qt makes a push button in a dialog auto-default, so without this Enter would press it and
    // close the journal.
    quitter_->setAutoDefault(false);

    auto* echantillon = new QLabel(this);
    echantillon->setObjectName(QStringLiteral("Shape_Legende"));
    echantillon->setFixedSize(16, 16);
    // A label does not paint its background by itself: without this the Window colour set below
    // would not show.
    echantillon->setAutoFillBackground(true);
    QPalette palette = echantillon->palette();
    palette.setColor(QPalette::Window, CouleurBGR(couleurIncomplete(contexte_)));
    echantillon->setPalette(palette);

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(grille_, 1);
    auto* bas = new QHBoxLayout;
    bas->addWidget(echantillon);
    bas->addWidget(legende_);
    bas->addStretch(1);
    bas->addWidget(quitter_);
    disposition->addLayout(bas);
    connect(quitter_, &QPushButton::clicked, this, &QDialog::accept);

    AppliquerTextes(this, textes(), QString());
    // This sets the column widths, from which the window's width is taken below, so it has to come
    // before the resize.
    ChargerSpread(true);
    AffLanguage(contexte_.CodeLangue.trimmed());
    // Wide enough for every column, within the screen: beyond it the grid scrolls.
    resize(QSize(grille_->horizontalHeader()->length() + 60, 420).boundedTo(PlaceDisponible(this)));
}

void Frm_LogPE::AffLanguage(const QString& langue) {
    AppliquerTextes(this, textes(), langue);
    const QStringList unites{contexte_.UniteDistance, contexte_.UniteVolume, contexte_.UniteDevise};
    // Text keys count from 1 and columns from 0: column 0 takes fpSpread1.col1, column 10 takes
    // fpSpread1.col11.
    for (int c = 0; c < NombreColonnes; ++c)
        modele_->setEntete(c, textes().texte(QStringLiteral("fpSpread1.col%1").arg(c + 1), langue, unites));
}

void Frm_LogPE::ChargerSpread(bool SetLargeur) {
    QList<LigneJournal> calculees;
    try {
        // Assigned only when both the read and the calculation succeed: after an error the list is
        // still empty, and so is the grid filled from it.
        calculees = CalculerJournal(LirePleins(contexte_.ConnexionDBase(), vehicule_));
        illisible_ = false;
    } catch (const ErreurSql& e) {
        SignalerErreurLecture(contexte_, e.erreur);
        illisible_ = true;
    }
    // Worked out oldest first, shown newest first: by date, not by the text
    // of the date.
    std::reverse(calculees.begin(), calculees.end());
    lignes_ = calculees;

    // Repainting is held back while the rows go in, and must be turned on again at the end, or the
    // grid would stay frozen.
    grille_->setUpdatesEnabled(false);
    modele_->vider(NombreColonnes);
    const Contexte& c = contexte_;
    for (const LigneJournal& l : lignes_) {
        const auto date = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
        // The cells follow the order of the headings, and their number must stay equal to
        // NombreColonnes. Figures that may be missing go through nombre(); the others always have
        // a value.
        const int ligne = modele_->ajouterLigne({
            date(l.dateOuverture),
            date(l.dateFermeture),
            nombre(l.odoOuverture, 0, c),
            nombre(l.odoFermeture, 0, c),
            nombre(l.distance, 0, c),
            TexteNombreGrille(l.quantite, 2, c),
            TexteNombreGrille(l.coutVolume, 2, c),
            nombre(l.consommation, 4, c),
            TexteNombreGrille(l.klPompes, 0, c),
            TexteNombreGrille(l.carburantUtilise, 0, c),
            TexteNombreGrille(l.montant, 2, c),
        });
        if (l.incomplete) modele_->setCouleurLigne(ligne, couleurIncomplete(c));
    }
    // A call with false leaves the widths as they stand.
    if (SetLargeur)
        for (int col = 0; col < NombreColonnes; ++col)
            grille_->setLargeurCaracteres(col, col == NombreColonnes - 1 ? 10.5 : 10);
    grille_->setUpdatesEnabled(true);
}

void CommandeLogPE(Contexte& contexte, OngletVehicule& onglet, QWidget* parent) {
    Frm_LogPE journal(contexte, onglet.vehicule(), parent);
    // Empty, the journal would pass for a vehicle without fill-ups.
    if (!journal.illisible()) journal.exec();
}
