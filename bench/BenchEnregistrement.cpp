// What a dialog costs its connection on a Firebird server: the vehicle dialog
// and the fill-up dialog opened for Add, opened for Modify, and opened for
// Modify then saved with nothing changed. For each, the records the
// connection reads (the engine's own statistics of the attachment, read from
// another connection) and the time, each the median of five runs. A record
// the dialog reads should cost the reading of that record and one description
// of its statement, not a description per value read (thousands of catalogue
// records for a vehicle).
//
//     bench_enregistrement [vehicles]
//
// vehicles defaults to 30, each with ten fill-ups. The database is on a
// private server on 127.0.0.1 (tests/support/serveur-firebird); where none can
// start, on the embedded engine, as the first line says. Prints the figures;
// it is not a test, and ends in error only when a step fails.

#include "OutilsBench.h"

#include "ServeurArretable.h"
#include "core/ExecutionSql.h"
#include "costs/Frm_PleinsEssenceAjoutModif.h"
#include "db/Connexion.h"
#include "vehicles/Frm_ListeVehiculesAjoutModif.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

const QString observateur = QStringLiteral("Observateur");

// The records read so far by the attachment `attachement`, seen from the
// observer's connection in a transaction of its own (the engine's monitoring
// tables keep one picture per transaction).
qint64 lus(qint64 attachement) {
    QSqlDatabase db = QSqlDatabase::database(observateur);
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS FROM MON$ATTACHMENTS a"
                             " JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = a.MON$STAT_ID"
                             " WHERE a.MON$ATTACHMENT_ID = ?"));
    q.addBindValue(attachement);
    const qint64 n = q.exec() && q.next() ? q.value(0).toLongLong() : -1;
    q.finish();
    db.commit();
    return n;
}

struct Mesure {
    QList<double> ms;
    QList<double> lectures;
};

struct Banc {
    Contexte& contexte;
    qint64 attachement = 0;

    // One run of `etape`: its time and the records it read. False when it failed.
    bool mesurer(Mesure& m, const std::function<bool()>& etape) {
        const qint64 avant = lus(attachement);
        QElapsedTimer chrono;
        chrono.start();
        if (!etape()) return false;
        m.ms << chrono.nsecsElapsed() / 1e6;
        m.lectures << double(lus(attachement) - avant);
        return true;
    }

    bool messagesVides() const {
        const auto* messages = static_cast<MessagesScriptes*>(contexte.Messages);
        if (messages->montres.isEmpty()) return true;
        echec(QStringLiteral("the dialog said: ") + messages->montres.last().texte);
        return false;
    }

    // Opens the dialog `creer` makes for the state given, and cancels it, or
    // saves it as it is.
    bool ouvrir(const std::function<FenetreAjoutModif*(EtatOuverture)>& creer, int cle, bool enregistrer) {
        EtatOuverture etat{cle > 0 ? 1 : 2, cle > 0 ? QString::number(cle) : QString(), QString(), {}};
        std::unique_ptr<FenetreAjoutModif> d(creer(etat));
        d->show();
        if (!d->isVisible()) return echec(QStringLiteral("the dialog did not open")) == 0;
        if (!enregistrer) {
            d->reject();
            return messagesVides();
        }
        d->Cmd_Enreg_Click();
        if (d->result() != QDialog::Accepted) return echec(QStringLiteral("the save was refused")) == 0;
        return messagesVides();
    }

    bool rangee(const char* titre, const std::function<FenetreAjoutModif*(EtatOuverture)>& creer, int cle) {
        Mesure ajout, modification, enregistrement;
        for (int essai = 0; essai < 5; ++essai) {
            if (!mesurer(ajout, [&] { return ouvrir(creer, 0, false); }) ||
                !mesurer(modification, [&] { return ouvrir(creer, cle, false); }) ||
                !mesurer(enregistrement, [&] { return ouvrir(creer, cle, true); }))
                return false;
        }
        std::printf("%-10s open for Add               %8.1f ms %8.0f records read\n", titre,
                    mediane(ajout.ms), mediane(ajout.lectures));
        std::printf("%-10s open for Modify            %8.1f ms %8.0f records read\n", titre,
                    mediane(modification.ms), mediane(modification.lectures));
        std::printf("%-10s Modify then Save unchanged %8.1f ms %8.0f records read\n", titre,
                    mediane(enregistrement.ms), mediane(enregistrement.lectures));
        return true;
    }
};

