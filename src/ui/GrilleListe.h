#pragma once

#include <QHash>
#include <QList>
#include <QTableView>

// The grid of every list window and picker: whole rows are selected, several
// blocks at once (Ctrl and Shift), every cell is read-only, and the tip of a
// cell is its text. Rows are numbered from 0; the header row is not a row.
// Tab and Shift+Tab move the focus on to the next control, not along the
// cells; a grid reached by the keyboard with no row picked picks its
// current row, so that the row highlighted is the row acted on.
class GrilleListe : public QTableView {
    Q_OBJECT
public:
    explicit GrilleListe(QWidget* parent = nullptr);

    struct Bloc {
        int premiere;
        int derniere;
        bool operator==(const Bloc& autre) const = default;
    };
    // The selected rows as blocks of consecutive rows, top to bottom.
    QList<Bloc> blocsSelectionnes() const;
    // Every row of every selected block, top to bottom.
    QList<int> lignesSelectionnees() const;

    // The active row, or -1 when the grid has none.
    int ligneActive() const;
    // Selects the whole row alone and makes it the active row; -1 clears.
    void activerLigne(int ligne);
    // Adds the rows from `premiere` to `derniere` to the selection, as a
    // Ctrl+Shift drag does.
    void ajouterBloc(int premiere, int derniere);
    // Selects exactly these rows (in any order) and makes `ligne` the active
    // row without selecting it; -1 leaves no active row. Rows the grid does
    // not have are left out. The active row is brought into sight unless
    // `enVue` is false (the view stays where the user scrolled).
    void retablirSelection(const QList<int>& lignes, int ligne, bool enVue = true);
    // The first row in sight, or 0.
    int premiereLigneVisible() const;
    // Whether row `ligne` is in sight, even in part.
    bool ligneEnVue(int ligne) const;
    // Scrolls so that row `ligne` stands `decalage` rows below the top, as
    // it stood before a reading; in sight in any case.
    void placerLigne(int ligne, int decalage);
    // Widens the declared columns to the widest number among these rows.
    void mesurerNombres(int premiere, int derniere);
    // A model that reads its rows a page at a time has none in hand when it
    // is reset or grows: its pages are measured as they are read
    // (mesurerNombres).
    void setMesureParPages(bool parPages) { mesureParPages_ = parPages; }

    // Column width in the character units the windows declare their widths
    // in, or the width of the column's header, or of the widest number the
    // column shows, when that is wider; kept when the header changes.
    void setLargeurCaracteres(int colonne, double caracteres);
    // Widens the column to show `texte` whole; never narrows it.
    void elargirPourTexte(int colonne, const QString& texte);
    // Gives the grid the room of its shown columns, so that a list opens with
    // every column in sight beside its pane; called once the headers are in
    // the language, which may widen them.
    void ajusterLargeurMinimale();

    // Shows only whole rows: the room under the last whole row is left out
    // of the rows' area rather than show a row cut in half.
    void setLignesEntieres(bool entieres);

    void setModel(QAbstractItemModel* modele) override;

    // True while a key held down repeats: the rows it passes need not each
    // be shown; repetitionFinie() follows when it ends: let go (wherever the
    // release goes), the focus leaving the grid, a click, another key.
    bool enRepetition() const { return repetition_; }

signals:
    void enteteClique(int colonne);
    void enteteDoubleClique(int colonne);
    void celluleDoubleCliquee(int ligne, int colonne);
    void toucheSupprimer();
    void repetitionFinie();
    // A mouse button let go over the rows' area, on a row or below the last.
    void relachee();

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
    void keyReleaseEvent(QKeyEvent* evenement) override;
    void focusInEvent(QFocusEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* evenement = nullptr) const override;
    void updateGeometries() override;

private:
    void appliquerLargeur(int colonne);
    void terminerRepetition();

    QHash<int, double> largeurs_;     // declared widths, in characters
    QHash<int, int> largeursNombres_; // widest number read in each column, in pixels
    bool lignesEntieres_ = false;
    bool repetition_ = false;
    bool mesureParPages_ = false;
};
