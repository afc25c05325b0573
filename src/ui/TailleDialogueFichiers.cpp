/*
 * Sizes Qt's own file dialog, its columns and its places list before it is shown.
 */
#include "TailleDialogueFichiers.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

void AjusterDialogueFichiers(QFileDialog& dialogue) {
    // The object names of the widgets of Qt's own dialog.
    auto* vue = dialogue.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* separation = dialogue.findChild<QSplitter*>(QStringLiteral("splitter"));
    auto* lieux = dialogue.findChild<QListView*>(QStringLiteral("sidebar"));
    if (!vue || !separation || !lieux) return;
    QHeaderView* entete = vue->header();
    entete->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int colonne = 1; colonne < entete->count(); ++colonne)
        entete->setSectionResizeMode(colonne, QHeaderView::ResizeToContents);
    // These sum to more than the splitter's width; QSplitter shares the difference out by their
    // relative weights.
    separation->setSizes(
        {lieux->sizeHintForColumn(0) + 2 * lieux->frameWidth() + lieux->spacing() + 24, separation->width()});
    QSize taille(820, 480);
    // With 800 x 600 available, the cap is 720 x 540 and the size becomes 720 x 480; the dialog's
    // minimum size hint still wins over the cap.
    if (const QScreen* ecran = dialogue.screen())
        taille = taille.boundedTo(ecran->availableGeometry().size() * 9 / 10);
    dialogue.resize(taille.expandedTo(dialogue.minimumSizeHint()));
}
