#include "Frm_Rapports.h"
#include "ActionsRapports.h"
#include "Frm_GraphProj.h"
#include "Rapport.h"
#include "UnitesCoutKM.h"
#include "core/ExecutionSql.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "settings/Langue.h"
#include "settings/Messager.h"
#include "ui/BoutonsDialogue.h"
#include "ui/CadreRecherche.h"
#include "ui/CouleursGrille.h"
#include "ui/FenetreListe.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "ui/ModeleGrilleCode.h"
#include "ui/RetourFenetre.h"
#include "ui/SaisieEntiere.h"
#include "ui/SourceListe.h"
#include "ui/TextesFenetre.h"
#include "vehicles/CouleursVehicules.h"
#include "vehicles/CriteresVehicules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int ColonneCle = 4;

QString nomIndexe(const char* nom, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(nom)).arg(i);
}

// A report's preview and print buttons, enabled once the window has found
// their report (`brancherRapports`): a button without one stays disabled
// rather than do nothing when pressed.
QHBoxLayout* paireImpression(const char* nom) {
    auto* rangee = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* bouton = new QPushButton;
        bouton->setObjectName(nomIndexe(nom, i));
        bouton->setProperty("paireImpression", i);
        bouton->setEnabled(false);
        bouton->setAutoDefault(false);
        rangee->addWidget(bouton);
    }
    rangee->addStretch();
    return rangee;
}

QGroupBox* cadre(const char* nom) {
    auto* c = new QGroupBox;
    c->setObjectName(QLatin1String(nom));
    return c;
}

QCheckBox* caseNommee(const char* nom) {
    auto* c = new QCheckBox;
    c->setObjectName(QLatin1String(nom));
    return c;
}

QGroupBox* cadreRapport(const char* nom, const char* paire, std::initializer_list<const char*> cases = {}) {
    QGroupBox* c = cadre(nom);
    auto* colonne = new QVBoxLayout(c);
    colonne->addLayout(paireImpression(paire));
    for (const char* n : cases)
        colonne->addWidget(caseNommee(n));
    return c;
}

// A lone report button (a workbook export): disabled until brancherRapports
// finds its handler.
QPushButton* boutonInactif(const char* nom) {
    auto* b = new QPushButton;
    b->setObjectName(QLatin1String(nom));
    b->setEnabled(false);
    b->setAutoDefault(false);
    return b;
}

// The cost tab's warning line in its layout: the text wraps to the width the
// line gets, and the line asks for the height of its lines at that width as
// its plain size. Qt asks a tab page for a height that follows the width only
// while that page is shown: asked that way, the warning gave the tabs another
// height on the cost tab than on the others, and the tab bar moved under the
// user's next click.
class LigneAvertissement : public QWidgetItem {
public:
    using QWidgetItem::QWidgetItem;
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override {
        QSize taille = QWidgetItem::sizeHint();
        if (largeur_ > 0 && !taille.isEmpty()) taille.setHeight(widget()->heightForWidth(largeur_));
        return taille;
    }
    void setGeometry(const QRect& rectangle) override {
        QWidgetItem::setGeometry(rectangle);
        if (rectangle.width() == largeur_) return;
        largeur_ = rectangle.width();
        widget()->updateGeometry(); // lays the tabs out again, with this height
    }

private:
    int largeur_ = 0;
};

} // namespace

