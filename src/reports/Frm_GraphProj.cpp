#include "Frm_GraphProj.h"
#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/FormatNombre.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "ui/AgrandiPassager.h"
#include "ui/EditeurDate.h"
#include "ui/Sablier.h"
#include "ui/TextesFenetre.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMdiArea>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("Frm_GraphProj"));
}

double valeurOuZero(const std::optional<double>& v) {
    return v.value_or(0.0);
}

// The largest value drawn, for the automatic top of a bar chart.
double plusGrandeValeur(const DonneesGraphique& d) {
    double maximum = 0;
    for (const SerieGraphique& s : d.series)
        for (const auto& v : s.valeurs)
            if (v) maximum = std::max(maximum, *v);
    return maximum;
}

// A series whose bars each take a colour of their own: Qt Charts colours a
// bar set as a whole, so each colour becomes a set holding only its bars,
// stacked over zeros elsewhere.
QAbstractBarSeries* barresColorees(const SerieGraphique& serie) {
    auto* barres = new QStackedBarSeries;
    QList<QColor> couleurs;
    for (const QColor& c : serie.couleursPoints)
        if (!couleurs.contains(c)) couleurs << c;
    for (const QColor& couleur : couleurs) {
        auto* ensemble = new QBarSet(serie.libelle);
        ensemble->setColor(couleur);
        for (qsizetype j = 0; j < serie.valeurs.size(); ++j)
            *ensemble << (serie.couleursPoints.value(j) == couleur ? valeurOuZero(serie.valeurs.at(j)) : 0.0);
        barres->append(ensemble);
    }
    return barres;
}

// The labels of `axe` for its range and marks as they are now.
void etiqueterAxe(QCategoryAxis* axe, const ReglagesNombres& reglages) {
    for (const QString& etiquette : axe->categoriesLabels())
        axe->remove(etiquette);
    const QList<EtiquetteAxe> etiquettes =
        EtiquettesAxeValeurs(axe->min(), axe->max(), axe->tickCount(), reglages);
    if (etiquettes.isEmpty()) return;
    // A category's label stands at its end: the first one ends on the
    // lowest mark, from just below it, so that the lowest mark reads too.
    const double marge = std::max(std::abs(axe->max() - axe->min()), 1.0) * 1e-9;
    axe->setStartValue(etiquettes.first().valeur - marge);
    for (const EtiquetteAxe& e : etiquettes)
        axe->append(e.texte, e.valeur);
}

} // namespace

Frm_GraphProj::Frm_GraphProj(Contexte& contexte, DonneesGraphique donnees, QWidget* parent)
    : QWidget(parent), contexte_(contexte), donnees_(std::move(donnees)) {
    setObjectName(QStringLiteral("Frm_GraphProj"));
    auto* boutons = new QHBoxLayout;
    imprimer_ = new QPushButton(this);
    imprimer_->setObjectName(QStringLiteral("Cmd_Imprimer"));
    enregistrer_ = new QPushButton(this);
    enregistrer_->setObjectName(QStringLiteral("Cmd_Enregistrer"));
    zoomInitial_ = new QPushButton(this);
    zoomInitial_->setObjectName(QStringLiteral("Cmd_ZoomInitial"));
    aideZoom_ = new QLabel(this);
    aideZoom_->setObjectName(QStringLiteral("Lbl_Zoom"));
    boutons->addWidget(imprimer_);
    boutons->addWidget(enregistrer_);
    boutons->addWidget(zoomInitial_);
    boutons->addWidget(aideZoom_, 1);

    // The graph and its table are one picture when saved or printed.
    zoneImage_ = new QWidget(this);
    auto* zone = new QVBoxLayout(zoneImage_);
    zone->setContentsMargins(0, 0, 0, 0);
    vue_ = new QChartView(new QChart, zoneImage_);
    vue_->setRenderHint(QPainter::Antialiasing);
    vue_->setRubberBand(QChartView::RectangleRubberBand); // right click zooms back out
    zone->addWidget(vue_, 1);
    if (donnees_.tableauValeurs) {
        tableau_ = new QTableWidget(zoneImage_);
        tableau_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        zone->addWidget(tableau_);
    }

    auto* disposition = new QVBoxLayout(this);
    disposition->addLayout(boutons);
    disposition->addWidget(zoneImage_, 1);

    connect(imprimer_, &QPushButton::clicked, this, &Frm_GraphProj::Cmd_Imprimer_Click);
    connect(enregistrer_, &QPushButton::clicked, this, &Frm_GraphProj::Cmd_Enregistrer_Click);
    connect(zoomInitial_, &QPushButton::clicked, this, &Frm_GraphProj::Cmd_ZoomInitial_Click);
    AffLanguage();
    construireGraphique();
    if (tableau_) remplirTableau();
}

