#include "Sauvegarde.h"
#include "DroitBaseEntiere.h"

#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/IdentiteBase.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "settings/Langue.h"
#include "settings/Messager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

const QString nomCatalogue = QStringLiteral("Sauvegarde");

// Header page of a Firebird database (ODS 12): page type 1 first, then the page
// size, the on-disk structure version and, further on, the flags whose bits
// 0x0C00 hold the state of a physical backup (0x0400: locked for copying,
// 0x0800: being merged back) and bits 0x1080 the shutdown mode (0x1000: full).
constexpr int typePageEnTete = 1;
constexpr int decalageTaillePage = 16;
constexpr int decalageVersionOds = 18;
constexpr int decalageDrapeaux = 42;
constexpr quint16 drapeauOdsFirebird = 0x8000;
constexpr quint16 versionOdsMoteur = 12;
constexpr quint16 masqueEtatSauvegarde = 0x0C00;
constexpr quint16 etatVerrouille = 0x0400;
constexpr quint16 etatFusion = 0x0800;
constexpr quint16 masqueArret = 0x1080;
constexpr quint16 arretComplet = 0x1000;

// The reports' connection, opened at start-up beside the shared one.
const QString nomConnexionEtats = QStringLiteral("DataEnvironment1");

// A gbak backup opens with its backup record (0), then the backup format
// attribute (2) holding a four-byte version number.
bool EstSauvegardeGbak(const QByteArray& debut) {
    if (debut.size() < 7 || debut.at(0) != 0 || debut.at(1) != 2 || debut.at(2) != 4) return false;
    const quint32 format = qFromLittleEndian<quint32>(debut.constData() + 3);
    return format >= 1 && format <= 64;
}

// Copies `source` to a new temporary file beside `cible` and gives its path
// (empty, with the reason, on failure: nothing is left behind). The copy is on
// disk when this returns, so that a rename of it cannot leave an empty file.
QString CopierACote(const QString& source, const QString& cible, const Progression& progression,
                    QString* erreur) {
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly)) {
        *erreur = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(source), entree.errorString());
        return {};
    }
    const QFileInfo infoCible(cible);
    QTemporaryFile temporaire(infoCible.absoluteFilePath() + QStringLiteral(".XXXXXX.tmp"));
    if (!temporaire.open()) {
        *erreur = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(infoCible.absolutePath()),
                                               temporaire.errorString());
        return {};
    }
    const qint64 total = entree.size();
    qint64 copies = 0;
    if (progression) progression(0, total);
    while (!entree.atEnd()) {
        const QByteArray bloc = entree.read(1 << 20);
        if (bloc.isEmpty()) {
            *erreur = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(source), entree.errorString());
            return {};
        }
        if (temporaire.write(bloc) != bloc.size()) {
            *erreur = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(cible), temporaire.errorString());
            return {};
        }
        copies += bloc.size();
        if (progression) progression(copies, total);
    }
    if (!temporaire.flush() || ::fsync(temporaire.handle()) != 0) {
        *erreur = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(cible), temporaire.errorString());
        return {};
    }
    temporaire.setPermissions(infoCible.exists() ? infoCible.permissions() : entree.permissions());
    temporaire.close();
    temporaire.setAutoRemove(false);
    return temporaire.fileName();
}

