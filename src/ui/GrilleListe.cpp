#include "GrilleListe.h"
#include "core/FormatNombre.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace {

// Cell tips come up after half a second, sooner than the desktop's default.
class StyleBulles : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* retour) const override {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay) return 500;
        return QProxyStyle::styleHint(hint, option, widget, retour);
    }
};

} // namespace

GrilleListe::GrilleListe(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setWordWrap(false);
    // Along the cells, Tab would wrap from the last row to the first and
    // never let the focus leave the grid.
    setTabKeyNavigation(false);
    verticalHeader()->hide(); // the row-header column is always hidden
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    setSortingEnabled(false); // a header click re-runs the query in its new order

    auto* style = new StyleBulles;
    style->setParent(this);
    viewport()->setStyle(style);
    setStyleSheet(QStringLiteral("QToolTip { font-family: Arial; font-size: 11pt; color: #000080;"
                                 " background-color: white; border: 1px solid #000080; }"));

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GrilleListe::enteteClique);
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, &GrilleListe::enteteDoubleClique);
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { emit celluleDoubleCliquee(index.row(), index.column()); });
}

QList<int> GrilleListe::lignesSelectionnees() const {
    QList<int> lignes;
    for (const Bloc& b : blocsSelectionnes())
        for (int ligne = b.premiere; ligne <= b.derniere; ++ligne)
            lignes << ligne;
    return lignes;
}

QList<GrilleListe::Bloc> GrilleListe::blocsSelectionnes() const {
    // From the selection's ranges: whole rows are picked, so a range's rows
    // are picked rows. (Asking the selection row by row costs, for every row
    // picked, a look at every row seen before: every row of a long list
    // picked took minutes.)
    QList<Bloc> plages;
    if (!selectionModel()) return plages;
    for (const QItemSelectionRange& plage : selectionModel()->selection())
        if (plage.isValid()) plages.append({plage.top(), plage.bottom()});
    std::sort(plages.begin(), plages.end(),
              [](const Bloc& a, const Bloc& b) { return a.premiere < b.premiere; });
    QList<Bloc> blocs;
    for (const Bloc& p : std::as_const(plages)) {
        if (!blocs.isEmpty() && p.premiere <= blocs.last().derniere + 1)
            blocs.last().derniere = qMax(blocs.last().derniere, p.derniere);
        else
            blocs.append(p);
    }
    return blocs;
}

int GrilleListe::ligneActive() const {
    const QModelIndex courant = currentIndex();
    return courant.isValid() ? courant.row() : -1;
}

