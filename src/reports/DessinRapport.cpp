#include "DessinRapport.h"

#include "Rapport.h"
#include "core/FormatNombre.h"
#include "ui/DateNullable.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <QtDebug>
#include <memory>
#include <unordered_map>

namespace {

constexpr double twipsParMm = 1440.0 / 25.4;

// "### ### ##0.00" and its kind: only digit marks, separators and blanks.
bool formatNumerique(const QString& format) {
    if (format.isEmpty()) return false;
    for (QChar c : format)
        if (!QStringLiteral("#0., ").contains(c)) return false;
    return true;
}

QString texteNombre(double valeur, const QString& format, const ReglagesNombres& reglages) {
    const qsizetype point = format.lastIndexOf(QLatin1Char('.'));
    const int decimales = point < 0 ? 0 : static_cast<int>(format.size() - point - 1);
    const QString entier = point < 0 ? format : format.left(point);
    const bool groupe = entier.contains(QLatin1Char(' ')) || entier.contains(QLatin1Char(','));
    if (groupe) return FormaterNombre(valeur, decimales, reglages);
    const bool virgule = reglages.SeparateurDecimal == QLatin1String(",");
    return MotifNombre(valeur, decimales, virgule ? QStringLiteral(",") : QStringLiteral("."), QString());
}

bool formatDateNomme(const QString& format) {
    return format.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0 ||
           format.compare(QLatin1String("Long Date"), Qt::CaseInsensitive) == 0;
}

QString texteDate(const QDate& date, const QString& format) {
    const QLocale locale;
    if (format.isEmpty() || format.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0)
        return locale.toString(date, FormatDateCourt(locale));
    if (format.compare(QLatin1String("Long Date"), Qt::CaseInsensitive) == 0)
        return locale.toString(date, QLocale::LongFormat);
    return locale.toString(date, format);
}

// The first and last rows (excluded) of a group.
struct Plage {
    qsizetype debut = 0;
    qsizetype fin = 0;
};

bool memeValeur(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a == b;
}

// Whether a text fits its box, in one font. Measuring a text shapes it, which
// costs about half as much as drawing it, and nearly every text of a report
// is far narrower than its box: the advances of its characters, with room
// for kerning, show that without shaping. Only a text close to its box's
// width or past it is shaped, once per distinct text.
class MesurePolice {
public:
    MesurePolice(const QFont& police, const QPaintDevice* appareil)
        : mesure(police, appareil), police_(police), crenage_(mesure.height() / 8) {}

    // The width of `texte`, exact whenever it exceeds `limite`; below that, it
    // may be a bound above the exact width.
    double largeur(const QString& texte, double limite) {
        double borne = 0;
        for (const QChar ch : texte) {
            const char16_t u = ch.unicode();
            if (!avanceSeule(u)) return largeurExacte(texte);
            auto it = avances_.constFind(u);
            if (it == avances_.constEnd()) it = avances_.insert(u, mesure.horizontalAdvance(ch));
            borne += it.value() + crenage_;
            if (borne > limite) return largeurExacte(texte);
        }
        return borne;
    }

    // The text shaped and laid out on one line as QPainter::drawText lays
    // out a single line, kept for the next time the same text is drawn.
    const QTextLayout& disposition(const QString& texte, Qt::LayoutDirection sens) {
        auto it = dispositions_.find(texte);
        if (it != dispositions_.end()) return *it->second;
        // A laid-out text holds some kilobytes: enough for the amounts and
        // captions that repeat, not for every text of a long report.
        if (dispositions_.size() >= 256) dispositions_.clear();
        auto disposition = std::make_unique<QTextLayout>(texte, police_);
        QTextOption option;
        option.setTextDirection(sens);
        option.setAlignment(Qt::AlignLeft);
        disposition->setTextOption(option);
        disposition->setCacheEnabled(true);
        disposition->beginLayout();
        for (QTextLine ligne = disposition->createLine(); ligne.isValid();
             ligne = disposition->createLine()) {
            ligne.setLineWidth(0x01000000);
            ligne.setPosition(QPointF(0, 0));
        }
        disposition->endLayout();
        return *dispositions_.emplace(texte, std::move(disposition)).first->second;
    }

    const QFontMetricsF mesure;

private:
    // A character whose width in a text is its own advance, give or take
    // kerning: Latin, Greek and Cyrillic letters, digits, punctuation and
    // spaces, currency signs. Combining marks, controls, joiners, surrogates
    // and the scripts that shaping changes the glyphs of are measured whole.
    static bool avanceSeule(char16_t u) {
        return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u < 0x300) || (u >= 0x370 && u < 0x483) ||
               (u >= 0x48A && u < 0x530) || (u >= 0x1E00 && u < 0x1F00) || (u >= 0x2010 && u < 0x2028) ||
               (u >= 0x202F && u < 0x2060) || (u >= 0x20A0 && u < 0x20D0);
    }

