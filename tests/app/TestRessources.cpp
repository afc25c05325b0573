// The program's resources: no two of the libraries linked into it declare
// one path. Qt keeps one of two such resources and hides the other without
// a word (a catalogue whose texts then go missing from every box), so the
// paths are compared as each library declares them, not as the program
// finds them; then each is found at run time with its own file's contents.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct Ressource {
    QString chemin;  // as the program opens it, ":/intl/Demarrage.tsv" without the colon
    QString fichier; // the file it is made of
    QString liste;   // the resource list that declares it
};

QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every resource that the lists of the program's libraries declare; `erreur`
// names a list that cannot be read.
QList<Ressource> ressourcesDeclarees(QString& erreur) {
    QList<Ressource> ressources;
    const QString listes = QString::fromUtf8(contenu(QStringLiteral(ROVANTIS_LISTES_RESSOURCES)));
    for (const QString& liste : listes.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QFile f(liste);
        if (!f.open(QIODevice::ReadOnly)) {
            erreur = QStringLiteral("cannot read ") + liste;
            return {};
        }
        QXmlStreamReader xml(&f);
        QString prefixe;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("qresource")) {
                prefixe = xml.attributes().value(QLatin1String("prefix")).toString();
            } else if (xml.name() == QLatin1String("file")) {
                const QString alias = xml.attributes().value(QLatin1String("alias")).toString();
                const QString fichier = xml.readElementText().trimmed();
                const QString nom = alias.isEmpty() ? QFileInfo(fichier).fileName() : alias;
                ressources << Ressource{QDir::cleanPath(QStringLiteral("/%1/%2").arg(prefixe, nom)), fichier,
                                        liste};
            }
        }
        if (xml.hasError()) {
            erreur = liste + QStringLiteral(": ") + xml.errorString();
            return {};
        }
    }
    return ressources;
}

} // namespace

class TestRessources : public QObject {
    Q_OBJECT

    QList<Ressource> ressources_;

private slots:
    void initTestCase() {
        QString erreur;
        ressources_ = ressourcesDeclarees(erreur);
        QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
        QVERIFY(!ressources_.isEmpty());
    }

    // Every catalogue of every library is among the declared resources: the
    // lists read are those of the whole program.
    void cataloguesDeclares() {
        const QString source = qEnvironmentVariable("ROVANTIS_SOURCE");
        QVERIFY2(!source.isEmpty(), "ROVANTIS_SOURCE is not set: run the test through CTest");
        QSet<QString> declares;
        for (const Ressource& r : std::as_const(ressources_))
            declares.insert(QFileInfo(r.fichier).canonicalFilePath());
        QStringList oublies;
        QDirIterator catalogues(source + QStringLiteral("/src"), {QStringLiteral("*.tsv")}, QDir::Files,
                                QDirIterator::Subdirectories);
        int vus = 0;
        while (catalogues.hasNext()) {
            const QFileInfo catalogue(catalogues.next());
            ++vus;
            if (!declares.contains(catalogue.canonicalFilePath())) oublies << catalogue.filePath();
        }
        QVERIFY(vus > 0);
        QVERIFY2(oublies.isEmpty(), qPrintable(oublies.join(QLatin1Char('\n'))));
    }

    // No two declared resources share a path.
    void cheminsUniques() {
        QMap<QString, QStringList> parChemin;
        for (const Ressource& r : std::as_const(ressources_))
            parChemin[r.chemin] << r.fichier + QStringLiteral(" (") + QFileInfo(r.liste).fileName() +
                                       QLatin1Char(')');
        QStringList partages;
        for (auto i = parChemin.cbegin(); i != parChemin.cend(); ++i)
            if (i.value().size() > 1)
                partages << i.key() + QStringLiteral(": ") + i.value().join(QStringLiteral(", "));
        QVERIFY2(partages.isEmpty(), qPrintable(partages.join(QLatin1Char('\n'))));
    }

    // The program finds each resource at its path with the contents of the
    // file that declares it.
    void serviesTellesQuelles() {
        QStringList differentes;
        for (const Ressource& r : std::as_const(ressources_)) {
            const QString servie = QLatin1Char(':') + r.chemin;
            if (!QFile::exists(r.fichier) || !QFile::exists(servie) || contenu(servie) != contenu(r.fichier))
                differentes << r.chemin + QStringLiteral(" <- ") + r.fichier;
        }
        QVERIFY2(differentes.isEmpty(), qPrintable(differentes.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestRessources)
#include "TestRessources.moc"