Frm_Rapports::Frm_Rapports(Contexte& contexte, QWidget* parent, std::function<QDate()> aujourdhui)
    : QWidget(parent), contexte_(contexte), aujourdhui_(std::move(aujourdhui)),
      liste_(new ListeDeclaree(contexte,
                               DefinitionVehiculesCriteres(contexte, QStringLiteral("Frm_Rapports")),
                               ListeDeclaree::Variante::Code, this)),
      groupe_(new QComboBox), onglets_(new QTabWidget), etats_(std::make_unique<EtatsVehicules>()) {
    setObjectName(QStringLiteral("Frm_Rapports"));
    DisposerCriteresVehicules(contexte, liste_, groupe_);
    BrancherGroupesUsager(contexte, liste_, groupe_, [this] {
        actifsSeulement_ = false;
        RefreshRequete();
    });
    // The window opens on the active vehicles; once the user searches or
    // picks a group, the inactive ones are listed too.
    const auto conditionsGroupes = liste_->conditionsFenetre;
    liste_->conditionsFenetre = [this, conditionsGroupes] {
        QList<ConditionSql> conditions = conditionsGroupes();
        if (actifsSeulement_) conditions << ConditionSql{QStringLiteral("veInactif = 0"), {}};
        return conditions;
    };
    for (int i = 0; i < 5; ++i)
        connect(liste_->boite(i), &QLineEdit::textEdited, this, [this] { actifsSeulement_ = false; });
    liste_->modeleCode()->setColoriage([this](ModeleGrilleCode& modele, int ligne, const QSqlRecord& r) {
        if (etats_->servicesEchus.contains(r.value(ColonneCle).toInt()))
            modele.setCouleurLigne(ligne, CouleurGrille::Rouge);
    });
    // The cost tab follows the row the user moves to (a click, a key, the
    // focus), and a click on the row already current shows it too.
    connect(liste_, &ListeDeclaree::ligneCouranteChangee, this, [this] { CalculAuto(); });
    connect(liste_->grille(), &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (liste_->cleLigne(index.row()).toInt() != cleCout_) CalculAuto();
    });

    auto* quitter = BoutonNomme(QStringLiteral("Cmd_Quitter"), this);
    quitter->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(quitter, &QPushButton::clicked, this, [this] {
        if (auto* fenetre = parentWidget(); fenetre && fenetre->inherits("QMdiSubWindow"))
            fenetre->close();
        else
            close();
    });
    // The window saves nothing: a period date left unfinished is no reason
    // to keep it open.
    FermerMalgreSaisiesEntieres(this, quitter);

    onglets_->setObjectName(QStringLiteral("SSTab1"));
    onglets_->addTab(construireCout(), QString());
    onglets_->addTab(construireDepenses(), QString());
    onglets_->addTab(construireGraphiques(), QString());
    onglets_->addTab(construireAutres(), QString());

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(construireCriteres(), 1);
    disposition->addWidget(onglets_);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(quitter);
    disposition->addLayout(bas);

    brancherRapports();
    AffLanguage(contexte.CodeLangue);
    RefreshRequete();
    liste_->SpreadVisual(true);
}

void Frm_Rapports::brancherRapports() {
    const QMap<QString, ActionRapport>& actions = ActionsRapports();
    for (auto* bouton : findChildren<QPushButton*>()) {
        const QVariant indice = bouton->property("paireImpression");
        QString nom = bouton->objectName();
        if (indice.isValid()) nom.truncate(nom.indexOf(QLatin1Char('(')));
        const auto action = actions.constFind(nom);
        if (action == actions.cend()) continue;
        bouton->setEnabled(true);
        const bool imprimer = indice.isValid() && indice.toInt() == 1;
        connect(bouton, &QPushButton::clicked, this, [this, imprimer, action = *action] {
            // A report reads more than its rows (the vehicles' titles, a
            // period, a part): whatever read the database refused, the report
            // is not produced and the window stays usable.
            try {
                action(DemandeRapport{*this, contexte_, imprimer});
            } catch (const ErreurSql& e) {
                SignalerRapportNonLu(contexte_, e.erreur);
            }
        });
    }
}

Frm_Rapports::~Frm_Rapports() = default;

GrilleListe* Frm_Rapports::fpSpread1() const {
    return liste_->grille();
}