bool Renommer(const QString& depuis, const QString& vers, QString* erreur) {
    if (std::rename(QFile::encodeName(depuis).constData(), QFile::encodeName(vers).constData()) == 0)
        return true;
    *erreur = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(vers),
                                           QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

// Copies `source` beside `cible`, then renames the copy over it in one step:
// `cible` is either left as it was or replaced by a complete copy.
bool CopierPuisRemplacer(const QString& source, const QString& cible, const Progression& progression,
                         QString* erreur) {
    const QString temporaire = CopierACote(source, cible, progression, erreur);
    if (temporaire.isEmpty()) return false;
    if (Renommer(temporaire, cible, erreur)) return true;
    QFile::remove(temporaire);
    return false;
}

// A copy taken under the lock opens only once its header says it is no longer
// locked; the tool works on the file itself, without a login.
bool Deverrouiller(const QString& fichier, LanceurProcessus& processus, QString* erreur) {
    const ResultatProcessus p = processus.executer(ProgrammeNbackup(), {QStringLiteral("-F"), fichier},
                                                   QProcessEnvironment::systemEnvironment());
    if (p.reussi() && !LireEnTeteFirebird(fichier).copieVerrouillee) return true;
    *erreur = p.sortie.isEmpty() ? QStringLiteral("nbackup -F: exit code %1").arg(p.codeSortie) : p.sortie;
    return false;
}

// The engine reads every page, record and blob of the file. The file is a copy
// that nothing else holds, so the embedded engine has it alone, without a
// login. Damage it found and counted ("Number of data page errors : 4") gfix
// reports with exit code 0; warnings (left-over record versions of a copy
// taken in use) are no damage.
bool Valider(const QString& fichier, LanceurProcessus& processus, QString* erreur, bool* lue) {
    const ResultatProcessus p = processus.executer(ProgrammeGfix(),
                                                   {QStringLiteral("-v"), QStringLiteral("-full"),
                                                    QStringLiteral("-user"), UsagerAdministrateur, fichier},
                                                   QProcessEnvironment::systemEnvironment());
    *lue = p.demarre;
    static const QRegularExpression compteErreurs(
        QStringLiteral("Number of .* errors\\s*:\\s*([1-9][0-9]*)"));
    if (p.reussi() && !compteErreurs.match(p.sortie).hasMatch()) return true;
    *erreur = p.sortie.trimmed().isEmpty() ? QStringLiteral("gfix -v: exit code %1").arg(p.codeSortie)
                                           : p.sortie.trimmed();
    return false;
}

// A free name beside the database for the database a restore replaces.
QString NomBaseConservee(const QString& cheminBase) {
    const QString base = cheminBase + QStringLiteral(".avant-restauration");
    QString nom = base;
    for (int n = 2; QFileInfo::exists(nom); ++n)
        nom = base + QLatin1Char('-') + QString::number(n);
    return nom;
}

// A second name for the database file, so that the rename of the copy over
// it never leaves the folder without one; a copy where links are refused.
bool Conserver(const QString& cheminBase, const QString& conservee, QString* erreur) {
    if (::link(QFile::encodeName(cheminBase).constData(), QFile::encodeName(conservee).constData()) == 0)
        return true;
    QFile base(cheminBase);
    if (base.copy(conservee)) return true;
    *erreur = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(conservee), base.errorString());
    return false;
}

// Runs `texte` through the statement runner on the application's connection,
// as every other window runs its statements: a connection the server dropped
// is opened again (a read is then run once more on it, a write never is). False
// when it did not run, with the reason as a message shows it (TexteErreurSql:
// the server sentence when the server cannot be reached; for a connection
// closed, a sentence in the interface language) and `perdue` telling a lost
// server.
bool ExecuterSurConnexion(const Contexte& contexte, const QString& texte, QString* erreur,
                          bool* perdue = nullptr) {
    const QSqlDatabase base = contexte.ConnexionDBase();
    QSqlError refus;
    // The runner answers a connection closed on purpose with a query that
    // never ran and no error: only its state tells.
    if (base.isValid()) ExecuterRequete(base, texte, {}, refus);
    if (!refus.isValid() && base.isOpen()) return true;
    if (perdue) *perdue = refus.isValid() && EstConnexionPerdue(refus);
    *erreur = refus.isValid() ? TexteErreurSql(refus, contexte.CodeLangue)
                              : Catalogue::de(nomCatalogue)
                                    .texte(QStringLiteral("erreur.ConnexionFermee"), contexte.CodeLangue);
    return false;
}

// A read first, through the statement runner: a connection the server dropped,
// while it was away or since it came back, is opened again and the read run
// again on it. The lock that follows is a write, which the runner never runs
// twice: without this read, the first backup after the server's return would
// fail on the dead connection.
bool SonderConnexion(const Contexte& contexte, QString* erreur, bool* perdue = nullptr) {
    return ExecuterSurConnexion(contexte, QStringLiteral("SELECT 1 FROM RDB$DATABASE"), erreur, perdue);
}

