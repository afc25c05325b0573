#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

// One statement of an upgrade step. It runs only when the object it creates
// (an InventaireSchema name) is missing, so that a step can run again after a
// partial run without failing on what is already there.
struct InstructionMiseAJour {
    QString sql;
    QString objet;     // what the statement creates
    QString siCreeIci; // when set: runs only if this object was created by this run
    // When set: the smallest page size, in bytes, at which the engine can
    // hold the keys of the index the statement creates. A database of smaller
    // pages goes without it (its list sorts instead of reading in order);
    // restored with larger pages, it gets it at its next start.
    int pageMinimale = 0;
};

// A sample row. It goes in only when the step created its table in this run,
// when its explicit key is still free, and when every row it points at is a
// sample row inserted by this run: sample data never attaches itself to the
// records of the database's owner.
struct LigneExemple {
    QString table;
    QString colonneCle;
    qint64 cle = -1; // -1: the generator gives the key
    QString sql;
    QVariantList valeurs;
    QList<QPair<QString, qint64>> references; // (table, key) of the rows it points at
};

struct EtapeMiseAJour {
    QString nom;   // "U1" .. "U30"
    QString sonde; // SELECT that fails with -204/-206 while the step is due
    QList<InstructionMiseAJour> instructions;
    QString exemplesSi; // sample rows go in only when this object was created by this run
    QList<LigneExemple> exemples;
};

// The thirty steps in their order. Sample drivers' pictures lie under
// `cheminApplication`/images.
QList<EtapeMiseAJour> EtapesMiseAJour(const QString& cheminApplication);

// The indexes that lists need, after the thirty steps: one on every column
// that refers to a vehicle (a vehicle's tabs and the group filter look rows up
// by it) and one on the date that a list of every row sorts by (so that its
// first page is read in order instead of after sorting the whole table), and
// one on the owner of a reading (a record deleted takes its reading along).
// Each is named IX_<Table>_<Column>, or IX_<Column> when that would pass the
// engine's 31 characters (the column's prefix names its table).
EtapeMiseAJour EtapeIndexListes();

// After the indexes, the sequence that tells one database from another
// (core/IdentiteBase.h), created at a random value: two databases made from
// the same installation script do not share a stamp.
EtapeMiseAJour EtapeIdentiteBase();

// After the stamp, the marks of writing (core/MarqueEcriture.h): their table
// and sequence, a trigger on every table that notes a write in its
// transaction, the database's trigger that leaves the mark at commit, and the
// one that tells a connection it runs the latter. A database of the earlier
// design (table triggers that only noted the write) gets the later bodies.
EtapeMiseAJour EtapeMarquesEcriture();
// The transaction's context variable that the triggers set on a write.
inline constexpr char VariableEcriture[] = "ROVANTIS_ECRITURE";
// The connection's context variable set as it opens: it runs the commit trigger.
inline constexpr char VariableValidation[] = "ROVANTIS_VALIDATION";
// The transaction's context variable holding the mark a connection without
// the commit trigger left at its first write.
inline constexpr char VariableMarque[] = "ROVANTIS_MARQUE";
// Marks kept below the last one; older ones go at each upgrade.
inline constexpr qint64 MarquesEcritureGardees = 10000;

struct TableAvecCle {
    QString table;
    QString cle;
    QString generateur;
};

// The 32 tables that have a key, with their key column and generator.
const QList<TableAvecCle>& TablesAvecCle();

// After the marks of writing, once per database: the odometer at purchase
// that a box left empty stored as 0 becomes empty again. Such a 0 is told
// from a typed one by the reading of origin "VE" a typed 0 always wrote:
// none means nobody typed it. The sequence the step creates last records
// that it was done, so that a typed 0 whose reading was deleted later by
// hand keeps its value.
EtapeMiseAJour EtapeOdometresAchatVides();
inline constexpr char SequenceOdometresAchatVides[] = "MAJ_ODOACHAT_VIDE";

// After the marks, the indexes that searches on a joined table need: one on
// each column of the expense, rental and parts lists that names a supplier
// or a client, so that a search on a supplier reads that supplier's rows
// first.
// Each is named IX_<Column>.
EtapeMiseAJour EtapeIndexRecherches();

// After those, the indexes of the searched columns of the lists' own tables
// (the invoice numbers, the part number) and of the joined tables
// (ColonnesRechercheIndexees), upper-cased as a search box compares them,
// and the parts list's order, both ways (on pages of 8192 bytes or more).
EtapeMiseAJour EtapeIndexTextesRecherches();
