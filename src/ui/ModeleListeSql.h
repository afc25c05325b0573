#pragma once

#include "SourceListe.h"
#include "core/ComptesGroupes.h"
#include "core/MarqueEcriture.h"
#include "core/RequeteSql.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QVariantList>
#include <functional>

// The model of a bound list. It counts the rows of the list query and reads
// them a page at a time, the pages the grid shows, wherever they stand: a
// list of any length opens, and is read again on any row, for about the same
// cost. A page is found by the keys of its rows (the list's order made total
// by the key, narrowed to the key column) and its columns are read for those
// keys alone. A list without a key, or a grouped one, reads its pages whole.
//
// In the order the database walks along an index (setOrdreParPages), each
// page's keys are read when it is first shown. In any other order (a column
// of a joined table, a header the database must sort by) the keys of the
// whole list are read once, in one sort, and each page takes its keys from
// them; they are read again only when the database has been written to since
// (MarqueEcriture), so that scrolling costs what it costs in the indexed order.
// In either order a page about to be read first compares the mark: written
// to since the list was read, the list is to be read again and counted
// (ecritureAilleurs), so that no row is missing or left over.
//
// Dates show in the locale's short form, and every cell's tip is its text. A
// page that the database refuses while the grid scrolls leaves the rows above
// it, and is told by lectureEchouee(), once. A page that cannot be read
// because the server cannot be reached leaves every row and the count: the
// rows read stay shown, the others blank, told once, and nothing more is
// asked of the database until the list is read again. A load that finds the
// server away, or that reads the same list again and is refused, leaves the
// rows read before as they are (its caller tells it).
class ModeleListeSql : public QAbstractTableModel, public SourceListe {
    Q_OBJECT
public:
    static constexpr int LignesParPage = 256;

    explicit ModeleListeSql(QObject* parent = nullptr);

    QAbstractItemModel* modele() override { return this; }
    void setCle(const QString& expression, int colonne) override;
    void declarerColonnes(int colonnes) override;
    // The order (an expression of the list query, either way) that the
    // database reads a page at a time along an index; the list's key always is.
    void setOrdreParPages(const QString& expression) { ordreParPages_ = expression; }
    // Whether the last load read the keys of the whole list at once.
    bool clesEnMemoire() const { return enMemoire_; }
    // Reads the keys of the first page; a longer list is then counted by
    // compterLignes().
    bool charger(const RequeteSql& requete, const QSqlDatabase& db) override;
    bool comptageEnAttente() const override { return comptageEnAttente_; }
    bool compterLignes() override;
    bool lireAutour(int ligne) override;
    QString erreur() const override { return erreur_.isEmpty() ? erreurPanne_ : erreur_; }
    bool enPanne() const override { return panne_; }
    QVariant valeur(int ligne, int colonne) override;
    int ligneDeValeur(int colonne, const QVariant& valeur) override;
    QHash<QString, int> lignesDesCles(int colonne, const QStringList& cles, bool versLaFin = false) override;
    QStringList clesDesLignes(const QList<int>& lignes) override;
    Changement changementDepuisLecture(const RequeteSql& requete) override;
    // The rows read and kept now, of rowCount().
    int lignesLues() const;
    // The count of `requete` from the counts of its own rows by the keys its
    // joins follow, kept while nothing is written (ComptesGroupes); read
    // first when `lire`. Nothing where they do not apply, or are not kept
    // and not `lire`. Throws ErreurSql.
    std::optional<qint64> compteParGroupes(const RequeteSql& requete, const QSqlDatabase& db, bool lire);
    // Reads the counts compteParGroupes() uses for `requete`'s own rows,
    // unless they are kept. Throws ErreurSql.
    void preparerComptes(const RequeteSql& requete, const QSqlDatabase& db) {
        groupes_.preparer(db, requete.parGroupes());
    }
    // The rows of `requete` without the conditions on joined tables, from the
    // counts kept (just after compteParGroupes).
    std::optional<qint64> totalDesGroupes() const { return groupes_.total(); }
    // The rows of `requete` that the joined table its `filtre`-th joined
    // filter names keeps alone (just after compteParGroupes). Throws ErreurSql.
    qint64 compteDuFiltre(const RequeteSql& requete, const QSqlDatabase& db, int filtre) {
        return groupes_.compterSeul(db, requete.parGroupes(), filtre);
    }

