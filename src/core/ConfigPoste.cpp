/*
 * Cuts the field before trimming, so spaces ahead of a zero byte go too.
 */
#include "ConfigPoste.h"

QString TexteChamp(const QString& champ) {
    const qsizetype zero = champ.indexOf(QChar(0));
    return (zero < 0 ? champ : champ.left(zero)).trimmed();
}
