#include "IdentiteBase.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Kept on the driver of a connection, as ExecutionSql keeps its own marks:
// they live and go with the connection.
const char* const proprieteRetenue = "rovantis_identiteRetenue";
const char* const proprieteCachet = "rovantis_identiteCachet";
const char* const proprieteCreation = "rovantis_identiteCreation";
const char* const proprieteTransaction = "rovantis_identiteTransaction";
const char* const proprieteRefus = "rovantis_identiteRefus";
const char* const proprieteRemplacee = "rovantis_baseRemplacee";

// The error code of the refusal: not the engine's, so that nothing takes it
// for a lost connection and opens the connection again.
const QString codeRefus = QStringLiteral("rovantis:base-remplacee");

std::function<void(const QString&)>& avis() {
    static std::function<void(const QString&)> fonction;
    return fonction;
}

// The statement runner reports the error of the connection when it cannot
// open it; the driver keeps that error, and only a driver sets it. A pointer
// to the protected member, formed through a class derived from the driver's
// base, calls it on the real driver.
struct AccesPilote : QSqlDriver {
    static void fixerErreur(QSqlDriver* pilote, const QSqlError& erreur) {
        (pilote->*&AccesPilote::setLastError)(erreur);
    }
};

void fixerErreur(const QSqlDatabase& db, const QSqlError& erreur) {
    if (QSqlDriver* pilote = db.driver()) AccesPilote::fixerErreur(pilote, erreur);
}

QSqlError refus(const QSqlDatabase& db) {
    return QSqlError(db.driver()->property(proprieteRefus).toString(), QString(), QSqlError::ConnectionError,
                     codeRefus);
}

// Tells the application at once, before the statement under way fails: the
// window that ran it must not tell its failure on its own.
void avertir(const QString& nomConnexion) {
    if (avis()) avis()(nomConnexion);
}

} // namespace

std::optional<IdentiteBase> LireIdentiteBase(const QSqlDatabase& db, QSqlError* erreur) {
    IdentiteBase identite;
    bool avecCachet = false;
    {
        QSqlQuery base(db);
        base.setForwardOnly(true);
        if (!base.prepare(
                QStringLiteral("SELECT MON$CREATION_DATE, MON$NEXT_TRANSACTION, (SELECT COUNT(*) "
                               "FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?) FROM MON$DATABASE"))) {
            if (erreur) *erreur = base.lastError();
            return std::nullopt;
        }
        base.addBindValue(SequenceIdentiteBase);
        if (!base.exec() || !base.next()) {
            if (erreur) *erreur = base.lastError();
            return std::nullopt;
        }
        identite.creation = base.value(0).toDateTime();
        identite.prochaineTransaction = base.value(1).toLongLong();
        avecCachet = base.value(2).toInt() > 0;
    }
    if (!avecCachet) return identite;
    QSqlQuery cachet(db);
    cachet.setForwardOnly(true);
    if (!cachet.exec(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(SequenceIdentiteBase)) ||
        !cachet.next()) {
        if (erreur) *erreur = cachet.lastError();
        return std::nullopt;
    }
    identite.cachet = cachet.value(0).toLongLong();
    return identite;
}

bool MemeBase(const IdentiteBase& retenue, const IdentiteBase& lue) {
    return retenue.cachet == lue.cachet && retenue.creation == lue.creation &&
           lue.prochaineTransaction >= retenue.prochaineTransaction;
}

void RetenirIdentiteBase(const QSqlDatabase& db, const IdentiteBase& identite, const QString& texteRefus) {
    QSqlDriver* pilote = db.driver();
    if (!pilote) return;
    pilote->setProperty(proprieteRetenue, true);
    pilote->setProperty(proprieteCachet, identite.cachet ? QVariant(*identite.cachet) : QVariant());
    pilote->setProperty(proprieteCreation, identite.creation);
    pilote->setProperty(proprieteTransaction, identite.prochaineTransaction);
    pilote->setProperty(proprieteRefus, texteRefus);
}

bool RetenirIdentiteBase(const QSqlDatabase& db, const QString& texteRefus, QSqlError* erreur) {
    const std::optional<IdentiteBase> identite = LireIdentiteBase(db, erreur);
    if (identite) RetenirIdentiteBase(db, *identite, texteRefus);
    return identite.has_value();
}

std::optional<IdentiteBase> IdentiteRetenue(const QSqlDatabase& db) {
    const QSqlDriver* pilote = db.driver();
    if (!pilote || !pilote->property(proprieteRetenue).toBool()) return std::nullopt;
    IdentiteBase identite;
    const QVariant cachet = pilote->property(proprieteCachet);
    if (cachet.isValid()) identite.cachet = cachet.toLongLong();
    identite.creation = pilote->property(proprieteCreation).toDateTime();
    identite.prochaineTransaction = pilote->property(proprieteTransaction).toLongLong();
    return identite;
}

bool ControlerIdentiteBase(QSqlDatabase db) {
    const std::optional<IdentiteBase> retenue = IdentiteRetenue(db);
    if (!retenue) return true;
    QSqlError erreur;
    const std::optional<IdentiteBase> lue = LireIdentiteBase(db, &erreur);
    if (!lue) {
        db.close();
        fixerErreur(db, erreur);
        return false;
    }
    if (MemeBase(*retenue, *lue)) {
        db.driver()->setProperty(proprieteTransaction, lue->prochaineTransaction);
        return true;
    }
    db.close();
    db.driver()->setProperty(proprieteRemplacee, true);
    fixerErreur(db, refus(db));
    avertir(db.connectionName());
    return false;
}

bool BaseRemplacee(const QSqlDatabase& db) {
    return db.isValid() && db.driver()->property(proprieteRemplacee).toBool();
}

bool RefuserBaseRemplacee(const QSqlDatabase& db) {
    if (!BaseRemplacee(db)) return false;
    fixerErreur(db, refus(db));
    return true;
}

void DefinirAvisBaseRemplacee(std::function<void(const QString&)> fonction) {
    avis() = std::move(fonction);
}
