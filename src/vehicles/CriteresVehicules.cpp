/*
 * Builds the selection part of a criteria window and reads the period back from it.
 * DefinitionVehiculesCriteres describes the list; once the list exists, DisposerCriteresVehicules
 * arranges its five search boxes and the group combo, and BrancherGroupesUsager fills that combo
 * and gives the list a function returning the group conditions. The period box stands apart:
 * ConstruireCadrePeriode creates its controls and CadrePeriode::lire turns their state into a
 * PeriodeChoisie. The controls hold the only copy of the choices, so each reading reflects what is
 * on screen.
 */
#include "CriteresVehicules.h"
#include "Frm_SelVehicule.h"
#include "RequeteVehicules.h"
#include "core/TitreVehicule.h"
#include "ui/CadreRecherche.h"
#include "ui/DateNullable.h"
#include "ui/ListeDeclaree.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

DefinitionListe DefinitionVehiculesCriteres(const Contexte& contexte, const QString& nomFenetre) {
    const QString description = ExpressionDescriptionVehicule();
    DefinitionListe d;
    d.nom = nomFenetre;
    d.depuis = DepuisVehicules();
    d.colonnes = {
        {.expression = "veNumero", .largeur = 5, .alignement = Qt::AlignCenter, .tri = "veNumero"},
        {.expression = "veType", .largeur = 15, .tri = "veType"},
        {.expression = description, .largeur = 31.5, .tri = description},
        {.expression = "veImmatriculation", .largeur = 14.4, .tri = "veImmatriculation"},
        {.expression = "veNoSeq"},
    };
    // Only the third search box changes with OPT06; the third column shows the description either
    // way.
    const bool annee = contexte.indicateur(QStringLiteral("OPT06"));
    d.recherches = {
        {.objet = "Txt_Rech(0)", .libelle = "Lbl_RechVehicule", .expression = "veNumero"},
        {.objet = "Txt_Rech(1)", .libelle = "Lbl_RechClasse", .expression = "veType"},
        {.objet = "Txt_Rech(2)",
         .libelle = "Lbl_RechModele",
         .expression = annee ? QStringLiteral("veAnneeFabrication") : description},
        {.objet = "Txt_Rech(3)",
         .libelle = "LblAFF_Numero2",
         .expression = "veNumero2",
         .indicateurs = IndicateursSecondNumero()},
        {.objet = "Txt_Rech(4)", .libelle = "Lbl_RechImmatriculation", .expression = "veImmatriculation"},
    };
    // Sorted as an integer, since text order would put 10 before 9.
    d.ordreDefaut = {QStringLiteral("CAST(veNumero AS INT)")};
    d.delaiRecherche = 300;
    d.cle = QStringLiteral("veNoSeq");
    return d;
}

// `liste` must come from DefinitionVehiculesCriteres: boxes 0 to 4 are taken by their position in
// its `recherches`.
void DisposerCriteresVehicules(const Contexte& contexte, ListeDeclaree* liste, QComboBox* groupe) {
    for (int i = 0; i < 5; ++i)
        liste->boite(i)->setMaxLength(250);
    SuivreEnteteClasse(liste, contexte, 1);
    liste->compteur()->hide();
    // The vehicles picked are those a report or an export takes.
    liste->setChoixSansRemplacant(true);
    groupe->setObjectName(QStringLiteral("Cmb_Groupe"));
    groupe->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* libelleGroupe = new QLabel;
    libelleGroupe->setObjectName(QStringLiteral("Lbl_RechGroupe"));
    libelleGroupe->setBuddy(groupe);
    liste->ajouterAuCadre(libelleGroupe, groupe);
    // Two boxes a row, so that the criteria leave the tabs room on a laptop screen.
    DisposerCadreRecherche(
        liste->cadreRecherche(),
        {{liste->boite(0), liste->boite(1)}, {liste->boite(2), liste->boite(4)}, {liste->boite(3), groupe}});
}

