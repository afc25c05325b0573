#pragma once

#include "ui/FenetreListe.h"

#include <QDate>
#include <optional>

class DateNullable;

// The columns, searches and rights of the readings list.
DefinitionListe DefinitionReleveOdometre(const Contexte& contexte);

// The odometer readings of every vehicle the user may see, typed and tied to
// another record alike, between two dates.
class Frm_ReleveOdometre : public FenetreListe {
    Q_OBJECT
public:
    explicit Frm_ReleveOdometre(Contexte& contexte, QWidget* parent = nullptr);

    DateNullable* DTPickReleve(int index) const { return index == 0 ? du_ : au_; }
    // The day the range is reckoned from.
    std::function<QDate()> aujourdhui = [] { return QDate::currentDate(); };
    void AffLanguage(const QString& langue) override;

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture& etat) override;
    bool verifierAjout() override;
    QList<ConditionSql> conditionsFenetre() const override;
    void preparer() override;
    void supprimerLignes(const QVariantList& cles) override;
    void retourFenetre() override;

private:
    void elargirPlage(const QDate& date);

    DateNullable* du_;
    DateNullable* au_;
    // Opened while the server was away: the range fell back to the day it
    // shows, to be read once the server answers.
    std::optional<QDate> plageRepli_;
};
