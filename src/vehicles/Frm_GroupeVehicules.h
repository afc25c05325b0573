#pragma once

#include "GroupesVehicules.h"
#include "ui/FenetreListe.h"

#include <functional>

class Frm_SelVehicule;
class Messager;
class QLabel;

// The columns, searches, rights and delete of the groups list.
DefinitionListe DefinitionGroupeVehicules();
// The vehicles grid of the group shown; its rows are membership rows.
DefinitionListe DefinitionVehiculesDuGroupe();

// The vehicle groups: the groups on the left (a user limited to his groups
// sees only those), searchable by code and description; the vehicles of the group shown on the right, added
// through the vehicle picker and removed from the group here.
class Frm_GroupeVehicules : public FenetreListe {
    Q_OBJECT
public:
    explicit Frm_GroupeVehicules(Contexte& contexte, QWidget* parent = nullptr);

    // Shows group NoSeq (0 = the group of the active row): keeps its fields,
    // sets NoRef and lists its vehicles. A group that is gone leaves the
    // group shown before.
    void UpdateData(int NoSeq) override;
    void AffLanguage(const QString& langue) override;
    // The framework's rights, and the right to edit groups over their vehicles.
    void CheckUserAccess();
    void Cmd_AjouterRappel_Click();
    void Cmd_SupprimerRappel_Click();

    const GroupeVehicules& groupeMontre() const { return groupe_; }
    ListeDeclaree* listeVehicules() const { return vehicules_; }
    GrilleListe* fpSpread2() const;
    QPushButton* Cmd_AjouterRappel() const { return ajouterRappel_; }
    QPushButton* Cmd_SupprimerRappel() const { return supprimerRappel_; }

    // The picker is shown through this (modally by default); tests answer it.
    std::function<void(Frm_SelVehicule& selection)> montrerSelection;

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture& etat) override;
    void preparer() override;
    QList<ConditionSql> conditionsFenetre() const override;
    void showEvent(QShowEvent* evenement) override;

private:
    Messager messager() const;
    // Whether the user may change the groups' members; refused, the buttons
    // are disabled and the warning shown. Throws ErreurSql when the right
    // cannot be read.
    bool droitMembres();
    // Whether group `groupe` is one the user may see; refused, the warning.
    // Throws ErreurSql when that cannot be read.
    bool groupeAccessible(int groupe);

    ListeDeclaree* vehicules_;
    QLabel* gauche_;
    QLabel* droite_;
    QPushButton* ajouterRappel_;
    QPushButton* supprimerRappel_;
    GroupeVehicules groupe_;
};
