/*
 * Shows the mission chiefs in a list sorted by name and deletes the chosen ones, except those a
 * movement still names. Deletion takes two steps that share refuses_: supprimerLignes stores the
 * names that were kept, then apresSuppression reports them and empties the list. Adding and
 * editing go through the dialog that creerDialogue returns.
 */
#include "Frm_ChefsMission.h"
#include "Frm_ChefsMissionAjoutModif.h"
#include "core/ExecutionSql.h"
#include "settings/Messager.h"

namespace {

DefinitionListe definitionChefsMission() {
    DefinitionListe d;
    d.nom = QStringLiteral("Frm_ChefsMission");
    d.depuis = QStringLiteral("ChefsMission");
    // The second column has no width or sort; it brings in the key named in d.cle.
    d.colonnes = {{.expression = "cmNom", .largeur = 40.7, .tri = "cmNom"}, {.expression = "cmNoSeq"}};
    d.recherches = {{.objet = "Txt_Rech(0)", .libelle = "Lbl_RechVehicule", .expression = "cmNom"}};
    d.ordreDefaut = {QStringLiteral("cmNom"), false};
    d.table = QStringLiteral("ChefsMission");
    d.cle = QStringLiteral("cmNoSeq");
    return d;
}

} // namespace

QStringList SupprimerChefsMission(const QSqlDatabase& db, const QVariantList& cles) {
    QStringList refuses;
    for (const QVariant& cle : cles) {
        // With keys 3, 5 and 8 and a movement naming 5, chiefs 3 and 8 are deleted and the name of
        // 5 is returned.
        if (ValeurSql(db, QStringLiteral("SELECT COUNT(*) FROM Mouvements WHERE moNoChefMission = ?"), {cle})
                .toInt() > 0) {
            refuses << ValeurSql(db, QStringLiteral("SELECT cmNom FROM ChefsMission WHERE cmNoSeq = ?"),
                                 {cle})
                           .toString()
                           .trimmed();
            continue;
        }
        ExecuterSql(db, QStringLiteral("DELETE FROM ChefsMission WHERE cmNoSeq = ?"), {cle});
    }
    return refuses;
}

Frm_ChefsMission::Frm_ChefsMission(Contexte& contexte, QWidget* parent)
    : FenetreListe(contexte, definitionChefsMission(), Variante::Liee, parent) {}

void Frm_ChefsMission::supprimerLignes(const QVariantList& cles) {
    refuses_ = SupprimerChefsMission(contexte_.ConnexionDBase(), cles);
}

void Frm_ChefsMission::apresSuppression() {
    // One message for every record kept, once the others are deleted.
    if (!refuses_.isEmpty())
        Messager(contexte_, liste()->catalogue())
            .afficher(QStringLiteral("msg.ChefUtilise"), IconeMessage::Avertissement,
                      {refuses_.join(QStringLiteral("', '"))});
    // If a later deletion throws, supprimerLignes assigns nothing, so names left here would
    // outlive their own message.
    refuses_.clear();
}

std::unique_ptr<FenetreAjoutModif> Frm_ChefsMission::creerDialogue(const EtatOuverture& etat) {
    return std::make_unique<Frm_ChefsMissionAjoutModif>(contexte_, etat, this);
}
