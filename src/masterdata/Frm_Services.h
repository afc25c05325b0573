#pragma once

#include "ui/FenetreListe.h"

class QLabel;

// The master list of service items that the service picker plans from: each
// item's description, time frequency and meter frequency in the interface
// language. The oil-change item (key 8) is never deleted: the oil changes
// move the service planned from it. An item still planned for vehicles is
// kept too, and the user told for which vehicles.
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
    QStringList planifiesGardes_; // one line per item kept because it is planned
};

// The key of the oil-change item: the service planned from it is the one the
// oil changes move forward.
constexpr int CleServiceChangementHuile = 8;

// What a delete of master items kept.
struct SuppressionServicesMaitres {
    bool huileGardee = false; // the oil-change item was among them
    // The items still planned for vehicles: description, how many vehicles
    // and their numbers.
    struct Planifie {
        QString description;
        int vehicules = 0;
        QStringList numeros; // at most the first ten, in order
    };
    QList<Planifie> planifies;
};

// Deletes the master items of `cles` but the oil-change item and those still
// planned for a vehicle (a planned service of the same description, blanks and
// case aside, and of the same meter kind: the planning copies both and keeps
// no key of the item). Runs in the caller's transaction. Throws ErreurSql.
SuppressionServicesMaitres SupprimerServicesMaitres(const QSqlDatabase& db, const QVariantList& cles);
