#pragma once

#include "TransactionsLocation.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <functional>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class Minuteries;
class ServiceLogin;
struct Contexte;

// The application's one top-level window: menus, toolbar, the timers and the
// work area in which every list window opens once. Windows of later parts
// register a factory under their kind's name; a command whose window or
// function is not there yet stays disabled.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    using Fabrique = std::function<QWidget*(MDIForm1&)>;

    explicit MDIForm1(Contexte& contexte, QWidget* parent = nullptr);
    ~MDIForm1() override;

    void AffLanguage(const QString& langue);
    // Menu visibility and logo decided by the edition and feature switches
    // (start-up step 2).
    void AppliquerIndicateurs();
    // The dollar or the euro picture on the other-costs button (start-up step 15).
    void AfficherBoutonAutresFrais();
    // Enables each command whose window or function exists and that the
    // user's rights and the state of user management allow.
    void ActualiserCommandes();
    // Enables or disables the menus that depend on the logged user's rights.
    // A right other than 1 disables its commands.
    void CheckUserAccess();
    void UpdateTransactionsLocation();

    void enregistrerFenetre(const QString& genre, Fabrique fabrique);
    // Opens the window of that kind, or brings forward the one already open.
    QWidget* ouvrirFenetre(const QString& genre);
    QWidget* fenetreOuverte(const QString& genre) const;
    void fermerFenetres(const QStringList& genres);

    // Connects a menu entry to a command of another part and enables it.
    void brancherCommande(const QString& nomAction, std::function<void()> commande);
    QAction* action(const QString& nom) const;
    QMenu* menu(const QString& nom) const;

    // The guards: true when the table holds a row; otherwise the warning.
    bool GardeVehicules();
    bool GardeNiveauxAcces();
    // The right to change the whole database (restore, global settings);
    // refused, the warning.
    bool GardeBaseEntiere();

    void definirServiceLogin(ServiceLogin* service);
    ServiceLogin* serviceLogin() const { return login_; }
    void Verrouiller();
    void OptionsSecurite();

    Minuteries& minuteries() const { return *minuteries_; }
    QMdiArea* zoneTravail() const { return zone_; }
    Contexte& contexte() const { return contexte_; }

    // Read by the login window.
    bool ModeVerrouillage = false;
    bool ModeOptionsSecurite = false;
    // True on the first opening of a new database (start-up step 10).
    bool bPremiereOuverture = false;

protected:
    // A work area made smaller (the window manager taking room for its title
    // bar once the window is maximised, or the user) keeps its windows whole.
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QAction* creerAction(const QString& nom, QMenu* dans);
    QMenu* creerMenu(const QString& nom, QMenu* dans);
    QAction* creerBouton(const QString& nom, const QIcon& icone);
    void construireMenus();
    void construireBarre();
    void relier(const QString& nomAction, const QString& genre, bool (MDIForm1::*garde)() = nullptr);
    bool compterLignes(const QString& requete, const QString& cleMessage);
    void fixerDroit(const QStringList& actions, int droit);

    Contexte& contexte_;
    QMdiArea* zone_;
    QToolBar* barre_;
    QLabel* logo_;
    QLabel* logoCache_;
    QAction* actionLogo_ = nullptr;
    Minuteries* minuteries_;
    ServiceLogin* login_ = nullptr;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, Fabrique> fabriques_;
    QHash<QString, QPointer<QMdiSubWindow>> ouvertes_;
    QHash<QString, QString> genreAction_; // action -> window kind it opens
    QSet<QString> branchees_;             // actions connected to another part's command
    QSet<QString> refuseesParDroits_;     // actions disabled by the user's rights
    AvisLocationsEnAttente avisLocations_;
};
