#include "MiseAJour.h"
#include "BalayageAutomatique.h"
#include "EtapesMiseAJour.h"
#include "Insertion.h"
#include "InventaireSchema.h"
#include "MotsPasseStockes.h"

#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

namespace {

std::optional<qint64> lireNombre(QSqlDatabase db, const QString& sql, QSqlError& erreur) {
    try {
        const QVariant valeur = ValeurSql(db, sql);
        if (valeur.isValid()) return valeur.toLongLong();
    } catch (const ErreurSql& refus) {
        erreur = refus.erreur;
    }
    return std::nullopt;
}

class Executeur {
public:
    Executeur(QSqlDatabase db, RapportMiseAJour& rapport, AvantInstruction avant = {})
        : db_(std::move(db)), rapport_(rapport), avant_(std::move(avant)) {}

    bool lireInventaire(const QString& etape) {
        QSqlError erreur;
        std::optional<InventaireSchema> lu = InventaireSchema::lire(db_, &erreur);
        if (!lu) return echec(etape, QStringLiteral("RDB$RELATIONS"), erreur);
        inventaire_ = *lu;
        return true;
    }

    const InventaireSchema& inventaire() const { return inventaire_; }

    bool etape(const EtapeMiseAJour& e) {
        bool sondeAbsente = false;
        try {
            ExecuterSql(db_, e.sonde); // the probe's cursor closes here, before any DDL touches its table
        } catch (const ErreurSql& refus) {
            const QString code = refus.erreur.nativeErrorCode();
            if (code != QLatin1String("-204") && code != QLatin1String("-206"))
                return echec(e.nom, e.sonde, refus.erreur);
            sondeAbsente = true;
        }
        bool incomplete = false;
        for (const InstructionMiseAJour& i : e.instructions) {
            if (i.objet.isEmpty() || inventaire_.contient(i.objet)) continue;
            bool possible = true;
            if (!pagesSuffisent(e.nom, i, possible)) return false;
            incomplete = incomplete || possible;
        }
        if (!sondeAbsente && !incomplete) return true;

        for (const InstructionMiseAJour& i : e.instructions) {
            if (!i.objet.isEmpty() && inventaire_.contient(i.objet)) continue;
            if (!i.siCreeIci.isEmpty() && !creesIci_.contains(i.siCreeIci)) continue;
            bool possible = true;
            if (!pagesSuffisent(e.nom, i, possible)) return false;
            if (!possible) continue;
            if (avant_) avant_(i);
            if (!executer(e.nom, i.sql)) {
                if (i.objet.isEmpty() || !apparuEntreTemps(e.nom, i.objet)) return false;
                continue; // made by someone else: not ours, and not a failure
            }
            if (i.objet.isEmpty()) continue;
            creesIci_.insert(i.objet);
            if (!lireInventaire(e.nom)) return false;
        }
        if (e.exemplesSi.isEmpty() || !creesIci_.contains(e.exemplesSi)) return true;
        return insererExemples(e);
    }

    // Whether the database's pages can hold the keys of the index `i`
    // creates. The page size is read once, and only for such an index still
    // missing; a failed reading stops the upgrade.
    bool pagesSuffisent(const QString& etape, const InstructionMiseAJour& i, bool& suffisent) {
        suffisent = true;
        if (i.pageMinimale <= 0) return true;
        if (!taillePage_) {
            const QString sql = QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE");
            QSqlError erreur;
            const std::optional<qint64> taille = lireNombre(db_, sql, erreur);
            if (!taille) return echec(etape, sql, erreur);
            taillePage_ = *taille;
        }
        suffisent = *taillePage_ >= i.pageMinimale;
        return true;
    }

