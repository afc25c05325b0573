#pragma once

#include "AvecContexte.h"
#include "ControleSaisie.h"
#include "core/Contexte.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Catalogue;
class QComboBox;
class QLineEdit;
class QSqlDatabase;

// What the window that opens a dialog hands it: the edit it asks for and how
// to tell it about the saved record. The opener of the moment decides, so a
// dialog with two openers (a list window and the vehicle window's tab) simply
// gets its state from whichever opened it.
struct EtatOuverture {
    int EtatEnreg = 0;       // 1 modify, 2 add
    QString NoRef;           // key of the record to modify, as text; "" for an add
    QString ChampsAModifier; // column whose control gets the focus; "" for none
    // Called after a save with the saved key: the opener runs its query again,
    // selects that key and refreshes what it shows.
    std::function<void(int cle)> rappel;
};

// Thrown from a dialog's ecrire() when a check that only the save's own
// transaction can make (under a lock another workstation also takes) refuses
// what was typed: the save is undone and the dialog shows its warning `cle`
// with the focus on its control `boite`, as a check before the save would.
struct RefusEnregistrement {
    QString cle;
    QString boite;         // object name of the control to correct
    QStringList arguments; // the warning's %1, %2...
};

// The modal add/modify dialog of every record. A dialog declares its fields
// (the column each control edits), its number boxes and what its boxes must
// hold, fills its controls in UpdateData and writes its statements in
// ecrire(); the framework does the rest: focus on the field asked for, text
// selected on entering a box, Enter saves, number boxes reformatted on
// leaving, boxes refused with a message when they are not what they must be,
// the save in one transaction (refused when another workstation changed or
// deleted the declared record since the dialog read it), the call-back and
// the close. The dialog takes the size its boxes and texts prefer, within the
// screen, and keeps it.
class FenetreAjoutModif : public QDialog, public AvecContexte {
    Q_OBJECT
    // Why the load failed: a refused read, or the record gone.
    enum class Chargement { Reussi, Illisible, Disparu };

public:
    FenetreAjoutModif(Contexte& contexte, const QString& nom, EtatOuverture etat, QWidget* parent = nullptr);

    const EtatOuverture& etat() const { return etat_; }
    const Contexte& contexteFenetre() const override { return contexte_; }
    int cle() const { return cle_; }

    // Fills the controls from the record to modify, or with an add's defaults.
    virtual void UpdateData() = 0;
    virtual void AffLanguage(const QString& langue);
    // The dialog is filled and given its texts before it first shows, so
    // that it opens at the size they need. A dialog that could not read what
    // it shows (ouvrable) never shows: exec() returns Rejected at once.
    void setVisible(bool visible) override;
    int exec() override;
    // Loads the dialog unless it was; false, once the user was told why, when
    // its record (or anything else it shows) could not be read, or the record
    // to modify no longer exists. Such a dialog saves nothing.
    bool ouvrable();
    // Loaded, and what it shows could not be read (not a record found gone).
    bool illisible() const { return charge_ && chargement_ == Chargement::Illisible; }

    // Saves, calls the opener back and closes; on a refusal of the database the
    // dialog stays open with everything typed, and nothing is written.
    void Cmd_Enreg_Click() { Enreg(false); }
    // The same save; true keeps the dialog open. True when the save was made.
    bool Enreg(bool bNePasSortir);

    // The right (a column of NiveauxAcces) the save needs, checked when the
    // save runs; empty, the default, saves without one. The list that opens
    // the dialog declares it from its own rights.
    void exigerDroit(const QString& droit) { droitEnreg_ = droit; }
    const QString& droitExige() const { return droitEnreg_; }

    // The control that edits a column, as declared.
    QWidget* champ(const QString& colonne) const { return champs_.value(colonne.toLower()); }

    // How a number box shows its value: FormaterNombre's decimals and force.
    struct FormatNombreSaisi {
        QString decimales;
        bool forcer = false;
    };

protected:
    // Runs the statements of the save on `db`, inside the save's transaction,
    // through ExecuterSql; an add sets cle_ to the new key with
    // InsererEtLireCle (EnTransaction.h). Throws ErreurSql.
    virtual void ecrire(const QSqlDatabase& db) = 0;
    // Checks made before the save; false keeps the dialog open (the check shows
    // its own message).
    virtual bool verifierSaisie() { return true; }
    // A refusal in verifierSaisie: shows the window's warning `cle` and puts
    // the focus on the box to correct. Always false.
    bool refuser(const QString& cle, QWidget* boite = nullptr, const QStringList& arguments = {}) const;
    // Whether a number box reads as a number by the locale (empty reads as 0).
    bool estNombre(const QLineEdit* boite) const;
    // The number a box stands for: the exact value behind its text while that
    // text is the one the dialog showed (so that rounding for display never
    // reaches the database), otherwise its text read by LireNombre; an empty
    // box is 0. A null value when the text is not a number.
    QVariant nombreSaisi(const QLineEdit* boite) const;
    // Shows a stored number in a number box, by the box's declared format or,
    // without one or with `formater` false, plainly with the locale's decimal
    // separator; keeps the value itself for nombreSaisi. A null value empties
    // the box.
    void afficherNombre(QLineEdit* boite, const QVariant& valeur, bool formater = true);

