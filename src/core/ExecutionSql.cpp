#include "ExecutionSql.h"
#include "IdentiteBase.h"
#include "LecteurSql.h"

#include <QSqlDriver>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringList>
#include <charconv>
#include <cmath>

ErreurSql::ErreurSql(const QSqlError& e) : std::runtime_error(e.text().toStdString()), erreur(e) {}

namespace {

// Kept on the driver of a connection: they live and go with it.
const char* const proprieteLiees = "rovantis_connexionsLiees";
const char* const proprieteInterrompue = "rovantis_connexionInterrompue";
const char* const proprieteTransaction = "rovantis_transactionOuverte";
// The refusal that ended the open transaction's connection, while that
// transaction lasts: its later statements fail with it.
const char* const proprieteTransactionPerdue = "rovantis_transactionPerdue";
const char* const proprieteRefus = "rovantis_refus";
// The refusal that said the server went away, while the connection stays
// closed: what a statement tried meanwhile is told, rather than the text of
// the failed attempt to open it again (the client's words for that do not
// always say that the server cannot be reached).
const char* const proprietePerte = "rovantis_perte";
const char* const proprieteDernierRefus = "rovantis_dernierRefus";

void compterRefus(const QSqlDriver* pilote, const QSqlError& erreur) {
    if (!pilote) return;
    // The driver is the connection's own object; counting changes nothing of it.
    auto* p = const_cast<QSqlDriver*>(pilote);
    p->setProperty(proprieteRefus, p->property(proprieteRefus).toULongLong() + 1);
    p->setProperty(proprieteDernierRefus, QVariant::fromValue(erreur));
}

QSqlQuery uneFois(const QSqlDatabase& db, const QString& texte, const QVariantList& valeurs, bool avancer) {
    QSqlQuery requete(db);
    requete.setForwardOnly(avancer);
    if (requete.prepare(texte)) {
        for (const QVariant& v : valeurs)
            requete.addBindValue(v);
        requete.exec();
    }
    return requete;
}

bool estLecture(const QString& texte) {
    const QString debut = texte.trimmed().left(6).toUpper();
    return debut == QLatin1String("SELECT") || debut.startsWith(QLatin1String("WITH "));
}

bool interrompue(const QSqlDatabase& db) {
    return db.isValid() && db.driver()->property(proprieteInterrompue).toBool();
}

// The result of a statement that was never sent: it has no row, and its
// error is the runner's. A bare QSqlQuery() in its place would answer
// lastError() with Qt's "Driver not loaded" (or with nothing, where a default
// connection exists), and a caller reading the query rather than the runner's
// error argument would tell that, or take the failure for no rows.
class ResultatNonEnvoye : public QSqlResult {
public:
    ResultatNonEnvoye(const QSqlDriver* pilote, const QSqlError& erreur) : QSqlResult(pilote) {
        setLastError(erreur);
    }

protected:
    QVariant data(int) override { return {}; }
    bool isNull(int) override { return true; }
    bool reset(const QString&) override { return false; }
    bool fetch(int) override { return false; }
    bool fetchFirst() override { return false; }
    bool fetchLast() override { return false; }
    int size() override { return -1; }
    int numRowsAffected() override { return -1; }
};

QSqlQuery nonEnvoyee(const QSqlDatabase& db, const QSqlError& erreur) {
    return QSqlQuery(new ResultatNonEnvoye(db.isValid() ? db.driver() : nullptr, erreur));
}

QSqlQuery executer(const QSqlDatabase& db, const QString& texte, const QVariantList& valeurs, bool avancer,
                   QSqlError& erreur) {
    if (std::optional<QSqlError> perdue = TransactionPerdue(db)) {
        // Run on a new connection, the statement would be outside the
        // transaction the rest of the save counts on, and kept on its own.
        erreur = *perdue;
        return nonEnvoyee(db, erreur);
    }
    if (!OuvrirSiInterrompue(db) && interrompue(db)) {
        // Still away: the driver would only warn that the database is not open.
        erreur = db.lastError();
        const QVariant perte = db.driver()->property(proprietePerte);
        if (perte.isValid() && !EstConnexionPerdue(erreur) && erreur.nativeErrorCode().trimmed() == "-902" &&
            !erreur.text().contains(QLatin1String("Your user name and password are not defined")))
            erreur = perte.value<QSqlError>();
        return nonEnvoyee(db, erreur);
    }
    QSqlQuery requete = uneFois(db, texte, valeurs, avancer);
    erreur = requete.lastError();
    if (!erreur.isValid() || !EstConnexionPerdue(erreur)) return requete;
    db.driver()->setProperty(proprietePerte, QVariant::fromValue(erreur));
    if (TransactionOuverte(db)) {
        // The transaction went with the connection: nothing more of it may
        // run until it ends, which opens the connection again.
        db.driver()->setProperty(proprieteTransactionPerdue, QVariant::fromValue(erreur));
        return requete;
    }
    if (!RetablirConnexion(db) || !estLecture(texte)) return requete;
    requete = uneFois(db, texte, valeurs, avancer);
    erreur = requete.lastError();
    return requete;
}

bool ouvrir(QSqlDatabase db) {
    db.close();
    // Nothing runs in a database restored or replaced since it was read.
    const bool ouverte = !RefuserBaseRemplacee(db) && db.open() && ControlerIdentiteBase(db);
    if (QSqlDriver* pilote = db.driver()) {
        pilote->setProperty(proprieteInterrompue, !ouverte);
        if (ouverte) pilote->setProperty(proprietePerte, QVariant());
    }
    return ouverte;
}

// Opens again the connections tied to `db`: all of them after `db` was
// reopened on purpose, only those the lost server left closed otherwise.
void ouvrirLiees(const QSqlDatabase& db, bool toutes) {
    const QStringList liees = db.driver()->property(proprieteLiees).toStringList();
    for (const QString& nom : liees) {
        const QSqlDatabase liee = QSqlDatabase::database(nom, false);
        if (liee.isValid() && (toutes || (interrompue(liee) && !liee.isOpen()))) ouvrir(liee);
    }
}

} // namespace

