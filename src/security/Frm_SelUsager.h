#pragma once

#include "ui/FenetreSelection.h"

#include <QSqlError>
#include <functional>
#include <optional>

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
    // The refusal of the read of the group the picker names, if it failed:
    // the opener then says so and does not open the picker.
    const std::optional<QSqlError>& erreurLecture() const { return erreurLecture_; }

protected:
    bool choisir(const QList<int>& lignes) override;
    void showEvent(QShowEvent* evenement) override;

private:
    int groupe_;
    std::function<void()> apresAjout_;
    QLabel* definition_;
    QString code_;
    std::optional<QSqlError> erreurLecture_;
};