QChart* Frm_GraphProj::graphique() const {
    return vue_->chart();
}

void Frm_GraphProj::AffLanguage() {
    setWindowTitle(textes().design(QStringLiteral("Frm_GraphProj.caption")));
    AppliquerTextes(this, textes(), contexte_.CodeLangue);
}

void Frm_GraphProj::construireGraphique() {
    QChart* chart = graphique();
    const DonneesGraphique& d = donnees_;
    if (!d.titre.isEmpty()) {
        QString titre = QStringLiteral("<b>") + d.titre.toHtmlEscaped() + QStringLiteral("</b>");
        if (!d.sousTitre.isEmpty()) titre += QStringLiteral("<br>") + d.sousTitre.toHtmlEscaped();
        chart->setTitle(titre);
    }
    QFont police = chart->titleFont();
    police.setPointSizeF(police.pointSizeF() * 1.3);
    chart->setTitleFont(police);

    // The values' labels are the program's own, in the workstation's marks as
    // the table under the graph: Qt Charts writes a value axis's labels with
    // printf (always a point) or with a QLocale's marks, which need not be the
    // workstation's. They are written again whenever the range moves (zoom).
    auto* axeY = new QCategoryAxis;
    axeY->setTitleText(d.libelleY);
    axeY->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart->addAxis(axeY, Qt::AlignLeft);
    const ReglagesNombres reglages = contexte_.reglagesNombres();
    const auto etiqueter = [axeY, reglages] { etiqueterAxe(axeY, reglages); };
    connect(axeY, &QValueAxis::rangeChanged, axeY, etiqueter);
    connect(axeY, &QValueAxis::tickCountChanged, axeY, etiqueter);

    if (d.genre == GenreGraphique::Consommation) {
        auto* axeX = new QDateTimeAxis;
        axeX->setTitleText(d.libelleX);
        axeX->setFormat(FormatDateCourt());
        axeX->setLabelsAngle(-45);
        chart->addAxis(axeX, Qt::AlignBottom);
        const QDateTime debut = d.premierJour.startOfDay();
        // Ticks on whole days: the axis runs a whole number of steps of whole
        // days, one day on each side of a single day.
        const int jours = std::max(d.nombrePoints - 1, 0);
        const int pas = std::max(1, (jours + 9) / 10);
        const int pasTotal = std::max(1, (jours + pas - 1) / pas);
        const QDateTime premier = jours == 0 ? debut.addDays(-1) : debut;
        axeX->setRange(premier, premier.addDays(jours == 0 ? 2 : static_cast<qint64>(pasTotal) * pas));
        axeX->setTickCount((jours == 0 ? 2 : pasTotal) + 1);
        double maximum = 0;
        for (const SerieGraphique& s : d.series) {
            auto* ligne = new QLineSeries;
            ligne->setName(s.libelle);
            ligne->setColor(s.couleur);
            QPen trait = ligne->pen();
            trait.setWidth(2);
            ligne->setPen(trait);
            // Only the days with a value: a day without one is not a 0. The
            // points go in as one list: point by point, the chart redoes its
            // work for every one of them.
            QList<QPointF> points;
            points.reserve(s.valeurs.size());
            for (qsizetype j = 0; j < s.valeurs.size(); ++j)
                if (const auto v = s.valeurs.at(j)) {
                    points.append({static_cast<qreal>(debut.addDays(j).toMSecsSinceEpoch()), *v});
                    maximum = std::max(maximum, *v);
                }
            ligne->replace(points);
            // A mark on every day of a long line only thickens it, and costs
            // most of the drawing: marks where they can still be told apart.
            ligne->setPointsVisible(points.size() <= 120);
            chart->addSeries(ligne);
            ligne->attachAxis(axeX);
            ligne->attachAxis(axeY);
            for (QLegendMarker* marque : chart->legend()->markers(ligne))
                marque->setVisible(!s.libelle.isEmpty());
        }
        if (d.maxY)
            axeY->setRange(d.minY.value_or(0.0), *d.maxY);
        else {
            axeY->setRange(0, maximum > 0 ? maximum : 1);
            axeY->applyNiceNumbers();
        }
    } else {
        auto* axeX = new QBarCategoryAxis;
        axeX->setTitleText(d.libelleX);
        axeX->append(d.etiquettesX);
        // Whole labels, slanted when side by side they would not fit.
        axeX->setTruncateLabels(false);
        if (d.nombrePoints > 6) axeX->setLabelsAngle(-45);
        chart->addAxis(axeX, Qt::AlignBottom);
        QList<QAbstractBarSeries*> toutes;
        auto* barres = new QBarSeries;
        for (const SerieGraphique& s : d.series) {
            if (!s.couleursPoints.isEmpty()) {
                toutes << barresColorees(s);
                continue;
            }
            auto* ensemble = new QBarSet(s.libelle);
            ensemble->setColor(s.couleur);
            for (const auto& v : s.valeurs)
                *ensemble << valeurOuZero(v);
            barres->append(ensemble);
        }
        if (barres->count() > 0)
            toutes << barres;
        else
            delete barres;
        for (QAbstractBarSeries* serie : toutes) {
            chart->addSeries(serie);
            serie->attachAxis(axeX);
            serie->attachAxis(axeY);
        }
        const double maximum = plusGrandeValeur(d);
        axeY->setRange(d.minY.value_or(0.0), d.maxY.value_or(maximum > 0 ? maximum : 1));
        if (!d.maxY) axeY->applyNiceNumbers();
    }
    chart->legend()->setVisible(d.legende && !d.series.isEmpty());
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
}

