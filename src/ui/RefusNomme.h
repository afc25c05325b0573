#pragma once

#include <QString>
#include <QStringList>

class Catalogue;
class QWidget;
struct Contexte;

// The name a refusal gives a box, its mnemonic marks and closing colon
// removed: the caption of the label the window gave it (the label whose buddy
// it is); else its accessible name, which the window's catalogue row
// "<box>.name" sets for a box whose label does not name it; else what is laid
// out just before it (on its left in a grid's row, or before it in a row of
// controls): a label's caption, an option's caption, or the name of the box it
// completes (an hour after its date). The line of a date, an hour or an
// editable list goes by that control's name. Empty when it has none.
QString NomBoite(const QWidget* boite);

// Shows the warning `cle` of `catalogue` that refuses what `boite` holds, led
// by the box's name ("Quantité : « 1,555 » a trop de décimales..."), so that a
// window with several boxes tells which one to correct; alone when the box
// has no name.
void MontrerRefus(const Contexte& contexte, const QWidget* boite, const Catalogue& catalogue,
                  const QString& cle, const QStringList& arguments);
