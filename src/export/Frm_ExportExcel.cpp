#include "Frm_ExportExcel.h"
#include "classeur/ExportClasseur.h"
#include "core/ExecutionSql.h"
#include "settings/Catalogue.h"
#include "ui/BoutonsDialogue.h"
#include "ui/CaseRetourLigne.h"
#include "ui/FenetreListe.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "ui/ModeleGrilleCode.h"
#include "ui/RetourFenetre.h"
#include "ui/Sablier.h"
#include "ui/TextesFenetre.h"
#include "vehicles/CouleursVehicules.h"
#include "vehicles/CriteresVehicules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int ColonneCle = 4;
constexpr quint32 Rouge = 0x0000FF; // BGR

QString nomIndexe(const char* nom, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(nom)).arg(i);
}

} // namespace

DefinitionListe DefinitionExportExcel(const Contexte& contexte) {
    return DefinitionVehiculesCriteres(contexte, QStringLiteral("Frm_ExportExcel"));
}

Frm_ExportExcel::Frm_ExportExcel(Contexte& contexte, QWidget* parent)
    : QWidget(parent), bureau(BureauExportReel(this)), contexte_(contexte),
      liste_(
          new ListeDeclaree(contexte, DefinitionExportExcel(contexte), ListeDeclaree::Variante::Code, this)),
      groupe_(new QComboBox), fournisseur_(new QComboBox), onglets_(new QTabWidget),
      quitter_(BoutonNomme(QStringLiteral("Cmd_Quitter"), this)), etats_(std::make_unique<EtatsVehicules>()) {
    setObjectName(QStringLiteral("Frm_ExportExcel"));
    DisposerCriteresVehicules(contexte, liste_, groupe_);

    BrancherGroupesUsager(contexte, liste_, groupe_, [this] { RefreshRequete(); });
    // A vehicle with a planned service overdue shows in red, the states read
    // for every vehicle in a few statements at each refresh.
    liste_->modeleCode()->setColoriage([this](ModeleGrilleCode& modele, int ligne, const QSqlRecord& r) {
        if (etats_->servicesEchus.contains(r.value(ColonneCle).toInt())) modele.setCouleurLigne(ligne, Rouge);
    });

    quitter_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(quitter_, &QPushButton::clicked, this, [this] {
        if (auto* cadre = parentWidget(); cadre && cadre->inherits("QMdiSubWindow"))
            cadre->close();
        else
            close();
    });

    auto* haut = new QHBoxLayout;
    haut->addWidget(construireCriteres(), 1);
    haut->addWidget(construireTables());
    auto* disposition = new QVBoxLayout(this);
    disposition->addLayout(haut, 1);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(quitter_);
    disposition->addLayout(bas);

    AffLanguage(contexte.CodeLangue);
    const std::optional<QSqlError> fournisseurs = remplirFournisseurs();
    RefreshRequete();
    // A vehicle list that has just found the server away said so: once is enough.
    if (fournisseurs && !liste_->source()->enPanne()) SignalerErreurLecture(contexte_, *fournisseurs);
    liste_->SpreadVisual(true);
}

Frm_ExportExcel::~Frm_ExportExcel() = default;

GrilleListe* Frm_ExportExcel::fpSpread1() const {
    return liste_->grille();
}

QWidget* Frm_ExportExcel::construireCriteres() {
    auto* cadre = new QGroupBox;
    cadre->setObjectName(QStringLiteral("Frame_CritSel"));
    auto* colonne = new QVBoxLayout(cadre);
    colonne->addWidget(liste_->cadreRecherche());
    colonne->addWidget(liste_->grille(), 1);
    // The grid asks for the room of its four columns and keeps at least that
    // of all but the last, which a narrow screen brings into sight by
    // scrolling: with all four kept, the tables beside it could not show their
    // texts whole on a screen 1024 pixels wide.
    double caracteres = 0;
    double derniere = 0;
    for (const ColonneListe& c : liste_->definition().colonnes)
        if (c.largeur > 0) {
            caracteres += c.largeur;
            derniere = c.largeur;
        }
    GrilleListe* grille0 = liste_->grille();
    const int chiffre = grille0->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const int bords = 4 * 8 + grille0->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    grille0->setMinimumWidth(int((caracteres - derniere) * chiffre) + bords);
    colonne->addSpacerItem(
        new QSpacerItem(int(caracteres * chiffre) + bords, 0, QSizePolicy::Preferred, QSizePolicy::Fixed));
    grille0->setMinimumHeight(12 * grille0->fontMetrics().height());

    const QDate jour = aujourdhui();
    periode_ = ConstruireCadrePeriode(jour, jour.year() - 25);

    auto* cadreFournisseur = new QGroupBox;
    cadreFournisseur->setObjectName(QStringLiteral("Frame_Fournisseur"));
    fournisseur_->setObjectName(QStringLiteral("Cmb_Fournisseur"));
    fournisseur_->setMinimumContentsLength(24);
    fournisseur_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    (new QVBoxLayout(cadreFournisseur))->addWidget(fournisseur_);
    // A long name is read whole in the tip.
    connect(fournisseur_, &QComboBox::currentIndexChanged, this,
            [this] { fournisseur_->setToolTip(fournisseur_->currentText()); });

    // One above the other: side by side they would widen the criteria past
    // the grid and crowd the tables off a laptop screen.
    colonne->addWidget(periode_.cadre);
    colonne->addWidget(cadreFournisseur);
    return cadre;
}