QLabel* Frm_Rapports::nouvelleEtiquette(const QString& nom, bool valeur) {
    auto* l = new QLabel;
    l->setObjectName(nom);
    if (valeur) {
        l->setProperty("valeurCout", true);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setText(QStringLiteral("N/A"));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    etiquettes_.insert(nom, l);
    return l;
}

int Frm_Rapports::premiereAnneeDepenses() {
    // The years offered reach 25 years before the first recorded cost (lease
    // payments aside), and never start after the current year.
    QDate premiere = aujourdhui_();
    for (int g = DepensePleins; g <= DepenseAutresFrais; ++g) {
        const TableDepense& t = TableDuGenre(g);
        try {
            const QDate d =
                ValeurSql(contexte_.ConnexionDBase(), QStringLiteral("SELECT MIN(%1) FROM %2")
                                                          .arg(QLatin1String(t.date), QLatin1String(t.table)))
                    .toDate();
            if (d.isValid() && d < premiere) premiere = d;
        } catch (const ErreurSql&) {
            // Said once by the vehicle list, which the window reads next on
            // the same connection; the years then reach 25 years back from
            // today, which offers every year of any cost but one older still.
            break;
        }
    }
    return premiere.year() - 25;
}

QWidget* Frm_Rapports::construireCriteres() {
    auto* criteres = cadre("Frame_CritSel");
    auto* rangee = new QHBoxLayout(criteres);
    auto* colonne = new QVBoxLayout;
    colonne->addWidget(liste_->cadreRecherche());
    colonne->addWidget(liste_->grille(), 1);
    liste_->grille()->setMinimumHeight(6 * liste_->grille()->fontMetrics().height());
    liste_->grille()->setLignesEntieres(true);
    rangee->addLayout(colonne, 1);

    periode_ = ConstruireCadrePeriode(aujourdhui_(), premiereAnneeDepenses());
    for (QRadioButton* option : periode_.options)
        connect(option, &QRadioButton::clicked, this, [this] { CalculAuto(); });
    connect(periode_.annee, &QComboBox::activated, this, [this] { CalculAuto(); });
    for (QDateEdit* date : periode_.dates)
        connect(date, &QDateEdit::dateChanged, this, [this] { CalculAuto(); });

    auto* depenses = cadre("Frame_Dep");
    // Two columns, so that the criteria leave the tabs room on a laptop screen.
    auto* cases = new QGridLayout(depenses);
    for (int i = 0; i < NombreGenresDepense; ++i) {
        auto* c = new QCheckBox;
        c->setObjectName(nomIndexe("Chk_Elements", i));
        c->setChecked(true);
        connect(c, &QCheckBox::clicked, this, [this] { CalculAuto(); });
        cases->addWidget(c, i % 3, i / 3);
        elements_ << c;
    }
    auto* droite = new QVBoxLayout;
    droite->addWidget(periode_.cadre);
    droite->addWidget(depenses);
    droite->addStretch();
    rangee->addLayout(droite);
    return criteres;
}

QWidget* Frm_Rapports::construireCout() {
    auto* page = new QWidget;
    auto* grille = new QGridLayout(page);
    grille->setVerticalSpacing(2);
    int r = 0;
    grille->addWidget(nouvelleEtiquette(QStringLiteral("LblAFF_Vehicule")), r, 0);
    grille->addWidget(nouvelleEtiquette(QStringLiteral("Lbl_Vehicule")), r++, 1, 1, 6);
    grille->addWidget(nouvelleEtiquette(QStringLiteral("LblAFF_DatePremierReleve")), r, 0, 1, 2);
    grille->addWidget(nouvelleEtiquette(QStringLiteral("Lbl_DatePremierReleve"), true), r++, 2);
    grille->addWidget(nouvelleEtiquette(QStringLiteral("LblAFF_DateDernierReleve")), r, 0, 1, 2);
    grille->addWidget(nouvelleEtiquette(QStringLiteral("Lbl_DateDernierReleve"), true), r++, 2);

    const int entetes = r++;
    grille->addWidget(nouvelleEtiquette(QStringLiteral("Lbl_CoutTotal")), entetes, 1, Qt::AlignRight);
    grille->addWidget(nouvelleEtiquette(QStringLiteral("Lbl_UnDist(0)")), entetes, 2, Qt::AlignRight);
    grille->addWidget(nouvelleEtiquette(QStringLiteral("Lbl_CoutAuUnDist")), entetes, 3, Qt::AlignRight);
    for (int g = 0; g < NombreGenresDepense; ++g, ++r) {
        grille->addWidget(nouvelleEtiquette(nomIndexe("Lbl_TypeFrais", g)), r, 0);
        grille->addWidget(nouvelleEtiquette(nomIndexe("Lbl_Cout", g), true), r, 1);
        grille->addWidget(nouvelleEtiquette(nomIndexe("Lbl_KM", g == DepenseLocations ? 7 : g), true), r, 2);
        grille->addWidget(nouvelleEtiquette(nomIndexe("Lbl_CoutAuKM", g), true), r, 3);
    }
    grille->addWidget(nouvelleEtiquette(QStringLiteral("Lbl_Totaux")), r, 0);
    grille->addWidget(nouvelleEtiquette(QStringLiteral("Lbl_CoutTot"), true), r, 1);
    grille->addWidget(nouvelleEtiquette(QStringLiteral("Lbl_KM(5)"), true), r, 2);
    grille->addWidget(nouvelleEtiquette(QStringLiteral("Lbl_CoutAuKMMoy"), true), r++, 3);

    // The consumption block, right of the costs.
    auto* consommation = cadre("Frame_Consommation");
    auto* bloc = new QGridLayout(consommation);
    bloc->addWidget(nouvelleEtiquette(QStringLiteral("Lbl_Consommation(6)")), 0, 0, 1, 2);
    bloc->addWidget(nouvelleEtiquette(QStringLiteral("Lbl_QteUnVol")), 1, 0);
    bloc->addWidget(nouvelleEtiquette(QStringLiteral("Lbl_Qte"), true), 1, 1);
    bloc->addWidget(nouvelleEtiquette(QStringLiteral("Lbl_UnDist(1)")), 2, 0);
    bloc->addWidget(nouvelleEtiquette(QStringLiteral("Lbl_KM(6)"), true), 2, 1);
    bloc->addWidget(nouvelleEtiquette(QStringLiteral("Lbl_Consommation(3)")), 3, 0, 1, 2);
    int ligne = 4;
    for (int i : {0, 1, 2, 4}) {
        bloc->addWidget(nouvelleEtiquette(nomIndexe("Lbl_Consommation", i), true), ligne, 0);
        auto* unite = nouvelleEtiquette(nomIndexe("Lbl_UnCons", i));
        unite->setText(QStringList{"km/l", "l/100km", "mi/gal", "", "km/gal"}.at(i));
        bloc->addWidget(unite, ligne++, 1);
    }
    bloc->setRowStretch(ligne, 1);
    grille->addWidget(consommation, entetes, 5, NombreGenresDepense + 2, 1);

    auto* attention = nouvelleEtiquette(QStringLiteral("Lbl_Attention"));
    attention->setParent(page);
    attention->setWordWrap(true);
    attention->setStyleSheet(QStringLiteral("color: red"));
    // Its lines stay reserved while it is hidden: showing it must not move the
    // tab bar under the user's next click.
    QSizePolicy reservee = attention->sizePolicy();
    reservee.setRetainSizeWhenHidden(true);
    attention->setSizePolicy(reservee);
    attention->hide();
    grille->addItem(new LigneAvertissement(attention), r++, 0, 1, 6);

    auto* boutons = new QHBoxLayout;
    auto* calculer = new QPushButton;
    calculer->setObjectName(QStringLiteral("Cmd_CalculCoutKM"));
    calculer->setAutoDefault(false);
    connect(calculer, &QPushButton::clicked, this, [this] { Cmd_CalculCoutKM_Click(); });
    boutons->addWidget(calculer);
    boutons->addLayout(paireImpression("Cmd_PrintCoutKm"));
    if (contexte_.indicateur(QStringLiteral("OPT09"))) {
        auto* excel = boutonInactif("Cmd_ConsomExcel");
        excel->setIcon(QIcon::fromTheme(QStringLiteral("x-office-spreadsheet"),
                                        style()->standardIcon(QStyle::SP_DialogSaveButton)));
        boutons->addWidget(excel);
    }
    grille->addLayout(boutons, r, 0, 1, 6);
    grille->setColumnStretch(4, 1);
    grille->setColumnMinimumWidth(4, 12);
    return page;
}

QWidget* Frm_Rapports::construireDepenses() {
    auto* page = new QWidget;
    auto* grille = new QGridLayout(page);
    QGroupBox* depenses = cadreRapport("Frame_PrintDep", "Cmd_Print", {"Chk_PasDetail"});
    grille->addWidget(depenses, 0, 0);
    grille->addWidget(cadreRapport("Frame_PrintRep", "Cmd_PrintDetailReparation", {"Chk_UnSeulReleve"}), 0,
                      1);
    grille->addWidget(cadreRapport("Frame_PrintListePieces", "Cmd_PrintListePieces"), 1, 0);
    if (contexte_.indicateur(QStringLiteral("RentMod"))) {
        grille->addWidget(cadreRapport("Frame_Revenus", "Cmd_PrintRevenus"), 1, 1);
        grille->addWidget(cadreRapport("Frame_Comparatif", "Cmd_PrintComparatifRevenusDepenses"), 2, 0);
    }
    grille->setRowStretch(3, 1);
    return page;
}

QWidget* Frm_Rapports::construireGraphiques() {
    auto* page = new QWidget;
    auto* grille = new QGridLayout(page);
    QGroupBox* depenses = cadre("Frame_GraphDep");
    auto* d = new QGridLayout(depenses);
    axeX_ = new QComboBox;
    axeX_->setObjectName(QStringLiteral("Cmb_AxeXDEP"));
    auto* axeX = nouvelleEtiquette(QStringLiteral("Lbl_AxeX"));
    axeX->setBuddy(axeX_);
    d->addWidget(axeX, 0, 0);
    d->addWidget(axeX_, 0, 1);
    d->addWidget(nouvelleEtiquette(QStringLiteral("Lbl_AxeY")), 1, 0);
    auto* monnaie = nouvelleEtiquette(QStringLiteral("Lbl_UnMon"));
    monnaie->setText(contexte_.UniteDevise);
    d->addWidget(monnaie, 1, 1);
    d->addWidget(boutonGraphique("Cmd_Graph", GenreGraphique::Depenses), 0, 2, 2, 1);
    grille->addWidget(depenses, 0, 0);

    QGroupBox* consommation = cadre("Frame_GraphConsommation");
    auto* c = new QGridLayout(consommation);
    const QStringList unites{"km/l", "l/100km", "mi/gal", "km/gal"};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(unites.at(i));
        option->setObjectName(nomIndexe("Opt_AffConsomm", i));
        option->setChecked(i == 0);
        unitesConsommation_ << option;
        c->addWidget(option, i / 2, i % 2);
    }
    c->addWidget(boutonGraphique("Cmd_GraphConsommation", GenreGraphique::Consommation), 0, 2, 2, 1);
    grille->addWidget(consommation, 0, 1);

    QGroupBox* distance = cadre("Frame_GraphOdometre");
    (new QHBoxLayout(distance))->addWidget(boutonGraphique("Cmd_GraphOdometre", GenreGraphique::Distance));
    grille->addWidget(distance, 1, 0);
    grille->setRowStretch(2, 1);
    return page;
}

