#pragma once

#include "ui/FenetreAjoutModif.h"
#include "ui/FenetreListe.h"

class DateNullable;
class QComboBox;
class QLabel;
class QLineEdit;

// A readings list declared on the framework as the readings window declares
// it: nine columns with the key last, five search boxes (the number box
// exact, the fifth under OPT06), the vehicle-group condition, a date range of
// its own, the expense rights. Tests drive the framework through it.
DefinitionListe DefinitionRelevesEssai(const Contexte& contexte);

class ListeRelevesEssai : public FenetreListe {
    Q_OBJECT
public:
    explicit ListeRelevesEssai(Contexte& contexte, QWidget* parent = nullptr);

    DateNullable* du() const { return du_; }
    DateNullable* au() const { return au_; }

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture& etat) override;
    bool verifierAjout() override;
    QList<ConditionSql> conditionsFenetre() const override;
    void preparer() override;
    void supprimerLignes(const QVariantList& cles) override;

private:
    DateNullable* du_;
    DateNullable* au_;
};

class DialogueReleveEssai : public FenetreAjoutModif {
    Q_OBJECT
public:
    DialogueReleveEssai(Contexte& contexte, EtatOuverture etat, QWidget* parent = nullptr);

    void UpdateData() override;

    QComboBox* vehicule() const { return vehicule_; }
    DateNullable* date() const { return date_; }
    QLineEdit* odometre() const { return odometre_; }
    QLabel* unite() const { return unite_; }

protected:
    bool verifierSaisie() override;
    void ecrire(const QSqlDatabase& db) override;

private:
    QComboBox* vehicule_;
    DateNullable* date_;
    QLineEdit* odometre_;
    QLabel* unite_;
};
