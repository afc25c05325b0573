#pragma once

#include "CriteresGraphique.h"
#include "DonneesGraphiques.h"

#include <QWidget>

class QChart;
class QChartView;
class QLabel;
class QPainter;
class QPushButton;
class QTableWidget;
struct Contexte;

// The chart window: draws one gathered graph (consumption lines over days,
// expense or distance bars with their values in a table under them). It reads
// nothing from the database; each window keeps its own copy of the data, so
// the same graph can be opened twice. The user zooms by drawing a rectangle
// with the mouse, prints the graph or saves it as a picture.
class Frm_GraphProj : public QWidget {
    Q_OBJECT
public:
    Frm_GraphProj(Contexte& contexte, DonneesGraphique donnees, QWidget* parent = nullptr);

    const DonneesGraphique& donnees() const { return donnees_; }
    QChart* graphique() const;
    QChartView* vue() const { return vue_; }
    QTableWidget* tableau() const { return tableau_; } // none for the consumption graph

    // The graph and its table as one PNG picture; false when it cannot be written.
    bool enregistrerImage(const QString& chemin) const;
    // Draws the graph and its table into `cible` (a printer's page).
    void dessiner(QPainter& peintre, const QRectF& cible) const;

    void Cmd_Imprimer_Click();
    void Cmd_Enregistrer_Click();
    void Cmd_ZoomInitial_Click();

private:
    void AffLanguage();
    void construireGraphique();
    void remplirTableau();

    Contexte& contexte_;
    DonneesGraphique donnees_;
    QChartView* vue_;
    QTableWidget* tableau_ = nullptr;
    QWidget* zoneImage_;
    QPushButton* imprimer_;
    QPushButton* enregistrer_;
    QPushButton* zoomInitial_;
    QLabel* aideZoom_;
};

// What a graph button of the reports window runs: gathers the graph under the
// hourglass, shows the warning when it cannot be drawn (nothing selected, no
// reading, a period that starts after it ends, a read that failed) or asks
// before a very long month axis, and opens the chart window maximised in the
// work area that `parent` belongs to (a window of its own without one). The
// window opened, or none.
Frm_GraphProj* OuvrirGraphique(Contexte& contexte, GenreGraphique genre, const CriteresGraphique& criteres,
                               QWidget* parent);
