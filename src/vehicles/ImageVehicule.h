#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// A vehicle's picture, from the path stored with the vehicle. The path is
// whatever a person typed, so it is read only when it names a regular file of
// a sane size holding a picture of sane dimensions; anything else (empty,
// missing, a folder, a device, a huge or broken file) gives a null image and
// no message.
QImage ChargerImageVehicule(const QString& chemin);

// The largest file and the most pixels a picture may have.
constexpr qint64 TailleMaxImageVehicule = 32 * 1024 * 1024;
constexpr qint64 PixelsMaxImageVehicule = 40'000'000;

// Where the picture stands in its area, in design units (twips): a picture
// taller than wide gets the narrow box, any other the wide one. `hauteur`,
// `etroite`, `large` and the two left offsets are the caller's design sizes.
struct CadreImage {
    int hauteur;
    int largeurEtroite;
    int gaucheEtroite;
    int largeurLarge;
    int gaucheLarge;
};
QRect PlacementImage(const QImage& image, const CadreImage& cadre);

// Design sizes are in twips; this is how many pixels they make on `w`'s screen.
int PixelsDeTwips(const QWidget* w, int twips);

// Shows the picture at `chemin` (loaded as ChargerImageVehicule does) in
// `image`, placed by `cadre` in the area `zone`.
void MontrerImageVehicule(QLabel* image, const QWidget* zone, const QString& chemin, const CadreImage& cadre);