    double largeurExacte(const QString& texte) {
        auto it = largeurs_.constFind(texte);
        if (it != largeurs_.constEnd()) return it.value();
        // Most texts near their box's width come back on every page (page
        // headers, captions); the rest would only fill the memory.
        if (largeurs_.size() >= 4096) largeurs_.clear();
        return largeurs_.insert(texte, mesure.horizontalAdvance(texte)).value();
    }

    const QFont police_;
    // Room for kerning per character, far above what a font moves a pair by.
    const double crenage_;
    QHash<char16_t, double> avances_;
    QHash<QString, double> largeurs_;
    std::unordered_map<QString, std::unique_ptr<QTextLayout>> dispositions_;
};

class MiseEnPage {
public:
    MiseEnPage(const Rapport& rapport, QPagedPaintDevice& appareil, QPainter& peintre,
               QList<TexteDebordant>* debordants)
        : r_(rapport), def_(rapport.definition()), d_(rapport.donnees()), appareil_(appareil), p_(peintre),
          debordants_(debordants), ex_(appareil.logicalDpiX() / 1440.0), ey_(appareil.logicalDpiY() / 1440.0),
          colonneDetail_(def_.colonneDetail.isEmpty() ? -1 : d_.colonne(def_.colonneDetail)) {
        for (const NiveauRapport& n : def_.niveaux) {
            QList<int> index;
            for (const QString& cle : n.cles) {
                index << d_.colonne(cle);
                // A key the statement lacks would fold every row into no group.
                if (index.last() < 0 && !d_.colonnes.isEmpty())
                    qWarning() << "report" << def_.nom << "has no column" << cle;
            }
            cles_ << index;
        }
        basCorps_ = appareil.height() - hauteur(def_.piedPage);
    }

    int dessiner() {
        // The report header comes first, then the first page header.
        const Plage tout{0, d_.lignes.size()};
        if (def_.enteteRapport.visible) {
            dessinerControles(def_.enteteRapport, 0, tout);
            y_ = hauteur(def_.enteteRapport);
        }
        if (def_.enteteRapport.visible && def_.enteteRapport.sautPage == SectionRapport::SautApres)
            nouvellePage();
        else
            dessinerEntetePage();
        // The report footer (the grand total) never stands alone on a page:
        // the last line and footers come with it.
        niveau(0, tout, hauteur(def_.piedRapport));
        bande(def_.piedRapport, qMax<qsizetype>(0, d_.lignes.size() - 1), tout);
        dessinerPiedPage();
        return page_;
    }

private:
    double hauteur(const SectionRapport& s) const { return s.visible ? s.hauteur * ey_ : 0.0; }

    bool aDetail(qsizetype ligne) const {
        return colonneDetail_ < 0 || !d_.valeur(ligne, colonneDetail_).isNull();
    }

    // `apres`: the height of what must follow the range's last band on its
    // page (the footers that close on the same row, the report footer).
    void niveau(int n, Plage plage, double apres = 0) {
        if (n == def_.niveaux.size()) {
            qsizetype derniere = plage.fin - 1;
            while (derniere >= plage.debut && !aDetail(derniere))
                --derniere;
            for (qsizetype i = plage.debut; i < plage.fin; ++i)
                if (aDetail(i)) bande(def_.detail, i, {i, i + 1}, i == derniere ? apres : 0);
            return;
        }
        const NiveauRapport& niveau_ = def_.niveaux.at(n);
        for (qsizetype a = plage.debut; a < plage.fin;) {
            qsizetype b = a + 1;
            while (b < plage.fin && memesCles(n, a, b))
                ++b;
            const bool groupe = !sansGroupe(n, a);
            const double apresGroupe = b == plage.fin ? apres : 0;
            if (groupe) bande(niveau_.entete, a, {a, b}, suite(n + 1, a));
            niveau(n + 1, {a, b}, apresGroupe + (groupe ? hauteur(niveau_.pied) : 0));
            if (groupe) bande(niveau_.pied, a, {a, b}, apresGroupe);
            a = b;
        }
    }

    bool memesCles(int n, qsizetype a, qsizetype b) const {
        for (int c : cles_.at(n))
            if (!memeValeur(d_.valeur(a, c), d_.valeur(b, c))) return false;
        return true;
    }

