#pragma once

#include "ui/FenetreAjoutModif.h"

#include <QList>

class QLineEdit;
class QPlainTextEdit;

// Adds or changes one client. Opened from the client list, or from the rental
// revenue dialog to create a client on the spot: whichever opened it gets the
// saved client's key through its call-back.
class Frm_ClientsAjoutModif : public FenetreAjoutModif {
    Q_OBJECT
public:
    Frm_ClientsAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent = nullptr);

    void UpdateData() override;

    // The box of a field by its code ("Nom", "Ville", "Tel1", ...).
    QWidget* boite(const QString& code) const { return champ(code); }
    QLineEdit* Txt_Nom() const { return nom_; }
    QPlainTextEdit* Txt_Note() const { return note_; }

protected:
    bool verifierSaisie() override;
    void ecrire(const QSqlDatabase& db) override;

private:
    // The text a box holds, trimmed as the client is saved.
    QString valeur(const QString& code) const;

    QLineEdit* nom_ = nullptr;
    QPlainTextEdit* note_;
    QString nomCharge_;
};

// The sixteen client columns the dialog edits, in the order of its boxes.
QStringList ColonnesClient();
