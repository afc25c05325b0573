#include "ExportClasseur.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "settings/ConfigPosteFichier.h"
#include "settings/Messager.h"
#include "ui/OuvertureBureau.h"
#include "ui/Sablier.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("ExportClasseur"));
}

} // namespace

QString DossierExportParDefaut() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A desktop without a documents folder offers the home folder.
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString NomProposeExport(const QString& dossierExport, const QString& titre, const QDate& jour) {
    const QString dossier = dossierExport.trimmed();
    // Joined as a path: a remembered folder may come without its last "/".
    return QDir(dossier.isEmpty() ? DossierExportParDefaut() : dossier)
        .filePath(titre + jour.toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral(".xlsx"));
}

QString DossierDeFichier(const QString& chemin) {
    return chemin.left(chemin.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ChoisirFichierExport(Contexte& contexte, const BureauExport& bureau, const QString& titre,
                             const QDate& jour) {
    const QString dossierRetenu = TexteChamp(contexte.ConfigPosteCourant.CheminExportation);
    const QString filtre = textes().texte(QStringLiteral("filtre"), contexte.CodeLangue);
    const QString choix = bureau.choisirFichier(NomProposeExport(dossierRetenu, titre, jour), filtre);
    if (choix.isEmpty()) return choix;
    const QString dossier = DossierDeFichier(choix);
    // "/srv/x" and "/srv/x/" are one folder: the record is written only for another.
    if (QDir::cleanPath(dossier) != QDir::cleanPath(dossierRetenu.trimmed())) {
        contexte.ConfigPosteCourant.CheminExportation = dossier;
        // The folder is only a convenience for the next export: a record that
        // cannot be written does not stop this one.
        EcrireConfigPoste(CheminConfigPoste(contexte.CheminApplication), contexte.ConfigPosteCourant);
    }
    return choix;
}

bool EnregistrerClasseurExport(const Contexte& contexte, const BureauExport& bureau,
                               const ClasseurXlsx& classeur, const QString& chemin) {
    const ResultatEnregistrement r = [&] {
        const Sablier sablier;
        return classeur.enregistrer(chemin);
    }();
    return ConclureExport(contexte, bureau, r, chemin);
}

bool ConclureExport(const Contexte& contexte, const BureauExport& bureau, const ResultatEnregistrement& r,
                    const QString& chemin) {
    const Messager messager(contexte, textes());
    switch (r.issue) {
    case ResultatEnregistrement::Issue::Reussi:
        break;
    case ResultatEnregistrement::Issue::Annule:
        return false;
    case ResultatEnregistrement::Issue::AccesRefuse:
        messager.afficher(QStringLiteral("msg.AccesRefuse"), IconeMessage::Erreur, {chemin});
        return false;
    case ResultatEnregistrement::Issue::Echec:
    case ResultatEnregistrement::Issue::Illisible: {
        // Nothing was written: a file of that name is as it was, and the user
        // is told so only when there is one.
        QString cle = r.issue == ResultatEnregistrement::Issue::Echec
                          ? QStringLiteral("msg.EchecEnregistrement")
                          : QStringLiteral("msg.LectureImpossible");
        if (QFileInfo::exists(chemin)) cle += QStringLiteral("Existant");
        messager.afficher(cle, IconeMessage::Erreur, {chemin, TexteErreurSql(r.detail, contexte.CodeLangue)});
        return false;
    }
    }
    OuvrirClasseurEnregistre(contexte, bureau.ouvrirFichier, chemin);
    return true;
}