QWidget* Frm_ExportExcel::cadreTable(int index) {
    auto* cadre = new QGroupBox;
    cadre->setObjectName(nomIndexe("Frame_TableDep", index));
    auto* bouton = new QPushButton;
    bouton->setObjectName(nomIndexe("Cmd_ExportDep", index));
    bouton->setAutoDefault(false);
    bouton->setIcon(QIcon::fromTheme(QStringLiteral("x-office-spreadsheet"),
                                     style()->standardIcon(QStyle::SP_DialogSaveButton)));
    bouton->setIconSize(QSize(32, 32));
    bouton->setFixedSize(48, 48);
    connect(bouton, &QPushButton::clicked, this, [this, index] { Cmd_ExportDep_Click(index); });
    exporter_ << bouton;

    auto* cases = new QVBoxLayout;
    const auto ajouter = [&](const char* nom, bool present, QList<QCheckBox*>& liste) {
        QCheckBox* c = nullptr;
        if (present) {
            // Its text wraps when the tables get less than one line's width.
            c = new CaseRetourLigne;
            c->setObjectName(nomIndexe(nom, index));
            c->setChecked(true);
            cases->addWidget(c);
        }
        liste << c;
    };
    ajouter("Chk_InclCle", true, inclCle_);
    ajouter("Chk_InclIDVe", TableAvecBlocVehicule(index), inclIdVe_);
    ajouter("Chk_InclIDFo", TableAvecBlocFournisseur(index), inclIdFo_);
    cases->addStretch();
    auto* rangee = new QHBoxLayout(cadre);
    rangee->addWidget(bouton, 0, Qt::AlignTop);
    rangee->addLayout(cases, 1);
    return cadre;
}

QWidget* Frm_ExportExcel::construireTables() {
    onglets_->setObjectName(QStringLiteral("SSTab1"));
    auto* depenses = new QWidget;
    auto* grille = new QGridLayout(depenses);
    for (int i = 0; i < ExportVehicules; ++i)
        grille->addWidget(cadreTable(i), i / 2, i % 2);
    grille->setRowStretch(3, 1);
    auto* autres = new QWidget;
    auto* colonne = new QGridLayout(autres);
    colonne->addWidget(cadreTable(ExportVehicules), 0, 0);
    colonne->setRowStretch(1, 1);
    colonne->setColumnStretch(1, 1);
    onglets_->addTab(depenses, QString());
    onglets_->addTab(autres, QString());
    return onglets_;
}

void Frm_ExportExcel::AffLanguage(const QString& langue) {
    const Catalogue& t = liste_->catalogue();
    const QString code = langue.trimmed();
    AppliquerTextes(this, t, code);
    for (int i = 0; i < onglets_->count(); ++i)
        if (auto texte = TexteCatalogue(t, QStringLiteral("SSTab1.tab%1").arg(i), code))
            onglets_->setTabText(i, *texte);
    // One text for the buttons and boxes of every table.
    const auto poser = [&](const QList<QWidget*>& controles, const QString& nom) {
        const auto legende = TexteCatalogue(t, nom + QStringLiteral(".caption"), code);
        const auto bulle = TexteCatalogue(t, nom + QStringLiteral(".tooltip"), code);
        for (QWidget* w : controles) {
            if (!w) continue;
            if (auto* c = qobject_cast<QAbstractButton*>(w); c && legende) c->setText(*legende);
            if (bulle) w->setToolTip(*bulle);
        }
    };
    const auto widgets = [](const auto& liste) {
        QList<QWidget*> l;
        for (auto* w : liste)
            l << w;
        return l;
    };
    poser(widgets(exporter_), QStringLiteral("Cmd_ExportDep"));
    poser(widgets(inclCle_), QStringLiteral("Chk_InclCle"));
    poser(widgets(inclIdVe_), QStringLiteral("Chk_InclIDVe"));
    poser(widgets(inclIdFo_), QStringLiteral("Chk_InclIDFo"));
    if (code == QLatin1String("ANG"))
        if (auto* classe = findChild<QLabel*>(QStringLiteral("Lbl_RechClasse")))
            classe->setText(contexte_.LibelleClasseRech);
    if (contexte_.indicateur(QStringLiteral("OPT06")))
        if (auto obra = t.texteLangue(QStringLiteral("Lbl_RechModele.OPT06"), code))
            if (auto* modele = findChild<QLabel*>(QStringLiteral("Lbl_RechModele"))) modele->setText(*obra);
    onglets_->setCurrentIndex(0);
    liste_->SpreadVisual(false);
}

