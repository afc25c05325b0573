#pragma once

#include "masterdata/FenetreFicheContact.h"

// Adds or changes one client. Opened from the client list, or from the rental
// revenue dialog to create a client on the spot: whichever opened it gets the
// saved client's key through its call-back.
class Frm_ClientsAjoutModif : public FenetreFicheContact {
    Q_OBJECT
public:
    Frm_ClientsAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent = nullptr);
};

// The sixteen client columns the dialog edits, in the order of its boxes.
QStringList ColonnesClient();
