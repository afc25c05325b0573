/*
 * Supplies icons for the main window's commands, taken from the desktop's icon theme or painted
 * here. IconeCommande first makes sure a theme is chosen, then tries the theme names listed for
 * the button, and falls back on IconeDessinee, which paints the same drawing at several sizes. One
 * static table, keyed by button name, holds both the theme names and the drawing function. The
 * drawing functions rely on dessiner to prepare the painter: a 24-unit grid, antialiasing and no
 * outline.
 */
#include "IconesCommandes.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardPaths>
#include <functional>
#include <mutex>

namespace {

// Every drawing works on a 24 x 24 grid, scaled to the size asked for.
using Dessin = std::function<void(QPainter&)>;

// An empty name list sends the button straight to its drawing. The drawing is also needed beside
// theme names, since the installed theme may have none of them.
struct Picture {
    QStringList nomsTheme;
    Dessin dessin;
};

// Later shapes cover earlier ones, so the window and the wheels must come after the body. There is
// no outline because dessiner turns the pen off.
void voiture(QPainter& p) {
    p.setBrush(QColor(0x1f, 0x6f, 0xb5));
    QPainterPath caisse;
    caisse.moveTo(5, 12);
    caisse.lineTo(7.5, 6.5);
    caisse.lineTo(16.5, 6.5);
    caisse.lineTo(19, 12);
    caisse.closeSubpath();
    p.drawPath(caisse);
    p.drawRoundedRect(QRectF(2, 11, 20, 7), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 8, 7, 3));
    p.setBrush(QColor(0x26, 0x32, 0x38));
    p.drawEllipse(QPointF(7, 18.5), 2.5, 2.5);
    p.drawEllipse(QPointF(17, 18.5), 2.5, 2.5);
}

void personne(QPainter& p) {
    p.setBrush(QColor(0x2e, 0x8b, 0x57));
    p.drawEllipse(QPointF(12, 7.5), 4.5, 4.5);
    QPainterPath buste;
    buste.moveTo(3, 22);
    // A cubic curve does not reach its control points: with ends at y 22 and controls at y 14, the
    // shoulders peak at y 16, clear of the head, which ends at y 12.
    buste.cubicTo(3, 14, 21, 14, 21, 22);
    buste.closeSubpath();
    p.drawPath(buste);
}

void listeCochee(QPainter& p) {
    p.setBrush(Qt::white);
    // Lines need a pen, and the painter arrives without one.
    p.setPen(QPen(QColor(0x6a, 0x5a, 0xcd), 1.5));
    p.drawRoundedRect(QRectF(4, 2.5, 16, 19), 1.5, 1.5);
    // One row for each height: a tick of two strokes, then a line of text. For y = 8 the tick runs
    // down to 9.5 and up to 7.
    for (double y : {8.0, 12.5, 17.0}) {
        p.drawLine(QPointF(7, y), QPointF(9, y + 1.5));
        p.drawLine(QPointF(9, y + 1.5), QPointF(11, y - 1));
        p.drawLine(QPointF(12.5, y), QPointF(17.5, y));
    }
}

void engrenage(QPainter& p) {
    p.setBrush(QColor(0x8b, 0x5a, 0x2b));
    p.save();
    p.translate(12, 12);
    // Eight teeth 45 degrees apart make a full turn. Each reaches from radius 11 in to 6, under
    // the wheel of radius 7.5 painted next, so no gap shows between them.
    for (int dent = 0; dent < 8; ++dent) {
        p.drawRect(QRectF(-1.8, -11, 3.6, 5));
        p.rotate(45);
    }
    p.restore();
    // Two circles in one path: the default odd-even fill leaves the inner one empty, which makes
    // the hole of the wheel. The background shows through it.
    QPainterPath roue;
    roue.addEllipse(QPointF(12, 12), 7.5, 7.5);
    roue.addEllipse(QPointF(12, 12), 3, 3);
    p.drawPath(roue);
}

void graphique(QPainter& p) {
    p.setBrush(QColor(0x44, 0x44, 0x44));
    p.drawRect(QRectF(3, 20, 18, 1.5));
    p.setBrush(QColor(0x29, 0x80, 0xb9));
    // The bars stand on the base line at y 20, so the top and the height of each must add up to
    // 20: 12 + 8, 5 + 15, 9 + 11.
    p.drawRect(QRectF(5, 12, 4, 8));
    p.setBrush(QColor(0xd3, 0x8b, 0x00));
    p.drawRect(QRectF(10, 5, 4, 15));
    p.setBrush(QColor(0x27, 0xae, 0x60));
    p.drawRect(QRectF(15, 9, 4, 11));
}

void feuilleCalcul(QPainter& p) {
    p.setBrush(QColor(0x21, 0x73, 0x46));
    p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
    p.setBrush(Qt::white);
    // Three rows of two cells. The last one starts at x 12.5, y 16.1 and ends at 19 and 19.9,
    // inside the sheet's edge at 21.
    for (int ligne = 0; ligne < 3; ++ligne)
        for (int colonne = 0; colonne < 2; ++colonne)
            p.drawRect(QRectF(5 + colonne * 7.5, 6.5 + ligne * 4.8, 6.5, 3.8));
}

