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
    QString valeur = QString::number(brut.toDouble(), 'f', 2);
    QString decimales = genre_ == Genre::Heures ? QStringLiteral("2") : QString();
    option->text = FormaterNombre(valeur, decimales, genre_ == Genre::Heures, contexte_.reglagesNombres());
}