// Takes (`verrouiller`) or releases the lock that keeps the database file
// unchanged while it is copied; changes meanwhile go to a separate file. It is
// taken on the application's own connection, embedded or through a server: the
// embedded engine holds its file for this process alone, and the outside tool
// refuses a database that is not on this machine.
bool BasculerVerrou(const Contexte& contexte, bool verrouiller, QString* erreur, bool* perdue = nullptr) {
    return ExecuterSurConnexion(contexte,
                                verrouiller ? QStringLiteral("ALTER DATABASE BEGIN BACKUP")
                                            : QStringLiteral("ALTER DATABASE END BACKUP"),
                                erreur, perdue);
}

bool MemeFichier(const QString& a, const QString& b) {
    const QFileInfo ia(a), ib(b);
    if (ia.exists() && ib.exists()) return ia.canonicalFilePath() == ib.canonicalFilePath();
    return QDir::cleanPath(ia.absoluteFilePath()) == QDir::cleanPath(ib.absoluteFilePath());
}

// A server tool run against the database as the driver names it ("host:path"),
// logged in through the environment: the password never shows on a command
// line that any user of the machine can read.
ResultatProcessus OutilServeur(const QStringList& options, const ParametresConnexion& parametres,
                               LanceurProcessus& processus) {
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("ISC_USER"), parametres.usager);
    environnement.insert(QStringLiteral("ISC_PASSWORD"), parametres.motPasse);
    return processus.executer(
        ProgrammeGfix(), options + QStringList{parametres.serveur + QLatin1Char(':') + parametres.fichier},
        environnement);
}

QString SortieOutil(const ResultatProcessus& p, const QString& commande) {
    const QString sortie = p.sortie.trimmed();
    return sortie.isEmpty() ? QStringLiteral("%1: exit code %2").arg(commande).arg(p.codeSortie)
                            : QStringLiteral("%1: %2").arg(commande, sortie);
}

// Full shutdown, refused (not forced) while any connection is open: a
// workstation that connected since the count keeps its work and the restore
// stops. `refusee` tells that refusal (the engine's "database shutdown
// unsuccessful") from a server the tool did not reach or that refused the login.
bool MettreHorsLigne(const ParametresConnexion& parametres, LanceurProcessus& processus, QString* erreur,
                     bool* refusee) {
    const ResultatProcessus p = OutilServeur(
        {QStringLiteral("-shut"), QStringLiteral("full"), QStringLiteral("-attach"), QStringLiteral("0")},
        parametres, processus);
    if (p.reussi()) return true;
    *refusee = p.sortie.contains(QLatin1String("shutdown unsuccessful"), Qt::CaseInsensitive);
    *erreur = SortieOutil(p, QStringLiteral("gfix -shut full"));
    return false;
}

// Brings the database back online; what failed is added to `erreur`.
void RemettreEnLigne(const ParametresConnexion& parametres, LanceurProcessus& processus, QString* erreur) {
    const ResultatProcessus p = OutilServeur({QStringLiteral("-online")}, parametres, processus);
    if (!p.reussi()) *erreur += QStringLiteral("\n") + SortieOutil(p, QStringLiteral("gfix -online"));
}

// A restored copy of the database must not pass for the database it replaces
// with the workstations that worked in that one: its stamp moves by a random
// step (core/IdentiteBase.h). A database older than the stamp has none, which
// differs by itself.
bool MarquerRestauree(const QSqlDatabase& db, QString* erreur) {
    QSqlError refus;
    const std::optional<IdentiteBase> identite = LireIdentiteBase(db, &refus);
    if (identite && !identite->cachet) return true;
    if (identite) {
        QSqlQuery pas(db);
        pas.setForwardOnly(true);
        const quint64 saut = QRandomGenerator::system()->bounded(quint64(1) << 40) + 1;
        // The engine moves the sequence as it gives the row.
        if (pas.prepare(QStringLiteral("SELECT GEN_ID(%1, CAST(? AS BIGINT)) FROM RDB$DATABASE")
                            .arg(SequenceIdentiteBase))) {
            pas.addBindValue(qint64(saut));
            if (pas.exec() && pas.next()) return true;
        }
        refus = pas.lastError();
    }
    *erreur = refus.databaseText().isEmpty() ? refus.text() : refus.databaseText();
    return false;
}

