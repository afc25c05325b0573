#pragma once

#include "ui/FenetreSelection.h"

#include <functional>

// The columns and search boxes of the vehicle picker.
DefinitionListe DefinitionSelVehicule(const Contexte& contexte);

// In English the class column of a vehicle grid is headed by the edition's
// own word for it; keeps the header so whenever the grid's headers are set.
void SuivreEnteteClasse(ListeDeclaree* liste, const Contexte& contexte, int colonne);

// Picks vehicles for a group among those that belong to no group and that
// the user may see (a user limited to his groups sees none of those). OK adds each chosen vehicle
// that is still free and tells, for each one that meanwhile joined a group,
// which group holds it; it waits at most once for a vehicle or the group that
// another workstation holds, and says once which vehicles it left out.
class Frm_SelVehicule : public FenetreSelection {
    Q_OBJECT
public:
    // `groupe` is the group to fill; `apresAjout` runs after the choice (the
    // groups window shows the group again).
    Frm_SelVehicule(Contexte& contexte, int groupe, std::function<void()> apresAjout,
                    QWidget* parent = nullptr);

    void AffLanguage(const QString& langue) override;
    // The code of the group as the window that opened the picker shows it:
    // what the messages name when the group cannot be read again.
    void nommerGroupe(const QString& code) { codeMontre_ = code; }

protected:
    bool choisir(const QList<int>& lignes) override;
    QList<ConditionSql> conditionsFenetre() const override;
    void showEvent(QShowEvent* evenement) override;

private:
    void disposerRecherche();

    int groupe_;
    QString codeMontre_;
    std::function<void()> apresAjout_;
};