    bool sansGroupe(int n, qsizetype ligne) const {
        for (int c : cles_.at(n))
            if (!d_.valeur(ligne, c).isNull()) return false;
        return true;
    }

    // What must follow a group header on its page: the headers of the inner
    // groups that open on the same row and that row's detail line.
    double suite(int n, qsizetype ligne) const {
        double h = 0;
        for (int i = n; i < def_.niveaux.size(); ++i)
            if (!sansGroupe(i, ligne)) h += hauteur(def_.niveaux.at(i).entete);
        if (aDetail(ligne)) h += hauteur(def_.detail);
        return h;
    }

    void bande(const SectionRapport& s, qsizetype ligne, Plage plage, double garder = 0) {
        if (!s.visible) return;
        const double h = hauteur(s);
        if (sautEnAttente_ || (s.sautPage == SectionRapport::SautAvant && !corpsVide_) ||
            (!corpsVide_ && y_ + h + garder > basCorps_))
            nouvellePage();
        dessinerControles(s, ligne, plage);
        y_ += h;
        corpsVide_ = false;
        sautEnAttente_ = s.sautPage == SectionRapport::SautApres;
    }

    void nouvellePage() {
        dessinerPiedPage();
        appareil_.newPage();
        ++page_;
        y_ = 0;
        dessinerEntetePage();
    }

    void dessinerEntetePage() {
        if (def_.entetePage.visible) {
            dessinerControles(def_.entetePage, ligneCourante_, {});
            y_ += hauteur(def_.entetePage);
        }
        corpsVide_ = true;
        sautEnAttente_ = false;
    }

    void dessinerPiedPage() {
        if (!def_.piedPage.visible) return;
        const double y = y_;
        y_ = basCorps_;
        dessinerControles(def_.piedPage, ligneCourante_, {});
        y_ = y;
    }

    void dessinerControles(const SectionRapport& s, qsizetype ligne, Plage plage) {
        if (ligne < d_.lignes.size()) ligneCourante_ = ligne;
        for (const ControleRapport& c : s.controles) {
            if (!c.visible) continue;
            const QRectF boite(c.gauche * ex_, y_ + c.haut * ey_, c.largeur * ex_, c.hauteur * ey_);
            switch (c.genre) {
            case GenreControle::Ligne:
                p_.drawLine(boite.topLeft(), boite.bottomRight());
                break;
            case GenreControle::Forme:
                p_.drawRect(boite);
                break;
            default:
                ecrire(s, c, boite, texte(c, ligne, plage), valeurDate(c, ligne));
            }
        }
    }

    // A date or a moment is drawn whole like a number: its month may be a word,
    // which the numeric test of the text does not recognise.
    bool valeurDate(const ControleRapport& c, qsizetype ligne) const {
        if (c.genre != GenreControle::Texte || ligne < 0 || ligne >= d_.lignes.size()) return false;
        const int type = d_.valeur(ligne, colonne(c)).typeId();
        return type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime;
    }

    QString texte(const ControleRapport& c, qsizetype ligne, Plage plage) const {
        switch (c.genre) {
        case GenreControle::Etiquette:
            if (c.legende == QLatin1String("%p")) return QString::number(page_);
            if (c.legende == QLatin1String("%d")) return texteDate(QDate::currentDate(), QString());
            if (c.legende == QLatin1String("%T"))
                return QLocale().toString(QTime::currentTime(), QLocale::ShortFormat);
            return c.legende;
        case GenreControle::Texte:
            if (ligne < 0 || ligne >= d_.lignes.size()) return {};
            return TexteValeur(d_.valeur(ligne, colonne(c)), c.format, r_.reglages());
        case GenreControle::Fonction:
            return TexteValeur(somme(colonne(c), plage), c.format, r_.reglages());
        default:
            return {};
        }
    }

    // The column a control shows, looked up once per control rather than once
    // per line.
    int colonne(const ControleRapport& c) const {
        auto it = colonnes_.constFind(&c);
        if (it == colonnes_.constEnd()) it = colonnes_.insert(&c, d_.colonne(c.champ));
        return it.value();
    }

    double somme(int colonne, Plage plage) const {
        double total = 0;
        if (colonne < 0) return total;
        for (qsizetype i = plage.debut; i < plage.fin; ++i) {
            if (!aDetail(i)) continue;
            bool ok = false;
            const double v = d_.valeur(i, colonne).toDouble(&ok);
            if (ok) total += v;
        }
        return total;
    }

