/*
 * Runs a report's query, holds its rows in memory and adjusts the report's own copy of the design.
 * lire fills donnees_ and sets etat_; calculerColonne rewrites those rows, so it has an effect
 * only after a successful lire. The language, twin and caption methods touch only the controls in
 * definition_ and do not need the rows.
 */
#include "Rapport.h"

#include "core/ExecutionSql.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"

#include <QSqlRecord>
#include <QtDebug>

namespace {

const QString suffixeJumeau = QStringLiteral("EDN09");
const QString suffixeLegende = QStringLiteral(".caption");

} // namespace

void DonneesRapport::definirColonnes(const QStringList& noms) {
    colonnes = noms;
    index_.clear();
    // Keys are upper-cased, so names that differ only in case collide and the later column's index
    // wins.
    for (int i = 0; i < noms.size(); ++i)
        index_.insert(noms.at(i).toUpper(), i);
}

void SignalerRapportNonLu(const Contexte& contexte, const QSqlError& erreur) {
    // A server that cannot be reached refused nothing: it is said as every window says it.
    const bool perdue = EstConnexionPerdue(erreur);
    Messager(contexte, Catalogue::de(QStringLiteral("MoteurRapport")))
        .afficher(perdue ? QStringLiteral("msg.RapportNonProduit") : QStringLiteral("msg.RequeteRefusee"),
                  IconeMessage::Erreur,
                  {perdue ? TexteErreurSql(erreur, contexte.CodeLangue) : erreur.text()});
}

// The context is kept by pointer and must outlive the report, while the number settings are taken
// once, here.
Rapport::Rapport(const DefinitionRapport& definition, const Contexte& contexte)
    : definition_(definition), contexte_(&contexte), reglages_(contexte.reglagesNombres()) {}

bool Rapport::lire(const QString& texte, const QVariantList& valeurs) {
    donnees_ = DonneesRapport();
    try {
        QSqlQuery requete = ExecuterSql(contexte_->ConnexionDBase(), texte, valeurs);
        const QSqlRecord champs = requete.record();
        QStringList noms;
        for (int i = 0; i < champs.count(); ++i)
            noms << champs.fieldName(i);
        donnees_.definirColonnes(noms);
        while (requete.next()) {
            QVariantList ligne;
            ligne.reserve(noms.size());
            for (int i = 0; i < noms.size(); ++i)
                ligne << ValeurColonne(champs.field(i), requete.value(i));
            donnees_.lignes << ligne;
        }
        // next() returns false both after the last row and on a failed fetch, so leaving the loop
        // does not prove that every row was read.
        VerifierFinLecture(requete);
    } catch (const ErreurSql& e) {
        // Rows gathered before the failure are dropped, so a partial result cannot be printed as a
        // whole one.
        donnees_ = DonneesRapport();
        etat_ = Etat::Refuse;
        SignalerRapportNonLu(*contexte_, e.erreur);
        return false;
    }
    etat_ = Etat::Lu;
    return true;
}

void Rapport::calculerColonne(const QString& nom,
                              const std::function<QVariant(const DonneesRapport&, qsizetype)>& calcul) {
    const int colonne = donnees_.colonne(nom);
    if (colonne < 0) return;
    // Rows change in place: while row i is computed, earlier rows already hold their new values
    // and row i still holds its old one.
    for (qsizetype i = 0; i < donnees_.lignes.size(); ++i)
        donnees_.lignes[i][colonne] = calcul(donnees_, i);
}

void Rapport::appliquerLangue(const QStringList& arguments) {
    const Catalogue& catalogue = Catalogue::de(definition_.nom);
    for (const QString& cle : catalogue.cles()) {
        if (!cle.endsWith(suffixeLegende)) continue;
        // "Section4.Lbl_Periode.caption" loses its last 8 characters and splits into section and
        // control; a key with any other number of parts is skipped.
        const QStringList parties = cle.chopped(suffixeLegende.size()).split(QLatin1Char('.'));
        if (parties.size() != 2) continue;
        const auto texte = catalogue.texteLangue(cle, contexte_->CodeLangue, arguments);
        if (!texte) continue;
        if (ControleRapport* c = controle(parties.at(0), parties.at(1))) c->legende = *texte;
    }
}

void Rapport::appliquerJumeaux() {
    appliquerJumeaux(reglages_.SansDecimales);
}

void Rapport::appliquerJumeaux(bool sansDecimales) {
    for (SectionRapport* s : definition_.sections())
        for (ControleRapport& jumeau : s->controles) {
            if (!jumeau.nom.endsWith(suffixeJumeau, Qt::CaseInsensitive)) continue;
            // "PrixEDN09" looks for "Prix" in the same section. Without that partner the control
            // keeps its visibility.
            ControleRapport* decimal = s->controle(jumeau.nom.chopped(suffixeJumeau.size()));
            if (!decimal) continue;
            // Both flags are overwritten whatever they held, so hiding either control of a pair by
            // hand has to come after this call.
            jumeau.visible = sansDecimales;
            decimal->visible = !sansDecimales;
        }
}

ControleRapport* Rapport::controle(const QString& section, const QString& nom) {
    ControleRapport* c = definition_.controle(section, nom);
    if (!c) qWarning() << "report" << definition_.nom << "has no control" << section << nom;
    return c;
}

bool Rapport::legende(const QString& section, const QString& nom, const QString& texte) {
    ControleRapport* c = controle(section, nom);
    if (c) c->legende = texte;
    return c != nullptr;
}
