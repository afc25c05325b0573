#pragma once

#include "ui/FenetreSelection.h"

#include <functional>

class QLabel;

// Picks users to see vehicle group `groupe`; every user is listed, linked
// already or not. OK links each chosen user not yet linked.
class Frm_SelUsager : public FenetreSelection {
    Q_OBJECT
public:
    Frm_SelUsager(Contexte& contexte, int groupe, std::function<void()> apresAjout,
                  QWidget* parent = nullptr);

    void AffLanguage(const QString& langue) override;
    QLabel* Lbl_DefListe() const { return definition_; }

protected:
    bool choisir(const QList<int>& lignes) override;
    void showEvent(QShowEvent* evenement) override;

private:
    int groupe_;
    std::function<void()> apresAjout_;
    QLabel* definition_;
    QString code_;
};
