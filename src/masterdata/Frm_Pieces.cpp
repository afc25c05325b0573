/*
 * Shows the parts list with the active part's note at its foot, and opens the part dialog for
 * changes. The note comes from the row already loaded in the list, so moving between rows runs no
 * query here. Deletion sorts the chosen parts first: supprimerLignes passes the unused ones to the
 * base class and gathers the others' numbers in gardees_, which apresSuppression then shows and
 * empties.
 */
#include "Frm_Pieces.h"
#include "Frm_PiecesAjoutModif.h"
#include "ListePieces.h"
#include "core/ExecutionSql.h"
#include "settings/Messager.h"
#include "ui/CadreRecherche.h"
#include "ui/GrilleListe.h"
#include "ui/SourceListe.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Position of the note among the columns of DefinitionPieces; it must follow any change in their
// order.
constexpr int colNote = 6;

DefinitionListe definitionFenetrePieces(const Contexte& contexte) {
    DefinitionListe d = DefinitionPieces(QStringLiteral("Frm_Pieces"), contexte, true);
    // A part's links to the vehicles it was fitted to go with it.
    d.suppressionsLiees = {{QStringLiteral("DetailPiecesVE"), QStringLiteral("dpvNoPieces"), {}}};
    return d;
}
} // namespace

Frm_Pieces::Frm_Pieces(Contexte& contexte, QWidget* parent)
    : FenetreListe(contexte, definitionFenetrePieces(contexte), Variante::Liee, parent), note_(nullptr) {
    // Five search boxes in three groups: 0 and 1, 2 and 3, then 4 alone.
    DisposerCadreRecherche(liste()->cadreRecherche(), {{liste()->boite(0), liste()->boite(1)},
                                                       {liste()->boite(2), liste()->boite(3)},
                                                       {liste()->boite(4)}});
    // boite(i) gives null past the last box, which ends the loop whatever their number.
    for (int i = 0; liste()->boite(i); ++i)
        liste()->boite(i)->setMaxLength(250);
    // UpdateData writes to note_ unchecked, so it must not run before this.
    note_ = ajouterNoteAuPied();
}

// Ignores the key it is given and goes by the active row; with no active row the note is cleared.
void Frm_Pieces::UpdateData(int) {
    const int ligne = grille()->ligneActive();
    note_->setText(ligne >= 0 ? liste()->source()->valeur(ligne, colNote).toString() : QString());
}

void Frm_Pieces::Lbl_Note_DblClick() {
    // Set before the click handler, so the dialog opens on the note.
    ChampsAModifier = QStringLiteral("piNote");
    Cmd_Modifier_Click();
}

bool Frm_Pieces::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == note_ && evenement->type() == QEvent::MouseButtonDblClick) {
        Lbl_Note_DblClick();
        return true;
    }
    return FenetreListe::eventFilter(objet, evenement);
}

std::unique_ptr<FenetreAjoutModif> Frm_Pieces::creerDialogue(const EtatOuverture& etat) {
    return std::make_unique<Frm_PiecesAjoutModif>(contexte_, etat, this);
}

void Frm_Pieces::supprimerLignes(const QVariantList& cles) {
    // A part that cost lines name is kept: deleted, they would point at
    // nothing and the stock of their lines could never be given back.
    gardees_.clear();
    const QSqlDatabase db = contexte_.ConnexionDBase();
    QVariantList libres;
    for (const QVariant& cle : cles) {
        // The check is made part by part, so one part in use does not hold back the others.
        if (!PieceUtilisee(db, cle.toInt())) {
            libres << cle;
            continue;
        }
        // The number is fetched because the message names parts by it, not by their key.
        gardees_ << ValeurSql(db, QStringLiteral("SELECT piNumero FROM Pieces WHERE piNoSeq = ?"), {cle})
                        .toString();
    }
    // Called with the unused parts only; the list is empty when every chosen part is in use.
    FenetreListe::supprimerLignes(libres);
}

void Frm_Pieces::apresSuppression() {
    if (gardees_.isEmpty()) return;
    Messager(contexte_, liste()->catalogue())
        .afficher(QStringLiteral("msg.PiecesUtilisees"), IconeMessage::Avertissement,
                  {gardees_.join(QStringLiteral(", "))});
    // Emptied once shown, so that the message does not come back for the same parts.
    gardees_.clear();
}
