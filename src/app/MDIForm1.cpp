/*
 * Runs the main window: it builds the menus and the toolbar, opens the child windows in the work
 * area, and decides which commands can be used. Menu entries and buttons share one map of actions
 * by name, and relier ties each to the kind of window it opens. The windows come from factories
 * registered later, so a command stays disabled until its factory, its own handler or the login
 * service is there. Edition flags decide what is visible, user rights what is enabled;
 * ActualiserCommandes brings rights and availability together and must run after either changes.
 */
#include "MDIForm1.h"

#include "DroitBaseEntiere.h"
#include "IconesCommandes.h"
#include "Minuteries.h"
#include "ServiceLogin.h"
#include "TransactionsLocation.h"

#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "settings/ReglesCompil.h"
#include "ui/MessagesListe.h"
#include "ui/PlaceZone.h"
#include "ui/RetourFenetre.h"
#include "ui/Sablier.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolBar>
#include <QtDebug>

namespace {

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("MDIForm1"));
}

// The rights are named like the columns of NiveauxAcces, whose names the
// database gives back in upper case.
int droitUsager(const Contexte& contexte, const QString& nom) {
    // Searched entry by entry because a plain lookup would tell the cases apart: NACANSEERAPPORTS
    // must match naCanSeeRapports.
    for (auto it = contexte.DroitsUsager.cbegin(); it != contexte.DroitsUsager.cend(); ++it)
        if (it.key().compare(nom, Qt::CaseInsensitive) == 0) return it.value();
    // A right that is not in the list counts as 0, which fixerDroit treats as refused.
    return 0;
}

} // namespace

MDIForm1::MDIForm1(Contexte& contexte, QWidget* parent) : QMainWindow(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("MDIForm1"));
    zone_ = new QMdiArea(this);
    zone_->setObjectName(QStringLiteral("ZoneTravail"));
    zone_->setBackground(palette().brush(QPalette::Dark));
    // Closing the window in front brings back the one used just before it,
    // as in any desktop program; the area's own default is the order in
    // which the windows were opened.
    zone_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(zone_);
    // Resizes of the work area arrive at its viewport, so the filter goes there and not on the
    // area itself.
    zone_->viewport()->installEventFilter(this);
    // The menus come first: the toolbar gives its icons to the menu entries and takes the window
    // kinds from the links made here.
    construireMenus();
    construireBarre();

    minuteries_ = new Minuteries(contexte_, this);
    // The timers know nothing of this window; they reach it through these two callbacks.
    minuteries_->verrouiller = [this] { Verrouiller(); };
    minuteries_->ajouterLocations = [this] { UpdateTransactionsLocation(); };

    const Catalogue& t = textes();
    for (auto it = menus_.cbegin(); it != menus_.cend(); ++it)
        it.value()->setTitle(t.design(it.key() + QStringLiteral(".caption")));
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        // Toolbar buttons are told apart by their Cmd_ prefix. Their catalogue key ends in
        // .tooltip instead of .caption, and the one text serves as both name and tooltip.
        if (it.key().startsWith(QLatin1String("Cmd_"))) {
            const QString bulle = t.design(it.key() + QStringLiteral(".tooltip"));
            it.value()->setText(bulle);
            it.value()->setToolTip(bulle);
        } else
            it.value()->setText(t.design(it.key() + QStringLiteral(".caption")));
    }
    setWindowTitle(t.design(QStringLiteral("MDIForm1.caption")));
    // No factory is registered yet, so the entries that open windows start disabled and come alive
    // as enregistrerFenetre is called.
    ActualiserCommandes();
    // The start-up shows the window maximised, which only a window manager
    // does: without one the window keeps this place, the whole work area of
    // its screen.
    if (const QScreen* ecran = screen()) setGeometry(ecran->availableGeometry());
}

MDIForm1::~MDIForm1() = default;

// Without a parent menu the new one goes on the menu bar. It is stored under its name, which is
// also the stem of its catalogue key, so names must be unique.
QMenu* MDIForm1::creerMenu(const QString& nom, QMenu* dans) {
    QMenu* m = dans ? dans->addMenu(QString()) : menuBar()->addMenu(QString());
    m->setObjectName(nom);
    // The menu's own action carries the name too; it is the one that is shown or hidden, as for
    // Mnu_Revenus.
    m->menuAction()->setObjectName(nom);
    menus_.insert(nom, m);
    return m;
}

