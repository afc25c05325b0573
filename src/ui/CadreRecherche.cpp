#include "CadreRecherche.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

void DisposerCadreRecherche(QGroupBox* cadre, const QList<QList<QWidget*>>& lignes) {
    auto* grille = qobject_cast<QGridLayout*>(cadre->layout());
    if (!grille) return; // the frame's own order stays
    const auto libelleDe = [cadre](QWidget* champ) -> QWidget* {
        for (QLabel* l : cadre->findChildren<QLabel*>())
            if (l->buddy() == champ) return l;
        return nullptr;
    };
    while (QLayoutItem* element = grille->takeAt(0)) {
        // A bare widget only held the place of a missing label in the frame's own order.
        if (QWidget* w = element->widget(); w && w->metaObject() == &QWidget::staticMetaObject) w->hide();
        delete element; // the widgets stay, only their places go
    }
    for (qsizetype ligne = 0; ligne < lignes.size(); ++ligne) {
        for (qsizetype i = 0; i < lignes.at(ligne).size(); ++i) {
            QWidget* champ = lignes.at(ligne).at(i);
            const int chiffre = champ->fontMetrics().horizontalAdvance(QLatin1Char('0'));
            if (qobject_cast<QLineEdit*>(champ))
                champ->setMinimumWidth(chiffre * 9);
            else if (!qobject_cast<QComboBox*>(champ)) // a combo follows its items itself
                champ->setMinimumWidth(champ->sizeHint().width());
            const int colonne = int(i) * 2;
            if (QWidget* libelle = libelleDe(champ))
                grille->addWidget(libelle, int(ligne), colonne, Qt::AlignRight);
            grille->addWidget(champ, int(ligne), colonne + 1);
        }
    }
}
