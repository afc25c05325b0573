// Draws the user-management windows into PNG files, to look at them (not a
// test):
//
//     capture_securite folder [language ...]
//
// For each language (French when none is named) it writes into `folder` the
// login window (also with its pause after failed attempts), the access levels
// and their dialog, the users and their dialog, the security options, the
// administrator password window, the users of a vehicle group and the user
// picker. Sizes are printed, to compare with the work area of a 1366x768
// screen. Run it after the test fixture "base" has built the test database.
#include "DonneesSecurite.h"
#include "DonneesVehicules.h"
#include "OutilsCapture.h"

#include "core/DroitsUsager.h"
#include "core/Systeme.h"
#include "security/Frm_GroupesVE_Usagers.h"
#include "security/Frm_Login.h"
#include "security/Frm_ModiferMotPasseAdmin.h"
#include "security/Frm_NiveauxAcces.h"
#include "security/Frm_NiveauxAccesAjoutModif.h"
#include "security/Frm_ParametresSecurite.h"
#include "security/Frm_SelUsager.h"
#include "security/Frm_Usagers.h"
#include "security/Frm_UsagersAjoutModif.h"
#include "security/VerifierUsager.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <cstdio>

namespace {

bool montrer(QWidget& fenetre, const QString& chemin) {
    fenetre.resize(fenetre.sizeHint());
    fenetre.show();
    return EnregistrerCapture(fenetre, chemin);
}

bool capturer(Contexte& c, int groupe, int usager, const QString& dossier, const QString& langue) {
    c.CodeLangue = langue;
    const QString p = dossier + QLatin1Char('/') + langue + QLatin1Char('-');
    bool ok = true;
    FreinLogin frein;
    {
        Frm_Login login(c, Frm_Login::Mode::Verrouillage, frein);
        ok = montrer(login, p + "login.png") && ok;
    }
    for (int i = 0; i < FreinLogin::EchecsLibres; ++i)
        frein.noterEchec();
    {
        Frm_Login login(c, Frm_Login::Mode::Verrouillage, frein);
        ok = montrer(login, p + "login-pause.png") && ok;
    }
    Frm_NiveauxAcces niveaux(c);
    niveaux.charger();
    ok = montrer(niveaux, p + "niveaux.png") && ok;
    Frm_NiveauxAccesAjoutModif niveau(c, {1, niveaux.NoRef, {}, {}});
    ok = montrer(niveau, p + "niveau-dialogue.png") && ok;
    Frm_Usagers usagers(c);
    usagers.charger();
    ok = montrer(usagers, p + "usagers.png") && ok;
    Frm_UsagersAjoutModif dialogue(c, {1, QString::number(usager), {}, {}});
    ok = montrer(dialogue, p + "usager-dialogue.png") && ok;
    Frm_ParametresSecurite options(c);
    ok = montrer(options, p + "options.png") && ok;
    Frm_ModiferMotPasseAdmin motPasse(c);
    ok = montrer(motPasse, p + "motpasse-admin.png") && ok;
    Frm_GroupesVE_Usagers acces(c, groupe);
    acces.charger();
    ok = montrer(acces, p + "groupe-usagers.png") && ok;
    Frm_SelUsager selection(c, groupe, {});
    selection.charger();
    ok = montrer(selection, p + "selection-usagers.png") && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PreparerVerrouFirebird();
    const std::optional<ArgumentsCapture> arguments = LireArgumentsCapture(argc, argv, "capture_securite");
    if (!arguments) return 2;
    BaseVehicules base;
    if (!base.ouverte()) return 1;
    Contexte& c = base.contexte;
    c.CheminApplication = base.dossier.path();
    c.SecuriteActive = true;
    DonnerDroitsAdministrateur(c);
    const QString& dossier = arguments->dossier;
    const int niveau =
        AjouterNiveau(c, "Comptabilité", {{"naCanDeleteExpenses", 0}, {"naCanEditSecurityFeatures", 0}});
    const int usager = AjouterUsager(c, "mlambert", "pw", niveau, 0);
    AjouterUsager(c, "jdupont", "pw", niveau, 1);
    const int groupe =
        Inserer(c, "GroupeVehicules", {{"gvCode", "NORD"}, {"gvDescription", "Agence Nord"}}, "gvNoSeq");
    Inserer(c, "UsagersGroupes", {{"ugNoGroupe", groupe}, {"ugNoUsager", usager}}, "ugNoSeq");
    bool ok = true;
    for (const QString& langue : arguments->langues)
        ok = capturer(c, groupe, usager, dossier, langue) && ok;
    return ok ? 0 : 1;
}
