#pragma once

#include "ui/FenetreListe.h"

// The mission chiefs that vehicle movements name. A chief that a movement
// names is not deleted, so that no movement points at nobody.
class Frm_ChefsMission : public FenetreListe {
    Q_OBJECT
public:
    explicit Frm_ChefsMission(Contexte& contexte, QWidget* parent = nullptr);

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture& etat) override;
    void supprimerLignes(const QVariantList& cles) override;
    void apresSuppression() override;

private:
    QStringList refuses_; // names kept by the last delete
};

// Deletes the chiefs of `cles` that no movement names and returns the names
// of the others, which stay; each check runs in the transaction of its
// DELETE. Throws ErreurSql.
QStringList SupprimerChefsMission(const QSqlDatabase& db, const QVariantList& cles);
