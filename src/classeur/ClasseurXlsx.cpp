#include "ClasseurXlsx.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <optional>
#include <xlsxwriter.h>

QString FormatClasseurDeDate(const QString& formatQt) {
    QString format;
    bool cite = false;
    for (qsizetype i = 0; i < formatQt.size(); ++i) {
        const QChar c = formatQt.at(i);
        if (c == QLatin1Char('\'')) {
            // Qt writes a quote inside quoted text, or alone, as two quotes.
            if (i + 1 < formatQt.size() && formatQt.at(i + 1) == QLatin1Char('\'')) {
                format += cite ? QStringLiteral("'") : QStringLiteral("\"'\"");
                ++i;
            } else {
                format += QLatin1Char('"');
                cite = !cite;
            }
        } else if (cite) {
            // A quoted text cannot hold a double quote: it stands escaped between two.
            format += c == QLatin1Char('"') ? QStringLiteral("\"\\\"\"") : QString(c);
        } else {
            format += c == QLatin1Char('M') ? QLatin1Char('m') : c;
        }
    }
    if (cite) format += QLatin1Char('"');
    return format;
}

void FeuilleXlsx::ecrireTexte(int ligne, int colonne, const QString& texte, const StyleCellule& style) {
    cellules_.insert({ligne, colonne}, {texte, style});
}

void FeuilleXlsx::ecrireNombre(int ligne, int colonne, double nombre, const StyleCellule& style) {
    cellules_.insert({ligne, colonne}, {nombre, style});
}

void FeuilleXlsx::ecrireDate(int ligne, int colonne, const QDate& date, const StyleCellule& style) {
    if (!date.isValid()) {
        cellules_.remove({ligne, colonne});
        return;
    }
    cellules_.insert({ligne, colonne}, {date, style});
}

void FeuilleXlsx::largeurColonne(int colonne, double caracteres) {
    largeurs_.insert(colonne, caracteres);
}

QVariant FeuilleXlsx::valeur(int ligne, int colonne) const {
    return cellules_.value({ligne, colonne}).valeur;
}

FeuilleXlsx& ClasseurXlsx::ajouterFeuille(const QString& nom) {
    feuilles_.append(std::make_shared<FeuilleXlsx>(nom));
    return *feuilles_.last();
}

namespace {

// libxlsxwriter writes numbers, column widths and page margins with the C
// library's printf, which follows the numeric locale: under a comma locale the
// sheet would hold "58,36", which spreadsheet programs read as 58 or refuse.
// Every call into it that may write (cells are formatted when written in
// constant-memory mode, everything else when the workbook is closed) runs
// with this thread in the C locale, and the thread gets its own back after,
// so that a workbook holds the same bytes whatever the process's locale and
// whoever calls the writer.
class EnLocaleC {
public:
    EnLocaleC() : precedente_(uselocale(localeC())) {}
    ~EnLocaleC() { uselocale(precedente_); }
    EnLocaleC(const EnLocaleC&) = delete;
    EnLocaleC& operator=(const EnLocaleC&) = delete;

private:
    static locale_t localeC() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return c;
    }
    locale_t precedente_;
};

// The formats of one workbook, one per distinct style, made as cells ask for them.
class Formats {
public:
    explicit Formats(lxw_workbook* classeur) : classeur_(classeur) {}

    lxw_format* pour(StyleCellule style, bool date) {
        if (date && style.formatNombre.isEmpty()) style.formatNombre = QStringLiteral("yyyy-mm-dd");
        if (style == StyleCellule{}) return nullptr;
        for (const auto& [connu, format] : formats_)
            if (connu == style) return format;
        lxw_format* format = workbook_add_format(classeur_);
        if (style.gras) format_set_bold(format);
        if (style.taillePolice > 0) format_set_font_size(format, style.taillePolice);
        if (!style.formatNombre.isEmpty())
            format_set_num_format(format, style.formatNombre.toUtf8().constData());
        formats_.append({style, format});
        return format;
    }

private:
    lxw_workbook* classeur_;
    QList<std::pair<StyleCellule, lxw_format*>> formats_;
};

QString texteErreur(lxw_error erreur) {
    return QString::fromUtf8(lxw_strerror(erreur));
}

lxw_error ecrireCellule(lxw_worksheet* feuille, int ligne, int colonne, const FeuilleXlsx::Cellule& cellule,
                        Formats& formats) {
    const QVariant& v = cellule.valeur;
    if (v.typeId() == QMetaType::QDate) {
        const QDate d = v.toDate();
        lxw_datetime moment{d.year(), d.month(), d.day(), 0, 0, 0.0};
        return worksheet_write_datetime(feuille, lxw_row_t(ligne), lxw_col_t(colonne), &moment,
                                        formats.pour(cellule.style, true));
    }
    if (v.typeId() == QMetaType::Double)
        return worksheet_write_number(feuille, lxw_row_t(ligne), lxw_col_t(colonne), v.toDouble(),
                                      formats.pour(cellule.style, false));
    return worksheet_write_string(feuille, lxw_row_t(ligne), lxw_col_t(colonne),
                                  v.toString().toUtf8().constData(), formats.pour(cellule.style, false));
}

