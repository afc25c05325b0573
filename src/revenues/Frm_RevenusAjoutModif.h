#pragma once

#include "ui/FenetreAjoutModif.h"

#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <optional>

class DateNullable;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

// Adds or changes one revenue: a rental of a vehicle to a client, its time
// and amount computed or typed, or another kind of revenue with a date and a
// description; with the odometer reading taken when the vehicle came back,
// kept as the revenue's "RV" reading. A stored amount stays as it was saved
// until the user changes what it is computed from.
class Frm_RevenusAjoutModif : public FenetreAjoutModif {
    Q_OBJECT
public:
    Frm_RevenusAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent = nullptr);

    void UpdateData() override;
    void AffLanguage(const QString& langue) override;

    void RefreshFrameTypeRevenu();
    void CalculTempsTotal();
    void CalculMontantTotal();
    void RefreshDataClient();
    // Fills the client list again and selects client `NoClientAPointer`.
    void RefreshComboClients(int NoClientAPointer);
    // Opens the client dialog to create a client, who is then selected here.
    void Cmd_CreerClient_Click();
    // The computed (0) or typed (1) time and amount, as a click chooses them.
    void choisirTemps(int option);
    void choisirMontant(int option);

    // The client dialog is shown through this (modally by default); tests answer it.
    std::function<void(FenetreAjoutModif& dialogue)> montrerDialogueClient;

    QComboBox* Cmb_Vehicule() const { return vehicule_; }
    QComboBox* Cmb_Client() const { return client_; }
    QRadioButton* Opt_TypeRevenu(int i) const { return type_[i]; }
    QRadioButton* Opt_TempsTotal(int i) const { return optTemps_[i]; }
    QRadioButton* Opt_MontantTotal(int i) const { return optMontant_[i]; }
    DateNullable* DTPick_DateDebut() const { return dateDebut_; }
    DateNullable* DTPick_DateFin() const { return dateFin_; }
    QTimeEdit* DTPick_HreDebut() const { return heureDebut_; }
    QTimeEdit* DTPick_HreFin() const { return heureFin_; }
    DateNullable* DTPick_Date() const { return date_; }
    QLineEdit* Txt_TempsTotal() const { return temps_; }
    QLineEdit* Txt_MontantTotal() const { return montantTotal_; }
    QLineEdit* Txt_Montant() const { return montant_; }
    QLineEdit* Txt_Odometre() const { return odometre_; }
    QPlainTextEdit* Txt_Descr() const { return description_; }
    QLineEdit* Txt_NoFacture() const { return facture_; }
    QPlainTextEdit* Txt_Note() const { return note_; }
    QLabel* etiquetteClient(const QString& nom) const { return panneauClient_.value(nom); }

protected:
    bool verifierSaisie() override;
    void ecrire(const QSqlDatabase& db) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QWidget* construireLocation();
    QWidget* construireAutre();
    QDateTime debut() const;
    QDateTime fin() const;
    bool location() const;
    // Lists the clients again; the refusal when they cannot be read, the
    // clients listed before then staying listed.
    std::optional<QSqlError> remplirClients();

    QComboBox* vehicule_;
    QComboBox* client_;
    QPushButton* creerClient_;
    QHash<QString, QLabel*> panneauClient_;
    QRadioButton* type_[2];
    QGroupBox* cadreLocation_ = nullptr;
    QGroupBox* cadreAutre_ = nullptr;
    DateNullable* dateDebut_;
    QTimeEdit* heureDebut_;
    DateNullable* dateFin_;
    QTimeEdit* heureFin_;
    QRadioButton* optTemps_[2];
    QLineEdit* temps_;
    QRadioButton* optMontant_[2];
    QLineEdit* montantTotal_;
    DateNullable* date_;
    QPlainTextEdit* description_;
    QLineEdit* montant_;
    QLineEdit* odometre_;
    QLineEdit* facture_;
    QPlainTextEdit* note_;
    bool chargement_ = false;
    // What the user last typed in each box, shown again when the typed option
    // is chosen back.
    double tempsSaisi_ = 0;
    double montantSaisi_ = 0;
};

// The fixed description of a rental revenue in the language; empty without texts.
QString DescriptionLocation(const QString& codeLangue);