void Frm_GraphProj::remplirTableau() {
    const DonneesGraphique& d = donnees_;
    tableau_->setRowCount(d.series.size());
    tableau_->setColumnCount(d.nombrePoints);
    tableau_->setHorizontalHeaderLabels(d.etiquettesX);
    QStringList lignes;
    for (const SerieGraphique& s : d.series)
        lignes << s.libelle;
    tableau_->setVerticalHeaderLabels(lignes);
    const ReglagesNombres reglages = contexte_.reglagesNombres();
    for (qsizetype i = 0; i < d.series.size(); ++i)
        for (qsizetype j = 0; j < d.series.at(i).valeurs.size(); ++j) {
            const auto v = d.series.at(i).valeurs.at(j);
            auto* cellule = new QTableWidgetItem(v ? FormaterNombre(*v, 2, reglages) : QString());
            cellule->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tableau_->setItem(static_cast<int>(i), static_cast<int>(j), cellule);
        }
    // Whole headers and values across the width; a long month axis scrolls sideways.
    tableau_->horizontalHeader()->setSectionResizeMode(d.nombrePoints <= 6 ? QHeaderView::Stretch
                                                                           : QHeaderView::ResizeToContents);
    // Room for every row and the scroll bar, no more: the graph keeps the rest.
    const int hauteur = tableau_->horizontalHeader()->sizeHint().height() +
                        tableau_->verticalHeader()->defaultSectionSize() * std::max<int>(d.series.size(), 1) +
                        tableau_->horizontalScrollBar()->sizeHint().height() + 2 * tableau_->frameWidth();
    tableau_->setFixedHeight(hauteur);
}

bool Frm_GraphProj::enregistrerImage(const QString& chemin) const {
    return zoneImage_->grab().save(chemin, "PNG");
}