// Created without text; the captions are filled in later from the map.
QAction* MDIForm1::creerAction(const QString& nom, QMenu* dans) {
    QAction* a = dans->addAction(QString());
    a->setObjectName(nom);
    actions_.insert(nom, a);
    return a;
}

// Buttons go into the same map as the menu entries, so texts, rights and availability are handled
// by the same loops.
QAction* MDIForm1::creerBouton(const QString& nom, const QIcon& icone) {
    QAction* a = barre_->addAction(icone, QString());
    a->setObjectName(nom);
    actions_.insert(nom, a);
    return a;
}

void MDIForm1::construireMenus() {
    QMenu* vehicules = creerMenu(QStringLiteral("Mnu_Vehicules"), nullptr);
    creerAction(QStringLiteral("Mnu_VEListeVehicules"), vehicules);
    creerAction(QStringLiteral("Mnu_VEGroupeVehicules"), vehicules);
    creerAction(QStringLiteral("Mnu_VEReleveOdometre"), vehicules);
    vehicules->addSeparator();
    creerAction(QStringLiteral("Mnu_MasterListServices"), vehicules);
    vehicules->addSeparator();
    creerAction(QStringLiteral("Mnu_Pieces"), vehicules);
    vehicules->addSeparator();
    creerAction(QStringLiteral("Mnu_VEFournisseurs"), vehicules);
    vehicules->addSeparator();
    creerAction(QStringLiteral("Mnu_Conducteurs"), vehicules);
    // This separator is named and stored because it must disappear together with Mnu_ChefsMission;
    // otherwise two separators would follow each other. The others stay anonymous.
    QAction* sep8 = vehicules->addSeparator();
    sep8->setObjectName(QStringLiteral("Mnu_Sep8"));
    actions_.insert(sep8->objectName(), sep8);
    creerAction(QStringLiteral("Mnu_ChefsMission"), vehicules);
    vehicules->addSeparator();
    creerAction(QStringLiteral("Mnu_Rapports"), vehicules);

    QMenu* depenses = creerMenu(QStringLiteral("Mnu_Depenses"), nullptr);
    for (const char* nom : {"Mnu_DepPleinsEssence", "Mnu_DepChangementsHuile", "Mnu_DepReparations",
                            "Mnu_DepPneusAchat", "Mnu_DepAutresFrais"})
        creerAction(QLatin1String(nom), depenses);

    QMenu* revenus = creerMenu(QStringLiteral("Mnu_Revenus"), nullptr);
    for (const char* nom : {"Mnu_Clients", "Mnu_RevenusLocation", "Mnu_RevenusSimple"})
        creerAction(QLatin1String(nom), revenus);

    QMenu* options = creerMenu(QStringLiteral("Mnu_Options"), nullptr);
    creerAction(QStringLiteral("Mnu_Personnaliser"), options);
    creerAction(QStringLiteral("Mnu_ParametresGlobaux"), options);
    QMenu* securite = creerMenu(QStringLiteral("Mnu_Securite"), options);
    creerAction(QStringLiteral("Mnu_OptionsSecurite"), securite);
    securite->addSeparator();
    creerAction(QStringLiteral("Mnu_Usagers"), securite);
    creerAction(QStringLiteral("Mnu_NiveauxAcces"), securite);
    securite->addSeparator();
    creerAction(QStringLiteral("Mnu_Verouiller"), securite)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    creerAction(QStringLiteral("Mnu_Backup"), options);
    creerAction(QStringLiteral("Mnu_Restore"), options);

    QMenu* aide = creerMenu(QStringLiteral("Mnu_"), nullptr);
    creerAction(QStringLiteral("Mnu_Aide"), aide)->setShortcut(QKeySequence(Qt::Key_F1));
    creerAction(QStringLiteral("Mnu_MiseAJour"), aide);
    creerAction(QStringLiteral("Mnu_SignalerUnProbleme"), aide);
    creerAction(QStringLiteral("Mnu_APropos"), aide);

    // The links come after the entries exist, since relier looks the action up by name. Entries
    // left out here, such as Mnu_Backup and Mnu_Aide, stay disabled until brancherCommande gives
    // them a handler.
    relier(QStringLiteral("Mnu_VEListeVehicules"), QStringLiteral("Frm_ListeVehicules"));
    relier(QStringLiteral("Mnu_VEGroupeVehicules"), QStringLiteral("Frm_GroupeVehicules"));
    relier(QStringLiteral("Mnu_VEReleveOdometre"), QStringLiteral("Frm_ReleveOdometre"));
    relier(QStringLiteral("Mnu_MasterListServices"), QStringLiteral("Frm_Services"));
    relier(QStringLiteral("Mnu_Pieces"), QStringLiteral("Frm_Pieces"));
    relier(QStringLiteral("Mnu_VEFournisseurs"), QStringLiteral("Frm_Fournisseurs"));
    relier(QStringLiteral("Mnu_Conducteurs"), QStringLiteral("Frm_Conducteurs"));
    relier(QStringLiteral("Mnu_ChefsMission"), QStringLiteral("Frm_ChefsMission"));
    // The guard runs at the click, before the window is opened, and can refuse with a message.
    relier(QStringLiteral("Mnu_Rapports"), QStringLiteral("Frm_Rapports"), &MDIForm1::GardeVehicules);
    relier(QStringLiteral("Mnu_DepPleinsEssence"), QStringLiteral("Frm_PleinsEssence"));
    relier(QStringLiteral("Mnu_DepChangementsHuile"), QStringLiteral("Frm_ChangementsHuile"));
    relier(QStringLiteral("Mnu_DepReparations"), QStringLiteral("Frm_Reparations"));
    relier(QStringLiteral("Mnu_DepPneusAchat"), QStringLiteral("Frm_PneusAchat"));
    relier(QStringLiteral("Mnu_DepAutresFrais"), QStringLiteral("Frm_AutresFrais"));
    relier(QStringLiteral("Mnu_Clients"), QStringLiteral("Frm_Clients"));
    relier(QStringLiteral("Mnu_RevenusLocation"), QStringLiteral("Frm_Revenus"));
    relier(QStringLiteral("Mnu_RevenusSimple"), QStringLiteral("Frm_RevenusSimple"));
    relier(QStringLiteral("Mnu_Personnaliser"), QStringLiteral("Frm_Personnaliser"));
    relier(QStringLiteral("Mnu_ParametresGlobaux"), QStringLiteral("Frm_ParametresGlobaux"),
           &MDIForm1::GardeBaseEntiere);
    relier(QStringLiteral("Mnu_Usagers"), QStringLiteral("Frm_Usagers"), &MDIForm1::GardeNiveauxAcces);
    relier(QStringLiteral("Mnu_NiveauxAcces"), QStringLiteral("Frm_NiveauxAcces"));
    // These two open a login rather than a window from a factory, so they have their own slots and
    // their own rule in ActualiserCommandes.
    connect(action(QStringLiteral("Mnu_Verouiller")), &QAction::triggered, this, &MDIForm1::Verrouiller);
    connect(action(QStringLiteral("Mnu_OptionsSecurite")), &QAction::triggered, this,
            &MDIForm1::OptionsSecurite);
}

