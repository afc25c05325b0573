#pragma once

#include <QDialog>
#include <functional>

class FreinLogin;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
struct Contexte;

// The login window. Lock mode (start-up, lock command, idle delay): modal,
// a valid login closes it, Cancel ends the program. Options mode (the
// security-options command): a valid login of a user with the right to edit
// the security options opens them; another valid user is refused and the
// window stays. A failed attempt leaves nobody logged in and, after a few,
// makes the next one wait (FreinLogin).
class Frm_Login : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Verrouillage, OptionsSecurite };

    Frm_Login(Contexte& contexte, Mode mode, FreinLogin& frein, QWidget* parent = nullptr);

    void AffLanguage(const QString& langue);
    void Cmd_OK_Click();
    void Cmd_Annuler_Click();

    Mode mode() const { return mode_; }
    QLineEdit* Txt_NomUsager() const { return nom_; }
    QLineEdit* Txt_MotPasse() const { return motPasse_; }
    QPushButton* Cmd_OK() const { return ok_; }
    QPushButton* Cmd_Annuler() const { return annuler_; }
    // Shown while the next attempt has to wait.
    QLabel* Lbl_Pause() const { return pauseTexte_; }

    // Lock mode, after a valid login: the windows of the user before go and
    // the main window applies the new rights. `changement` is true when
    // another account than the one before logged in.
    std::function<void(bool changement)> apresLogin;
    // Options mode, after a valid login with the right: the options window.
    std::function<void()> ouvrirOptions;
    // Lock mode, Cancel: the program ends.
    std::function<void()> terminerApplication;

protected:
    void showEvent(QShowEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    void attendre();
    void finAttente();

    Contexte& contexte_;
    Mode mode_;
    FreinLogin& frein_;
    QLineEdit* nom_;
    QLineEdit* motPasse_;
    QPushButton* ok_;
    QPushButton* annuler_;
    QLabel* pauseTexte_;
    QTimer* pause_;
    bool fermetureAutorisee_ = false;
};