    // Two workstations that open an old database through a server at the same
    // time both find an object missing and both create it: the second CREATE
    // fails because the first one succeeded. The object being there now is
    // what the step wanted. The other one's work may still be committing.
    bool apparuEntreTemps(const QString& etape, const QString& objet) {
        const RapportMiseAJour echecNote = rapport_;
        for (int essai = 0; essai < 3; ++essai) {
            if (essai > 0) QThread::msleep(200);
            if (!lireInventaire(etape)) break;
            if (inventaire_.contient(objet)) {
                rapport_ = echecNote;
                rapport_.reussie = true;
                rapport_.etape.clear();
                rapport_.instruction.clear();
                rapport_.erreur.clear();
                return true;
            }
        }
        rapport_ = echecNote;
        return false;
    }

    bool executer(const QString& etape, const QString& sql, const QVariantList& valeurs = {}) {
        try {
            ExecuterSql(db_, sql, valeurs);
        } catch (const ErreurSql& refus) {
            return echec(etape, sql, refus.erreur);
        }
        rapport_.executees << sql;
        return true;
    }

    bool echec(const QString& etape, const QString& sql, const QSqlError& erreur) {
        rapport_.reussie = false;
        rapport_.etape = etape;
        rapport_.instruction = sql;
        rapport_.erreur = erreur.databaseText().isEmpty() ? erreur.text() : erreur.databaseText();
        return false;
    }

private:
    bool cleLibre(const LigneExemple& l, bool& libre) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(l.table, l.colonneCle);
        try {
            libre = ValeurSql(db_, sql, {l.cle}).toLongLong() == 0;
        } catch (const ErreurSql& refus) {
            return echec(QStringLiteral("exemples"), sql, refus.erreur);
        }
        return true;
    }

    bool insererExemples(const EtapeMiseAJour& e) {
        TransactionSql transaction(db_);
        if (!transaction.ouverte()) return echec(e.nom, QStringLiteral("transaction"), db_.lastError());
        QSet<QString> inseres = exemplesInseres_;
        for (const LigneExemple& l : e.exemples) {
            const bool referencesExemples =
                std::all_of(l.references.begin(), l.references.end(), [&](const auto& r) {
                    return inseres.contains(r.first + QLatin1Char(':') + QString::number(r.second));
                });
            if (!referencesExemples) continue;
            bool libre = true;
            if (l.cle >= 0 && !cleLibre(l, libre)) return false;
            if (!libre) continue;
            if (!executer(e.nom, l.sql, l.valeurs)) return false;
            if (l.cle >= 0) inseres.insert(l.table + QLatin1Char(':') + QString::number(l.cle));
        }
        if (!transaction.valider()) return echec(e.nom, QStringLiteral("COMMIT"), transaction.erreur());
        exemplesInseres_ = inseres;
        return true;
    }

    QSqlDatabase db_;
    RapportMiseAJour& rapport_;
    AvantInstruction avant_;
    InventaireSchema inventaire_;
    QSet<QString> creesIci_;           // objects this run created
    QSet<QString> exemplesInseres_;    // "TABLE:key" of the sample rows this run inserted
    std::optional<qint64> taillePage_; // the database's page size, in bytes, once read
};

} // namespace

namespace {

// Only the last marks are ever compared: the older ones go. Nothing depends
// on it at once; a purge that fails (another workstation purging at the same
// moment) is left to the next start.
void SupprimerVieillesMarques(QSqlDatabase db) {
    try {
        ExecuterSql(db,
                    QStringLiteral("DELETE FROM MarquesEcriture WHERE meNo < (SELECT MAX(meNo) FROM"
                                   " MarquesEcriture) - ?"),
                    {MarquesEcritureGardees});
    } catch (const ErreurSql&) {
    }
}

} // namespace

