#include "Sauvegarde.h"

#include "core/Contexte.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "settings/Langue.h"
#include "settings/Messager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtEndian>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

const QString nomCatalogue = QStringLiteral("Sauvegarde");

// Header page of a Firebird database (ODS 12): page type 1 first, then the page
// size, the on-disk structure version and, further on, the flags whose bits
// 0x0C00 hold the state of a physical backup (0x0400: locked for copying,
// 0x0800: being merged back).
constexpr int typePageEnTete = 1;
constexpr int decalageTaillePage = 16;
constexpr int decalageVersionOds = 18;
constexpr int decalageDrapeaux = 42;
constexpr quint16 drapeauOdsFirebird = 0x8000;
constexpr quint16 versionOdsMoteur = 12;
constexpr quint16 masqueEtatSauvegarde = 0x0C00;
constexpr quint16 etatVerrouille = 0x0400;
constexpr quint16 etatFusion = 0x0800;

using Preparation = std::function<bool(const QString& temporaire, QString* erreur)>;

// Copies `source` to a temporary file beside `cible`, lets `preparer` work on it,
// then renames it over `cible` in one step: `cible` is either left as it was or
// replaced by a complete copy.
bool CopierPuisRemplacer(const QString& source, const QString& cible, const Progression& progression,
                         const Preparation& preparer, QString* erreur) {
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly)) {
        *erreur = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(source), entree.errorString());
        return false;
    }
    const QFileInfo infoCible(cible);
    QTemporaryFile temporaire(infoCible.absoluteFilePath() + QStringLiteral(".XXXXXX.tmp"));
    if (!temporaire.open()) {
        *erreur = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(infoCible.absolutePath()),
                                               temporaire.errorString());
        return false;
    }
    const qint64 total = entree.size();
    qint64 copies = 0;
    if (progression) progression(0, total);
    while (!entree.atEnd()) {
        const QByteArray bloc = entree.read(1 << 20);
        if (bloc.isEmpty()) {
            *erreur = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(source), entree.errorString());
            return false;
        }
        if (temporaire.write(bloc) != bloc.size()) {
            *erreur = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(cible), temporaire.errorString());
            return false;
        }
        copies += bloc.size();
        if (progression) progression(copies, total);
    }
    // On disk before the rename, so that a crash cannot leave a renamed but empty file.
    if (!temporaire.flush() || ::fsync(temporaire.handle()) != 0) {
        *erreur = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(cible), temporaire.errorString());
        return false;
    }
    temporaire.setPermissions(infoCible.exists() ? infoCible.permissions() : entree.permissions());
    temporaire.close();
    if (preparer && !preparer(temporaire.fileName(), erreur)) return false;
    if (std::rename(QFile::encodeName(temporaire.fileName()).constData(),
                    QFile::encodeName(cible).constData()) != 0) {
        *erreur = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(cible),
                                               QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    temporaire.setAutoRemove(false);
    return true;
}

// Takes (`verrouiller`) or releases the lock that keeps the database file
// unchanged while it is copied; changes meanwhile go to a separate file. It is
// taken on the application's own connection, embedded or through a server: the
// embedded engine holds its file for this process alone, and the outside tool
// refuses a database that is not on this machine.
bool BasculerVerrou(const Contexte& contexte, bool verrouiller, QString* erreur) {
    QSqlDatabase base = contexte.ConnexionDBase();
    if (!base.isOpen()) {
        *erreur = QStringLiteral("The database connection is not open.");
        return false;
    }
    QSqlQuery requete(base);
    if (requete.exec(verrouiller ? QStringLiteral("ALTER DATABASE BEGIN BACKUP")
                                 : QStringLiteral("ALTER DATABASE END BACKUP")))
        return true;
    *erreur = requete.lastError().text();
    return false;
}