// Writes the whole workbook into `fichier`; the reason of a refusal, or empty.
QString ecrireClasseur(const QList<std::shared_ptr<FeuilleXlsx>>& feuilles, const QString& fichier) {
    const QByteArray nomFichier = QFile::encodeName(fichier);
    const EnLocaleC enC;
    lxw_workbook* classeur = workbook_new(nomFichier.constData());
    if (!classeur) return QStringLiteral("the workbook could not be started");

    Formats formats(classeur);
    QString erreur;
    for (const auto& f : feuilles) {
        const QByteArray nom = f->nom().toUtf8();
        if (!nom.isEmpty()) {
            const lxw_error refus = workbook_validate_sheet_name(classeur, nom.constData());
            if (refus != LXW_NO_ERROR) {
                erreur = QStringLiteral("sheet \"%1\": %2").arg(f->nom(), texteErreur(refus));
                break;
            }
        }
        lxw_worksheet* feuille = workbook_add_worksheet(classeur, nom.isEmpty() ? nullptr : nom.constData());
        if (!feuille) {
            erreur = QStringLiteral("sheet \"%1\" could not be added").arg(f->nom());
            break;
        }
        for (auto it = f->largeurs().cbegin(); it != f->largeurs().cend(); ++it)
            worksheet_set_column(feuille, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr);
        for (auto it = f->cellules().cbegin(); it != f->cellules().cend() && erreur.isEmpty(); ++it) {
            const lxw_error refus =
                ecrireCellule(feuille, it.key().first, it.key().second, it.value(), formats);
            if (refus != LXW_NO_ERROR)
                erreur = QStringLiteral("row %1, column %2: %3")
                             .arg(it.key().first + 1)
                             .arg(it.key().second + 1)
                             .arg(texteErreur(refus));
        }
        if (!erreur.isEmpty()) break;
    }
    // Closing also frees the workbook, so it runs even after a refusal; the
    // caller then throws the scratch file away.
    const lxw_error fin = workbook_close(classeur);
    if (erreur.isEmpty() && fin != LXW_NO_ERROR) erreur = texteErreur(fin);
    return erreur;
}

ResultatEnregistrement resultat(ResultatEnregistrement::Issue issue, const QString& detail = QString()) {
    return {issue, detail};
}

// What refuses a save before anything is written: no name, a folder in the
// name's place, a missing folder, a folder or a file that may not be written.
std::optional<ResultatEnregistrement> refusCible(const QString& chemin) {
    using Issue = ResultatEnregistrement::Issue;
    if (chemin.trimmed().isEmpty()) return resultat(Issue::Echec, QStringLiteral("no file name"));
    const QFileInfo cible(chemin);
    if (cible.isDir()) return resultat(Issue::Echec, QStringLiteral("%1 is a folder").arg(chemin));
    const QFileInfo dossier(cible.absolutePath());
    if (!dossier.isDir())
        return resultat(Issue::Echec, QStringLiteral("the folder %1 does not exist").arg(dossier.filePath()));
    // A file nobody may write is write-protected, whoever runs the export.
    const auto ecriture = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    const bool protege = cible.exists() && (!cible.isWritable() || !(cible.permissions() & ecriture));
    if (!dossier.isWritable() || protege) return resultat(Issue::AccesRefuse, chemin);
    return std::nullopt;
}

// A hidden scratch file in the target's folder, so that the final rename
// stays on one file system and replaces the target in one step.
QString nomBrouillon(const QString& chemin) {
    const QFileInfo cible(chemin);
    return QDir(cible.absolutePath())
        .absoluteFilePath(QStringLiteral(".%1.%2.tmp")
                              .arg(cible.fileName(), QUuid::createUuid().toString(QUuid::Id128).left(12)));
}

// Puts the complete scratch file in the target's place, or throws it away.
ResultatEnregistrement placerBrouillon(const QString& brouillon, const QString& chemin) {
    using Issue = ResultatEnregistrement::Issue;
    if (!QFileInfo::exists(brouillon))
        return resultat(Issue::Echec, QStringLiteral("the workbook was not written"));
    // A replaced file keeps who may read it.
    if (QFileInfo::exists(chemin)) QFile::setPermissions(brouillon, QFile::permissions(chemin));
    if (std::rename(QFile::encodeName(brouillon).constData(), QFile::encodeName(chemin).constData()) != 0) {
        const int code = errno;
        QFile::remove(brouillon);
        return resultat(code == EACCES || code == EPERM ? Issue::AccesRefuse : Issue::Echec,
                        QString::fromLocal8Bit(std::strerror(code)));
    }
    return resultat(Issue::Reussi);
}

} // namespace