    void ecrire(const SectionRapport& s, const ControleRapport& c, const QRectF& boite, const QString& texte,
                bool date = false) {
        if (texte.isEmpty()) return;
        if (c.taillePolice != taillePolice_ || c.gras != gras_) {
            QFont police = p_.font();
            police.setPointSize(c.taillePolice);
            police.setBold(c.gras);
            p_.setFont(police);
            taillePolice_ = c.taillePolice;
            gras_ = c.gras;
            police_ = &polices_.try_emplace(2 * c.taillePolice + (c.gras ? 1 : 0), p_.font(), p_.device())
                           .first->second;
        }
        // A coloured text leaves the pen of the lines and frames as it was.
        const QPen plume = p_.pen();
        if (c.couleur.isValid()) p_.setPen(c.couleur);
        // Centred in the height of its box unless the control says otherwise.
        const Qt::Alignment vertical =
            (c.alignement & Qt::AlignVertical_Mask) ? Qt::Alignment() : Qt::Alignment(Qt::AlignVCenter);
        int drapeaux = static_cast<int>(c.alignement | vertical | Qt::TextSingleLine);
        QString ecrit = texte;
        const QFontMetricsF& mesure = police_->mesure;
        const double limite = boite.width() + 0.5;
        const double largeur = police_->largeur(texte, limite);
        if (largeur > limite) {
            const bool nombre = date || c.genre == GenreControle::Fonction || formatNumerique(c.format) ||
                                TexteNumerique(texte);
            noterDebordement(s, c, texte, nombre, largeur);
            if (nombre) {
                drapeaux |= Qt::TextDontClip;
            } else if (boite.height() >= 2 * mesure.lineSpacing()) {
                ecrireSurPlusieursLignes(c, boite, texte, mesure);
                if (c.couleur.isValid()) p_.setPen(plume);
                return;
            } else {
                ecrit = mesure.elidedText(texte, Qt::ElideRight, boite.width());
            }
        }
        ecrireLigne(boite, drapeaux, ecrit);
        if (c.couleur.isValid()) p_.setPen(plume);
    }

    // Draws a text on one line as QPainter::drawText does with `drapeaux`, but
    // from the layout its font keeps: a date, an amount or a caption that
    // comes back on many lines or pages is shaped once. A text that drawText
    // would clip, or that holds breaks or tabs, goes to drawText itself.
    void ecrireLigne(const QRectF& boite, int drapeaux, const QString& texte) {
        const bool libre = drapeaux & Qt::TextDontClip;
        if ((boite.isEmpty() && !libre) || p_.layoutDirection() == Qt::RightToLeft ||
            p_.pen().style() == Qt::NoPen || !surUneLigne(texte)) {
            p_.drawText(boite, drapeaux, texte);
            return;
        }
        const QTextLayout& disposition = police_->disposition(texte, p_.layoutDirection());
        if (disposition.lineCount() != 1) {
            p_.drawText(boite, drapeaux, texte);
            return;
        }
        const QTextLine ligne = disposition.lineAt(0);
        const double hauteur = ligne.ascent() + ligne.descent();
        const double largeur = ligne.naturalTextWidth();
        double y = 0;
        if (drapeaux & Qt::AlignBottom)
            y = boite.height() - hauteur;
        else if (drapeaux & Qt::AlignVCenter)
            y = (boite.height() - hauteur) / 2;
        double x = 0;
        if (drapeaux & Qt::AlignRight)
            x = boite.width() - largeur;
        else if (drapeaux & Qt::AlignHCenter)
            x = (boite.width() - largeur) / 2;
        if (!libre && !boite.contains(QRectF(boite.x() + x, boite.y() + y, largeur, hauteur))) {
            p_.drawText(boite, drapeaux, texte);
            return;
        }
        const double avance = ligne.horizontalAdvance();
        x = 0;
        if (drapeaux & Qt::AlignRight)
            x = boite.width() - avance;
        else if (drapeaux & Qt::AlignHCenter)
            x = (boite.width() - avance) / 2;
        ligne.draw(&p_, QPointF(boite.x() + x, boite.y() + y));
    }

