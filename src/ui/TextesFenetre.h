#pragma once

#include <QString>
#include <optional>

class Catalogue;
class QWidget;

// What every window's AffLanguage does: sets the texts of the window and of
// its children from the window's catalogue, by object name. The row
// "<name>.caption" gives the text (the window's title, a label, a button, a
// frame, an action, a menu), "<name>.tooltip" the tool tip and "<name>.name"
// the name of a box that has no label of its own (its accessible name, which
// a refusal of what it holds gives). An empty
// `codeLangue` sets the design texts, which a window shows before its language
// is applied; "LA2", an unknown code or a "-" cell leave the control as it is.
// Windows opened from this one (its dialogs) are left alone.
void AppliquerTextes(QWidget* fenetre, const Catalogue& catalogue, const QString& codeLangue);

// The text of one catalogue row for `codeLangue`, or its design text when the
// code is empty; nothing when the row or the language gives none.
std::optional<QString> TexteCatalogue(const Catalogue& catalogue, const QString& cle,
                                      const QString& codeLangue);
