#pragma once

#include "ui/FenetreListe.h"

#include <QHash>

class QLabel;
class RelectureDetail;

// The columns, order and rights of the access-level list.
DefinitionListe DefinitionNiveauxAcces();

// The access levels: their descriptions on the left, the 23 rights of the
// level shown on the right, allowed on green and denied on red. A level that
// a user still has is not deleted.
class Frm_NiveauxAcces : public FenetreListe {
    Q_OBJECT
public:
    explicit Frm_NiveauxAcces(Contexte& contexte, QWidget* parent = nullptr);

    void UpdateData(int NoSeq) override;
    void AffLanguage(const QString& langue) override;

    QLabel* libelleDroit(const QString& nom) const { return libelles_.value(nom); }

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture& etat) override;
    void supprimerLignes(const QVariantList& cles) override;

private:
    void afficherDroits();

    QHash<QString, QLabel*> libelles_;
    QHash<QString, int> droits_; // the rights of the level shown; empty for none
    // The level whose rights could not be read, and the click that reads them again.
    RelectureDetail* relecture_ = nullptr;
};
