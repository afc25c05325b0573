#include "TraductionsQt.h"

#include "settings/Langue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace {

const QString NomTraducteur = QStringLiteral("TraductionsQt");

// The endings of Qt's file names for an interface language, the preferred first.
QStringList languesQt(const QString& codeLangue) {
    switch (BrancheLangue(codeLangue)) {
    case Langue::FRA:
        return {QStringLiteral("fr")};
    case Langue::ANG:
        return {QStringLiteral("en")};
    case Langue::ESP:
        return {QStringLiteral("es")};
    // Never a plain "sr", which is Cyrillic: the interface's Serbian texts
    // are written in Latin letters.
    case Langue::SER:
        return {QStringLiteral("sr_Latn"), QStringLiteral("sr@latin")};
    case Langue::ALB:
        return {QStringLiteral("sq")};
    case Langue::VIE:
        return {QStringLiteral("vi")};
    default:
        return {};
    }
}

} // namespace

QString FichierTraductionsQt(const QString& codeLangue, const QLocale& bureau, const QString& dossier) {
    // An exact name: QTranslator would also try the name cut at each "_", and
    // "qtbase_sr_Latn" would end at a Cyrillic "qtbase_sr".
    for (const QString& langue : languesQt(codeLangue)) {
        const QString fichier = QDir(dossier).filePath(QStringLiteral("qtbase_%1.qm").arg(langue));
        if (QFileInfo::exists(fichier)) return fichier;
    }
    // The desktop's language, with Qt's own search through its variants
    // ("fr_CH" finds "fr").
    QTranslator sonde;
    if (bureau.language() != QLocale::C &&
        sonde.load(bureau, QStringLiteral("qtbase"), QStringLiteral("_"), dossier))
        return sonde.filePath();
    return {};
}

QString InstallerTraductionsQt(const QString& codeLangue, const QLocale& bureau) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return {};
    // One translator for the application: the previous language's goes
    // (deleting it takes it out of the application).
    delete application->findChild<QTranslator*>(NomTraducteur, Qt::FindDirectChildrenOnly);
    const QString fichier =
        FichierTraductionsQt(codeLangue, bureau, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (fichier.isEmpty()) return {};
    auto* traducteur = new QTranslator(application);
    traducteur->setObjectName(NomTraducteur);
    if (!traducteur->load(fichier) || !QCoreApplication::installTranslator(traducteur)) {
        delete traducteur;
        return {};
    }
    return fichier;
}