QSqlQuery ExecuterSql(const QSqlDatabase& db, const QString& texte, const QVariantList& valeurs) {
    QSqlError erreur;
    QSqlQuery requete = executer(db, texte, valeurs, true, erreur);
    if (erreur.isValid() && db.isValid()) compterRefus(db.driver(), erreur);
    if (erreur.isValid()) throw ErreurSql(erreur);
    return requete;
}

QSqlQuery ExecuterRequete(const QSqlDatabase& db, const QString& texte, const QVariantList& valeurs,
                          QSqlError& erreur) {
    QSqlQuery requete = executer(db, texte, valeurs, false, erreur);
    if (erreur.isValid() && db.isValid()) compterRefus(db.driver(), erreur);
    return requete;
}

quint64 RefusSql(const QSqlDatabase& db) {
    return db.isValid() ? db.driver()->property(proprieteRefus).toULongLong() : 0;
}

QSqlError DernierRefusSql(const QSqlDatabase& db) {
    return db.isValid() ? db.driver()->property(proprieteDernierRefus).value<QSqlError>() : QSqlError();
}

bool EstConnexionPerdue(const QSqlError& erreur) {
    static const QStringList numeros = {
        QStringLiteral("335544721"), // network error: the server cannot be reached
        QStringLiteral("335544726"), // error reading data from the connection
        QStringLiteral("335544727"), // error writing data to the connection
        QStringLiteral("335544741"), // connection lost to database
        QStringLiteral("335544856"), // connection shutdown
    };
    if (numeros.contains(erreur.nativeErrorCode().trimmed())) return true;
    return EstConnexionPerdue(erreur.text());
}

bool EstConnexionPerdue(const QString& texteErreur) {
    // The engine's own texts for the numbers above.
    static const QStringList textes = {
        QStringLiteral("Unable to complete network request to host"),
        QStringLiteral("Error reading data from the connection"),
        QStringLiteral("Error writing data to the connection"),
        QStringLiteral("Connection lost to database"),
        QStringLiteral("connection shutdown"),
    };
    for (const QString& t : textes)
        if (texteErreur.contains(t, Qt::CaseInsensitive)) return true;
    return false;
}