std::optional<QSqlError> Frm_ExportExcel::remplirFournisseurs() {
    const Catalogue& t = Catalogue::de(QStringLiteral("TablesExport"));
    const QString code = contexte_.CodeLangue.trimmed();
    fournisseur_->clear();
    std::optional<QSqlError> erreur;
    try {
        QSqlQuery q = ExecuterSql(contexte_.ConnexionDBase(),
                                  QStringLiteral("SELECT foType, foNom, foNoSeq FROM Fournisseurs"
                                                 " ORDER BY foType, foNom"));
        while (q.next())
            fournisseur_->addItem(
                t.texte(QStringLiteral("fournisseur.%1").arg(q.value(0).toInt()), code).trimmed() +
                    QStringLiteral(" - ") + q.value(1).toString(),
                q.value(2).toInt());
        VerifierFinLecture(q);
    } catch (const ErreurSql& e) {
        erreur = e.erreur;
    }
    fournisseur_->addItem(liste_->catalogue().texte(QStringLiteral("fournisseur.tous"), code), 0);
    fournisseur_->setCurrentIndex(fournisseur_->count() - 1);
    return erreur;
}

void Frm_ExportExcel::RefreshRequete() {
    *etats_ = ChargerEtatsVehicules(contexte_, aujourdhui());
    liste_->RefreshRequete();
}

void Frm_ExportExcel::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    // Vehicles another window or workstation added, changed or deleted show
    // on coming back, the picked ones still picked; their colours with them.
    if (!suiviRetour_)
        SurRetourFenetre(this, [this](bool apresFermeture) {
            // Back because the window in front was closed, the server known
            // to be away: reading would first try to connect, which a machine
            // that does not answer holds for seconds. The rows stay; the
            // user's next action tries and tells.
            if (apresFermeture && ConnexionInterrompue(contexte_.ConnexionDBase())) return;
            *etats_ = ChargerEtatsVehicules(contexte_, aujourdhui());
            // Back because the window in front was closed: a failure is said
            // once when the reading is over, and the rows stay.
            if (apresFermeture)
                liste_->lireSansEchecDit([this] { liste_->relire(); });
            else
                liste_->relire();
        });
    suiviRetour_ = true;
    liste_->SpreadVisual(true);
}

QList<int> Frm_ExportExcel::ListeNoVehicule() {
    return liste_->clesChoisies(QStringLiteral("msg.AucuneSelection"));
}

CriteresExport Frm_ExportExcel::criteres(int index) {
    CriteresExport c;
    c.table = index;
    c.inclCle = inclCle_.value(index) && inclCle_.value(index)->isChecked();
    c.inclIdVehicules = inclIdVe_.value(index) && inclIdVe_.value(index)->isChecked();
    c.inclIdFournisseurs = inclIdFo_.value(index) && inclIdFo_.value(index)->isChecked();
    const PeriodeChoisie periode = periode_.lire(aujourdhui());
    c.periode = periode.genre;
    c.annee = periode.annee;
    c.debut = periode.debut;
    c.fin = periode.fin;
    c.fournisseur = fournisseur_->currentData().toInt();
    return c;
}

void Frm_ExportExcel::Cmd_ExportDep_Click(int index) {
    if (index < 0 || index >= NombreTablesExport) return;
    CriteresExport c = criteres(index);
    c.vehicules = ListeNoVehicule();
    if (c.vehicules.isEmpty()) return;
    const QString chemin =
        ChoisirFichierExport(contexte_, bureau, TitreFichierExport(contexte_, index), aujourdhui());
    if (chemin.isEmpty()) return;

    // A long export shows how far it is and can be stopped; a stopped one
    // leaves any earlier file of that name as it was.
    const Catalogue& t = liste_->catalogue();
    const QString code = contexte_.CodeLangue.trimmed();
    std::unique_ptr<QProgressDialog> progression;
    QElapsedTimer chrono;
    chrono.start();
    ResultatEnregistrement resultat;
    {
        Sablier sablier;
        resultat = ExporterTable(contexte_, c, chemin, [&](qint64 lignes) {
            if (chrono.elapsed() < 800) return true;
            if (!progression) {
                progression = std::make_unique<QProgressDialog>(
                    QString(), t.texte(QStringLiteral("progression.arreter"), code), 0, 0, this);
                progression->setWindowModality(Qt::WindowModal);
                progression->setWindowTitle(windowTitle());
                progression->setMinimumDuration(0);
                progression->show();
            }
            progression->setLabelText(
                t.texte(QStringLiteral("progression"), code, {QString::number(lignes)}));
            QCoreApplication::processEvents();
            return !progression->wasCanceled();
        });
    }
    progression.reset();
    ConclureExport(contexte_, bureau, resultat, chemin);
}