QWidget* Frm_Rapports::construireAutres() {
    auto* page = new QWidget;
    auto* grille = new QGridLayout(page);
    QList<QGroupBox*> cadres{
        cadreRapport("Frame_DetailVE", "Cmd_PrintDetailVE", {"Chk_RptDetailVE_UnVEPage"}),
        cadreRapport("Frame_Entretien", "Cmd_PrintEntretien", {"Chk_EntretienDu", "Chk_UnVehiculeParPage"}),
        cadreRapport("Frame_ReleveODO", "Cmd_PrintRO", {"Chk_RptROLePlusRecent", "Chk_RptRO_UnVEPage"}),
        cadreRapport("Frame_InfoAssurance", "Cmd_PrintInfoAssurance"),
        cadreRapport("Frame_Conducteurs", "Cmd_PrintConducteurs"),
        cadreRapport("Frame_Depreciation", "Cmd_PrintDepreciation"),
    };
    if (contexte_.indicateur(QStringLiteral("EDN09")))
        cadres << cadreRapport("Frame_Mouvements", "Cmd_PrintMouvements");
    if (contexte_.indicateur(QStringLiteral("EDN11")))
        cadres << cadreRapport("Frame_ListeVeSansPleinsEssence30Jours", "Cmd_PrintVeSansPleinsEssence");
    for (int i = 0; i < cadres.size(); ++i)
        grille->addWidget(cadres.at(i), i / 3, i % 3);
    grille->setRowStretch(grille->rowCount(), 1);
    return page;
}

