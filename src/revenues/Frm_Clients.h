#pragma once

#include "ui/FenetreListe.h"

class PanneauFicheContact;
class QLabel;
class RelectureDetail;

// The columns and searches of the client list.
DefinitionListe DefinitionClients();

// The client register: the list, its detail pane and the client dialog. A
// client that revenues name is not deleted.
class Frm_Clients : public FenetreListe {
    Q_OBJECT
public:
    explicit Frm_Clients(Contexte& contexte, QWidget* parent = nullptr);

    void UpdateData(int NoSeq) override;
    void AffLanguage(const QString& langue) override;
    // The pane label of a field by its code ("Nom", "Ville", ...).
    QLabel* etiquette(const QString& code) const;

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture& etat) override;
    void supprimerLignes(const QVariantList& cles) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    PanneauFicheContact* panneau_;
    // The client whose card could not be read, and the click that reads it again.
    RelectureDetail* relecture_ = nullptr;
};
