#pragma once

#include <QIcon>
#include <QString>

// The picture of a toolbar button: a coloured badge with the command's short
// name or currency sign, drawn here so that the toolbar looks the same on every
// desktop, with or without an icon theme.
QIcon IconeCommande(const QString& nomBouton);