void Frm_Rapports::AffLanguage(const QString& langue) {
    const Catalogue& t = liste_->catalogue();
    const QString code = langue.trimmed();
    // The design text for an empty code, nothing for LA2 or an unknown one.
    const auto texte = [&](const QString& cle, const QStringList& arguments = {}) -> std::optional<QString> {
        if (code.isEmpty()) return t.design(cle, arguments);
        return t.texteLangue(cle, code, arguments);
    };
    AppliquerTextes(this, t, code);
    const bool milles = contexte_.UniteDistance == QLatin1String("mi");
    if (auto onglet = texte(QStringLiteral("SSTab1.tab0"), {contexte_.UniteDistance}))
        onglets_->setTabText(0, *onglet);
    for (int i = 1; i < onglets_->count(); ++i)
        if (auto onglet = texte(QStringLiteral("SSTab1.tab%1").arg(i))) onglets_->setTabText(i, *onglet);
    if (auto c = texte(milles ? QStringLiteral("Lbl_CoutAuUnDist.mi") : QStringLiteral("Lbl_CoutAuUnDist.km"),
                       {contexte_.UniteDistance}))
        etiquettes_.value(QStringLiteral("Lbl_CoutAuUnDist"))->setText(*c);
    if (auto d = texte(milles ? QStringLiteral("Lbl_UnDist.mi") : QStringLiteral("Lbl_UnDist.km")))
        for (int i = 0; i < 2; ++i)
            etiquettes_.value(nomIndexe("Lbl_UnDist", i))->setText(*d);
    if (auto q = texte(QStringLiteral("Lbl_QteUnVol"), {contexte_.UniteVolume}))
        etiquettes_.value(QStringLiteral("Lbl_QteUnVol"))->setText(*q);
    // Preview and print: one pair of words for every report.
    for (auto* bouton : findChildren<QPushButton*>()) {
        const QVariant i = bouton->property("paireImpression");
        if (!i.isValid()) continue;
        if (auto p = texte(QStringLiteral("paire.%1").arg(i.toInt()))) bouton->setText(*p);
    }
    if (code == QLatin1String("ANG"))
        if (auto* classe = findChild<QLabel*>(QStringLiteral("Lbl_RechClasse")))
            classe->setText(contexte_.LibelleClasseRech);
    if (contexte_.indicateur(QStringLiteral("OPT06")))
        if (auto obra = t.texteLangue(QStringLiteral("Lbl_RechModele.OPT06"), code))
            if (auto* modele = findChild<QLabel*>(QStringLiteral("Lbl_RechModele"))) modele->setText(*obra);
    if (LangueAvecTextes(code) && axeX_) {
        axeX_->clear();
        for (int i = 1; i <= 3; ++i)
            axeX_->addItem(t.texte(QStringLiteral("axe.%1").arg(i), code), i);
        axeX_->setCurrentIndex(1);
    }
    onglets_->setCurrentIndex(0);
    liste_->SpreadVisual(false);
}

