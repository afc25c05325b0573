#pragma once

#include <QDialog>
#include <functional>

class Frm_SelUsager;
class ListeDeclaree;
class QPushButton;
struct Contexte;

// The users who may see vehicle group `groupe` (those whose access is limited
// to their own groups): listed and searched here, linked through the user
// picker, unlinked by Delete.
class Frm_GroupesVE_Usagers : public QDialog {
    Q_OBJECT
public:
    Frm_GroupesVE_Usagers(Contexte& contexte, int groupe, QWidget* parent = nullptr);

    void AffLanguage(const QString& langue);
    void Cmd_Ajouter_Click();
    void Cmd_Supprimer_Click();
    void RefreshRequete(int NoSeqAPointer = 0, int NoRowAPointer = 0);
    // Runs the load sequence now rather than at the first show.
    void charger();
    void setVisible(bool visible) override;

    ListeDeclaree* liste() const { return liste_; }
    QPushButton* Cmd_Ajouter() const { return ajouter_; }
    QPushButton* Cmd_Supprimer() const { return supprimer_; }

    // The picker is shown through this (modally by default); tests answer it.
    std::function<void(Frm_SelUsager& selection)> montrerSelection;

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    Contexte& contexte_;
    int groupe_;
    ListeDeclaree* liste_;
    QPushButton* ajouter_;
    QPushButton* supprimer_;
    bool charge_ = false;
};