// Every database connection of the application: the shared one and the reports'.
void FermerConnexions() {
    for (const QString& nom : QSqlDatabase::connectionNames()) {
        QSqlDatabase base = QSqlDatabase::database(nom, false);
        if (base.driverName() == QLatin1String("QIBASE")) base.close();
    }
}

} // namespace

QString NomSauvegardePropose(const QString& codeLangue, const QDateTime& moment) {
    switch (BrancheLangue(codeLangue)) {
    case Langue::FRA:
    case Langue::ANG:
    case Langue::ESP:
    case Langue::ALB:
        return QStringLiteral("Rovantis_") + moment.toString(QStringLiteral("yyyyMMddHHmm"));
    case Langue::SER:
        return QStringLiteral("Kelvaro_") + moment.toString(QStringLiteral("yyyyMMddHHmm"));
    case Langue::VIE:
        return QStringLiteral("Rovantis_") + moment.toString(QStringLiteral("dd_MM_yyyy_HHmm"));
    default:
        return {};
    }
}

QString FichierBaseActif(const Contexte& contexte) {
    return CheminFichierBase(contexte.CheminDBaseActif);
}

QString ProgrammeGfix() {
    const QString trouve = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    return trouve.isEmpty() ? QStringLiteral("gfix") : trouve;
}

QString ProgrammeNbackup() {
    const QString trouve = QStandardPaths::findExecutable(QStringLiteral("nbackup"));
    return trouve.isEmpty() ? QStringLiteral("nbackup") : trouve;
}

EnTeteFirebird LireEnTeteFirebird(const QString& chemin) {
    EnTeteFirebird e;
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        e.raison = fichier.errorString();
        return e;
    }
    const QByteArray page = fichier.read(1024);
    if (EstSauvegardeGbak(page)) {
        e.sauvegardeGbak = true;
        e.raison = QStringLiteral("a gbak backup");
        return e;
    }
    if (page.size() < 1024 || page.at(0) != typePageEnTete) {
        e.raison = QStringLiteral("not a Firebird database");
        return e;
    }
    const auto mot = [&](int decalage) { return qFromLittleEndian<quint16>(page.constData() + decalage); };
    const quint16 taillePage = mot(decalageTaillePage);
    const quint16 ods = mot(decalageVersionOds);
    const bool taillePossible = taillePage >= 1024 && (taillePage & (taillePage - 1)) == 0;
    if (!taillePossible || !(ods & drapeauOdsFirebird)) {
        e.raison = QStringLiteral("not a Firebird database");
        return e;
    }
    if ((ods & ~drapeauOdsFirebird) != versionOdsMoteur) {
        e.raison = QStringLiteral("database structure version %1, this engine opens %2")
                       .arg(ods & ~drapeauOdsFirebird)
                       .arg(versionOdsMoteur);
        return e;
    }
    if (fichier.size() % taillePage != 0) {
        e.raison = QStringLiteral("incomplete file");
        return e;
    }
    const quint16 etat = mot(decalageDrapeaux) & masqueEtatSauvegarde;
    if (etat == etatFusion) {
        e.raison = QStringLiteral("copied while the database was being unlocked");
        return e;
    }
    e.base = true;
    e.copieVerrouillee = etat == etatVerrouille;
    e.horsLigne = (mot(decalageDrapeaux) & masqueArret) == arretComplet;
    return e;
}

ResultatSauvegarde SauvegarderBase(const Contexte& contexte, const QString& cible,
                                   const Progression& progression) {
    ResultatSauvegarde r;
    const QString base = FichierBaseActif(contexte);
    // Replacing the database file (or the file that takes its changes while it
    // is locked) by the copy would destroy the database.
    if (MemeFichier(cible, base) || MemeFichier(cible, base + QStringLiteral(".delta"))) {
        r.echec = EchecSauvegarde::CibleInterdite;
        return r;
    }
    QString erreur;
    bool perdue = false;
    if (!SonderConnexion(contexte, &erreur, &perdue) || !BasculerVerrou(contexte, true, &erreur, &perdue)) {
        // A lock lost with the connection was not taken as far as this
        // workstation knows: nothing to release, and nothing can be while the
        // server is away.
        r.echec = perdue ? EchecSauvegarde::ServeurInjoignable : EchecSauvegarde::Verrou;
        r.detail = erreur;
        return r;
    }
    // The file at the database's path must show the lock just taken: otherwise
    // it is not reachable from here, or it is another database under the same
    // name on this machine (the server being another one).
    if (!LireEnTeteFirebird(base).copieVerrouillee) {
        r.echec = EchecSauvegarde::BaseInaccessible;
        r.detail = base;
    } else if (!CopierPuisRemplacer(base, cible, progression, &erreur)) {
        r.echec = EchecSauvegarde::Copie;
        r.detail = erreur;
    }
    if (!BasculerVerrou(contexte, false, &erreur)) {
        r.deverrouillee = false;
        r.detailDeverrou = erreur;
    }
    return r;
}