bool MemeFichier(const QString& a, const QString& b) {
    const QFileInfo ia(a), ib(b);
    if (ia.exists() && ib.exists()) return ia.canonicalFilePath() == ib.canonicalFilePath();
    return QDir::cleanPath(ia.absoluteFilePath()) == QDir::cleanPath(ib.absoluteFilePath());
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
    if (!BasculerVerrou(contexte, true, &erreur)) {
        r.echec = EchecSauvegarde::Verrou;
        r.detail = erreur;
        return r;
    }
    // The file at the database's path must show the lock just taken: otherwise
    // it is not reachable from here, or it is another database under the same
    // name on this machine (the server being another one).
    if (!LireEnTeteFirebird(base).copieVerrouillee) {
        r.echec = EchecSauvegarde::BaseInaccessible;
        r.detail = base;
    } else if (!CopierPuisRemplacer(base, cible, progression, {}, &erreur)) {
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

ResultatRestauration RemplacerBase(const QString& source, const QString& cheminBase,
                                   LanceurProcessus& processus, const Progression& progression) {
    ResultatRestauration r;
    const EnTeteFirebird entete = LireEnTeteFirebird(source);
    if (!entete.base) {
        r.echec = EchecRestauration::PasUneBase;
        r.detail = entete.raison;
        return r;
    }
    bool reparationEchouee = false;
    // The copy is checked again: the chosen file may have changed since.
    const auto reparer = [&](const QString& temporaire, QString* erreur) {
        const EnTeteFirebird copie = LireEnTeteFirebird(temporaire);
        if (!copie.base) {
            *erreur = copie.raison;
            reparationEchouee = true;
            return false;
        }
        if (!copie.copieVerrouillee) return true;
        // A copy taken under the lock opens only once its header says it is no
        // longer locked; the tool works on the file itself, without a login.
        const ResultatProcessus p = processus.executer(ProgrammeNbackup(), {QStringLiteral("-F"), temporaire},
                                                       QProcessEnvironment::systemEnvironment());
        if (p.reussi() && !LireEnTeteFirebird(temporaire).copieVerrouillee) return true;
        *erreur =
            p.sortie.isEmpty() ? QStringLiteral("nbackup -F: exit code %1").arg(p.codeSortie) : p.sortie;
        reparationEchouee = true;
        return false;
    };
    QString erreur;
    if (!CopierPuisRemplacer(source, cheminBase, progression, reparer, &erreur)) {
        r.echec = reparationEchouee ? EchecRestauration::Reparation : EchecRestauration::Copie;
        r.detail = erreur;
    }
    return r;
}

IssueRestauration CommandeRestauration(Contexte& contexte, DialogueFichiers& dialogue,
                                       LanceurProcessus& processus,
                                       const std::function<void()>& fermerFenetres,
                                       const Progression& progression) {
    const Catalogue& textes = Catalogue::de(nomCatalogue);
    const Messager messager(contexte, textes);
    if (const auto filtre = textes.texteLangue(QStringLiteral("filtre.restauration"), contexte.CodeLangue))
        dialogue.fixerFiltre(*filtre);
    const QString source = dialogue.ouvrir();
    if (source.isEmpty()) return IssueRestauration::Annulee;
    // Checked before anything is touched: a wrong file must not cost the session.
    if (!LireEnTeteFirebird(source).base) {
        messager.afficher(QStringLiteral("msg.PasUneBase"), IconeMessage::Avertissement,
                          {QDir::toNativeSeparators(source)});
        return IssueRestauration::Refusee;
    }
    messager.afficher(QStringLiteral("msg.Redemarrer"), IconeMessage::Information);
    // The windows go first: a query they still hold keeps its connection attached.
    if (fermerFenetres) fermerFenetres();
    FermerConnexions();
    const ResultatRestauration r = RemplacerBase(source, FichierBaseActif(contexte), processus, progression);
    if (r.reussie()) return IssueRestauration::Reussie;
    messager.afficher(QStringLiteral("msg.RestaurationEchouee"), IconeMessage::Erreur, {r.detail});
    return IssueRestauration::Echouee;
}
