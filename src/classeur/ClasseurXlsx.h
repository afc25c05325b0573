#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <memory>

// How a cell looks. `formatNombre` is a spreadsheet number format such as
// "#,##0.00" or "yyyy-mm-dd"; empty leaves the program's general format
// (dates always get one, or the program would show a day count).
struct StyleCellule {
    bool gras = false;
    double taillePolice = 0; // points; 0 = the workbook's default
    QString formatNombre;

    bool operator==(const StyleCellule&) const = default;
};

// The spreadsheet number format that shows a date as the Qt date format
// `formatQt` does ("dd/MM/yyyy" -> "dd/mm/yyyy"): months are "m" there, and
// quoted words are written in double quotes.
QString FormatClasseurDeDate(const QString& formatQt);

// One worksheet held in memory until the workbook is saved. Rows and columns
// count from 0 (row 0 is the sheet's row 1, column 0 its column A).
class FeuilleXlsx {
public:
    explicit FeuilleXlsx(QString nom) : nom_(std::move(nom)) {}

    const QString& nom() const { return nom_; }

    void ecrireTexte(int ligne, int colonne, const QString& texte, const StyleCellule& style = {});
    void ecrireNombre(int ligne, int colonne, double nombre, const StyleCellule& style = {});
    // An invalid date leaves the cell empty.
    void ecrireDate(int ligne, int colonne, const QDate& date, const StyleCellule& style = {});
    // Width in characters of the default font, as the program counts them.
    void largeurColonne(int colonne, double caracteres);

    struct Cellule {
        QVariant valeur; // QString, double or QDate
        StyleCellule style;
    };
    // The cells by (row, column), and the widths by column: what a save writes.
    const QMap<std::pair<int, int>, Cellule>& cellules() const { return cellules_; }
    const QMap<int, double>& largeurs() const { return largeurs_; }
    // The value of a cell; invalid when nothing was written there.
    QVariant valeur(int ligne, int colonne) const;

private:
    QString nom_;
    QMap<std::pair<int, int>, Cellule> cellules_;
    QMap<int, double> largeurs_;
};

// How a save ended. A refused save never touches a file of the target name.
struct ResultatEnregistrement {
    enum class Issue {
        Reussi,
        AccesRefuse, // the folder or a write-protected file of that name refuses writing
        Echec,       // anything else; `detail` says what
        Annule,      // stopped by the user before the end
        Illisible,   // what was to be written could not be read: nothing was written
    };
    Issue issue = Issue::Echec;
    QString detail;

    bool reussi() const { return issue == Issue::Reussi; }
};

// A new spreadsheet workbook (.xlsx, written by libxlsxwriter). Sheets and
// cells are gathered first; enregistrer() writes them all to a scratch file
// beside the target and puts it in the target's place only once it is
// complete, so an existing file of that name stays as it was until then, and
// for good when anything fails. The file holds the same bytes whatever the
// process's locale: numbers are always written with a decimal point.
class ClasseurXlsx {
public:
    // Adds a sheet; an empty name gives the program's default ("Sheet1", ...).
    FeuilleXlsx& ajouterFeuille(const QString& nom = QString());
    const QList<std::shared_ptr<FeuilleXlsx>>& feuilles() const { return feuilles_; }

    ResultatEnregistrement enregistrer(const QString& chemin) const;

private:
    QList<std::shared_ptr<FeuilleXlsx>> feuilles_;
};

// A one-sheet workbook written row after row as the cells come, in
// libxlsxwriter's constant-memory mode, so that a table of any length costs
// the memory of one row. Rows must come in order: a cell of a row before the
// last one written is refused. The file is written beside the target under a
// scratch name and put in the target's place by enregistrer() only once it is
// complete; a workbook dropped before (a failure, a cancel) leaves no trace
// and any earlier file of the target's name as it was. Like ClasseurXlsx, it
// writes the same bytes whatever the process's locale.
class ClasseurXlsxContinu {
public:
    explicit ClasseurXlsxContinu(QString chemin);
    ~ClasseurXlsxContinu();
    ClasseurXlsxContinu(const ClasseurXlsxContinu&) = delete;
    ClasseurXlsxContinu& operator=(const ClasseurXlsxContinu&) = delete;

    // False once anything was refused; `echec()` then says why, and
    // enregistrer() reports it without touching the target.
    bool ouvert() const { return echec_.issue == ResultatEnregistrement::Issue::Reussi; }
    const ResultatEnregistrement& echec() const { return echec_; }

    void ecrireTexte(int ligne, int colonne, const QString& texte, const StyleCellule& style = {});
    void ecrireNombre(int ligne, int colonne, double nombre, const StyleCellule& style = {});
    // An invalid date leaves the cell empty.
    void ecrireDate(int ligne, int colonne, const QDate& date, const StyleCellule& style = {});
    void largeurColonne(int colonne, double caracteres);

    ResultatEnregistrement enregistrer();

private:
    struct Etat;
    bool actif() const; // started, not yet closed, nothing refused
    void retenir(int ligne, int colonne, int refus);

    QString chemin_;
    QString brouillon_;
    std::unique_ptr<Etat> etat_;
    ResultatEnregistrement echec_{ResultatEnregistrement::Issue::Reussi, {}};
};
