#pragma once

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
struct Contexte;

// The security options: user management on or off for every workstation of
// the database, and this workstation's idle delay before the lock. User
// management goes on only while the administrator has a password that is
// not empty, checked in the transaction that writes the switch.
class Frm_ParametresSecurite : public QWidget {
    Q_OBJECT
public:
    explicit Frm_ParametresSecurite(Contexte& contexte, QWidget* parent = nullptr);

    void AffLanguage(const QString& langue);
    // True when the options were saved (the window then closes).
    bool Cmd_Enreg_Click();
    void Cmd_ModifierMotPasseAdmin_Click();

    QCheckBox* Chk_Activer() const { return activer_; }
    QRadioButton* Opt_Verouillage(int i) const { return i == 0 ? apres_ : jamais_; }
    QComboBox* Cmb_Verouillage() const { return delai_; }
    QGroupBox* Frame_Verouillage() const { return cadre_; }

    // The administrator password window is shown through this (modally by
    // default); tests answer it.
    std::function<void(QDialog& dialogue)> montrerDialogue;

private:
    void activer(bool actif);
    bool refuser(const QString& cle, QWidget* boite);

    Contexte& contexte_;
    QCheckBox* activer_;
    QGroupBox* cadre_;
    QRadioButton* apres_;
    QRadioButton* jamais_;
    QComboBox* delai_;
    QLabel* minutes_;
};
