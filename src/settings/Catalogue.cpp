/*
 * Parses a tab-separated text table into rows held by key, then looks up a cell by key and
 * language and puts the computed parts into it. A window's table is parsed at the first request
 * for it and kept in a map that callers share under a mutex. Rows are stored in one fixed column
 * order, whatever the order in the table, and a lookup by language can fall back on the design
 * cell.
 */
#include "Catalogue.h"
#include "Langue.h"

#include <QFile>
#include <QMap>
#include <QMutex>
#include <QtDebug>

namespace {

// The order is that of the cells in each stored row: design() reads cell 0, so "design" must stay
// first. The other names double as the language codes texteLangue() searches for.
const QStringList colonnes{QStringLiteral("design"), QStringLiteral("FRA"), QStringLiteral("ANG"),
                           QStringLiteral("ESP"),    QStringLiteral("SER"), QStringLiteral("ALB"),
                           QStringLiteral("VIE")};

// Runs after the line is cut into cells, so a decoded tab or line break cannot split a cell or a
// row.
QString decoderCellule(const QString& cellule) {
    QString texte = cellule;
    texte.replace(QLatin1String("\\n"), QLatin1String("\n"));
    texte.replace(QLatin1String("\\t"), QLatin1String("\t"));
    return texte;
}

} // namespace

Catalogue Catalogue::depuisTexte(const QString& tsv, const QString& nom) {
    Catalogue c;
    c.nom_ = nom;
    QList<int> index; // position of each known column in the file's header
    for (const QString& ligne : tsv.split(QLatin1Char('\n'))) {
        QString l = ligne;
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
        if (l.isEmpty() || l.startsWith(QLatin1Char('#'))) continue;
        const QStringList cellules = l.split(QLatin1Char('\t'));
        // The first line that is neither empty nor a comment is the header. A column it lacks gets
        // position -1, and its cells then read as null strings.
        if (index.isEmpty()) {
            for (const QString& col : colonnes)
                index << cellules.indexOf(col);
            continue;
        }
        QStringList valeurs;
        for (int i : index)
            valeurs << (i >= 0 && i < cellules.size() ? decoderCellule(cellules.at(i)) : QString());
        const QString cle = cellules.at(0);
        // A repeated key keeps its first place in the order but takes the values of the later row.
        if (!c.lignes_.contains(cle)) c.ordre_ << cle;
        c.lignes_.insert(cle, valeurs);
    }
    return c;
}

const Catalogue& Catalogue::de(const QString& fenetre) {
    static QMutex verrou;
    static QMap<QString, Catalogue> charges;
    // Held through the load, so two threads cannot load the same window twice. The reference
    // returned outlives the lock because entries are never removed or replaced.
    QMutexLocker garde(&verrou);
    auto it = charges.find(fenetre);
    if (it == charges.end()) {
        QFile fichier(QStringLiteral(":/intl/%1.tsv").arg(fenetre));
        Catalogue c;
        if (fichier.open(QIODevice::ReadOnly))
            c = depuisTexte(QString::fromUtf8(fichier.readAll()), fenetre);
        else
            qWarning() << "no text catalogue for" << fenetre;
        // A failed load is kept too, as an empty catalogue, so the warning comes once per window.
        it = charges.insert(fenetre, c);
    }
    return it.value();
}

QString Catalogue::remplir(QString modele, const QStringList& arguments) {
    // A sentence that ends on a part ending with its own period ("15.12.2026."
    // under a Serbian desktop) takes no second one.
    for (qsizetype i = arguments.size(); i >= 1; --i) {
        const QString fin = QLatin1Char('%') + QString::number(i) + QLatin1Char('.');
        if (arguments.at(i - 1).endsWith(QLatin1Char('.')) && modele.endsWith(fin)) {
            // "Until %1." with "15.12.2026." becomes "Until %1" here, then "Until 15.12.2026."
            // below.
            modele.chop(1);
            break;
        }
    }
    // Replaced from the highest number down so that %1 does not eat %10.
    for (qsizetype i = arguments.size(); i >= 1; --i)
        modele.replace(QLatin1Char('%') + QString::number(i), arguments.at(i - 1));
    return modele;
}

QString Catalogue::design(const QString& cle, const QStringList& arguments) const {
    const auto it = lignes_.constFind(cle);
    if (it == lignes_.constEnd()) return {};
    return remplir(it->at(0), arguments);
}

std::optional<QString> Catalogue::texteLangue(const QString& cle, const QString& codeLangue,
                                              const QStringList& arguments) const {
    if (!LangueAvecTextes(codeLangue)) return std::nullopt;
    const auto it = lignes_.constFind(cle);
    if (it == lignes_.constEnd()) return std::nullopt;
    // The test above has to let through only codes that are columns here: for another one
    // indexOf() gives -1, which at() does not accept.
    const QString& cellule = it->at(colonnes.indexOf(codeLangue.trimmed()));
    if (cellule == QLatin1String("-")) return std::nullopt;
    return remplir(cellule, arguments);
}

QString Catalogue::texte(const QString& cle, const QString& codeLangue, const QStringList& arguments) const {
    return texteLangue(cle, codeLangue, arguments).value_or(design(cle, arguments));
}
