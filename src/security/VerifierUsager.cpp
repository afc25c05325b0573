#include "VerifierUsager.h"

#include "core/Contexte.h"
#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "core/MotPasse.h"

#include <QSqlRecord>

namespace {

constexpr auto NomAdministrateur = "admin";

bool echouer(Contexte& contexte) {
    RetirerDroits(contexte);
    return false;
}

// The thirty rights of level `niveau` into the record; false when the level
// has no row.
bool lireDroitsNiveau(Contexte& contexte, int niveau) {
    const QStringList& noms = NomsDroitsUsager();
    QSqlQuery q = ExecuterSql(contexte.ConnexionDBase(),
                              QStringLiteral("SELECT ") + noms.join(QStringLiteral(", ")) +
                                  QStringLiteral(" FROM NiveauxAcces WHERE naNoSeq = ?"),
                              {niveau});
    if (!q.next()) {
        VerifierFinLecture(q);
        return false;
    }
    contexte.DroitsUsager.clear();
    for (int i = 0; i < noms.size(); ++i)
        contexte.DroitsUsager.insert(noms.at(i), static_cast<qint16>(q.value(i).toInt()));
    return true;
}

} // namespace

QString EmpreinteLeurre() {
    return QStringLiteral(
        "$argon2id$v=19$m=65536,t=2,p=1$80+24eo2LR/0jRJGOptSmw$a/kAT3mZpvAK0KWnHsiG1ulUZq5e6GDph5jKzQ+nLPs");
}

bool EstNomAdministrateur(const QString& nomUsager) {
    return nomUsager.trimmed() == QLatin1String(NomAdministrateur);
}

bool VerifierUsager(Contexte& contexte, const QString& nomSaisi, const QString& motPasse) {
    // A blank before or after a name is never part of it.
    const QString nomUsager = nomSaisi.trimmed();
    try {
        const QSqlDatabase db = contexte.ConnexionDBase();
        if (EstNomAdministrateur(nomUsager)) {
            const QString empreinte =
                ValeurSql(db, QStringLiteral("SELECT rcMotPasseAdmin FROM ReglesCompil")).toString();
            if (!VerifierMotPasse(motPasse, empreinte)) return echouer(contexte);
            DonnerDroitsAdministrateur(contexte);
            return true;
        }
        // A name stored with a blank around it, from before names were saved
        // trimmed, is the same name. Names that differ only by such blanks
        // are each tried, in key order, as are users sharing a name: the
        // first whose password matches logs in. The name is compared again
        // here exactly, blanks around it aside, whatever the database's text
        // comparison does: "Jean" is not "jean".
        QSqlQuery q = ExecuterSql(db,
                                  QStringLiteral("SELECT usNoSeq, usNiveauAcces, usPassword, usUsername "
                                                 "FROM Usagers WHERE TRIM(usUsername) = ? ORDER BY usNoSeq"),
                                  {nomUsager});
        int cle = 0;
        int niveau = 0;
        bool verifie = false;
        while (q.next()) {
            if (q.value(3).toString().trimmed() != nomUsager) continue;
            verifie = true;
            if (!VerifierMotPasse(motPasse, q.value(2).toString())) continue;
            cle = q.value(0).toInt();
            niveau = q.value(1).toInt();
            break;
        }
        if (!verifie) VerifierMotPasse(motPasse, EmpreinteLeurre());
        if (cle == 0) {
            VerifierFinLecture(q);
            return echouer(contexte);
        }
        q.finish();
        if (!lireDroitsNiveau(contexte, niveau)) return echouer(contexte);
        contexte.NoUsagerCourant = cle;
        return true;
    } catch (const ErreurSql&) {
        // Nobody is logged in, and the caller says that the database did not
        // answer: an unread name or password is not a wrong one.
        echouer(contexte);
        throw;
    }
}

std::chrono::milliseconds FreinLogin::PauseApresEchecs(int echecs) {
    if (echecs < EchecsLibres) return std::chrono::milliseconds(0);
    const int doublements = qMin(echecs - EchecsLibres, 5);
    return qMin(std::chrono::milliseconds(1000 << doublements), PausePlafond);
}
