#pragma once

#include "core/Systeme.h"

#include <QLocale>
#include <QString>

// Qt's own texts (the standard buttons of message boxes, the file and print
// dialogs) come from Qt's translation files, qtbase_<language>.qm in `dossier`
// (Debian's qt6-translations-l10n). The file for an interface language: the
// language's own where Qt has one (Serbian only in Latin letters, as the
// interface writes it), else the one of the desktop's language `bureau`, else
// none: Qt's English. Empty for none.
QString FichierTraductionsQt(const QString& codeLangue, const QLocale& bureau, const QString& dossier);

// Installs that file's translations from Qt's folder in place of those
// installed before; the windows opened from then on use them. The file
// installed, or empty when Qt speaks English.
QString InstallerTraductionsQt(const QString& codeLangue, const QLocale& bureau = LocaleBureau());
