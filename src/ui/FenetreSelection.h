#pragma once

#include "AvecContexte.h"
#include "ListeDeclaree.h"

#include <QDialog>

class QHBoxLayout;
class QPushButton;

// The modal picker: a declared list (search boxes, header sort, counter, as in
// the list windows) with OK and Cancel. OK, or a double-click on a row, hands
// every row of every selected block to choisir() and closes.
class FenetreSelection : public QDialog, public AvecContexte {
    Q_OBJECT
public:
    FenetreSelection(Contexte& contexte, DefinitionListe definition, QWidget* parent = nullptr);

    const Contexte& contexteFenetre() const override { return contexte_; }
    virtual void AffLanguage(const QString& langue);
    // Empty in most pickers: the record shown for a row.
    virtual void UpdateData(int) {}
    // Hands the chosen rows to the opener and closes; without a selected row
    // it warns and stays open.
    void Cmd_OK_Click();

    ListeDeclaree* liste() const { return liste_; }
    QPushButton* Cmd_OK() const { return ok_; }
    QPushButton* Cmd_Annuler() const { return annuler_; }
    // Runs the load sequence now rather than at the first show.
    void charger();
    // Loads first: a picker whose list the server did not let be read has
    // said so and does not open (Rejected), rather than stand empty.
    int exec() override;
    // Whether it did not open for that reason.
    bool illisible() const { return illisible_; }
    // Loaded before it first shows, the picker opens at the size its columns
    // and texts need, within the screen.
    void setVisible(bool visible) override;

protected:
    // What the choice does: write the rows' values into the opener's state, or
    // insert link rows and refresh the opener. `lignes` are grid rows from 0,
    // read with liste()->source()->valeur(). False keeps the picker open.
    virtual bool choisir(const QList<int>& lignes) = 0;
    virtual QList<ConditionSql> conditionsFenetre() const { return {}; }
    virtual void preparer() {}
    // A panel beside the grid: the detail of the active row.
    void ajouterDetail(QWidget* panneau);

    Contexte& contexte_;

private:
    ListeDeclaree* liste_;
    QHBoxLayout* zoneGrille_;
    QPushButton* ok_;
    QPushButton* annuler_;
    bool charge_ = false;
    bool illisible_ = false;
};