QString TexteRefus(const QSqlError& erreur) {
    const QString moteur = erreur.databaseText().trimmed();
    if (moteur.isEmpty() || !EstConnexionPerdue(erreur)) return erreur.text();
    return moteur;
}

bool RetablirConnexion(const QSqlDatabase& db) {
    if (!db.isValid()) return false;
    // Whatever transaction there was ended with the old connection.
    MarquerTransaction(db, false);
    const bool ouverte = ouvrir(db);
    if (ouverte || !EstConnexionPerdue(db.lastError())) {
        // Opened, or refused for a reason each of them must be told itself.
        ouvrirLiees(db, true);
        return ouverte;
    }
    // They share its server, which cannot be reached: trying each in turn
    // would only make the user wait for a machine that did not answer once
    // more per connection. They open again with it (OuvrirSiInterrompue).
    for (const QString& nom : db.driver()->property(proprieteLiees).toStringList()) {
        QSqlDatabase liee = QSqlDatabase::database(nom, false);
        if (!liee.isValid()) continue;
        liee.close();
        liee.driver()->setProperty(proprieteInterrompue, true);
    }
    return false;
}

bool OuvrirSiInterrompue(const QSqlDatabase& db) {
    if (!db.isValid()) return false;
    if (db.isOpen()) return true;
    if (!interrompue(db) || !ouvrir(db)) return false;
    // The server is back: the connections tied to this one come back with it.
    ouvrirLiees(db, false);
    return true;
}

bool ConnexionInterrompue(const QSqlDatabase& db) {
    return interrompue(db) && !db.isOpen();
}

void LierConnexion(const QSqlDatabase& db, const QString& liee) {
    if (!db.isValid()) return;
    QStringList liees = db.driver()->property(proprieteLiees).toStringList();
    if (!liees.contains(liee)) liees.append(liee);
    db.driver()->setProperty(proprieteLiees, liees);
}

bool TransactionOuverte(const QSqlDatabase& db) {
    return db.isValid() && db.driver()->property(proprieteTransaction).toBool();
}

void MarquerTransaction(const QSqlDatabase& db, bool ouverte) {
    if (!db.isValid()) return;
    db.driver()->setProperty(proprieteTransaction, ouverte);
    if (!ouverte) db.driver()->setProperty(proprieteTransactionPerdue, QVariant());
}

std::optional<QSqlError> TransactionPerdue(const QSqlDatabase& db) {
    if (!db.isValid()) return std::nullopt;
    const QVariant perdue = db.driver()->property(proprieteTransactionPerdue);
    if (!perdue.isValid()) return std::nullopt;
    return perdue.value<QSqlError>();
}

QVariant ValeurSql(const QSqlDatabase& db, const QString& texte, const QVariantList& valeurs) {
    LecteurSql lecteur = LireSql(db, texte, valeurs);
    return lecteur.suivante() ? lecteur.valeur(0) : QVariant();
}

void VerifierFinLecture(const QSqlQuery& requete) {
    if (!requete.lastError().isValid()) return;
    compterRefus(requete.driver(), requete.lastError());
    throw ErreurSql(requete.lastError());
}

QVariant ValeurColonne(const QSqlField& champ, const QVariant& valeur) {
    if (valeur.isNull() || valeur.typeId() != QMetaType::Double) return valeur;
    const double nombre = valeur.toDouble();
    if (!std::isfinite(nombre)) return valeur;
    // The driver gives a scaled NUMERIC its scale as precision; a FLOAT is
    // the only double column 4 bytes long.
    if (champ.precision() > 0) return QString::number(nombre, 'f', champ.precision()).toDouble();
    if (champ.length() == 4) {
        char texte[32];
        const std::to_chars_result fin =
            std::to_chars(texte, texte + sizeof texte, static_cast<float>(nombre));
        return QByteArray(texte, int(fin.ptr - texte)).toDouble();
    }
    return valeur;
}