    void setAlignement(int colonne, Qt::Alignment alignement) override {
        alignements_.insert(colonne, alignement);
    }
    // The text column `colonne` shows for a value, in place of TexteCellule.
    void setFormat(int colonne, std::function<QString(const QVariant&)> format) {
        formats_.insert(colonne, std::move(format));
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& valeur,
                       int role = Qt::EditRole) override;

signals:
    // The columns of these rows were read (told once the read is done).
    void pageLue(int premiere, int derniere);
    // A page could not be read: the rows from it on are gone from the grid.
    void lectureEchouee(const QString& erreur);
    // A page about to be read found that the database was written to since
    // the list was read (told once a load): the list is to be read again,
    // counted and placed anew, rather than pages of another time meet.
    void ecritureAilleurs();

private:
    struct Page {
        bool lue = false; // its keys read (and its columns, for a page read whole)
        QVariantList cles;
        QList<QVariantList> lignes; // empty until their columns are read
    };
    bool parCles() const { return !cle_.isEmpty() && requete_.groupement.isEmpty(); }
    // The page of row `ligne`, read if need be; nullptr when it could not be.
    const Page* page(int ligne, bool avecColonnes) const;
    // `ligne`: the row asked for, when one is (see lirePageVoisine).
    void lirePage(int numero, Page& p, bool avecColonnes, int ligne = -1) const; // throws ErreurSql
    // What texteClesDepuis() binds for record `cle`: empty when its order's
    // value is NULL or the record is gone. Throws ErreurSql.
    QVariantList ancre(int cle) const;
    // Up to `combien` keys from the record of `ancre` on (`apres`: that
    // record first), or back from it, nearest first; none for an empty
    // `ancre`. Throws ErreurSql.
    QVariantList clesDepuis(const QVariantList& ancre, bool apres, int combien) const;
    // The keys of page `numero`, where the record of `ancre` stands at row
    // `ligne`. Throws ErreurSql.
    void lirePageAutour(int numero, int ligne, const QVariantList& ancre, Page& p) const;
    // The keys of page `numero` read on from the last row of the page above,
    // or back from the first of the page below, when one is read: the rows
    // meet where the grid shows them meet, whatever changed in between, and
    // the database starts from that record instead of counting down to the
    // page. The neighbour nearer the row asked for comes first: the one the
    // grid scrolls away from. False when there is no such neighbour (or its
    // value is NULL).
    bool lirePageVoisine(int numero, int ligne, Page& p) const;
    QList<QVariantList> lireLignes(const QString& texte, const QVariantList& valeurs) const;
    // A read refused after the load: kept once, the grid cut above the page
    // once the view is done with the read that asked.
    void echec(int numero, const QString& erreur) const;
    void signalerPage(int numero, int lignes) const;
    // Every key of the list, in its order. Throws ErreurSql.
    QList<int> lireCles() const;
    // The pages not read yet take their keys from every key of the list, by
    // their place. Throws ErreurSql.
    void lireToutesLesCles() const;
    bool ordreLuParPages() const;
    // The keys of the whole list, in its order, read after `marque`. Throws ErreurSql.
    void lireInstantane(const MarqueEcriture& marque) const;
    // The keys of page `numero` taken from those of the whole list, read
    // again first when `verifier` and the database was written to since;
    // placed after the page above or before the page below when one is read,
    // as lirePageVoisine() does. Throws ErreurSql.
    void clesEnMemoire(int numero, int ligne, Page& p, bool verifier) const;
    // Where a key stands among the keys of the whole list; -1 when it does not.
    int rangEnMemoire(int cle) const;
    // Compares the mark before a page not read yet is read. Throws ErreurSql.
    void verifierEcrituresAilleurs() const;
    // The server went away: told once, and nothing more read until the next load.
    void panne(const QString& erreur) const;

    QString cle_;
    RequeteSql requete_;
    ComptesGroupes groupes_;
    QSqlDatabase db_;
    int lignes_ = 0;
    int colonnes_ = 0;
    bool comptageEnAttente_ = false;
    mutable QHash<int, Page> pages_;
    QString ordreParPages_;
    bool enMemoire_ = false;
    mutable QList<int> instantane_;           // the keys of the whole list (enMemoire_)
    mutable QHash<int, int> rangs_;           // where each of them stands, made when asked
    mutable MarqueEcriture marque_;           // read just before the list was loaded
    mutable MarqueEcriture marqueInstantane_; // read just before instantane_
    mutable bool panne_ = false;
    mutable bool ecritAilleurs_ = false; // ecritureAilleurs() told for this load
    mutable QString erreurPanne_;        // what the database said when the server went away
    mutable QSqlRecord champs_;          // the columns' types, which decide how a number is kept
    mutable QString erreur_;
    // The columns of the records read since marqueLignes_, by key, for the
    // select list and FROM of signatureLignes_ (see lirePage).
    static constexpr qsizetype MaxLignesConnues = 20000;
    mutable QHash<QString, QVariantList> lignesConnues_;
    mutable MarqueEcriture marqueLignes_;
    mutable QString signatureLignes_;
    QString signature_; // of the list loaded, as signatureLignes_ is made
    QHash<int, QVariant> entetes_;
    QHash<int, Qt::Alignment> alignements_;
    QHash<int, std::function<QString(const QVariant&)>> formats_;
};

// The text a grid cell shows for a value read from the database.
QString TexteCellule(const QVariant& valeur);
