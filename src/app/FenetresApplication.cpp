#include "FenetresApplication.h"
#include "Frm_ParametresGlobaux.h"
#include "Frm_Personnaliser.h"
#include "MDIForm1.h"

void EnregistrerFenetresApplication(MDIForm1& fenetre) {
    fenetre.enregistrerFenetre(QStringLiteral("Frm_ParametresGlobaux"), [](MDIForm1& f) -> QWidget* {
        return new Frm_ParametresGlobaux(f.contexte());
    });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_Personnaliser"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_Personnaliser(f.contexte()); });
}