void Frm_GraphProj::dessiner(QPainter& peintre, const QRectF& cible) const {
    const QSize taille = zoneImage_->size();
    if (taille.isEmpty()) return;
    // Scaled as a whole, so that the table stays under the graph as on screen.
    const qreal echelle = std::min(cible.width() / taille.width(), cible.height() / taille.height());
    peintre.save();
    peintre.translate(cible.topLeft());
    peintre.scale(echelle, echelle);
    vue_->render(&peintre, QRectF(QPointF(0, 0), QSizeF(vue_->size())), vue_->rect());
    if (tableau_) tableau_->render(&peintre, tableau_->mapTo(zoneImage_, QPoint(0, 0)));
    peintre.restore();
}

void Frm_GraphProj::Cmd_Imprimer_Click() {
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialogue(&imprimante, this);
    if (dialogue.exec() != QDialog::Accepted) return;
    QPainter peintre(&imprimante);
    dessiner(peintre,
             imprimante.pageLayout()
                 .paintRectPixels(imprimante.resolution())
                 .translated(-imprimante.pageLayout().paintRectPixels(imprimante.resolution()).topLeft()));
}

void Frm_GraphProj::Cmd_Enregistrer_Click() {
    const QString chemin = QFileDialog::getSaveFileName(
        this, QString(),
        donnees_.titre.isEmpty() ? QStringLiteral("graphique.png") : donnees_.titre + QStringLiteral(".png"),
        textes().texte(QStringLiteral("filtre.image"), contexte_.CodeLangue));
    if (chemin.isEmpty()) return;
    if (!enregistrerImage(chemin))
        Messager(contexte_, textes())
            .afficher(QStringLiteral("msg.ImageNonEnregistree"), IconeMessage::Erreur, {chemin});
}

void Frm_GraphProj::Cmd_ZoomInitial_Click() {
    graphique()->zoomReset();
}

Frm_GraphProj* OuvrirGraphique(Contexte& contexte, GenreGraphique genre, const CriteresGraphique& criteres,
                               QWidget* parent) {
    const Messager messager(contexte, textes());
    CollecteGraphique collecte;
    try {
        Sablier sablier;
        const auto confirmerMois = [&](int nombre) {
            QApplication::setOverrideCursor(Qt::ArrowCursor); // the question is not part of the wait
            const bool oui = messager.afficher(QStringLiteral("msg.NombreMois"), IconeMessage::Avertissement,
                                               {QString::number(nombre)}, BoutonsMessage::OuiNon,
                                               ReponseMessage::Oui) == ReponseMessage::Oui;
            QApplication::restoreOverrideCursor();
            return oui;
        };
        collecte = CollecterGraphique(contexte, genre, criteres, confirmerMois);
    } catch (const ErreurSql& e) {
        messager.afficher(QStringLiteral("msg.ErreurLecture"), IconeMessage::Erreur,
                          {TexteErreurSql(e.erreur, contexte.CodeLangue)});
        return nullptr;
    }
    switch (collecte.issue) {
    case IssueCollecte::Ok:
        break;
    case IssueCollecte::AucuneSelection:
        messager.afficher(QStringLiteral("msg.AucuneSelection"), IconeMessage::Avertissement);
        return nullptr;
    case IssueCollecte::AucunReleve:
        messager.afficher(QStringLiteral("msg.AucunReleve"), IconeMessage::Avertissement);
        return nullptr;
    case IssueCollecte::PeriodeInversee:
        messager.afficher(QStringLiteral("msg.PeriodeInversee"), IconeMessage::Avertissement);
        return nullptr;
    case IssueCollecte::AbandonParUsager:
        return nullptr;
    }

    auto* fenetre = new Frm_GraphProj(contexte, std::move(collecte.donnees));
    QMdiArea* zone = nullptr;
    for (QWidget* w = parent; w && !zone; w = w->parentWidget())
        zone = qobject_cast<QMdiArea*>(w);
    if (zone) {
        // Maximised while it is open, without leaving the other windows maximised after it.
        AjouterAgrandiPassager(zone, fenetre);
    } else {
        fenetre->setParent(parent, Qt::Window);
        fenetre->setAttribute(Qt::WA_DeleteOnClose);
        fenetre->showMaximized();
    }
    return fenetre;
}
