#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// The picture of a toolbar button and of its menu entry: an icon of the
// installed freedesktop theme, looked up by name so that it matches the rest
// of the desktop, or a picture drawn here where the theme has none that fits.
// Neither carries letters, so that it reads the same in every language.
QIcon IconeCommande(const QString& nomBouton);

// The theme names tried for a button, in order (empty: always drawn here).
QStringList NomsIconeTheme(const QString& nomBouton);

// The drawn picture alone, without the theme: the fallback of IconeCommande.
QIcon IconeDessinee(const QString& nomBouton);

// The program's own icon, for its windows and the desktop entry.
QIcon IconeApplication();
