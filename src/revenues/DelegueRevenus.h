#pragma once

#include "core/Contexte.h"

#include <QStyledItemDelegate>

// How a revenue list shows a cell beyond the text the grid reads: an amount
// by the money rule (two decimals, none when the settings hide them), a time
// with two decimals, and "N/A" where the row has no such value (the rental
// moments and time of a revenue of the other type).
class DelegueRevenus : public QStyledItemDelegate {
public:
    enum class Genre { Montant, Heures, Date };

    DelegueRevenus(const Contexte& contexte, Genre genre, QObject* parent)
        : QStyledItemDelegate(parent), contexte_(contexte), genre_(genre) {}

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const Contexte& contexte_;
    Genre genre_;
};
