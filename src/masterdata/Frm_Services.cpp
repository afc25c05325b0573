#include "Frm_Services.h"
#include "Frm_ServicesAjoutModif.h"
#include "ServicesPlanifies.h"
#include "core/ExecutionSql.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "ui/GrilleListe.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString nomFenetre = QStringLiteral("Frm_Services");

DefinitionListe definitionServices(const Contexte& contexte) {
    DefinitionListe d;
    d.nom = nomFenetre;
    d.depuis = QStringLiteral("ListeServices");
    d.colonnes = {{.expression = QStringLiteral("lsDescr"),
                   .largeur = 30,
                   .tri = QStringLiteral("lsDescr"),
                   .champ = QStringLiteral("lsDescr")},
                  {.expression = ExpressionFrequenceTempsMaitre(contexte, nomFenetre),
                   .largeur = 18,
                   .tri = QStringLiteral("TimeFrequency"),
                   .champ = QStringLiteral("lsFreqTemps")},
                  {.expression = ExpressionFrequenceOdometreMaitre(contexte, nomFenetre),
                   .largeur = 12,
                   .tri = QStringLiteral("lsFreqODO"),
                   .champ = QStringLiteral("lsFreqODO")},
                  {.expression = QStringLiteral("lsNoSeq")}};
    d.ordreDefaut = {QStringLiteral("lsDescr"), false};
    d.table = QStringLiteral("ListeServices");
    d.cle = QStringLiteral("lsNoSeq");
    d.droits = {QStringLiteral("naCanCreateServicesData"), QStringLiteral("naCanEditServicesData"),
                QStringLiteral("naCanDeleteServicesData")};
    return d;
}

} // namespace

SuppressionServicesMaitres SupprimerServicesMaitres(const QSqlDatabase& db, const QVariantList& cles) {
    SuppressionServicesMaitres resultat;
    for (const QVariant& cle : cles) {
        if (cle.toInt() == CleServiceChangementHuile) {
            resultat.huileGardee = true;
            continue;
        }
        // The services planned from the item keep their own copy of it.
        ExecuterSql(db, QStringLiteral("DELETE FROM ListeServices WHERE lsNoSeq = ?"), {cle});
    }
    return resultat;
}

Frm_Services::Frm_Services(Contexte& contexte, QWidget* parent)
    : FenetreListe(contexte, definitionServices(contexte), Variante::Liee, parent), titre_(new QLabel(this)) {
    titre_->setObjectName(QStringLiteral("Lbl_Master"));
    QFont gras = titre_->font();
    gras.setBold(true);
    titre_->setFont(gras);
    if (auto* disposition = qobject_cast<QVBoxLayout*>(layout())) disposition->insertWidget(0, titre_);
    // The master list is short and has nothing to search by: the grid takes
    // the room, enough for the items a new database holds.
    liste()->cadreRecherche()->hide();
    grille()->setMinimumHeight(grille()->verticalHeader()->defaultSectionSize() * 16);
}

void Frm_Services::AffLanguage(const QString& langue) {
    FenetreListe::AffLanguage(langue);
    // The window opens wide enough for every column in the language's headers.
    grille()->ajusterLargeurMinimale();
}

std::unique_ptr<FenetreAjoutModif> Frm_Services::creerDialogue(const EtatOuverture& etat) {
    return std::make_unique<Frm_ServicesAjoutModif>(contexte_, etat, this);
}

void Frm_Services::supprimerLignes(const QVariantList& cles) {
    huileGardee_ = SupprimerServicesMaitres(contexte_.ConnexionDBase(), cles).huileGardee;
}

void Frm_Services::apresSuppression() {
    // Told once the others are deleted and committed, so that no message holds
    // the delete's transaction open.
    if (huileGardee_)
        Messager(contexte_, liste()->catalogue())
            .afficher(QStringLiteral("msg.ServiceHuile"), IconeMessage::Avertissement);
    huileGardee_ = false;
}
