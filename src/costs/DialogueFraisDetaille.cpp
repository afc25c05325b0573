#include "DialogueFraisDetaille.h"
#include "FenetreLignesFrais.h"
#include "core/ExecutionSql.h"
#include "settings/Messager.h"
#include "ui/BoutonsDialogue.h"
#include "ui/EnTransaction.h"
#include "ui/FenetreListe.h"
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
    MontrerLignesFrais(contexte_, lignes_, cle_, this);
    // However the lines window closed, a record with lines costs their sum:
    // the save before it may have stored a cost typed in the box. Without
    // lines the record keeps what that save stored.
    const QSqlDatabase db = contexte_.ConnexionDBase();
    QVariant cout;
    try {
        EnTransaction(contexte_, [&] {
            AlignerCoutSurLignes(db, lignes_, cle_);
            // The lines saved from here changed this record's cost: a change
            // of this workstation, which the next save must not refuse.
            relireEnregistrement(db);
        });
        cout = ValeurSql(db,
                         QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                             .arg(lignes_.coutParent, lignes_.tableParent, lignes_.cleParent),
                         {cle_});
    } catch (const ErreurSql& e) {
        MessagerListe(contexte_).afficher(QStringLiteral("msg.EchecEnregistrement"), IconeMessage::Erreur,
                                          {e.erreur.text()});
    }
    // The box shows what is stored, so that a later save writes it back unchanged.
    if (cout.isValid() && !cout.isNull()) afficherNombre(Txt_Cout(), cout);
    // From a list window the cost box gets the focus, as its opener would ask.
    if (!ouvreur().depuisVehicule()) Txt_Cout()->setFocus(Qt::OtherFocusReason);
}