void BrancherGroupesUsager(Contexte& contexte, ListeDeclaree* liste, QComboBox* combo,
                           const std::function<void()>& rafraichir) {
    // Shared because the lambda below outlives this function and still needs the restriction.
    auto choix = std::make_shared<ChoixGroupes>(ChoixGroupesUsager(contexte));
    for (const ChoixGroupes::Element& e : choix->elements)
        combo->addItem(e.code, e.cle);
    if (choix->affiche >= 0) combo->setCurrentIndex(choix->affiche);
    // The restriction goes in whatever the combo says; the chosen group only narrows it further.
    // With no current item the key is 0, and an empty condition is left out. The combo is held by
    // plain pointer, so it must live as long as the list may call this.
    liste->conditionsFenetre = [choix, combo] {
        QList<ConditionSql> conditions;
        if (!choix->restriction.estVide()) conditions << choix->restriction;
        const int cle = combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
        if (const ConditionSql groupe = ConditionGroupe(cle); !groupe.estVide()) conditions << groupe;
        return conditions;
    };
    // Connected after the filling and the initial choice, so that neither of them triggers a
    // refresh.
    QObject::connect(combo, &QComboBox::currentIndexChanged, liste, [liste, rafraichir] {
        if (!liste->enRafraichissement()) rafraichir();
    });
}

CadrePeriode ConstruireCadrePeriode(const QDate& aujourdhui, int premiereAnnee) {
    CadrePeriode p;
    p.cadre = new QGroupBox;
    p.cadre->setObjectName(QStringLiteral("Frame_per"));
    auto* grille = new QGridLayout(p.cadre);
    // The names carry 0, 1 and 3 but the list positions are 0, 1 and 2: OptPer(3) is at position
    // 2, as option() expects.
    for (int i : {0, 1, 3}) {
        auto* option = new QRadioButton;
        option->setObjectName(QStringLiteral("OptPer(%1)").arg(i));
        p.options << option;
    }
    p.options.last()->setChecked(true);
    p.annee = new QComboBox;
    p.annee->setObjectName(QStringLiteral("CmbAnnee"));
    p.annee->setEditable(true);
    // The minimum keeps the current year in the list even when `premiereAnnee` is later: 2030 in
    // the year 2024 gives 2024 alone.
    for (int a = std::min(premiereAnnee, aujourdhui.year()); a <= aujourdhui.year(); ++a)
        p.annee->addItem(QString::number(a));
    p.annee->setCurrentText(QString::number(aujourdhui.year()));
    for (int i = 0; i < 2; ++i) {
        // The date box of the dialogs: a date may be typed whole.
        QDateEdit* date = ChampDate(QStringLiteral("DTPicker1(%1)").arg(i));
        date->setDate(i == 0 ? QDate(aujourdhui.year(), aujourdhui.month(), 1) : aujourdhui);
        p.dates << date;
    }
    auto* du = new QLabel;
    du->setObjectName(QStringLiteral("Lbl_Du"));
    du->setBuddy(p.dates.at(0));
    auto* au = new QLabel;
    au->setObjectName(QStringLiteral("Lbl_Au"));
    au->setBuddy(p.dates.at(1));
    grille->addWidget(p.options.at(0), 0, 0);
    grille->addWidget(p.annee, 0, 1);
    grille->addWidget(p.options.at(2), 0, 2);
    grille->addWidget(p.options.at(1), 1, 0);
    auto* plage = new QHBoxLayout;
    plage->addWidget(du);
    plage->addWidget(p.dates.at(0));
    plage->addWidget(au);
    plage->addWidget(p.dates.at(1));
    plage->addStretch();
    grille->addLayout(plage, 1, 1, 1, 3);
    grille->setColumnStretch(3, 1);
    return p;
}

// Year and dates are filled in whatever the kind, so the caller must look at `genre` first. The
// year box may be corrected even when another option is selected.
PeriodeChoisie CadrePeriode::lire(const QDate& aujourdhui) const {
    PeriodeChoisie p;
    p.genre = options.at(0)->isChecked()   ? GenrePeriode::Annee
              : options.at(1)->isChecked() ? GenrePeriode::Dates
                                           : GenrePeriode::Tout;
    p.annee = AnneeChoisie(annee, aujourdhui);
    p.debut = dates.at(0)->date();
    p.fin = dates.at(1)->date();
    return p;
}

int AnneeChoisie(QComboBox* annee, const QDate& aujourdhui) {
    bool nombre = false;
    const int a = annee->currentText().trimmed().toInt(&nombre);
    // Year 0 is refused too, as QDate has no such year. The text is read again below, so that the
    // result and the box agree.
    if (!nombre || !QDate(a, 1, 1).isValid()) annee->setCurrentText(QString::number(aujourdhui.year()));
    return annee->currentText().trimmed().toInt();
}