void compteur(QPainter& p) {
    p.setPen(QPen(QColor(0x00, 0x7c, 0x91), 2.5, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The arc starts
    // at -30 and covers 240 degrees, which leaves the opening at the bottom; its centre (12, 13)
    // is the pivot of the needle.
    p.drawArc(QRectF(3, 4, 18, 18), -30 * 16, 240 * 16);
    p.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 13), QPointF(17, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x26, 0x32, 0x38));
    p.drawEllipse(QPointF(12, 13), 2, 2);
}

void pompeEssence(QPainter& p) {
    const QColor rouge(0xc0, 0x39, 0x2b);
    p.setBrush(rouge);
    p.drawRoundedRect(QRectF(4, 3, 10, 18), 1.5, 1.5);
    p.drawRect(QRectF(2.5, 20, 13, 2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 5.5, 6, 4.5));
    // The hose and the nozzle hanging on the pump's side.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rouge, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tuyau;
    tuyau.moveTo(14, 9);
    tuyau.lineTo(17, 9);
    tuyau.lineTo(19, 11);
    tuyau.lineTo(19, 17);
    tuyau.cubicTo(19, 19.5, 16, 19.5, 16, 17);
    tuyau.lineTo(16, 14);
    p.drawPath(tuyau);
}

void goutteHuile(QPainter& p) {
    p.setBrush(QColor(0xd3, 0x8b, 0x00));
    QPainterPath goutte;
    goutte.moveTo(12, 2);
    goutte.cubicTo(12, 2, 4.5, 11, 4.5, 15);
    goutte.cubicTo(4.5, 19.5, 8, 22, 12, 22);
    goutte.cubicTo(16, 22, 19.5, 19.5, 19.5, 15);
    goutte.cubicTo(19.5, 11, 12, 2, 12, 2);
    p.drawPath(goutte);
    // A half-transparent white, so the colour of the drop shows through the highlight.
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QRectF(8, 14, 3, 4.5));
}

void cle(QPainter& p) {
    p.setBrush(QColor(0x7f, 0x8c, 0x8d));
    p.save();
    // Drawn upright around the origin, then turned as a whole by 45 degrees. The save and restore
    // keep that turn away from later drawing.
    p.translate(12, 12);
    p.rotate(-45);
    p.drawRoundedRect(QRectF(-1.8, -3, 3.6, 13.5), 1.5, 1.5);
    QPainterPath tete;
    tete.addEllipse(QPointF(0, -5.5), 5, 5);
    QPainterPath ouverture;
    ouverture.addRect(QRectF(-1.8, -11, 3.6, 6.5));
    // The notch is cut out of the head rather than painted over it, so it stays transparent. It
    // ends at y -4.5 and the handle starts at -3, so the handle does not fill it again.
    p.drawPath(tete.subtracted(ouverture));
    p.restore();
}

void pneu(QPainter& p) {
    // Again a ring by odd-even fill, between radius 10 and 5.5; the rim painted next fills the
    // middle exactly.
    QPainterPath bande;
    bande.addEllipse(QPointF(12, 12), 10, 10);
    bande.addEllipse(QPointF(12, 12), 5.5, 5.5);
    p.setBrush(QColor(0x2c, 0x3e, 0x50));
    p.drawPath(bande);
    p.setBrush(QColor(0xbd, 0xc3, 0xc7));
    p.drawEllipse(QPointF(12, 12), 5.5, 5.5);
    p.setBrush(QColor(0x2c, 0x3e, 0x50));
    p.drawEllipse(QPointF(12, 12), 1.6, 1.6);
    // Tread blocks on the band, so that it reads as a tyre and not a ring.
    p.setBrush(QColor(0x56, 0x65, 0x73));
    p.save();
    p.translate(12, 12);
    // Twelve blocks, 30 degrees apart. They lie between radius 6.8 and 9.6, within the band.
    for (int bloc = 0; bloc < 12; ++bloc) {
        p.drawRect(QRectF(-0.7, -9.6, 1.4, 2.8));
        p.rotate(30);
    }
    p.restore();
}

// A coin with the currency sign: a symbol, not a word, so it reads alike in
// every language.
Dessin monnaie(QChar signe, QColor couleur) {
    // The sign and the colour are captured by value because the function lives on in the static
    // table long after this call.
    return [signe, couleur](QPainter& p) {
        p.setBrush(couleur);
        p.drawEllipse(QPointF(12, 12), 10, 10);
        QFont police;
        police.setBold(true);
        // The size is in grid units like the shapes, since the painter's scale applies to text as
        // well: 15 of 24 at every icon size.
        police.setPixelSize(15);
        p.setFont(police);
        // Text is drawn with the pen, so without this line the sign would not appear.
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QString(signe));
    };
}