void MDIForm1::construireBarre() {
    barre_ = addToolBar(QString());
    barre_->setObjectName(QStringLiteral("Toolbar1"));
    barre_->setMovable(false);
    barre_->setIconSize(QSize(32, 32));
    // Each button is paired with the menu entry that opens the same window. Cmd_RapportsExcel has
    // no such entry and is linked separately after the loop. The two Cmd_AF_ buttons share one
    // entry, whose picture AfficherBoutonAutresFrais settles later.
    const QList<QPair<const char*, const char*>> boutons{{"Cmd_Vehicules", "Mnu_VEListeVehicules"},
                                                         {"Cmd_Conducteurs", "Mnu_Conducteurs"},
                                                         {"Cmd_Services", "Mnu_MasterListServices"},
                                                         {"Cmd_Pieces", "Mnu_Pieces"},
                                                         {"Cmd_Rapports", "Mnu_Rapports"},
                                                         {"Cmd_RapportsExcel", nullptr},
                                                         {"Cmd_RO", "Mnu_VEReleveOdometre"},
                                                         {"Cmd_PE", "Mnu_DepPleinsEssence"},
                                                         {"Cmd_CH", "Mnu_DepChangementsHuile"},
                                                         {"Cmd_RE", "Mnu_DepReparations"},
                                                         {"Cmd_PA", "Mnu_DepPneusAchat"},
                                                         {"Cmd_AF_Dollar", "Mnu_DepAutresFrais"},
                                                         {"Cmd_AF_Euro", "Mnu_DepAutresFrais"}};
    for (const auto& [bouton, entree] : boutons) {
        const QString nom = QLatin1String(bouton);
        const QIcon icone = IconeCommande(nom);
        creerBouton(nom, icone);
        if (!entree) continue;
        // The menu entry shows the button's picture, so one teaches the other.
        action(QLatin1String(entree))->setIcon(icone);
        // The window kind is taken from the link already made for the menu entry, so both open the
        // same window. The guard is not kept in that map and has to be named again for the button.
        relier(nom, genreAction_.value(QLatin1String(entree)),
               nom == QLatin1String("Cmd_Rapports") ? &MDIForm1::GardeVehicules : nullptr);
    }
    relier(QStringLiteral("Cmd_RapportsExcel"), QStringLiteral("Frm_ExportExcel"), &MDIForm1::GardeVehicules);

    logo_ = new QLabel(barre_);
    logo_->setObjectName(QStringLiteral("Picture_EDN062"));
    logo_->setMargin(6);
    QFont gras = logo_->font();
    gras.setBold(true);
    logo_->setFont(gras);
    // A widget in a toolbar is shown or hidden through the action returned here, not through the
    // widget, so the action is kept.
    actionLogo_ = barre_->addWidget(logo_);
    logoCache_ = new QLabel(this);
    logoCache_->setObjectName(QStringLiteral("Picture_EDN06"));
    logoCache_->hide();
}