void GrilleListe::activerLigne(int ligne) {
    if (!selectionModel()) return;
    if (ligne < 0 || !model() || ligne >= model()->rowCount()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = model()->index(ligne, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The scroll bar's range follows rows just counted only once the view is
    // laid out: without it the view would stop at the rows read before.
    updateGeometries();
    scrollTo(index);
}

void GrilleListe::ajouterBloc(int premiere, int derniere) {
    if (!selectionModel() || !model()) return;
    const QItemSelection bloc(model()->index(premiere, 0),
                              model()->index(derniere, model()->columnCount() - 1));
    selectionModel()->select(bloc, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selectionModel()->setCurrentIndex(model()->index(derniere, 0), QItemSelectionModel::NoUpdate);
}

void GrilleListe::retablirSelection(const QList<int>& lignes, int ligne, bool enVue) {
    if (!selectionModel() || !model()) return;
    const int total = model()->rowCount();
    QList<int> triees;
    for (int l : lignes)
        if (l >= 0 && l < total) triees << l;
    std::sort(triees.begin(), triees.end());
    // One range per block of consecutive rows, as the user picked them.
    QItemSelection selection;
    for (qsizetype i = 0; i < triees.size();) {
        qsizetype fin = i;
        while (fin + 1 < triees.size() && triees.at(fin + 1) <= triees.at(fin) + 1)
            ++fin;
        selection.select(model()->index(triees.at(i), 0),
                         model()->index(triees.at(fin), model()->columnCount() - 1));
        i = fin + 1;
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (ligne < 0 || ligne >= total) {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex index = model()->index(ligne, 0);
    // A row made current is scrolled to (autoScroll) unless told otherwise.
    const bool defilement = hasAutoScroll();
    setAutoScroll(defilement && enVue);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    setAutoScroll(defilement);
    if (enVue) scrollTo(index);
}

int GrilleListe::premiereLigneVisible() const {
    return qMax(0, rowAt(0));
}

bool GrilleListe::ligneEnVue(int ligne) const {
    if (!model() || ligne < 0 || ligne >= model()->rowCount() || isRowHidden(ligne)) return false;
    const int haut = rowViewportPosition(ligne);
    return haut + rowHeight(ligne) > 0 && haut < viewport()->height();
}

void GrilleListe::placerLigne(int ligne, int decalage) {
    if (!model() || ligne < 0 || ligne >= model()->rowCount()) return;
    // The scroll bar's range follows the rows only once the view is laid
    // out, which a reading just put off.
    updateGeometries();
    const int hauteur = qMax(1, viewport()->height());
    const int ligneHauteur = qMax(1, rowHeight(ligne));
    const int visibles = qMax(1, hauteur / ligneHauteur);
    if (decalage < 0 || decalage >= visibles) {
        scrollTo(model()->index(ligne, 0));
        return;
    }
    const int haut = ligne - qMin(decalage, ligne);
    verticalScrollBar()->setValue(
        verticalScrollMode() == ScrollPerItem ? haut : verticalHeader()->sectionPosition(haut));
    scrollTo(model()->index(ligne, 0));
}

void GrilleListe::setLargeurCaracteres(int colonne, double caracteres) {
    largeurs_.insert(colonne, caracteres);
    appliquerLargeur(colonne);
}

void GrilleListe::appliquerLargeur(int colonne) {
    const double caracteres = largeurs_.value(colonne);
    const int largeurChiffre = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    int largeur = qRound(caracteres * largeurChiffre) + 8;
    // The declared widths suit the design's texts: a longer header, in another
    // language or font, widens its column rather than being cut. A column
    // declared without width stays out of sight.
    if (caracteres > 0 && model()) largeur = qMax(largeur, horizontalHeader()->sectionSizeHint(colonne));
    // A number ended with "…" reads as another number: its column shows it whole.
    largeur = qMax(largeur, largeursNombres_.value(colonne));
    setColumnWidth(colonne, largeur);
}

namespace {

bool estNombre(const QVariant& valeur) {
    switch (valeur.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    case QMetaType::QString:
        // A number the list formats itself, with its separators and a short unit.
        return TexteNumerique(valeur.toString());
    default:
        return false;
    }
}

} // namespace

void GrilleListe::mesurerNombres(int premiere, int derniere) {
    QAbstractItemModel* modele = model();
    if (!modele) return;
    const int marges = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    // Every column is measured, declared or not yet: the widths are often
    // declared after the first rows are in.
    for (int colonne = 0; colonne < modele->columnCount(); ++colonne) {
        int plusLarge = largeursNombres_.value(colonne);
        for (int ligne = premiere; ligne <= derniere; ++ligne) {
            const QVariant valeur = modele->data(modele->index(ligne, colonne), Qt::DisplayRole);
            if (!estNombre(valeur)) continue;
            plusLarge = qMax(plusLarge, fontMetrics().horizontalAdvance(valeur.toString()) + marges);
        }
        if (plusLarge <= largeursNombres_.value(colonne)) continue;
        largeursNombres_.insert(colonne, plusLarge);
        if (largeurs_.value(colonne) > 0 && columnWidth(colonne) < plusLarge)
            setColumnWidth(colonne, plusLarge);
    }
}

void GrilleListe::elargirPourTexte(int colonne, const QString& texte) {
    if (isColumnHidden(colonne) || texte.isEmpty()) return;
    // The cell's own margins, as a header's are counted by the style.
    const int largeur = fontMetrics().horizontalAdvance(texte) +
                        2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    if (columnWidth(colonne) < largeur) setColumnWidth(colonne, largeur);
}

void GrilleListe::setModel(QAbstractItemModel* modele) {
    if (model()) {
        disconnect(model(), &QAbstractItemModel::headerDataChanged, this, nullptr);
        disconnect(model(), &QAbstractItemModel::rowsInserted, this, nullptr);
        disconnect(model(), &QAbstractItemModel::modelReset, this, nullptr);
    }
    QTableView::setModel(modele);
    largeursNombres_.clear();
    if (!modele) return;
    connect(modele, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int premiere, int derniere) {
                if (!mesureParPages_) mesurerNombres(premiere, derniere);
            });
    connect(modele, &QAbstractItemModel::modelReset, this, [this] {
        largeursNombres_.clear();
        if (!mesureParPages_ && model()->rowCount() > 0) mesurerNombres(0, model()->rowCount() - 1);
    });
    connect(modele, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation sens, int premiere, int derniere) {
                if (sens != Qt::Horizontal) return;
                for (auto it = largeurs_.cbegin(); it != largeurs_.cend(); ++it)
                    if (it.key() >= premiere && it.key() <= derniere) appliquerLargeur(it.key());
            });
}

void GrilleListe::keyPressEvent(QKeyEvent* evenement) {
    if (evenement->key() == Qt::Key_Delete) {
        emit toucheSupprimer();
        return;
    }
    // A new press: whatever key was held before has been let go.
    if (!evenement->isAutoRepeat()) terminerRepetition();
    if (evenement->isAutoRepeat()) repetition_ = true;
    QTableView::keyPressEvent(evenement);
}

void GrilleListe::keyReleaseEvent(QKeyEvent* evenement) {
    QTableView::keyReleaseEvent(evenement);
    if (!evenement->isAutoRepeat()) terminerRepetition();
}

void GrilleListe::focusOutEvent(QFocusEvent* evenement) {
    // The release of a key held here then goes to another widget: the grid
    // would never hear of it, and would keep its rows from being shown.
    terminerRepetition();
    QTableView::focusOutEvent(evenement);
}

void GrilleListe::mousePressEvent(QMouseEvent* evenement) {
    terminerRepetition();
    QTableView::mousePressEvent(evenement);
}

void GrilleListe::mouseReleaseEvent(QMouseEvent* evenement) {
    QTableView::mouseReleaseEvent(evenement);
    emit relachee();
}

QItemSelectionModel::SelectionFlags GrilleListe::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* evenement) const {
    // Ctrl with a moving key moves the current row without picking it in an
    // extended selection: the detail and the counter would follow a row that
    // Modify does not act on. Moving picks the row it lands on; Shift still
    // extends, Ctrl+Space and Ctrl+click still add a row.
    if (evenement && evenement->type() == QEvent::KeyPress) {
        const auto* touche = static_cast<const QKeyEvent*>(evenement);
        const Qt::KeyboardModifiers modificateurs = touche->modifiers();
        if (modificateurs.testFlag(Qt::ControlModifier) && !modificateurs.testFlag(Qt::ShiftModifier)) {
            switch (touche->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
            default:
                break;
            }
        }
    }
    return QTableView::selectionCommand(index, evenement);
}

void GrilleListe::terminerRepetition() {
    if (!repetition_) return;
    repetition_ = false;
    emit repetitionFinie();
}

void GrilleListe::focusInEvent(QFocusEvent* evenement) {
    // Reached by the keyboard without a current row, the view makes its first
    // row current without picking it.
    QTableView::focusInEvent(evenement);
    if (!selectionModel()) return;
    const QModelIndex courant = currentIndex();
    if (courant.isValid() && !selectionModel()->hasSelection())
        selectionModel()->select(courant, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void GrilleListe::ajusterLargeurMinimale() {
    int largeur = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < horizontalHeader()->count(); ++c)
        if (!isColumnHidden(c)) largeur += columnWidth(c);
    setMinimumWidth(largeur);
}

void GrilleListe::setLignesEntieres(bool entieres) {
    lignesEntieres_ = entieres;
    updateGeometries();
}

void GrilleListe::updateGeometries() {
    // The table sets the margins for its header, the bottom one at 0, and
    // counts the rows in sight from the whole height: a margin narrower than
    // a row leaves that count as it is.
    QTableView::updateGeometries();
    if (!lignesEntieres_) return;
    const int rangee = verticalHeader()->defaultSectionSize();
    const QMargins marges = viewportMargins();
    const int reste = rangee > 0 ? (viewport()->height() + marges.bottom()) % rangee : 0;
    if (reste != marges.bottom()) setViewportMargins(marges.left(), marges.top(), marges.right(), reste);
}
