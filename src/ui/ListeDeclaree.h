#pragma once

#include "DefinitionListe.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class Catalogue;
class GrilleListe;
class ModeleGrilleCode;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSqlError;
class QTimer;
class QWidget;
class SourceListe;

// The searchable, sortable, counted grid that list windows and pickers share,
// built from a DefinitionListe: the grid, the search frame with its boxes and
// labels, and the record counter. The window places these widgets and reacts
// to afficher() with its UpdateData.
class ListeDeclaree : public QObject {
    Q_OBJECT
public:
    // A search that leaves at most this many rows of a long list reads them
    // by the joined table it filters and sorts them.
    static constexpr int LignesFiltreSelectif = 5000;
    // How long a list of more than LignesPreparationComptes rows is left
    // alone before it reads its counts by vehicle (preparation_), in ms.
    // A shorter list counts any search at once.
    static constexpr int DelaiPreparationComptes = 400;
    static constexpr int LignesPreparationComptes = 1000;

    // Bound: the grid reads the rows as it scrolls. Code-filled: the window's
    // model reads every row and colours it.
    enum class Variante { Liee, Code };

    ListeDeclaree(Contexte& contexte, DefinitionListe definition, Variante variante, QWidget* parent);
    ~ListeDeclaree() override;

    const DefinitionListe& definition() const { return definition_; }
    Variante variante() const { return variante_; }
    const Catalogue& catalogue() const;

    GrilleListe* grille() const { return grille_; }
    SourceListe* source() const { return source_.get(); }
    ModeleGrilleCode* modeleCode() const; // nullptr for a bound list
    // The counter, written for the last query.
    QLabel* compteur() const;
    QGroupBox* cadreRecherche() const { return cadre_; }
    QLineEdit* boite(int i) const { return boites_.value(i); }
    // Adds a window's own search control (a date picker, a combo) to the frame.
    void ajouterAuCadre(QWidget* libelle, QWidget* champ);

    // The window's own conditions (the readings' date range), asked at each query.
    std::function<QList<ConditionSql>()> conditionsFenetre;

    // Rebuilds the query from the boxes and the current order and runs it; then
    // makes active the row of key `NoSeqAPointer`, or row `NoRowAPointer`
    // (from 1), or the first row; emits afficher() and counts.
    void RefreshRequete(int NoSeqAPointer = 0, int NoRowAPointer = 0);
    // Reads the grid again from the current query (a code-filled grid's
    // colours follow a change made elsewhere), keeping the selected records
    // and the active one by their keys wherever they now stand; records gone
    // meanwhile are no longer selected, and when the active one is gone the
    // row now in its place is current. Counts again, and emits afficher()
    // when another record (or none) is now active, or always with `montrer`.
    void relire(bool montrer = false);
    // The picked records choose what a report or an export takes: when none
    // of them is left after a reading, no other record is picked in their
    // place (by default the row now in the place of the current one is).
    void setChoixSansRemplacant(bool sansRemplacant) { choixSansRemplacant_ = sansRemplacant; }
    // Counts the rows the grid shows and writes the counter: row `ligne` (from
    // 1), or the active row when 0.
    void UpdateRecordCnt(int ligne = 0) { compterMaintenant(ligne); }
    // Reads the counts of the list's rows by vehicle, supplier or client that
    // count the searches on those, unless they are kept (a long list does so
    // when left alone a moment).
    void preparerComptes();
    // Runs `lecture` (a reading of this list and of what its window shows
    // with it, which may throw ErreurSql) for a window come back because the
    // one in front of it was closed: its failures, those it leaves to the
    // event loop included, are said once, when the reading is over, rather
    // than a box per step that met them; a server that cannot be reached
    // first, whichever step met it. The rows read stay either way: the list
    // read again keeps them when it is refused (SourceListe::enPanne).
    void lireSansEchecDit(const std::function<void()>& lecture);
    // Tells a failure to read what the window shows with the list (its
    // detail) as the list tells its own: within lireSansEchecDit, kept quiet
    // or said once with the list's.
    void signalerEchecLecture(const QSqlError& erreur) const;
    // Headers in the language, hidden columns, and the default widths when asked.
    void SpreadVisual(bool SetLargeur);
    // A header click: sorts by the column, a second click descending.
    void trier(int colonne);

