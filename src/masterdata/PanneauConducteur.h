#pragma once

#include "DonneesConducteurs.h"
#include "core/Contexte.h"

#include <QDate>
#include <QObject>
#include <optional>

class QGroupBox;
class QLabel;
class QSqlRecord;
class QWidget;

// The drivers window's general tab: the value labels of the driver shown, the
// photo frame and the contact frame. It shows one record of the drivers
// query; a NULL date shows "N/D", never the previous driver's value.
class PanneauConducteur : public QObject {
    Q_OBJECT
public:
    PanneauConducteur(const Contexte& contexte, QWidget* parent);

    QWidget* general() const { return general_; }
    QLabel* label(const QString& nom) const;
    QLabel* image() const { return image_; }

    void afficher(const QSqlRecord& conducteur, const QDate& aujourdhui, int joursAvertissement);
    // No driver: every value label emptied, the expiry colours and the photo gone.
    void vider();

signals:
    // A value label or the photo was double-clicked: modify the driver, focusing `champ`.
    void champDoubleClique(const QString& champ);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void colorer(const QString& nom, std::optional<quint32> bgr);

    const Contexte& contexte_;
    QWidget* general_;
    QGroupBox* cadrePhoto_;
    QLabel* image_;
};

// Shows the photo at `chemin` in `image`, centred in `cadre` at the design's
// size (taller than wide: 2456 x 3200 twips, else 3000 x 2302). A file that
// is not a readable picture empties the frame and says so in the window's
// language; a missing file or an empty path leave it empty.
PhotoConducteur::Etat MontrerPhotoConducteur(QLabel* image, const QWidget* cadre, const QString& chemin,
                                             const Contexte& contexte);