std::optional<ResultatSauvegarde> CommandeSauvegarde(const Contexte& contexte, DialogueFichiers& dialogue,
                                                     const QDateTime& maintenant,
                                                     const Progression& progression) {
    const Catalogue& textes = Catalogue::de(nomCatalogue);
    const Messager messager(contexte, textes);
    const QString code = contexte.CodeLangue;
    if (const auto filtre = textes.texteLangue(QStringLiteral("filtre.sauvegarde"), code))
        dialogue.fixerFiltre(*filtre);
    const QString propose = NomSauvegardePropose(code, maintenant);
    QString cible = dialogue.enregistrerSous(propose);
    if (cible.isEmpty() || cible == propose) return std::nullopt;
    if (QFileInfo(cible).suffix().isEmpty()) cible += QStringLiteral(".gbk");

    const ResultatSauvegarde r = SauvegarderBase(contexte, cible, progression);
    const QString nom = QDir::toNativeSeparators(cible);
    switch (r.echec) {
    case EchecSauvegarde::Aucun:
        if (r.deverrouillee)
            messager.afficher(QStringLiteral("msg.SauvegardeReussie"), IconeMessage::Information, {nom});
        break;
    case EchecSauvegarde::CibleInterdite:
        messager.afficher(QStringLiteral("msg.CibleInterdite"), IconeMessage::Avertissement, {nom});
        break;
    case EchecSauvegarde::Verrou:
        messager.afficher(QStringLiteral("msg.VerrouEchoue"), IconeMessage::Erreur, {r.detail});
        break;
    case EchecSauvegarde::ServeurInjoignable:
        messager.afficher(QStringLiteral("msg.SauvegardeImpossible"), IconeMessage::Erreur, {r.detail});
        break;
    case EchecSauvegarde::BaseInaccessible:
        messager.afficher(QStringLiteral("msg.ServeurNonLocal"), IconeMessage::Avertissement);
        break;
    case EchecSauvegarde::Copie:
        messager.afficher(QStringLiteral("msg.CopieEchouee"), IconeMessage::Erreur, {nom, r.detail});
        break;
    }
    if (!r.deverrouillee)
        messager.afficher(QStringLiteral("msg.DeverrouEchoue"), IconeMessage::Erreur, {r.detailDeverrou});
    return r;
}

CopieRestauree::~CopieRestauree() {
    if (!chemin_.isEmpty()) QFile::remove(chemin_);
}

ResultatRestauration PreparerRestauration(const QString& source, const QString& cheminBase,
                                          LanceurProcessus& processus, CopieRestauree& copie,
                                          const Progression& progression) {
    ResultatRestauration r;
    const EnTeteFirebird entete = LireEnTeteFirebird(source);
    if (!entete.base) {
        r.echec = entete.sauvegardeGbak ? EchecRestauration::SauvegardeGbak : EchecRestauration::PasUneBase;
        r.detail = entete.raison;
        return r;
    }
    QString erreur;
    copie.chemin_ = CopierACote(source, cheminBase, progression, &erreur);
    if (copie.chemin_.isEmpty()) {
        r.echec = EchecRestauration::Copie;
        r.detail = erreur;
        return r;
    }
    // The copy is checked again: the chosen file may have changed since.
    const EnTeteFirebird enTeteCopie = LireEnTeteFirebird(copie.chemin_);
    if (!enTeteCopie.base) {
        r.echec = EchecRestauration::PasUneBase;
        r.detail = enTeteCopie.raison;
    } else if (enTeteCopie.copieVerrouillee && !Deverrouiller(copie.chemin_, processus, &erreur)) {
        r.echec = EchecRestauration::Reparation;
        r.detail = erreur;
    } else if (bool lue = false; !Valider(copie.chemin_, processus, &erreur, &lue)) {
        // A check that could not run says nothing about the file.
        r.echec = lue ? EchecRestauration::Validation : EchecRestauration::Copie;
        r.detail = erreur;
    }
    if (!r.reussie()) {
        QFile::remove(copie.chemin_);
        copie.chemin_.clear();
    }
    return r;
}