    const RequeteSql& requeteEnCours() const { return requete_; }
    const OrdreTri& ordre() const { return ordre_; }
    void setOrdre(const OrdreTri& ordre) { ordre_ = ordre; }
    // The rows the grid shows for the last query.
    int lTotalRecords() const;
    bool enRafraichissement() const { return rafraichissement_; }
    // Whether the grid shows rows the database gave for this list: false for
    // a list the server never let be read (nothing shown is an answer) or
    // whose query the database refuses.
    bool lue() const { return lue_ && requeteLue_; }

    // The key of a row (0-based), as text trimmed of spaces.
    QString cleLigne(int ligne) const;
    // The keys of every row of every selected block, top to bottom.
    QVariantList clesSelectionnees() const;
    // The same keys as numbers. With no row selected, the window's message
    // `messageAucune` warns and none are given; a list never read says so instead.
    QList<int> clesChoisies(const QString& messageAucune);
    // A list whose reading failed and shows no row the database gave; never
    // tried (nothing asked for it yet) is no failure.
    bool illisible() const;
    // Every command that acts on the picked rows asks this before it says
    // that none is picked: an empty grid the server left is no choice of the
    // user's. Such a list is read again (the server may be back since), which
    // says its failure once if it still cannot be; either way the answer is
    // true and the command stops there, the user picks among the rows now
    // shown. False for a list read. A click in the grid of such a list asks
    // it too.
    bool signalerSiIllisible();

signals:
    // Show the record of this key, 0 = the record of the active row.
    void afficher(int cle);
    // The current row moved outside a reading of the list (a click, a key,
    // the focus), after afficher(0).
    void ligneCouranteChangee();

private:
    void rechercheModifiee();
    // How the list query is read: a search that leaves few rows sorts them
    // at once rather than walking the order's index.
    void choisirLecture();
    // Walks the order's index a page at a time, or sorts a selective search once.
    void choisirPages();
    // Runs the current query into the grid; false when the database refused
    // or stopped it. Every read, count and later fetch that fails is told to
    // the user through SignalerErreurLecture().
    bool lire();
    // Has the grid read the rows around row `ligne` now; false as lire().
    bool lireAutour(int ligne);
    // relire(); with `vueGardee` the view stays on the rows the user scrolled
    // to (the record at its top stays at its top, or the row now in its place
    // when it is gone), wherever the current row stands: others' writes found
    // while he scrolls must not take him back to it.
    void relireListe(bool montrer, bool vueGardee);
    // A reading failed and left the rows read before (the server away, or
    // the list read again refused): says so and keeps what the grid shows.
    void garderLignesEnPanne();
    void compterMaintenant(int ligne) const;
    // Tells that the list could not be read, or keeps it for the end of the
    // reading (lireSansEchecDit).
    void signalerEchec(const QString& erreur) const;
    // The end of a reading that kept its failures: says the one kept.
    void finLectureTue();
    // Writes the counter for the last total: row `ligne` (from 1), or the active row when 0.
    void ecrireCompteur(int ligne) const;
    QStringList textesRecherche() const;

    Contexte& contexte_;
    DefinitionListe definition_;
    Variante variante_;
    bool choixSansRemplacant_ = false;
    GrilleListe* grille_;
    std::unique_ptr<SourceListe> source_;
    QLabel* compteur_;
    QGroupBox* cadre_;
    QGridLayout* dispositionCadre_;
    QList<QLineEdit*> boites_;
    QTimer* delai_;
    // A long bound list is counted once its first rows are on screen.
    QTimer* comptage_;
    // A long bound list, left alone a moment, reads the counts of its rows
    // by vehicle, supplier or client, which count every search on those
    // (ModeleListeSql::compteParGroupes): read while the user looks, not at
    // his first key.
    QTimer* preparation_;
    RequeteSql requete_;
    OrdreTri ordre_;
    mutable int total_ = 0;
    bool requeteLue_ = true; // false while the database refuses the list query
    bool lue_ = false;       // a reading of the list has succeeded once
    bool tus_ = false;       // failures kept for the end of the reading (lireSansEchecDit)
    // The failure said when such a reading is over: the first that says the
    // server cannot be reached, else the first.
    mutable std::optional<QString> echecTu_;
    bool rafraichissement_ = false;
};
