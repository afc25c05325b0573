#pragma once

#include "core/Contexte.h"

#include <QDate>
#include <QObject>
#include <QStringList>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QSqlRecord;
class QWidget;

// What the detail pane shows besides the vehicle's own columns.
struct ComplementDetail {
    int dernierOdometre = 0;
    QDate dateDernierReleve;           // null when the vehicle has no reading
    QString uniteOdometre;             // the distance unit, or the hours word
    std::optional<QString> conducteur; // "first last"; none when no driver is assigned
    bool relevesIncoherents = false;
    // False when the database failed to give one of these: the meter, its
    // date and the driver then show blank, not as a vehicle without them.
    bool lu = true;
};

// The vehicle window's detail pane: the general tab (identity, purchase or
// lease, depreciation, fuel efficiency, others, driver, insurance, latest
// reading, warnings), the pictures tab and the technical-inspection tab. It
// shows one record of the vehicle statement; a NULL column shows blank (or
// "N/D" for a date), never the previous vehicle's value.
class PanneauDetailVehicule : public QObject {
    Q_OBJECT
public:
    PanneauDetailVehicule(const Contexte& contexte, QWidget* parent);

    QWidget* general() const { return general_; }
    QWidget* images() const { return images_; }
    QWidget* divers() const { return divers_; }

    void afficher(const QSqlRecord& vehicule, const ComplementDetail& complement);
    // No vehicle: every value label emptied (dates, lease figures and latest
    // reading included), the expiry colours gone, the banners and picture hidden.
    void vider();
    // Visibility and captions that the switches decide.
    void appliquerIndicateurs();

    // The slot whose picture is shown (0 to 9), and the picture paths held.
    int emplacementImage() const;
    const QStringList& chemins() const { return chemins_; }
    QLabel* image() const { return image_; }
    QPushButton* Cmd_ShowCond() const { return montrer_; }
    int conducteur() const { return cleConducteur_; }

signals:
    // A value label was double-clicked: modify the vehicle, focusing `champ`.
    void champDoubleClique(const QString& champ);
    void emplacementChoisi();
    void montrerConducteur();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QLabel* label(const QString& nom) const;
    void poser(const QString& nom, const QString& texte);
    void colorer(const QString& nom, std::optional<quint32> bgr);
    void afficherLocation(const QSqlRecord& vehicule);
    void afficherImage();
    std::optional<QString> texteCalcule(const QString& cle, const QStringList& arguments = {}) const;

    void poserUnites();
    const Contexte& contexte_;
    QWidget* general_;
    QWidget* images_;
    QWidget* divers_;
    QButtonGroup* emplacements_ = nullptr;
    QWidget* zoneImage_ = nullptr;
    QLabel* image_ = nullptr;
    QPushButton* montrer_ = nullptr;
    QStringList chemins_;
    int cleConducteur_ = 0;
};