RapportMiseAJour MettreAJourSchema(QSqlDatabase db, const QString& cheminApplication, int derniereEtape,
                                   const AvantInstruction& avant) {
    RapportMiseAJour rapport;
    Executeur executeur(db, rapport, avant);
    if (!executeur.lireInventaire(QStringLiteral("U1"))) return rapport;
    const QList<EtapeMiseAJour> etapes = EtapesMiseAJour(cheminApplication);
    for (int i = 0; i < derniereEtape && i < etapes.size(); ++i)
        if (!executeur.etape(etapes.at(i))) return rapport;
    // The indexes need every table, so they wait for the last step.
    if (derniereEtape >= etapes.size() && executeur.etape(EtapeIndexListes()) &&
        executeur.etape(EtapeIdentiteBase()) && executeur.etape(EtapeMarquesEcriture()) &&
        executeur.etape(EtapeOdometresAchatVides()) && executeur.etape(EtapeIndexRecherches()) &&
        executeur.etape(EtapeIndexTextesRecherches()))
        SupprimerVieillesMarques(db);
    return rapport;
}

bool SupprimerLiensPiecesOrphelins(QSqlDatabase db, RapportMiseAJour& rapport) {
    // One statement: the links go all together or not at all.
    const QString suppression = QStringLiteral(
        "DELETE FROM DetailPiecesVE WHERE NOT EXISTS (SELECT 1 FROM Pieces WHERE piNoSeq = dpvNoPieces)");
    QSqlError refus;
    QSqlQuery q = ExecuterRequete(db, suppression, {}, refus);
    if (refus.isValid()) {
        Executeur(db, rapport).echec(QStringLiteral("DetailPiecesVE"), suppression, refus);
        return false;
    }
    rapport.liensOrphelinsSupprimes = q.numRowsAffected();
    return true;
}

bool AvancerGenerateurs(QSqlDatabase db, RapportMiseAJour& rapport) {
    Executeur executeur(db, rapport);
    if (!executeur.lireInventaire(QStringLiteral("generateurs"))) return false;
    for (const TableAvecCle& t : TablesAvecCle()) {
        if (!executeur.inventaire().contient(InventaireSchema::table(t.table)) ||
            !executeur.inventaire().contient(InventaireSchema::generateur(t.generateur)))
            continue;
        QSqlError erreur;
        const QString sqlMax = QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(t.cle, t.table);
        const QString sqlGen = QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(t.generateur);
        const std::optional<qint64> max = lireNombre(db, sqlMax, erreur);
        if (!max) return executeur.echec(t.generateur, sqlMax, erreur);
        const std::optional<qint64> actuel = lireNombre(db, sqlGen, erreur);
        if (!actuel) return executeur.echec(t.generateur, sqlGen, erreur);
        if (*max <= *actuel) continue;
        // GEN_ID with a step moves the generator without a metadata change;
        // the engine evaluates it when the row is fetched.
        const QString sqlAvance =
            QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(t.generateur).arg(*max - *actuel);
        if (!lireNombre(db, sqlAvance, erreur)) return executeur.echec(t.generateur, sqlAvance, erreur);
        rapport.executees << sqlAvance;
    }
    return true;
}

RapportMiseAJour MettreAJourBase(QSqlDatabase db, const QString& cheminApplication,
                                 const AvantInstruction& avant) {
    RapportMiseAJour rapport = MettreAJourSchema(db, cheminApplication, 30, avant);
    if (rapport.reussie && SupprimerLiensPiecesOrphelins(db, rapport) && AvancerGenerateurs(db, rapport))
        ProtegerMotsPasse(db, rapport);
    // Once per database (BalayageAutomatique.h). Refused, the database works
    // as before: the start goes on.
    if (rapport.reussie && IntervalleBalayage(db).value_or(0) != 0) {
        QString erreur;
        if (!ArreterBalayageAutomatique(db, &erreur))
            qWarning("The automatic sweep stays on: %s", qPrintable(erreur));
    }
    return rapport;
}

void SignalerEchecMiseAJour(const Contexte& contexte, const RapportMiseAJour& rapport) {
    Messager(contexte, Catalogue::de(QStringLiteral("MiseAJourBase")))
        .afficher(QStringLiteral("msg.EchecMiseAJour"), IconeMessage::Erreur,
                  {rapport.etape, rapport.erreur});
}