// Records the kind for ActualiserCommandes and connects the click. A null guard means no check;
// otherwise the window opens only if the guard returns true. The action must already exist.
void MDIForm1::relier(const QString& nomAction, const QString& genre, bool (MDIForm1::*garde)()) {
    genreAction_.insert(nomAction, genre);
    connect(action(nomAction), &QAction::triggered, this, [this, genre, garde] {
        if (garde && !(this->*garde)()) return;
        ouvrirFenetre(genre);
    });
}

QAction* MDIForm1::action(const QString& nom) const {
    // Gives null for an unknown name. Most callers here use the result directly, so a renamed
    // action must be renamed in every call.
    return actions_.value(nom);
}

QMenu* MDIForm1::menu(const QString& nom) const {
    return menus_.value(nom);
}

void MDIForm1::AffLanguage(const QString& langue) {
    const Catalogue& t = textes();
    // Trimmed because the code may come padded with spaces.
    const QString code = langue.trimmed();
    // Values for the placeholders in a text: the entries for drivers get the configured word for a
    // driver, the others the application's title.
    auto arguments = [this](const QString& nom) -> QStringList {
        if (nom == QLatin1String("Mnu_Conducteurs") || nom == QLatin1String("Cmd_Conducteurs"))
            return {contexte_.MotConducteur};
        return {contexte_.TitreApplication};
    };
    // A text the catalogue does not have in this language leaves the present one in place, here
    // and in the loops below.
    for (auto it = menus_.cbegin(); it != menus_.cend(); ++it)
        if (auto texte = t.texteLangue(it.key() + QStringLiteral(".caption"), code, arguments(it.key())))
            it.value()->setTitle(*texte);
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        if (it.key().startsWith(QLatin1String("Cmd_"))) {
            if (auto texte =
                    t.texteLangue(it.key() + QStringLiteral(".tooltip"), code, arguments(it.key()))) {
                it.value()->setToolTip(*texte);
                it.value()->setText(*texte);
            }
        } else if (auto texte =
                       t.texteLangue(it.key() + QStringLiteral(".caption"), code, arguments(it.key())))
            it.value()->setText(*texte);
    }
    if (auto titre = t.texteLangue(QStringLiteral("MDIForm1.caption"), code, {contexte_.TitreApplication}))
        setWindowTitle(*titre);
}