ResultatEnregistrement ClasseurXlsx::enregistrer(const QString& chemin) const {
    if (const auto refus = refusCible(chemin)) return *refus;
    const QString brouillon = nomBrouillon(chemin);
    const QString erreur = ecrireClasseur(feuilles_, brouillon);
    if (!erreur.isEmpty()) {
        QFile::remove(brouillon);
        return resultat(ResultatEnregistrement::Issue::Echec, erreur);
    }
    return placerBrouillon(brouillon, chemin);
}

struct ClasseurXlsxContinu::Etat {
    lxw_workbook* classeur = nullptr;
    lxw_worksheet* feuille = nullptr;
    std::unique_ptr<Formats> formats;
};

ClasseurXlsxContinu::ClasseurXlsxContinu(QString chemin)
    : chemin_(std::move(chemin)), etat_(std::make_unique<Etat>()) {
    if (const auto refus = refusCible(chemin_)) {
        echec_ = *refus;
        return;
    }
    brouillon_ = nomBrouillon(chemin_);
    // The rows wait in a file of the target's folder rather than in memory
    // or in a system folder that may be smaller.
    const QByteArray dossier = QFile::encodeName(QFileInfo(chemin_).absolutePath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(dossier.constData());
    const EnLocaleC enC;
    etat_->classeur = workbook_new_opt(QFile::encodeName(brouillon_).constData(), &options);
    if (etat_->classeur) etat_->feuille = workbook_add_worksheet(etat_->classeur, nullptr);
    if (!etat_->feuille) {
        echec_ = resultat(ResultatEnregistrement::Issue::Echec,
                          QStringLiteral("the workbook could not be started"));
        return;
    }
    etat_->formats = std::make_unique<Formats>(etat_->classeur);
}

ClasseurXlsxContinu::~ClasseurXlsxContinu() {
    if (etat_->classeur) {
        const EnLocaleC enC;
        workbook_close(etat_->classeur);
        QFile::remove(brouillon_);
    }
}

bool ClasseurXlsxContinu::actif() const {
    return etat_->classeur && ouvert();
}

void ClasseurXlsxContinu::retenir(int ligne, int colonne, int refus) {
    if (refus == LXW_NO_ERROR || !ouvert()) return;
    echec_ = resultat(ResultatEnregistrement::Issue::Echec, QStringLiteral("row %1, column %2: %3")
                                                                .arg(ligne + 1)
                                                                .arg(colonne + 1)
                                                                .arg(texteErreur(lxw_error(refus))));
}

void ClasseurXlsxContinu::ecrireTexte(int ligne, int colonne, const QString& texte,
                                      const StyleCellule& style) {
    if (!actif()) return;
    const EnLocaleC enC;
    retenir(ligne, colonne,
            worksheet_write_string(etat_->feuille, lxw_row_t(ligne), lxw_col_t(colonne),
                                   texte.toUtf8().constData(), etat_->formats->pour(style, false)));
}

void ClasseurXlsxContinu::ecrireNombre(int ligne, int colonne, double nombre, const StyleCellule& style) {
    if (!actif()) return;
    const EnLocaleC enC;
    retenir(ligne, colonne,
            worksheet_write_number(etat_->feuille, lxw_row_t(ligne), lxw_col_t(colonne), nombre,
                                   etat_->formats->pour(style, false)));
}

void ClasseurXlsxContinu::ecrireDate(int ligne, int colonne, const QDate& date, const StyleCellule& style) {
    if (!actif() || !date.isValid()) return;
    const EnLocaleC enC;
    lxw_datetime moment{date.year(), date.month(), date.day(), 0, 0, 0.0};
    retenir(ligne, colonne,
            worksheet_write_datetime(etat_->feuille, lxw_row_t(ligne), lxw_col_t(colonne), &moment,
                                     etat_->formats->pour(style, true)));
}

void ClasseurXlsxContinu::largeurColonne(int colonne, double caracteres) {
    if (!actif()) return;
    const EnLocaleC enC;
    retenir(
        0, colonne,
        worksheet_set_column(etat_->feuille, lxw_col_t(colonne), lxw_col_t(colonne), caracteres, nullptr));
}

ResultatEnregistrement ClasseurXlsxContinu::enregistrer() {
    if (!etat_->classeur) return echec_;
    // Closing writes the file and frees the workbook whatever came before.
    const lxw_error fin = [&] {
        const EnLocaleC enC;
        return workbook_close(etat_->classeur);
    }();
    etat_->classeur = nullptr;
    if (ouvert() && fin != LXW_NO_ERROR)
        echec_ = resultat(ResultatEnregistrement::Issue::Echec, texteErreur(fin));
    if (!ouvert()) {
        QFile::remove(brouillon_);
        return echec_;
    }
    echec_ = placerBrouillon(brouillon_, chemin_);
    return echec_;
}
