#pragma once

#include "ReglesGlobales.h"

#include <QDialog>
#include <QWidget>

class CadreUnites;
class QCheckBox;
class QPushButton;
struct Contexte;

// The units, currency and decimals of the whole database (the ReglesCompil
// row). Units and currency take effect at once for the windows opened
// afterwards; the decimals at the next start, as the notice says.
class Frm_ParametresGlobaux : public QWidget {
    Q_OBJECT
public:
    explicit Frm_ParametresGlobaux(Contexte& contexte, QWidget* parent = nullptr);
    void AffLanguage(const QString& langue);
    // Whether the row could not be read when the window was made (the user
    // was told): the window then has nothing to show and does not open.
    bool illisible() const { return illisible_; }

public slots:
    // False when nothing was saved (refused or failed, with a message).
    bool enregistrer();

private:
    Contexte& contexte_;
    bool illisible_ = false;
    CadreUnites* unites_;
    QCheckBox* sansDecimales_;
    QPushButton* enregistrer_;
    // The row as the window read it: a save refuses to undo another
    // workstation's later change.
    ValeursReglesGlobales lues_;
};

// The same units and currency, asked once on the first opening of a new
// database, before the main window shows anything.
class Frm_ParametresGlobauxPremiereUtilisation : public QDialog {
    Q_OBJECT
public:
    explicit Frm_ParametresGlobauxPremiereUtilisation(Contexte& contexte, QWidget* parent = nullptr);
    void AffLanguage(const QString& langue);

public slots:
    bool enregistrer();

private:
    Contexte& contexte_;
    CadreUnites* unites_;
    ValeursReglesGlobales lues_;
};