void MDIForm1::AppliquerIndicateurs() {
    const Contexte& c = contexte_;
    logoCache_->hide();
    logo_->setText(c.Coordonnees.NomDistributeur);
    // Hides the whole toolbar item, not just the label inside it.
    actionLogo_->setVisible(c.indicateur(QStringLiteral("EDN06")));

    const bool location = c.indicateur(QStringLiteral("RentMod"));
    // The rental module takes precedence: with RentMod and REVS both set, the rental entries show
    // and the simple revenue entry stays hidden. With neither, the whole revenue menu goes.
    const bool simples = !location && c.indicateur(QStringLiteral("REVS"));
    menu(QStringLiteral("Mnu_Revenus"))->menuAction()->setVisible(location || simples);
    action(QStringLiteral("Mnu_Clients"))->setVisible(location);
    action(QStringLiteral("Mnu_RevenusLocation"))->setVisible(location);
    action(QStringLiteral("Mnu_RevenusSimple"))->setVisible(simples);

    action(QStringLiteral("Mnu_MiseAJour"))->setVisible(c.indicateur(QStringLiteral("UPDCHK")));
    const bool chefs = c.indicateur(QStringLiteral("EDN09"));
    action(QStringLiteral("Mnu_ChefsMission"))->setVisible(chefs);
    action(QStringLiteral("Mnu_Sep8"))->setVisible(chefs);
}

void MDIForm1::AfficherBoutonAutresFrais() {
    // Exactly one of the two buttons is visible, and the menu entry takes over the picture of that
    // one.
    const bool euro = contexte_.indicateur(QStringLiteral("EDN08"));
    action(QStringLiteral("Cmd_AF_Euro"))->setVisible(euro);
    action(QStringLiteral("Cmd_AF_Dollar"))->setVisible(!euro);
    action(QStringLiteral("Mnu_DepAutresFrais"))
        ->setIcon(action(euro ? QStringLiteral("Cmd_AF_Euro") : QStringLiteral("Cmd_AF_Dollar"))->icon());
}

// Only the value 1 grants; 0 or another number refuses. Granting removes the name again, so the
// set follows a change of user. The buttons themselves change only at the next
// ActualiserCommandes.
void MDIForm1::fixerDroit(const QStringList& noms, int droit) {
    for (const QString& nom : noms) {
        if (droit == 1)
            refuseesParDroits_.remove(nom);
        else
            refuseesParDroits_.insert(nom);
    }
}

// Called after a login to redo the refusals from the rights now in the context. Commands not named
// here are not limited by rights in this window.
void MDIForm1::CheckUserAccess() {
    fixerDroit({QStringLiteral("Mnu_Usagers"), QStringLiteral("Mnu_NiveauxAcces"),
                QStringLiteral("Mnu_OptionsSecurite")},
               droitUsager(contexte_, QStringLiteral("naCanEditSecurityFeatures")));
    // Restoring a database and the settings of the whole database reach
    // every workstation, user management included.
    fixerDroit({QStringLiteral("Mnu_Restore"), QStringLiteral("Mnu_ParametresGlobaux")},
               droitUsager(contexte_, QLatin1String(DroitBaseEntiere)));
    fixerDroit({QStringLiteral("Cmd_Rapports"), QStringLiteral("Mnu_Rapports")},
               droitUsager(contexte_, QStringLiteral("naCanSeeRapports")));
    // One of the three rights is enough to open the window of vehicle groups: a user who may only
    // delete groups still needs to reach it.
    const bool groupes = droitUsager(contexte_, QStringLiteral("naCanCreateGroupesVehicules")) == 1 ||
                         droitUsager(contexte_, QStringLiteral("naCanEditGroupesVehicules")) == 1 ||
                         droitUsager(contexte_, QStringLiteral("naCanDeleteGroupesVehicules")) == 1;
    fixerDroit({QStringLiteral("Mnu_VEGroupeVehicules")}, groupes ? 1 : 0);
    ActualiserCommandes();
}

// Recomputes every command from the present state, so it can be called at any time and in any
// order with the registrations.
void MDIForm1::ActualiserCommandes() {
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        const QString& nom = it.key();
        if (it.value()->isSeparator()) continue;
        // A command is available if it has its own handler or if the window it is linked to has a
        // factory.
        bool disponible = branchees_.contains(nom) || fabriques_.contains(genreAction_.value(nom));
        // The lock entry needs both a login service and active security; the options entry needs
        // the service alone, so it also serves while security is off.
        if (nom == QLatin1String("Mnu_Verouiller"))
            disponible = login_ && contexte_.SecuriteActive;
        else if (nom == QLatin1String("Mnu_OptionsSecurite"))
            disponible = login_ != nullptr;
        // A refused right wins over availability.
        it.value()->setEnabled(disponible && !refuseesParDroits_.contains(nom));
    }
}

