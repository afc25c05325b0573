#pragma once

#include "ui/FenetreSelection.h"

#include <optional>
#include <utility>

class PanneauFournisseur;
class RelectureDetail;

// The supplier picker of the vehicle dialog: the suppliers list and detail
// pane without editing. OK keeps the key and name of the active row, which
// the vehicle dialog takes; Cancel keeps nothing.
class Frm_SelFournisseur : public FenetreSelection {
    Q_OBJECT
public:
    explicit Frm_SelFournisseur(Contexte& contexte, QWidget* parent = nullptr);

    void UpdateData(int NoSeq) override;
    void AffLanguage(const QString& langue) override;
    // The supplier chosen by OK: its key and name.
    const std::optional<std::pair<int, QString>>& choix() const { return choix_; }
    PanneauFournisseur* panneau() const { return panneau_; }

    // Shows the picker when the user may see suppliers; the choice, or
    // nothing when cancelled or refused.
    static std::optional<std::pair<int, QString>> Choisir(Contexte& contexte, QWidget* parent);

protected:
    bool choisir(const QList<int>& lignes) override;
    void showEvent(QShowEvent* evenement) override;

private:
    PanneauFournisseur* panneau_;
    // The supplier whose card could not be read, and the click that reads it again.
    RelectureDetail* relecture_ = nullptr;
    std::optional<std::pair<int, QString>> choix_;
};