const QHash<QString, Picture>& pictures() {
    // Built at the first call and kept until the program ends. A new toolbar button needs an entry
    // here under its exact name, or it gets an empty icon.
    static const QHash<QString, Picture> table{
        {QStringLiteral("Cmd_Vehicules"), {{QStringLiteral("car")}, voiture}},
        {QStringLiteral("Cmd_Conducteurs"),
         {{QStringLiteral("user-identity"), QStringLiteral("avatar-default")}, personne}},
        {QStringLiteral("Cmd_Services"),
         {{QStringLiteral("view-calendar-tasks"), QStringLiteral("view-task")}, listeCochee}},
        {QStringLiteral("Cmd_Rapports"),
         {{QStringLiteral("office-chart-bar"), QStringLiteral("office-report")}, graphique}},
        {QStringLiteral("Cmd_RapportsExcel"), {{QStringLiteral("x-office-spreadsheet")}, feuilleCalcul}},
        {QStringLiteral("Cmd_RO"), {{QStringLiteral("speedometer")}, compteur}},
        // The themes have no part, fuel pump, oil can, wrench or tyre: drawn here.
        {QStringLiteral("Cmd_Pieces"), {{}, engrenage}},
        {QStringLiteral("Cmd_PE"), {{}, pompeEssence}},
        {QStringLiteral("Cmd_CH"), {{}, goutteHuile}},
        {QStringLiteral("Cmd_RE"), {{}, cle}},
        {QStringLiteral("Cmd_PA"), {{}, pneu}},
        {QStringLiteral("Cmd_AF_Dollar"), {{}, monnaie(QLatin1Char('$'), QColor(0x27, 0xae, 0x60))}},
        {QStringLiteral("Cmd_AF_Euro"), {{}, monnaie(QChar(0x20AC), QColor(0x29, 0x80, 0xb9))}},
    };
    return table;
}

QPixmap dessiner(const Dessin& dessin, int taille) {
    QPixmap image(taille, taille);
    // A new pixmap has undefined contents; the transparent fill is what lets the toolbar show
    // around the drawing.
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(Qt::NoPen);
    // The scale maps the 24-unit grid to the size asked for: a factor of 2 for 48 pixels, two
    // thirds for 16.
    peintre.scale(taille / 24.0, taille / 24.0);
    dessin(peintre);
    return image;
}

// A bare X session names no icon theme, and Qt then finds none: choose one of
// the installed themes the pictures were picked from, unless the desktop has
// already chosen a theme of its own.
void choisirTheme() {
    // The choice is made once per run; later calls skip it, so a theme set elsewhere afterwards is
    // not overridden.
    static std::once_flag fait;
    std::call_once(fait, [] {
        // Without a desktop's platform theme (offscreen, a bare X server) Qt
        // searches its resources only, not the desktop's icon folders.
        QStringList chemins = QIcon::themeSearchPaths();
        for (const QString& dossier :
             QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory))
            if (!chemins.contains(dossier)) chemins << dossier;
        QIcon::setThemeSearchPaths(chemins);
        const QString actuel = QIcon::themeName();
        // hicolor is the common fallback theme of the desktops, so having it as the current name
        // counts as having no theme chosen.
        if (!actuel.isEmpty() && actuel != QLatin1String("hicolor")) return;
        // The theme is the outer loop: breeze in the last folder still wins over Adwaita in the
        // first. With neither installed the name stays as it was, and the drawings fill in for
        // missing icons.
        for (const char* theme : {"breeze", "Adwaita"})
            for (const QString& dossier : QIcon::themeSearchPaths())
                if (QFile::exists(dossier + QLatin1Char('/') + QLatin1String(theme) +
                                  QStringLiteral("/index.theme"))) {
                    QIcon::setThemeName(QLatin1String(theme));
                    return;
                }
    });
}

} // namespace

QStringList NomsIconeTheme(const QString& nomBouton) {
    // An unknown name gives a default Picture, hence an empty list.
    return pictures().value(nomBouton).nomsTheme;
}

QIcon IconeDessinee(const QString& nomBouton) {
    const auto it = pictures().constFind(nomBouton);
    // An unknown button gets a null icon. Going on would dereference the end of the table.
    if (it == pictures().constEnd()) return {};
    QIcon icone;
    // Several sizes are painted so that Qt can pick a near one for menus as well as for the
    // 32-pixel toolbar, instead of stretching a single picture.
    for (int taille : {16, 24, 32, 48})
        icone.addPixmap(dessiner(it->dessin, taille));
    return icone;
}

QIcon IconeCommande(const QString& nomBouton) {
    // Must come before the lookups below, which search the current theme.
    choisirTheme();
    // The first name the theme knows wins, so the order in the table is an order of preference.
    for (const QString& nom : NomsIconeTheme(nomBouton))
        if (QIcon::hasThemeIcon(nom)) return QIcon::fromTheme(nom);
    return IconeDessinee(nomBouton);
}

QIcon IconeApplication() {
    return QIcon(QStringLiteral(":/icones/rovantis.svg"));
}