bool remplir(const QSqlDatabase& db, int vehicules) {
    try {
        ExecuterSql(db, "INSERT INTO Fournisseurs (foNom, foType) VALUES ('Station', 2)");
        ExecuterSql(
            db,
            "EXECUTE BLOCK (n INTEGER = ?) AS DECLARE i INTEGER = 0; DECLARE s INTEGER; BEGIN"
            " WHILE (i < n) DO BEGIN"
            " INSERT INTO Vehicules (veNumero, veFabricant, veModele, veImmatriculation,"
            " veAnneeFabrication, veDateAchat, veCoutAchat, veOdoAchat)"
            " VALUES (:i + 1, 'Ford', 'Transit', 'AB-' || :i, 2020, DATEADD(DAY, -400, CURRENT_DATE),"
            " 25000.50, 10);"
            " s = 0; WHILE (s < 10) DO BEGIN"
            " INSERT INTO PleinsEssence (peNoVehicule, peNoFournisseur, peDate, peCout, peQte, peOdometre)"
            " VALUES (:i + 1, 1, DATEADD(DAY, -7 * :s, CURRENT_DATE), 81.10, 50.25, 20000 - 300 * :s);"
            " s = s + 1; END i = i + 1; END END",
            {vehicules});
    } catch (const ErreurSql& e) {
        return echec(e.erreur.text()) == 0;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    BancBench banc(argc, argv);
    const int vehicules = qMax(1, banc.nombre(30));
    Contexte& contexte = banc.contexte;
    if (qEnvironmentVariableIsEmpty("ROVANTIS_SOURCE")) qputenv("ROVANTIS_SOURCE", ROVANTIS_SOURCE_DIR);

    ServeurArretable serveur;
    const bool surServeur = serveur.demarrer();
    if (surServeur)
        std::printf("on a private Firebird server at %s\n", qPrintable(serveur.hote()));
    else
        std::printf("on the embedded engine (%s)\n", qPrintable(serveur.raison()));
    std::printf("preparing a database of %d vehicles with ten fill-ups each...\n", vehicules);
    std::fflush(stdout);
    if (!CreerBaseComplete(contexte, banc.dossier, surServeur ? serveur.hote() : QString(),
                           surServeur ? serveur.motPasse() : QString()) ||
        !remplir(contexte.ConnexionDBase(), vehicules))
        return echec(QStringLiteral("cannot prepare the database"));
    if (surServeur) {
        contexte.ConfigPosteCourant.NomServeur = serveur.hote();
        contexte.MotPasseSYSDBA = serveur.motPasse();
    }
    contexte.ConfigPosteCourant.CheminDBase = banc.dossier.path();
    contexte.CheminDBaseActif = banc.dossier.path();

    ParametresConnexion p;
    p.serveur = surServeur ? serveur.hote() : QString();
    p.motPasse = surServeur ? serveur.motPasse() : QString();
    p.fichier = CheminFichierBase(banc.dossier.path());
    if (OuvrirConnexion(observateur, p).isValid()) return echec(QStringLiteral("no observer connection"));

    bool fait = false;
    {
        const QSqlDatabase db = contexte.ConnexionDBase();
        Banc mesures{contexte};
        mesures.attachement = ValeurSql(db, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong();
        const int vehicule = ValeurSql(db, "SELECT MAX(veNoSeq) FROM Vehicules").toInt();
        const int plein = ValeurSql(db, "SELECT MAX(peNoSeq) FROM PleinsEssence").toInt();
        fait =
            mesures.rangee(
                "vehicle",
                [&](EtatOuverture e) { return new Frm_ListeVehiculesAjoutModif(contexte, std::move(e), 0); },
                vehicule) &&
            mesures.rangee(
                "fill-up",
                [&](EtatOuverture e) { return new Frm_PleinsEssenceAjoutModif(contexte, std::move(e), 0); },
                plein);
    }
    FermerConnexion(observateur);
    FermerConnexion(contexte.NomConnexion);
    return fait ? 0 : 1;
}
