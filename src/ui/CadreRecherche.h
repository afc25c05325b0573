#pragma once

#include <QList>

class QGroupBox;
class QWidget;

// Lays a list window's search frame out again in the rows given, each box
// with its label (the label whose buddy it is) on its left, the labels of a
// column aligned right. A text box keeps room for nine digits, a date box for
// its whole text, and a combo sizes itself by its items. Widgets of the frame
// left out of the rows stay where they are.
void DisposerCadreRecherche(QGroupBox* cadre, const QList<QList<QWidget*>>& lignes);
