#include "DelegueRevenus.h"
#include "core/FormatNombre.h"

void DelegueRevenus::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The raw value: the grid's display text is already made for reading.
    const QVariant brut = index.data(Qt::EditRole);
    if (brut.isNull() || !brut.isValid()) {
        option->text = QStringLiteral("N/A");
        return;
    }
    if (genre_ == Genre::Date) return;
    // The stored number itself, never its text read back by the
    // workstation's marks ("2.25" is no 225 where the point groups).
    const ReglagesNombres reglages = contexte_.reglagesNombres();
    const bool heures = genre_ == Genre::Heures;
    option->text = TexteNombreStocke(
        brut, DecimalesAffichees(heures ? QStringLiteral("2") : QString(), heures, reglages), reglages);
}
