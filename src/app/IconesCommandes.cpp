#include "IconesCommandes.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {

struct Badge {
    QString texte;
    QColor couleur;
};

const QHash<QString, Badge>& badges() {
    static const QHash<QString, Badge> table{
        {QStringLiteral("Cmd_Vehicules"), {QStringLiteral("VE"), QColor(0x1f, 0x6f, 0xb5)}},
        {QStringLiteral("Cmd_Conducteurs"), {QStringLiteral("CO"), QColor(0x2e, 0x8b, 0x57)}},
        {QStringLiteral("Cmd_Services"), {QStringLiteral("SV"), QColor(0x6a, 0x5a, 0xcd)}},
        {QStringLiteral("Cmd_Pieces"), {QStringLiteral("PI"), QColor(0x8b, 0x5a, 0x2b)}},
        {QStringLiteral("Cmd_Rapports"), {QStringLiteral("RP"), QColor(0x44, 0x44, 0x44)}},
        {QStringLiteral("Cmd_RapportsExcel"), {QStringLiteral("XL"), QColor(0x21, 0x73, 0x46)}},
        {QStringLiteral("Cmd_RO"), {QStringLiteral("km"), QColor(0x00, 0x7c, 0x91)}},
        {QStringLiteral("Cmd_PE"), {QStringLiteral("PE"), QColor(0xc0, 0x39, 0x2b)}},
        {QStringLiteral("Cmd_CH"), {QStringLiteral("CH"), QColor(0xd3, 0x8b, 0x00)}},
        {QStringLiteral("Cmd_RE"), {QStringLiteral("RE"), QColor(0x7f, 0x8c, 0x8d)}},
        {QStringLiteral("Cmd_PA"), {QStringLiteral("PA"), QColor(0x2c, 0x3e, 0x50)}},
        {QStringLiteral("Cmd_AF_Dollar"), {QStringLiteral("$"), QColor(0x27, 0xae, 0x60)}},
        {QStringLiteral("Cmd_AF_Euro"), {QString(QChar(0x20AC)), QColor(0x29, 0x80, 0xb9)}},
    };
    return table;
}

QPixmap dessinerBadge(const Badge& badge, int taille) {
    QPixmap image(taille, taille);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(badge.couleur);
    peintre.drawRoundedRect(QRectF(1, 1, taille - 2, taille - 2), taille / 5.0, taille / 5.0);
    QFont police;
    police.setBold(true);
    police.setPixelSize(badge.texte.size() > 1 ? taille * 2 / 5 : taille * 3 / 5);
    peintre.setFont(police);
    peintre.setPen(Qt::white);
    peintre.drawText(QRect(0, 0, taille, taille), Qt::AlignCenter, badge.texte);
    return image;
}

} // namespace

QIcon IconeCommande(const QString& nomBouton) {
    const auto it = badges().constFind(nomBouton);
    if (it == badges().constEnd()) return {};
    QIcon icone;
    for (int taille : {16, 24, 32, 48})
        icone.addPixmap(dessinerBadge(*it, taille));
    return icone;
}