ResultatRestauration InstallerRestauration(CopieRestauree& copie, const QString& cheminBase,
                                           const ParametresConnexion& parametres,
                                           LanceurProcessus& processus) {
    ResultatRestauration r;
    QString erreur;
    const bool serveur = !parametres.serveur.isEmpty();
    if (serveur) {
        if (bool refusee = false; !MettreHorsLigne(parametres, processus, &erreur, &refusee)) {
            r.echec = refusee ? EchecRestauration::MiseHorsLigne : EchecRestauration::ArretImpossible;
            r.detail = erreur;
            return r;
        }
        // The server wrote the shutdown into the header of the file it serves.
        if (!LireEnTeteFirebird(cheminBase).horsLigne) {
            r.echec = EchecRestauration::BaseInaccessible;
            r.detail = QStringLiteral("%1: not the database file the server %2 serves")
                           .arg(QDir::toNativeSeparators(cheminBase), parametres.serveur);
            RemettreEnLigne(parametres, processus, &r.detail);
            return r;
        }
    }
    const QString conservee = NomBaseConservee(cheminBase);
    const bool baseExistante = QFileInfo::exists(cheminBase);
    if (baseExistante && !Conserver(cheminBase, conservee, &erreur)) {
        r.echec = EchecRestauration::Copie;
        r.detail = erreur;
        if (serveur) RemettreEnLigne(parametres, processus, &r.detail);
        return r;
    }
    if (!Renommer(copie.chemin_, cheminBase, &erreur)) {
        if (baseExistante) QFile::remove(conservee);
        r.echec = EchecRestauration::Copie;
        r.detail = erreur;
        if (serveur) RemettreEnLigne(parametres, processus, &r.detail);
        return r;
    }
    copie.chemin_.clear();
    r.baseTouchee = true;
    // The restored file is online from its own header: the server opens it at
    // the next connection.

    const QString nom = QStringLiteral("VerificationRestauration");
    const QSqlError ouverture = OuvrirConnexion(nom, parametres);
    bool marquee = false;
    if (ouverture.isValid())
        erreur = ouverture.databaseText().isEmpty() ? ouverture.text() : ouverture.databaseText();
    else
        marquee = MarquerRestauree(QSqlDatabase::database(nom, false), &erreur);
    FermerConnexion(nom);
    if (marquee) {
        if (baseExistante) QFile::remove(conservee);
        return r;
    }
    r.echec = EchecRestauration::Ouverture;
    r.detail = erreur;
    // The database that opened before takes its place again; the chosen file
    // is still where it was.
    if (baseExistante && !Renommer(conservee, cheminBase, &erreur))
        r.detail += QLatin1Char('\n') + erreur;
    else if (serveur && baseExistante)
        RemettreEnLigne(parametres, processus, &r.detail);
    return r;
}