// Registering the same kind again replaces its factory for later openings; a window already open
// is not touched.
void MDIForm1::enregistrerFenetre(const QString& genre, Fabrique fabrique) {
    fabriques_.insert(genre, std::move(fabrique));
    ActualiserCommandes();
}

// Gives a command a handler instead of a window. An unknown name is logged and ignored. The
// handler is added to the connections the action already has, so naming a command already tied by
// relier would make one click do both.
void MDIForm1::brancherCommande(const QString& nomAction, std::function<void()> commande) {
    QAction* a = action(nomAction);
    if (!a) {
        qWarning() << "no main window command named" << nomAction;
        return;
    }
    connect(a, &QAction::triggered, this, [this, commande = std::move(commande)] {
        // A command whose read fails says so; nothing leaves the menu's call.
        try {
            commande();
        } catch (const ErreurSql& e) {
            SignalerOuvertureImpossible(contexte_, e.erreur);
        }
    });
    branchees_.insert(nomAction);
    ActualiserCommandes();
}

bool MDIForm1::eventFilter(QObject* objet, QEvent* evenement) {
    // When the work area changes size, the child windows are brought back within it at their
    // present size. The event itself still goes on to the base class.
    if (objet == zone_->viewport() && evenement->type() == QEvent::Resize)
        for (QMdiSubWindow* sous : zone_->subWindowList())
            RamenerDansZone(sous, sous->size());
    return QMainWindow::eventFilter(objet, evenement);
}

QWidget* MDIForm1::fenetreOuverte(const QString& genre) const {
    // The pointer clears itself when the window is deleted, so a closed window gives null although
    // its kind is still in the map.
    const QPointer<QMdiSubWindow> sous = ouvertes_.value(genre);
    return sous ? sous->widget() : nullptr;
}

// Opens the window of this kind or brings back the one already open; there is never a second entry
// for a kind. Returns null when no factory is registered, when the factory gives nothing, or when
// its reading of the database fails.
QWidget* MDIForm1::ouvrirFenetre(const QString& genre) {
    const auto fabrique = fabriques_.constFind(genre);
    if (fabrique == fabriques_.constEnd()) return nullptr;
    Sablier sablier;
    QPointer<QMdiSubWindow> sous = ouvertes_.value(genre);
    // Noted before sous is filled in below; afterwards a new window could not be told from an old
    // one.
    const bool nouvelle = !sous;
    // Activated again, an open window reads what changed; already the active
    // one, the area activates nothing, so it is told it was asked for.
    const bool dejaActive = sous && zone_->activeSubWindow() == sous && !sous->isMinimized();
    if (!sous) {
        // Another workstation may have changed them since this one started.
        RelireUnites(contexte_);
        QWidget* contenu = nullptr;
        try {
            // The factory receives this main window. Its SQL errors are caught here so that none
            // leaves the menu's event handler.
            contenu = (*fabrique)(*this);
        } catch (const ErreurSql& e) {
            // A window built from what it reads that cannot be read does not
            // open; the menu entry stays usable.
            SignalerOuvertureImpossible(contexte_, e.erreur);
            return nullptr;
        }
        if (!contenu) return nullptr;
        contenu->setObjectName(genre);
        sous = zone_->addSubWindow(contenu);
        // Without deletion on close, the stored pointer would stay valid and the next request
        // would bring back the old, closed window with its old contents.
        sous->setAttribute(Qt::WA_DeleteOnClose);
        sous->setWindowTitle(contenu->windowTitle());
        // The frame follows later title changes of its content, such as a change of language.
        connect(contenu, &QWidget::windowTitleChanged, sous, &QWidget::setWindowTitle);
        ouvertes_.insert(genre, sous);
    }
    // Brings a minimised window back to its normal size before it is activated.
    sous->showNormal();
    sous->show();
    // Only a new window is fitted into the area; one that was already open keeps the place the
    // user gave it.
    if (nouvelle) GarderDansZone(sous);
    zone_->setActiveSubWindow(sous);
    sous->raise();
    sous->widget()->setFocus();
    // Uses the state noted at the start, since by now the window is the active one in either case.
    if (dejaActive) FenetreRedemandee(sous->widget());
    // Tested again in case the calls above closed the window.
    return sous ? sous->widget() : nullptr;
}

