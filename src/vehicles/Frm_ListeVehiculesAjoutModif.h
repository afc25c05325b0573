#pragma once

#include "EnregistrementVehicule.h"
#include "ui/FenetreAjoutModif.h"

#include <functional>
#include <optional>
#include <utility>

class DateNullable;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

// The vehicle dialog: a vehicle's identity, meter kind, purchase or lease with
// its automatic lease payments, insurance, technical inspection, depreciation,
// driver, billing rate and ten pictures. Opened by the vehicle window, which
// it calls back with the saved key.
class Frm_ListeVehiculesAjoutModif : public FenetreAjoutModif {
    Q_OBJECT
public:
    // `groupe`: the group the vehicle window shows (0 all); a new vehicle joins it.
    Frm_ListeVehiculesAjoutModif(Contexte& contexte, EtatOuverture etat, int groupe,
                                 QWidget* parent = nullptr);
    ~Frm_ListeVehiculesAjoutModif() override;

    void UpdateData() override;
    void AffLanguage(const QString& langue) override;
    void CalculDEP();
    void UpdateControlsLocation();
    void RefreshImage();

    // The supplier as the supplier picker last chose it in this dialog.
    int NoFourn = 0;
    QString NomFourn;
    // The driver assigned when the dialog was filled (0 none).
    int NoConducteurInit = 0;

    // The supplier picker: a key and a name, or nothing when cancelled. The
    // button stays disabled while nobody provides it.
    std::function<std::optional<std::pair<int, QString>>()> choisirFournisseur;
    // The file dialog of the browse button: a path, or empty when cancelled.
    std::function<QString()> choisirImage;

    // What the controls hold, as the save reads it.
    SaisieVehicule saisie() const;
    QWidget* controle(const QString& nom) const;
    QTabWidget* SSTab1() const { return onglets_; }
    int emplacementImage() const;
    QLabel* image() const { return image_; }

protected:
    bool verifierSaisie() override;
    void ecrire(const QSqlDatabase& db) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void done(int resultat) override;

private:
    void remplirListes();
    void remplirNouveau();
    void remplirExistant();
    void appliquerIndicateurs();
    void choisirFournisseurClic();
    void parcourirImage();
    void refuser(const QString& cleMessage, QWidget* focus);

    int groupe_;
    QTabWidget* onglets_;
    QButtonGroup* emplacements_ = nullptr;
    QButtonGroup* achatLocation_ = nullptr;
    QButtonGroup* ajoutAuto_ = nullptr;
    QButtonGroup* odometre_ = nullptr;
    QLabel* image_ = nullptr;
    QWidget* zoneImage_ = nullptr;
    QStringList chemins_;
    int carburant_ = 1;
    QString numeroCharge_;
    QString serieCharge_;
    QString fournisseurACreer_;
    bool remplissage_ = false;
};
