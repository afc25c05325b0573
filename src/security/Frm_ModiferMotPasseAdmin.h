#pragma once

#include <QDialog>

class QLineEdit;
struct Contexte;

// Changes the built-in administrator's password: the old one is checked
// against its hash, the new one typed twice is stored as its hash. An empty
// new password is refused: it would let anyone in as "admin".
class Frm_ModiferMotPasseAdmin : public QDialog {
    Q_OBJECT
public:
    explicit Frm_ModiferMotPasseAdmin(Contexte& contexte, QWidget* parent = nullptr);

    void AffLanguage(const QString& langue);
    // True when the password was changed (the window then closes).
    bool Cmd_Enreg_Click();

    QLineEdit* Txt_AncMotPasse() const { return ancien_; }
    QLineEdit* Txt_NouvMotPasse() const { return nouveau_; }
    QLineEdit* Txt_Confirmation() const { return confirmation_; }

protected:
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    bool refuser(const QString& cle, QLineEdit* boite);

    Contexte& contexte_;
    QLineEdit* ancien_;
    QLineEdit* nouveau_;
    QLineEdit* confirmation_;
};