std::optional<QList<PosteConnecte>> AutresPostes(const Contexte& contexte, QString* erreur) {
    const QSqlDatabase base = contexte.ConnexionDBase();
    // Through the shared statement runner: a connection the server dropped
    // since the last action is opened again first, with the reports' one.
    if (!SonderConnexion(contexte, erreur)) return std::nullopt;
    QSqlError refus;
    // SYSDBA, as this application logs in, sees every attachment; system
    // ones (garbage collector, cache writer) are the engine's own.
    QSqlQuery requete = ExecuterRequete(
        base,
        QStringLiteral("SELECT MON$REMOTE_ADDRESS, MON$REMOTE_PID, MON$REMOTE_PROCESS,"
                       " IIF(MON$ATTACHMENT_ID = CURRENT_CONNECTION, 1, 0) FROM MON$ATTACHMENTS"
                       " WHERE MON$SYSTEM_FLAG = 0 ORDER BY MON$ATTACHMENT_ID"),
        {}, refus);
    if (refus.isValid()) {
        *erreur = TexteErreurSql(refus, contexte.CodeLangue);
        return std::nullopt;
    }
    // A workstation is one program on one machine, whatever connections it
    // holds. The server gives a TCP client as "address/port", the port being
    // that connection's own; this program's connections share the machine
    // and process of the current one.
    struct Attachement {
        PosteConnecte poste;
        bool courant = false;
        bool memePoste(const PosteConnecte& autre) const {
            return poste.processus > 0 && poste.processus == autre.processus && !poste.adresse.isEmpty() &&
                   poste.adresse == autre.adresse;
        }
    };
    QList<Attachement> attachements;
    while (requete.next()) {
        Attachement a;
        a.poste.adresse = requete.value(0).toString().trimmed().section(QLatin1Char('/'), 0, 0);
        a.poste.processus = requete.value(1).toLongLong();
        a.poste.programme = requete.value(2).toString().trimmed();
        a.poste.connexions = 1;
        a.courant = requete.value(3).toInt() == 1;
        attachements << a;
    }
    if (requete.lastError().isValid()) {
        *erreur = TexteErreurSql(requete.lastError(), contexte.CodeLangue);
        return std::nullopt;
    }
    const auto courant = std::find_if(attachements.cbegin(), attachements.cend(),
                                      [](const Attachement& a) { return a.courant; });
    QList<Attachement> autres;
    for (const Attachement& a : attachements) {
        if (a.courant || (courant != attachements.cend() && courant->memePoste(a.poste))) continue;
        const auto meme = std::find_if(autres.begin(), autres.end(),
                                       [&](const Attachement& b) { return b.memePoste(a.poste); });
        if (meme == autres.end())
            autres << a;
        else
            ++meme->poste.connexions;
    }
    QList<PosteConnecte> postes;
    for (const Attachement& a : autres)
        postes << a.poste;
    std::stable_sort(postes.begin(), postes.end(), [](const PosteConnecte& x, const PosteConnecte& y) {
        return std::pair(x.adresse, x.processus) < std::pair(y.adresse, y.processus);
    });
    return postes;
}

QString DecrirePostes(const QList<PosteConnecte>& postes, const QString& codeLangue) {
    const Catalogue& textes = Catalogue::de(nomCatalogue);
    QStringList lignes;
    const auto ou = [](const QString& texte) { return texte.isEmpty() ? QStringLiteral("?") : texte; };
    for (const PosteConnecte& p : postes)
        lignes << textes.texte(QStringLiteral("ligne.AutrePoste"), codeLangue)
                      .arg(ou(p.adresse), QDir::toNativeSeparators(ou(p.programme)));
    return lignes.join(QLatin1Char('\n'));
}

bool RetenirIdentiteConnexions(const Contexte& contexte, QString* erreur) {
    const QString refus =
        Catalogue::de(nomCatalogue).texte(QStringLiteral("erreur.BaseRemplacee"), contexte.CodeLangue);
    QSqlError lecture;
    bool retenue = RetenirIdentiteBase(contexte.ConnexionDBase(), refus, &lecture);
    const QSqlDatabase etats = QSqlDatabase::database(nomConnexionEtats, false);
    if (etats.isOpen() && !RetenirIdentiteBase(etats, refus, retenue ? &lecture : nullptr)) retenue = false;
    if (!retenue && erreur) *erreur = lecture.text();
    return retenue;
}

ResultatRestauration RemplacerBase(const QString& source, const QString& cheminBase,
                                   LanceurProcessus& processus, const Progression& progression) {
    CopieRestauree copie;
    const ResultatRestauration r = PreparerRestauration(source, cheminBase, processus, copie, progression);
    if (!r.reussie()) return r;
    ParametresConnexion parametres;
    parametres.fichier = cheminBase;
    return InstallerRestauration(copie, cheminBase, parametres, processus);
}

