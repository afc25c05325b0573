#pragma once

#include "ui/FenetreAjoutModif.h"

#include <QStringList>
#include <functional>

class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QSqlQuery;

// The columns of a contact card, in the order of its boxes: `prefixe` + Nom,
// Adresse1, Adresse2, Ville, ProvEtat, Pays, CodePostal, Courriel, Contacter,
// DescrTel1, Tel1, DescrTel2, Tel2, Fax, NoCompte, Note.
QStringList ColonnesFicheContact(const QString& prefixe);

// Where a contact card is kept: table "Fournisseurs", column prefix "fo".
struct TableFicheContact {
    QString table;
    QString prefixe;
};

// The dialog of a record that is a contact card (a supplier, a client): the
// name, address, phones, fax, account number and note boxes, each held to its
// column's length; a name that is empty or that another record already has
// is refused, compared as it is stored: trimmed. A kind adds its own columns
// (the supplier's type) through the three hooks.
class FenetreFicheContact : public FenetreAjoutModif {
    Q_OBJECT
public:
    void UpdateData() override;

    // The box of a field by its code ("Nom", "Ville", "Tel1", ...).
    QWidget* boite(const QString& code) const { return champ(code); }
    QLineEdit* Txt_Nom() const { return nom_; }
    QPlainTextEdit* Txt_Note() const { return note_; }

protected:
    FenetreFicheContact(Contexte& contexte, const QString& nom, EtatOuverture etat, TableFicheContact table,
                        QWidget* parent);
    // Lays out the boxes; `avantTelephones` adds the kind's own rows above
    // the phones' headings, from row `ligne`, which it moves on.
    void disposerFiche(const std::function<void(QGridLayout* grille, int& ligne)>& avantTelephones = {});

    bool verifierSaisie() override;
    void ecrire(const QSqlDatabase& db) override;

    // The kind's own columns, after the card's; their values in that order;
    // shown from column `premier` of the record read.
    virtual QStringList colonnesPropres() const { return {}; }
    virtual QVariantList valeursPropres() const { return {}; }
    virtual void afficherPropres(const QSqlQuery& /*enregistrement*/, int /*premier*/) {}

private:
    // The text a box holds, trimmed as the record is saved.
    QString valeur(const QString& code) const;

    TableFicheContact table_;
    QLineEdit* nom_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QString nomCharge_;
};
