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
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

const QString nomFenetre = QStringLiteral("Frm_Services");
constexpr int numerosMontres = 10; // a message names no more vehicles than this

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
        QSqlQuery q = ExecuterSql(
            db,
            QStringLiteral("SELECT DISTINCT v.veNumero, v.veNoSeq FROM ServicesVehicules s "
                           "JOIN ListeServices l ON UPPER(TRIM(s.svDescrService)) = UPPER(TRIM(l.lsDescr)) "
                           "AND s.svLectureOdometreEn = l.lsLectureOdometreEn "
                           "JOIN Vehicules v ON v.veNoSeq = s.svNoVehicule "
                           "WHERE l.lsNoSeq = ? ORDER BY 1, 2"),
            {cle});
        SuppressionServicesMaitres::Planifie planifie;
        while (q.next()) {
            ++planifie.vehicules;
            if (planifie.numeros.size() < numerosMontres) planifie.numeros << q.value(0).toString().trimmed();
        }
        VerifierFinLecture(q);
        if (planifie.vehicules > 0) {
            planifie.description =
                ValeurSql(db, QStringLiteral("SELECT lsDescr FROM ListeServices WHERE lsNoSeq = ?"), {cle})
                    .toString()
                    .trimmed();
            resultat.planifies << planifie;
            continue;
        }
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
    const SuppressionServicesMaitres resultat = SupprimerServicesMaitres(contexte_.ConnexionDBase(), cles);
    huileGardee_ = resultat.huileGardee;
    planifiesGardes_.clear();
    const Catalogue& textes = liste()->catalogue();
    const QString langue = contexte_.CodeLangue.trimmed();
    for (const SuppressionServicesMaitres::Planifie& p : resultat.planifies) {
        QString numeros = p.numeros.join(QStringLiteral(", "));
        if (p.vehicules > p.numeros.size()) numeros += QStringLiteral(", …");
        planifiesGardes_ << textes.texte(QStringLiteral("msg.ServicesPlanifies.ligne"), langue,
                                         {p.description, QString::number(p.vehicules), numeros});
    }
}

void Frm_Services::apresSuppression() {
    // Told once the others are deleted and committed, so that no message holds
    // the delete's transaction open.
    const Messager messager(contexte_, liste()->catalogue());
    if (huileGardee_) messager.afficher(QStringLiteral("msg.ServiceHuile"), IconeMessage::Avertissement);
    if (!planifiesGardes_.isEmpty())
        messager.afficher(QStringLiteral("msg.ServicesPlanifies"), IconeMessage::Avertissement,
                          {planifiesGardes_.join(QLatin1Char('\n'))});
    huileGardee_ = false;
    planifiesGardes_.clear();
}
