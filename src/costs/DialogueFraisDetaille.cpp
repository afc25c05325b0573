#include "DialogueFraisDetaille.h"
#include "FenetreLignesFrais.h"
#include "core/ExecutionSql.h"
#include "settings/Messager.h"
#include "ui/BoutonsDialogue.h"
#include "ui/Sablier.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

DialogueFraisDetaille::DialogueFraisDetaille(Contexte& contexte, GenreDialogueFrais genre, GenreLignes lignes,
                                             const QString& nomBouton, OuvreurFrais ouvreur, QWidget* parent)
    : DialogueFrais(contexte, std::move(genre), std::move(ouvreur), parent), lignes_(std::move(lignes)),
      details_(BoutonNomme(nomBouton, this)) {
    connect(details_, &QPushButton::clicked, this, [this] { Cmd_Details_Click(); });
}

void DialogueFraisDetaille::placerDetails(QHBoxLayout* boutons) {
    boutons->insertWidget(1, details_); // after the room, before Enregistrer
}

void DialogueFraisDetaille::Cmd_Details_Click() {
    // A new record is saved only when the user agrees; a code without texts
    // asks nothing and so saves nothing: lines need a stored record.
    if (estAjout() && !Messager(contexte_, catalogue()).question(QStringLiteral("msg.Details"))) return;
    {
        const Sablier sablier;
        // A refused save opens no lines: they would belong to no record.
        if (!Enreg(true) || cle_ == 0) return;
    }
    const std::optional<QVariant> somme = MontrerLignesFrais(contexte_, lignes_, cle_, this);
    // Every line change wrote the lines' total into the record in its own
    // transaction: the box shows what is stored, however the window was
    // closed, so that a later save writes that total back unchanged.
    QVariant cout;
    try {
        cout = ValeurSql(contexte_.ConnexionDBase(),
                         QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                             .arg(lignes_.coutParent, lignes_.tableParent, lignes_.cleParent),
                         {cle_});
    } catch (const ErreurSql&) {
        if (somme) cout = *somme;
    }
    if (cout.isValid() && !cout.isNull()) afficherNombre(Txt_Cout(), cout);
    // From a list window the cost box gets the focus, as its opener would ask.
    if (!ouvreur().depuisVehicule()) Txt_Cout()->setFocus(Qt::OtherFocusReason);
}
