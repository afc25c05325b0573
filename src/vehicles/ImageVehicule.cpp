/*
 * Loads a vehicle's picture from its path and places it in a label. The checks run from the
 * cheapest to the dearest, so the pixels are decoded only once the file's type, its size and the
 * picture's dimensions are accepted.
 */
#include "ImageVehicule.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <filesystem>
#include <system_error>

QImage ChargerImageVehicule(const QString& chemin) {
    if (chemin.trimmed().isEmpty()) return {};
    std::error_code erreur;
    // With the error code passed, a missing or unreadable path gives false instead of throwing.
    const std::filesystem::path fichier(chemin.toStdString());
    // A device or a pipe would block or never end; only plain files are read.
    if (!std::filesystem::is_regular_file(fichier, erreur) || erreur) return {};
    const QFileInfo info(chemin);
    if (info.size() <= 0 || info.size() > TailleMaxImageVehicule) return {};

    QImageReader lecteur(chemin);
    // A PNG file named .jpg still loads.
    lecteur.setDecideFormatFromContent(true);
    const QSize taille = lecteur.size();
    // The product is taken in 64 bits because 50000 x 50000 overflows an int. 8000 x 5000 is just
    // accepted.
    if (!taille.isValid() || qint64(taille.width()) * taille.height() > PixelsMaxImageVehicule) return {};
    return lecteur.read();
}

// A square or null image takes the wide box.
QRect PlacementImage(const QImage& image, const CadreImage& cadre) {
    const bool haute = !image.isNull() && image.height() > image.width();
    if (haute) return {cadre.gaucheEtroite, 0, cadre.largeurEtroite, cadre.hauteur};
    return {cadre.gaucheLarge, 0, cadre.largeurLarge, cadre.hauteur};
}

// An inch is 1440 twips: at 96 dpi, 720 twips make 48 pixels. The division drops fractions.
int PixelsDeTwips(const QWidget* w, int twips) {
    return twips * w->logicalDpiX() / 1440;
}

void MontrerImageVehicule(QLabel* image, const QWidget* zone, const QString& chemin,
                          const CadreImage& cadre) {
    const QImage photo = ChargerImageVehicule(chemin);
    image->setPixmap(QPixmap::fromImage(photo));
    const QRect place = PlacementImage(photo, cadre);
    image->setGeometry(PixelsDeTwips(zone, place.x()), 0, PixelsDeTwips(zone, place.width()),
                       PixelsDeTwips(zone, place.height()));
}