void MDIForm1::fermerFenetres(const QStringList& genres) {
    // Kinds that are not open are passed over. close() is a request, which a window may refuse.
    for (const QString& genre : genres)
        if (QPointer<QMdiSubWindow> sous = ouvertes_.value(genre)) sous->close();
}

// True only if the count is above zero. Zero shows the message given by the caller, a failed query
// shows the SQL error, and both return false. The query must name its count Tot.
bool MDIForm1::compterLignes(const QString& requete, const QString& cleMessage) {
    const Messager messager(contexte_, textes());
    // Through the statement runner: the first action after the server came
    // back opens the connection again.
    QSqlError erreur;
    QSqlQuery q = ExecuterRequete(contexte_.ConnexionDBase(), requete, {}, erreur);
    // Two failures end up here: the query did not run, or it ran but gave no row. The error text
    // comes from whichever object holds it.
    if (erreur.isValid() || !q.next()) {
        messager.afficher(QStringLiteral("msg.ErreurRequete"), IconeMessage::Erreur,
                          {TexteErreurSql(erreur.isValid() ? erreur : q.lastError(), contexte_.CodeLangue)});
        return false;
    }
    if (q.value(QStringLiteral("Tot")).toLongLong() > 0) return true;
    messager.afficher(cleMessage, IconeMessage::Avertissement);
    return false;
}

bool MDIForm1::GardeVehicules() {
    // The whole table counts, whatever vehicle groups the user may see.
    return compterLignes(QStringLiteral("SELECT COUNT(veNoSeq) AS Tot FROM Vehicules"),
                         QStringLiteral("msg.AucunVehicule"));
}

bool MDIForm1::GardeBaseEntiere() {
    return AccorderDroitBaseEntiere(contexte_);
}

// A user account needs an access level, so the window of users opens only once at least one level
// exists.
bool MDIForm1::GardeNiveauxAcces() {
    return compterLignes(QStringLiteral("SELECT COUNT(naNoSeq) AS Tot FROM NiveauxAcces"),
                         QStringLiteral("msg.AucunNiveauAcces"));
}

// The service is not owned here. Null is accepted and disables the two login commands.
void MDIForm1::definirServiceLogin(ServiceLogin* service) {
    login_ = service;
    ActualiserCommandes();
}

void MDIForm1::Verrouiller() {
    // The flag covers requests that arrive while the lock is already up: the modal login runs its
    // own event loop, in which Ctrl+L or a timer could call this again.
    if (!login_ || !contexte_.SecuriteActive || ModeVerrouillage) return;
    // The lock check stays off while the login window is up, so a second lock
    // cannot stack on the first.
    minuteries_->TimerVerouillage.stop();
    minuteries_->SecondesInactivite = 0;
    ModeVerrouillage = true;
    // With true the call blocks until the login is done, so the lines after it run with the user
    // identified.
    login_->afficherLogin(*this, true);
    ModeVerrouillage = false;
    // The count was reset to 0 above, so the idle time starts anew after the unlock.
    minuteries_->TimerVerouillage.start();
}

void MDIForm1::OptionsSecurite() {
    if (!login_) return;
    const int droit = droitUsager(contexte_, QStringLiteral("naCanEditSecurityFeatures"));
    // With security active, the right at 1 opens the settings at once, 0 goes on to a login in
    // options mode, and another value does nothing. With security off, the login is shown whatever
    // the right.
    if (contexte_.SecuriteActive && droit == 1) {
        ouvrirFenetre(QStringLiteral("Frm_ParametresSecurite"));
        return;
    }
    if (contexte_.SecuriteActive && droit != 0) return;
    // Stays set after this method returns, because the options login does not block; LoginSecurite
    // clears it when that window is destroyed.
    ModeOptionsSecurite = true;
    login_->afficherLogin(*this, false);
}

void MDIForm1::UpdateTransactionsLocation() {
    const BilanLocations bilan =
        AjouterTransactionsLocation(contexte_.ConnexionDBase(), QDate::currentDate());
    // The failures are logged one by one, then the whole result goes to avisLocations_, errors
    // included.
    for (const QString& erreur : bilan.erreurs)
        qWarning() << "automatic lease payment not added:" << erreur;
    avisLocations_.signaler(contexte_, bilan);
}
