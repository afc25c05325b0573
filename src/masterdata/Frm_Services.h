#pragma once

#include "ui/FenetreListe.h"

class QLabel;

// The master list of service items that the service picker plans from: each
// item's description, time frequency and meter frequency in the interface
// language. The oil-change item (key 8) is never deleted: the oil changes
// move the service planned from it. Any other item goes, planned or not: the
// services planned from it keep their own copy.
class Frm_Services : public FenetreListe {
    Q_OBJECT
public:
    explicit Frm_Services(Contexte& contexte, QWidget* parent = nullptr);

    QLabel* Lbl_Master() const { return titre_; }
    void AffLanguage(const QString& langue) override;

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture& etat) override;
    void supprimerLignes(const QVariantList& cles) override;
    void apresSuppression() override;

private:
    QLabel* titre_;
    bool huileGardee_ = false;
};

// The key of the oil-change item: the service planned from it is the one the
// oil changes move forward.
constexpr int CleServiceChangementHuile = 8;

// What a delete of master items kept.
struct SuppressionServicesMaitres {
    bool huileGardee = false; // the oil-change item was among them
};

// Deletes the master items of `cles` but the oil-change item. The services
// planned from them stay as they are: the planning copies the item and keeps
// no key of it. Runs in the caller's transaction. Throws ErreurSql.
SuppressionServicesMaitres SupprimerServicesMaitres(const QSqlDatabase& db, const QVariantList& cles);