IssueRestauration CommandeRestauration(Contexte& contexte, DialogueFichiers& dialogue,
                                       LanceurProcessus& processus,
                                       const std::function<void()>& fermerFenetres,
                                       const Progression& progression) {
    if (!AccorderDroitBaseEntiere(contexte)) return IssueRestauration::Interdite;
    const Catalogue& textes = Catalogue::de(nomCatalogue);
    const Messager messager(contexte, textes);
    if (const auto filtre = textes.texteLangue(QStringLiteral("filtre.restauration"), contexte.CodeLangue))
        dialogue.fixerFiltre(*filtre);
    ConfigPoste config = contexte.ConfigPosteCourant;
    config.CheminDBase = contexte.CheminDBaseActif;
    const ParametresConnexion parametres = ParametresDepuisConfig(config, contexte.MotPasseSYSDBA);
    // Through a server other workstations may be working in the database; the
    // embedded engine has the file to itself.
    if (!parametres.serveur.isEmpty()) {
        QString erreur;
        const std::optional<QList<PosteConnecte>> autres = AutresPostes(contexte, &erreur);
        if (!autres) {
            messager.afficher(QStringLiteral("msg.ConnexionsNonComptees"), IconeMessage::Erreur, {erreur});
            return IssueRestauration::Refusee;
        }
        if (!autres->isEmpty()) {
            messager.afficher(QStringLiteral("msg.AutresPostes"), IconeMessage::Avertissement,
                              {DecrirePostes(*autres, contexte.CodeLangue)});
            return IssueRestauration::Refusee;
        }
    }
    const QString source = dialogue.ouvrir();
    if (source.isEmpty()) return IssueRestauration::Annulee;
    const QString nomSource = QDir::toNativeSeparators(source);
    const QString cheminBase = FichierBaseActif(contexte);

    // Copied and read through beside the database while the session goes on:
    // a file that is not a sound database must not cost the session.
    CopieRestauree copie;
    const ResultatRestauration preparation =
        PreparerRestauration(source, cheminBase, processus, copie, progression);
    switch (preparation.echec) {
    case EchecRestauration::Aucun:
        break;
    case EchecRestauration::PasUneBase:
        messager.afficher(QStringLiteral("msg.PasUneBase"), IconeMessage::Avertissement, {nomSource});
        return IssueRestauration::Refusee;
    case EchecRestauration::SauvegardeGbak:
        messager.afficher(QStringLiteral("msg.SauvegardeGbak"), IconeMessage::Avertissement, {nomSource});
        return IssueRestauration::Refusee;
    case EchecRestauration::Validation:
        messager.afficher(QStringLiteral("msg.BaseEndommagee"), IconeMessage::Avertissement,
                          {nomSource, preparation.detail});
        return IssueRestauration::Refusee;
    default:
        messager.afficher(QStringLiteral("msg.RestaurationImpossible"), IconeMessage::Erreur,
                          {preparation.detail});
        return IssueRestauration::Refusee;
    }

    messager.afficher(QStringLiteral("msg.Redemarrer"), IconeMessage::Information);
    // The windows go first: a query they still hold keeps its connection attached.
    if (fermerFenetres) fermerFenetres();
    FermerConnexions();
    const ResultatRestauration r = InstallerRestauration(copie, cheminBase, parametres, processus);
    if (r.reussie()) {
        messager.afficher(QStringLiteral("msg.RestaurationReussie"), IconeMessage::Information, {nomSource});
        return IssueRestauration::Reussie;
    }
    if (r.baseTouchee) {
        messager.afficher(QStringLiteral("msg.RestaurationEchouee"), IconeMessage::Erreur, {r.detail});
        return IssueRestauration::Echouee;
    }
    // The database file is the one this session read: the session goes on in
    // it. Through the statement runner, the connections come back with the
    // identity they keep, and a server away now is tried again at the next
    // statement.
    RetablirConnexion(contexte.ConnexionDBase());
    if (r.echec != EchecRestauration::MiseHorsLigne) {
        messager.afficher(QStringLiteral("msg.RestaurationArretee"), IconeMessage::Erreur, {r.detail});
        return IssueRestauration::Refusee;
    }
    // The server refused the shutdown: a workstation connected after the
    // count. Named when it is still there.
    QString erreur;
    const std::optional<QList<PosteConnecte>> arrives = AutresPostes(contexte, &erreur);
    messager.afficher(
        QStringLiteral("msg.PosteArrive"), IconeMessage::Avertissement,
        {arrives && !arrives->isEmpty() ? DecrirePostes(*arrives, contexte.CodeLangue) : r.detail});
    return IssueRestauration::Refusee;
}