void Frm_Rapports::RefreshRequete() {
    *etats_ = ChargerEtatsVehicules(contexte_, aujourdhui_());
    liste_->RefreshRequete();
}

void Frm_Rapports::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    // A service recorded in another window shows in red on coming back,
    // shown again or made active again; the first showing follows the load
    // the window has just made.
    if (dejaMontre_)
        relireAuRetour();
    else
        SurRetourFenetre(this, [this](bool apresFermeture) { relireAuRetour(apresFermeture); });
    dejaMontre_ = true;
    liste_->SpreadVisual(true);
}

void Frm_Rapports::relireAuRetour(bool apresFermeture) {
    // Back because the window in front was closed, the server known to be
    // away: reading would first try to connect, which a machine that does
    // not answer holds for seconds. The rows and the cost tab stay; the
    // user's next action tries and tells. Not known yet, the list meets it
    // as it reads again, and says it once (ListeDeclaree::lireSansEchecDit).
    if (apresFermeture && ConnexionInterrompue(contexte_.ConnexionDBase())) return;
    *etats_ = ChargerEtatsVehicules(contexte_, aujourdhui_());
    if (!apresFermeture) {
        liste_->relire();
    } else {
        liste_->lireSansEchecDit([this] { liste_->relire(); });
        if (liste_->source()->enPanne()) return;
    }
    // The cost tab is computed again for the vehicle it shows, which another
    // workstation may have changed or deleted meanwhile; a vehicle the list no
    // longer holds gives way to the active row, or to no vehicle at all.
    if (cleCout_ <= 0) return;
    if (liste_->source()->ligneDeValeur(liste_->definition().colonneCle(), cleCout_) >= 0)
        calculer(cleCout_);
    else if (liste_->grille()->ligneActive() >= 0)
        CalculAuto();
    else
        viderCout();
}

