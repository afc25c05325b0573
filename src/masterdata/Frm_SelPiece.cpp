#include "Frm_SelPiece.h"
#include "ListePieces.h"
#include "core/ExecutionSql.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "ui/EnTransaction.h"
#include "ui/GrilleListe.h"
#include "ui/MessagesListe.h"
#include "ui/Sablier.h"
#include "ui/SourceListe.h"

#include <QLineEdit>

namespace {
const QString nomFenetre = QStringLiteral("Frm_SelPiece");
// Columns of the picker's grid: number, description, cost, ..., key last.
constexpr int colNumero = 0, colDescription = 1, colCout = 2, colCle = 6;
} // namespace

Frm_SelPiece::Frm_SelPiece(Contexte& contexte, int cleVehicule, QWidget* parent)
    : FenetreSelection(contexte, DefinitionPieces(nomFenetre, contexte, false), parent),
      vehicule_(cleVehicule) {}

void Frm_SelPiece::showEvent(QShowEvent* evenement) {
    FenetreSelection::showEvent(evenement);
    if (QLineEdit* recherche = liste()->boite(0)) recherche->setFocus();
}

bool Frm_SelPiece::choisir(const QList<int>& lignes) {
    SourceListe* source = liste()->source();
    if (vehicule_ <= 0) {
        // A cost line takes one part: the active row's, whatever else is selected.
        const int ligne = liste()->grille()->ligneActive();
        const int choisie = lignes.contains(ligne) ? ligne : lignes.value(0, -1);
        if (choisie < 0) return false;
        choix_ = PieceChoisie{
            source->valeur(choisie, colCle).toInt(), source->valeur(choisie, colNumero).toString(),
            source->valeur(choisie, colDescription).toString(), source->valeur(choisie, colCout)};
        return true;
    }
    QList<int> pieces;
    for (int ligne : lignes)
        if (const int cle = source->valeur(ligne, colCle).toInt(); cle > 0) pieces << cle;
    QString erreur;
    try {
        const Sablier sablier;
        EnTransaction(contexte_, [&] {
            // The vehicle and the parts are held until the commit: deleted by
            // another workstation meanwhile, they would leave links naming
            // nothing, and a delete that comes after waits and then sees them.
            const QSqlDatabase db = contexte_.ConnexionDBase();
            ExigerEnregistrement(db, QStringLiteral("Vehicules"), QStringLiteral("veNoSeq"), vehicule_);
            for (int piece : pieces) {
                ExigerEnregistrement(db, QStringLiteral("Pieces"), QStringLiteral("piNoSeq"), piece);
                InsererEtLireCle(
                    db, QStringLiteral("INSERT INTO DetailPiecesVE (dpvNoVE, dpvNoPieces) VALUES (?, ?)"),
                    {vehicule_, piece}, QStringLiteral("dpvNoSeq"));
            }
        });
    } catch (const EnregistrementAbsent& absent) {
        SignalerEnregistrementAbsent(contexte_, absent);
        return false;
    } catch (const ErreurSql& e) {
        erreur = TexteErreurSql(e.erreur, contexte_.CodeLangue);
    }
    if (erreur.isNull()) return true;
    Messager(contexte_, Catalogue::de(nomFenetre))
        .afficher(QStringLiteral("msg.EchecLien"), IconeMessage::Erreur, {erreur});
    return false;
}
