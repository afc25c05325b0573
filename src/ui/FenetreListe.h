#pragma once

#include "AvecContexte.h"
#include "FenetreAjoutModif.h"
#include "ListeDeclaree.h"
#include "MessagesListe.h" // the framework's messages, for the windows built on it

#include <QWidget>
#include <functional>
#include <memory>

class QHBoxLayout;
class QLabel;
class QPushButton;

// The list window of every kind of record: grid, search boxes, record counter,
// Add, Modify, Delete and Quit. A window declares its list (DefinitionListe),
// says which dialog edits a record (creerDialogue) and adds only what is its
// own: conditions, a detail panel, a prerequisite of Add, extra deletes.
//
// Grid rows in the arguments below are counted from 1, as the counter shows
// them; keys are the record keys of the last grid column.
class FenetreListe : public QWidget, public AvecContexte {
    Q_OBJECT
public:
    using Variante = ListeDeclaree::Variante;

    FenetreListe(Contexte& contexte, DefinitionListe definition, Variante variante = Variante::Liee,
                 QWidget* parent = nullptr);

    // The state handed to the dialog; written just before it opens.
    int EtatEnreg = 0;
    QString NoRef;
    QString ChampsAModifier;
    int lTotalRecords() const { return liste_->lTotalRecords(); }
    const Contexte& contexteFenetre() const override { return contexte_; }

    // Disables Add, Modify and Delete whose right is 0, while user management is on.
    void CheckUserAccess();
    virtual void AffLanguage(const QString& langue);
    void SpreadVisual(bool SetLargeur) { liste_->SpreadVisual(SetLargeur); }
    // Each asks its right again when it runs (DroitAccorde), not only on the
    // button when the window loaded: refused, the button is disabled and the
    // user told.
    void Cmd_Ajouter_Click();
    void Cmd_Modifier_Click();
    void Cmd_Supprimer_Click();
    // Shows record `NoSeq` (0 = the record of the active row) in the window's
    // detail panel. A code-filled window also keeps it as NoRef.
    virtual void UpdateData(int NoSeq);
    // Runs the query again; selects the row of key NoSeqAPointer, or row
    // NoRowAPointer, or the first row; shows it and counts.
    void RefreshRequete(int NoSeqAPointer = 0, int NoRowAPointer = 0) {
        liste_->RefreshRequete(NoSeqAPointer, NoRowAPointer);
    }
    void UpdateRecordCnt(int ligne = 0) { liste_->UpdateRecordCnt(ligne); }

    // The dialog is shown through this (modally by default); tests answer it.
    std::function<void(FenetreAjoutModif& dialogue)> montrerDialogue;

    ListeDeclaree* liste() const { return liste_; }
    GrilleListe* grille() const { return liste_->grille(); }
    QPushButton* Cmd_Ajouter() const { return ajouter_; }
    QPushButton* Cmd_Supprimer() const { return supprimer_; }
    QPushButton* Cmd_Modifier() const { return modifier_; }
    QPushButton* Cmd_Quitter() const { return quitter_; }
    // Runs the load sequence now rather than at the first show.
    void charger();
    // True once the load sequence has run: a control that a window sets while
    // it loads (a date range) must not run the query on its own.
    bool chargee() const { return chargee_; }

protected:
    // The dialog that adds or modifies a record, for this opener's state.
    virtual std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture& etat) = 0;
    // A record that needs another record first checks for it (with its own message).
    virtual bool verifierAjout() { return true; }
    // The window's own conditions, added to those of the search boxes.
    virtual QList<ConditionSql> conditionsFenetre() const { return {}; }
    // The window's own step of the load, before the first query.
    virtual void preparer() {}
    // Deletes the records of these keys and what goes with them, inside the
    // delete's transaction. Throws ErreurSql.
    virtual void supprimerLignes(const QVariantList& cles);
    // Once the delete's transaction is committed and the list read again: what
    // the window tells of it (records it kept), so that no message holds the
    // transaction open.
    virtual void apresSuppression() {}

    // A list the server did not let be read: read again, it says so if it
    // still cannot be (in place of "select a record first"), and answers
    // true. Every command that acts on the picked rows asks it before it
    // says that none is picked.
    bool listeIllisible();

    // A panel beside the grid (a code-filled window's detail pane).
    void ajouterDetail(QWidget* panneau);
    // The note of the current record under the grid, between the search
    // frame and the buttons: its caption "Lbl_Note2" over the label
    // "Lbl_Note", which this window's event filter watches (a double-click
    // opens the dialog on the note).
    QLabel* ajouterNoteAuPied();
    // What the dialog calls back with after a save.
    void apresEnregistrement(int cle);
    // The window is made active again in the work area after another one
    // was: what another window or workstation changed meanwhile shows. The
    // rows are read again around the record the user stands on, which stays
    // current, picked and where it stood, and its detail is shown again.
    virtual void retourFenetre();
    // The units were read again on coming back, before the rows are: what the
    // window shows of them outside its list follows here.
    virtual void unitesRelues() {}

    void showEvent(QShowEvent* evenement) override;
    bool event(QEvent* evenement) override;

    Contexte& contexte_;

private:
    // Whether the right asked now is granted; refused, the button is
    // disabled and the user told. A right that cannot be read says the
    // failure: `echec` (a failed delete), or that the dialog does not open.
    bool droitAccorde(const QString& droit, QPushButton* bouton, const QString& echec = QString());
    // Runs a reading step from the event loop (a show, a return): an
    // ErreurSql it throws is told, never let out.
    void lireSansSortir(const std::function<void()>& lecture);
    void ouvrirDialogue();
    void doubleClic(int ligne, int colonne);
    void fermer();
    int ligneDuDialogue() const;

    ListeDeclaree* liste_;
    QHBoxLayout* zoneGrille_;
    QHBoxLayout* pied_;
    QPushButton* ajouter_;
    QPushButton* supprimer_;
    QPushButton* modifier_;
    QPushButton* quitter_;
    bool charge_ = false;
    bool chargee_ = false;
};