void Frm_Rapports::viderCout() {
    cleCout_ = 0;
    for (QLabel* l : std::as_const(etiquettes_))
        if (l->property("valeurCout").toBool()) l->setText(QStringLiteral("N/A"));
    etiquettes_.value(QStringLiteral("Lbl_Vehicule"))->clear();
    etiquettes_.value(QStringLiteral("Lbl_Attention"))->hide();
}

QList<int> Frm_Rapports::ListeNoVehicule() {
    return ClesEnOrdreRapports(liste_->clesChoisies(QStringLiteral("msg.AucuneSelection")));
}

QPushButton* Frm_Rapports::boutonGraphique(const char* nom, GenreGraphique genre) {
    auto* b = new QPushButton;
    b->setObjectName(QLatin1String(nom));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, genre] {
        // No vehicle picked in a list the server did not let be read: the
        // failure is what the user is told, not "select a vehicle".
        if (fpSpread1()->blocsSelectionnes().isEmpty() && liste_->signalerSiIllisible()) return;
        OuvrirGraphique(contexte_, genre, criteresGraphique(), this);
    });
    return b;
}

CriteresGraphique Frm_Rapports::criteresGraphique() {
    const SelectionRapports s = selection();
    CriteresGraphique c;
    for (const GrilleListe::Bloc& bloc : fpSpread1()->blocsSelectionnes()) {
        QList<int> cles;
        for (int ligne = bloc.premiere; ligne <= bloc.derniere; ++ligne)
            cles << liste_->cleLigne(ligne).toInt();
        c.blocs << cles;
    }
    if (const auto jours = JoursPeriode(s)) {
        c.debut = jours->first;
        c.fin = jours->second.addDays(-1);
    }
    // Without texts for the language the subtitle stays as the last graph left it.
    if (const QString texte = sTexteCritPeriode(s, contexte_.CodeLangue); !texte.isEmpty())
        texteCritPeriode_ = texte;
    c.textePeriode = texteCritPeriode_;
    c.uniteConsommation = s.uniteConsommation;
    c.axeXDepenses = axeX_ && axeX_->count() > 0 ? s.axeXDepenses : AxeAucun;
    for (int i = 0; i < NombreGenresDepense; ++i)
        c.genresFrais.at(i) = s.elements.at(i);
    return c;
}

std::optional<SelectionRapports> Frm_Rapports::selectionRapport() {
    SelectionRapports s = selection();
    if (s.ListeNoVehicule.isEmpty()) {
        ListeNoVehicule(); // says that a vehicle must be chosen
        return std::nullopt;
    }
    return s;
}

SelectionRapports Frm_Rapports::selection() {
    SelectionRapports s;
    QList<int> cles;
    for (const QVariant& cle : liste_->clesSelectionnees())
        cles << cle.toInt();
    s.ListeNoVehicule = ClesEnOrdreRapports(cles);
    const PeriodeChoisie periode = periode_.lire(aujourdhui_());
    s.periode = periode.genre;
    s.annee = periode.annee;
    s.debut = periode.debut;
    s.fin = periode.fin;
    for (int i = 0; i < NombreGenresDepense; ++i)
        s.elements.at(i) = elements_.at(i)->isChecked();
    for (int i = 0; i < unitesConsommation_.size(); ++i)
        if (unitesConsommation_.at(i)->isChecked()) s.uniteConsommation = i;
    if (axeX_ && axeX_->currentIndex() >= 0) s.axeXDepenses = axeX_->currentData().toInt();
    return s;
}