    // No character that drawText replaces or breaks the line at, and no
    // blank at the end, which drawText places apart in a right-to-left text.
    static bool surUneLigne(const QString& texte) {
        if (texte.isEmpty() || texte.back().isSpace()) return false;
        for (const QChar ch : texte) {
            const char16_t u = ch.unicode();
            if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0x2028 || u == 0x2029) return false;
        }
        return true;
    }

    // A text box tall enough for several lines wraps its text at the words,
    // the last line that fits ending with "…" when some is left over.
    void ecrireSurPlusieursLignes(const ControleRapport& c, const QRectF& boite, const QString& texte,
                                  const QFontMetricsF& mesure) {
        const int nombreLignes = static_cast<int>(boite.height() / mesure.lineSpacing());
        QStringList lignes;
        QString reste = texte.simplified();
        while (!reste.isEmpty() && lignes.size() < nombreLignes) {
            if (lignes.size() == nombreLignes - 1) {
                lignes << mesure.elidedText(reste, Qt::ElideRight, boite.width());
                break;
            }
            qsizetype coupe = reste.size();
            while (coupe > 0 && mesure.horizontalAdvance(reste.left(coupe)) > boite.width()) {
                const qsizetype blanc = reste.lastIndexOf(QLatin1Char(' '), coupe - 1);
                coupe = blanc > 0 ? blanc : coupe - 1;
            }
            coupe = qMax<qsizetype>(coupe, 1);
            lignes << reste.left(coupe);
            reste = reste.mid(coupe).trimmed();
        }
        const int drapeaux = static_cast<int>((c.alignement & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
        QRectF ligne(boite.left(), boite.top(), boite.width(), mesure.lineSpacing());
        for (const QString& l : lignes) {
            p_.drawText(ligne, drapeaux | Qt::TextSingleLine, l);
            ligne.translate(0, mesure.lineSpacing());
        }
    }

    void noterDebordement(const SectionRapport& s, const ControleRapport& c, const QString& texte,
                          bool nombre, double largeur) {
        if (nombre)
            qWarning().noquote() << "report" << def_.nom << s.nom << c.nom << "too narrow for" << texte;
        if (!debordants_) return;
        debordants_->append({s.nom, c.nom, texte, c.genre, nombre, qRound(largeur / ex_), c.largeur});
    }

    const Rapport& r_;
    const DefinitionRapport& def_;
    const DonneesRapport& d_;
    QPagedPaintDevice& appareil_;
    QPainter& p_;
    QList<TexteDebordant>* debordants_;
    const double ex_;
    const double ey_;
    const int colonneDetail_;
    QList<QList<int>> cles_;
    mutable QHash<const ControleRapport*, int> colonnes_;
    double basCorps_ = 0;
    double y_ = 0;
    int page_ = 1;
    qsizetype ligneCourante_ = 0;
    bool corpsVide_ = true;
    bool sautEnAttente_ = false;
    int taillePolice_ = -1;
    bool gras_ = false;
    // Per font size and weight (2 * size + bold), the one in use in police_.
    std::unordered_map<int, MesurePolice> polices_;
    MesurePolice* police_ = nullptr;
};

} // namespace

QString TexteValeur(const QVariant& valeur, const QString& format, const ReglagesNombres& reglages) {
    if (valeur.isNull()) return {};
    switch (valeur.typeId()) {
    case QMetaType::QDate:
        return texteDate(valeur.toDate(), format);
    case QMetaType::QDateTime: {
        const QDateTime moment = valeur.toDateTime();
        // A pattern such as "HH:mm" shows the time of the moment; a date
        // pattern gives the same text as on its day alone.
        if (!format.isEmpty() && !formatDateNomme(format)) return QLocale().toString(moment, format);
        if (!format.isEmpty() || moment.time() == QTime(0, 0)) return texteDate(moment.date(), format);
        return QLocale().toString(moment, FormatDateCourt() + QStringLiteral(" HH:mm"));
    }
    default:
        break;
    }
    if (formatNumerique(format)) {
        // A text column may hold "N/A" where a number cannot be given: shown as it is.
        bool ok = false;
        const double nombre = valeur.toDouble(&ok);
        if (ok) return texteNombre(nombre, format, reglages);
    }
    return valeur.toString();
}

void PreparerPage(const Rapport& rapport, QPagedPaintDevice& appareil) {
    const DefinitionRapport& def = rapport.definition();
    appareil.setPageOrientation(def.paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
    const double marge = def.marge / twipsParMm;
    appareil.setPageMargins(QMarginsF(marge, marge, marge, marge), QPageLayout::Millimeter);
}

int DessinerRapport(const Rapport& rapport, QPagedPaintDevice& appareil, QList<TexteDebordant>* debordants) {
    QPainter peintre;
    if (!peintre.begin(&appareil)) return 0;
    QPen trait = peintre.pen();
    trait.setWidthF(appareil.logicalDpiX() / 96.0);
    peintre.setPen(trait);
    const int pages = MiseEnPage(rapport, appareil, peintre, debordants).dessiner();
    peintre.end();
    return pages;
}
