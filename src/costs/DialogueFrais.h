#pragma once

#include "core/Odometre.h"
#include "ui/FenetreAjoutModif.h"

#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

class DateNullable;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// Who opened an expense dialog. Both openers hand over the same state (mode,
// key, focus field, call-back); they differ only in the vehicle: a tab of the
// vehicle window locks the dialog on the vehicle it shows, a list window
// locks none (0) and the user chooses among the vehicles of his groups.
struct OuvreurFrais {
    EtatOuverture etat;
    int vehiculeVerrouille = 0;

    bool depuisVehicule() const { return vehiculeVerrouille > 0; }
};

// What tells the expense kinds apart for the mechanism they share.
struct GenreDialogueFrais {
    QString fenetre;            // the dialog's name, and its catalogue's
    QString code;               // origin code of the owned reading ("AF", "PE", ...)
    QString table;              // "AutresFrais"
    QString prefixe;            // column prefix: "af" gives afNoSeq, afNoVehicule, afDate ...
    bool fournisseurND = false; // "N/D" (no supplier, key 0) heads the supplier list
};

// The add/modify dialog of every expense record: the vehicle list of the
// user's groups, locked on the opener's vehicle; the supplier list; the date,
// optional second date, cost, invoice, odometer and note that every kind has;
// the save of the record and of the one odometer reading it owns in one
// transaction, with the coherence marks of its vehicles computed again. A
// kind adds its own boxes with ajouterLigne, fills them in UpdateData after
// remplirCommun and hands its columns to enregistrer.
class DialogueFrais : public FenetreAjoutModif {
    Q_OBJECT
public:
    DialogueFrais(Contexte& contexte, GenreDialogueFrais genre, OuvreurFrais ouvreur,
                  QWidget* parent = nullptr);

    const OuvreurFrais& ouvreur() const { return ouvreur_; }
    const GenreDialogueFrais& genre() const { return genre_; }

    QComboBox* Cmb_Vehicule() const { return vehicule_; }
    QComboBox* Cmb_Fournisseur() const { return fournisseur_; }
    DateNullable* DTPick_Date() const { return date_; }
    DateNullable* DTPick_Date2() const { return date2_; }
    QLineEdit* Txt_Cout() const { return cout_; }
    QLineEdit* Txt_NoFacture() const { return facture_; }
    QLineEdit* Txt_Odometre() const { return odometre_; }
    QPlainTextEdit* Txt_Note() const { return note_; }

protected:
    // A row of the form: its label (object name `libelle`), the control and,
    // when given, what stands after it (a unit).
    void ajouterLigne(const QString& libelle, QWidget* champ, QWidget* apres = nullptr);
    // The rows every kind has, in the usual order; a kind adds its own rows
    // before or after the ones it names.
    void ajouterLignesDebut(); // vehicle, supplier, dates
    // Cost, invoice, odometer, note, then the row of buttons, which it gives
    // for a kind to add its own.
    QHBoxLayout* ajouterLignesFin(bool avecCout = true);
    QLineEdit* nouvelleBoite(const QString& nom, int longueurColonne);
    QLabel* nouvelleUnite(const QString& nom, const QString& texte);

    // The record being modified, read whole; an empty record for an add or a
    // key no longer found.
    QSqlRecord lireEnregistrement() const;
    // Fills the shared controls from `r`, or with an add's defaults when it is
    // empty, then selects and locks the opener's vehicle.
    void remplirCommun(const QSqlRecord& r);
    QString colonne(const QString& nom) const { return genre_.prefixe + nom; }

    bool verifierSaisie() override;
    // Inserts or updates the record with the shared columns and `propres`,
    // then keeps its owned reading in step. Inside the save's transaction.
    void enregistrer(const QSqlDatabase& db, const QList<QPair<QString, QVariant>>& propres);
    // The number behind a number box; 0 when empty.
    QVariant valeurNombre(const QLineEdit* boite) const;
    // The cost the save writes, read in its transaction when needed: the
    // number in the cost box.
    virtual QVariant coutEnregistre(const QSqlDatabase& db) const;

    QGridLayout* grille_;
    QLabel* uniteCout_;

private:
    void remplirFournisseurs();

    GenreDialogueFrais genre_;
    OuvreurFrais ouvreur_;
    QComboBox* vehicule_;
    QComboBox* fournisseur_;
    DateNullable* date_;
    DateNullable* date2_;
    QLineEdit* cout_;
    QLineEdit* facture_;
    QLineEdit* odometre_;
    QLabel* uniteOdometre_;
    QPlainTextEdit* note_;
};

// Keeps an expense record's owned reading in step after its save: a reading
// above 0 is inserted or updated, an empty, 0 or negative one removes it, so
// that no stale reading stays; the coherence marks of the vehicle, and of the
// former one when the record moved, are computed again.
void EcrireReleveFrais(const Contexte& contexte, ReleveProprietaire releve, bool ajout);