void Frm_Rapports::afficher(const AffichageCout& a) {
    const auto ecrire = [this](const QString& nom, const QString& texte) {
        if (QLabel* l = etiquettes_.value(nom)) l->setText(texte);
    };
    ecrire(QStringLiteral("Lbl_Vehicule"), a.vehicule);
    ecrire(QStringLiteral("Lbl_DatePremierReleve"), a.datePremierReleve);
    ecrire(QStringLiteral("Lbl_DateDernierReleve"), a.dateDernierReleve);
    etiquettes_.value(QStringLiteral("Lbl_Attention"))->setVisible(a.attention);
    for (int g = 0; g < NombreGenresDepense; ++g) {
        ecrire(nomIndexe("Lbl_Cout", g), a.couts.at(g));
        ecrire(nomIndexe("Lbl_KM", g == DepenseLocations ? 7 : g), a.distances.at(g));
        ecrire(nomIndexe("Lbl_CoutAuKM", g), a.coutsParDistance.at(g));
    }
    ecrire(QStringLiteral("Lbl_CoutTot"), a.coutTotal);
    ecrire(QStringLiteral("Lbl_KM(5)"), a.distanceTotale);
    ecrire(QStringLiteral("Lbl_CoutAuKMMoy"), a.coutMoyen);
    ecrire(QStringLiteral("Lbl_KM(6)"), a.distanceConsommation);
    ecrire(QStringLiteral("Lbl_Qte"), a.quantite);
    const QList<int> consommations{0, 1, 2, 4};
    for (int i = 0; i < 4; ++i)
        ecrire(nomIndexe("Lbl_Consommation", consommations.at(i)), a.consommations.at(i));
    if (a.consommation4Visible) {
        etiquettes_.value(QStringLiteral("Lbl_Consommation(4)"))->setVisible(*a.consommation4Visible);
        etiquettes_.value(QStringLiteral("Lbl_UnCons(4)"))->setVisible(*a.consommation4Visible);
        unitesConsommation_.at(3)->setVisible(*a.consommation4Visible);
    }
}

void Frm_Rapports::afficherUnites(int cle) {
    const UnitesCoutKM u = TextesUnitesCoutKM(contexte_, cle);
    for (int i = 0; i < 2; ++i)
        etiquettes_.value(nomIndexe("Lbl_UnDist", i))->setText(u.uniteLecture);
    if (u.onglet.isEmpty()) return;
    onglets_->setTabText(0, u.onglet);
    etiquettes_.value(QStringLiteral("Lbl_CoutAuUnDist"))->setText(u.coutAuUnDist);
    for (int i = 0; i < 3; ++i)
        etiquettes_.value(nomIndexe("Lbl_UnCons", i))->setText(u.unitesConsommation.at(i));
    unitesConsommation_.at(1)->setText(etiquettes_.value(QStringLiteral("Lbl_UnCons(1)"))->text());
}

void Frm_Rapports::CalculAuto() {
    const int ligne = liste_->grille()->ligneActive();
    const int cle = ligne >= 0 ? liste_->cleLigne(ligne).toInt() : 0;
    // An empty grid has no vehicle to show: the tab keeps what it shows.
    if (cle > 0) calculer(cle);
}

void Frm_Rapports::calculer(int cle) {
    try {
        afficher(AfficherCoutKM(CalculCoutKM(contexte_, cle, selection(), aujourdhui_()), contexte_));
    } catch (const ErreurSql& e) {
        signalerCoutNonCalcule(e.erreur);
        return;
    }
    cleCout_ = cle;
    afficherUnites(cle);
}

void Frm_Rapports::Cmd_CalculCoutKM_Click() {
    const QList<int> cles = liste_->clesChoisies(QStringLiteral("msg.AucuneSelection"));
    if (cles.isEmpty()) return;
    try {
        // The tab ends showing the last vehicle computed.
        afficher(AfficherCoutKM(CalculerCoutsKM(contexte_, cles, selection(), aujourdhui_()).constLast(),
                                contexte_));
        cleCout_ = cles.constLast();
    } catch (const ErreurSql& e) {
        signalerCoutNonCalcule(e.erreur);
    }
}

void Frm_Rapports::signalerCoutNonCalcule(const QSqlError& erreur) {
    Messager(contexte_, liste_->catalogue())
        .afficher(QStringLiteral("msg.CoutNonCalcule"), IconeMessage::Erreur,
                  {TexteErreurSql(erreur, contexte_.CodeLangue)});
}