    // What a box must hold to be saved, checked before verifierSaisie in the
    // order declared (ControleSaisie). `colonne` ("Table.colonne") is where the
    // box is saved: its declared type bounds the value (digits, decimals, range).
    void exigerNombre(QLineEdit* boite, const QString& colonne, RegleNombre regle = {}) {
        saisies_.nombre(boite, std::move(regle), colonne);
    }
    void limiterTexte(QWidget* boite, int longueur, const QString& cleMessage = {}) {
        saisies_.texte(boite, longueur, cleMessage);
    }

    bool estAjout() const { return etat_.EtatEnreg == 2; }
    // The record the dialog modifies: its table and key column. A save then
    // refuses to write over a change another workstation saved after the
    // dialog read the record, or over a record it deleted meanwhile. The
    // record's version is compared, or only `colonnes` when other saves keep
    // some of its other columns up to date (a stock, a flag recomputed) and
    // such a change must not refuse the dialog's save.
    void declarerEnregistrement(const QString& table, const QString& colonneCle,
                                const QStringList& colonnes = {});
    // A record the saved one refers to (its vehicle, supplier, the repair of
    // a line): the save finds it in its own transaction and locks it until
    // the commit, so that another workstation cannot delete it in between;
    // gone, the save is refused and names `boite` (the control that chose
    // it), or says that the record this one belongs to is gone. `cle` gives
    // the key when the save runs; 0 or less refers to nothing.
    void declarerReference(const QString& table, const QString& colonneCle, std::function<int()> cle,
                           QWidget* boite = nullptr);
    // The same for the record chosen in a list whose items hold the keys.
    void declarerReference(const QString& table, const QString& colonneCle, QComboBox* choix);
    // Takes the record as it is now in `db`'s transaction as the one the
    // dialog read: for a dialog that changed its own record outside its save.
    void relireEnregistrement(const QSqlDatabase& db);
    // A change that a window of the dialog's own makes to its record outside
    // its save (the cost its lines write), inside that change's transaction:
    // runs `ecrire` between two readings of the record. Gives the record as
    // the change leaves it when, before it, the record was as the dialog read
    // it; nothing otherwise, so that a change made elsewhere still refuses
    // the save.
    std::optional<QVariantList> suivreEcriturePropre(const QSqlDatabase& db,
                                                     const std::function<void()>& ecrire) const;
    // Once that change is committed: the record it left is the one the next
    // save must find.
    void prendreEcriturePropre(const QVariantList& apres);
    void declarerChamp(const QString& colonne, QWidget* controle);
    // A number box, reformatted when left and before a save. The format is
    // asked each time (it may follow the chosen vehicle); none leaves the text,
    // and so does text that is not a number, for the save to refuse it.
    void declarerNombre(QLineEdit* boite, std::function<std::optional<FormatNombreSaisi>()> format);
    void reformater(QLineEdit* boite);
    // A box of a whole number, grouped when left; a fraction stays as typed,
    // for the save to refuse it rather than show a number it would not keep.
    void declarerEntier(QLineEdit* boite);
    // An odometer box, shown by the meter of the vehicle chosen in `vehicule`:
    // a whole distance, or hours with two decimals. An empty box, or text that
    // is not a number, stays as typed for the save to refuse it.
    void declarerOdometre(QLineEdit* boite, const QComboBox* vehicule);
    // The same for a meter whose kind `genreLecture` gives (1 distance,
    // 2 hours; anything else leaves the text as typed).
    void declarerOdometre(QLineEdit* boite, std::function<int()> genreLecture);

    const Catalogue& catalogue() const;
    void showEvent(QShowEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

    Contexte& contexte_;
    int cle_ = 0;

private:
    void charger();
    void surveillerSaisies();
    // What the save compares of the record `cle`; nothing when it is not there.
    std::optional<QVariantList> lireEnregistrement(const QSqlDatabase& db, int cle) const;
    // In the save's transaction, before its statements: throws when the
    // record changed or went since it was read, and otherwise takes its lock.
    void verifierEnregistrement(const QSqlDatabase& db) const;
    void focaliserChamp();

    QString nom_;
    EtatOuverture etat_;
    QHash<QString, QWidget*> champs_;
    QHash<QLineEdit*, std::function<std::optional<FormatNombreSaisi>()>> nombres_;
    // The text a number box was given by the dialog and the value behind it.
    struct NombreAffiche {
        QString texte;
        QVariant valeur;
    };
    QHash<const QLineEdit*, NombreAffiche> affiches_;
    ControleSaisie saisies_;
    QString droitEnreg_;
    bool charge_ = false;
    quint64 refusAvant_ = 0;
    struct EnregistrementSurveille {
        QString table;
        QString colonneCle;
        QStringList colonnes;
    };
    EnregistrementSurveille surveille_;
    struct Reference {
        QString table;
        QString colonneCle;
        std::function<int()> cle;
        QWidget* boite;
    };
    QList<Reference> references_;
    void tenirReferences(const QSqlDatabase& db) const;
    Chargement chargement_ = Chargement::Reussi;
    void signalerChargement(const QSqlError& erreur) const;
    // The record as the dialog read it, and its key; none for an add.
    std::optional<QVariantList> lu_;
    int cleLue_ = 0;
};
