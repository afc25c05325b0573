#pragma once

// The design of a banded report: its sections in band order and the named
// controls in each, positions and sizes in twips (1440 to the inch). A report
// kind writes its definition once, in code, as the French design; every run
// works on a copy of it (see Rapport.h), so nothing a run sets carries over.
//
// Bands print in this order: report header (Section4, once, at the top),
// page header (Section2, every page), the group headers of the levels from
// the outermost inwards (Section6, Section8, ...), the detail (Section1, once
// per row), the group footers from the innermost outwards (..., Section9,
// Section7), page footer (Section3, every page) and report footer (Section5,
// once, at the end).

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

enum class GenreControle {
    Etiquette, // a caption; "%d" the date, "%T" the time, "%p" the page number
    Texte,     // the value of `champ` in the current row, shown with `format`
    Fonction,  // the sum of `champ` over the rows of the section's group
    Ligne,     // from the top-left corner to the bottom-right one
    Forme      // a rectangle drawn around the box
};

struct ControleRapport {
    GenreControle genre = GenreControle::Etiquette;
    QString nom;
    int gauche = 0;
    int haut = 0;
    int largeur = 0;
    int hauteur = 0;
    QString legende; // label caption
    QString champ;   // column name, matched without regard to case
    // Numbers: "### ### ##0.00" shows two decimals grouped by thousands, the
    // way the program shows numbers everywhere; "0.0" one decimal, ungrouped.
    // Dates: "Short Date" (also an empty format), "Long Date", or a Qt date
    // pattern such as "yyyy-MM-dd".
    QString format;
    bool visible = true;
    Qt::Alignment alignement = Qt::AlignLeft;
    int taillePolice = 9; // points
    bool gras = false;
    QColor couleur; // of the text; none: the page's black
};

struct SectionRapport {
    enum SautPage { AucunSaut = 0, SautAvant = 1, SautApres = 2 };

    QString nom; // "Section4"
    int hauteur = 0;
    int sautPage = AucunSaut;
    bool visible = true;
    QList<ControleRapport> controles;

    // The control named `nomControle` regardless of case, or nothing.
    ControleRapport* controle(const QString& nomControle);
    const ControleRapport* controle(const QString& nomControle) const;
};

// A grouping level: consecutive rows that agree on every key column form one
// group, so the statement orders by the keys of every level, outermost first.
// Where every key of the level is NULL the row has no group at this level (a
// LEFT JOIN that found nothing): no header or footer prints for it, so an
// outer group without inner rows prints its own header and footer alone.
struct NiveauRapport {
    QStringList cles;
    SectionRapport entete; // Section6, Section8, Section10, ...
    SectionRapport pied;   // Section7, Section9, Section11, ...
};

struct DefinitionRapport {
    // The report's name, which is also its catalogue ":/intl/<nom>.tsv".
    QString nom;
    bool paysage = false;
    int marge = 720; // on every side, twips

    SectionRapport enteteRapport{QStringLiteral("Section4")};
    SectionRapport entetePage{QStringLiteral("Section2")};
    QList<NiveauRapport> niveaux; // outermost first
    SectionRapport detail{QStringLiteral("Section1")};
    SectionRapport piedPage{QStringLiteral("Section3")};
    SectionRapport piedRapport{QStringLiteral("Section5")};

    // A row whose value here is NULL prints no detail line and counts in no
    // sum: it only carries a group that has no line of its own (a LEFT JOIN
    // that found nothing). Empty: every row is a detail line.
    QString colonneDetail;

    // Adds a level whose header and footer take the next free section numbers
    // (Section6/Section7 first, then Section8/Section9, ...).
    NiveauRapport& ajouterNiveau(const QStringList& cles);

    // The section named `nomSection` regardless of case, or nothing.
    SectionRapport* section(const QString& nomSection);
    const SectionRapport* section(const QString& nomSection) const;
    ControleRapport* controle(const QString& nomSection, const QString& nomControle);

    // Every section in band order (both sections of each level in place).
    QList<SectionRapport*> sections();
    QList<const SectionRapport*> sections() const;
};

// Shortcuts to write a definition: a label, a bound text box, a sum, a line,
// a frame. Positions and sizes in twips.
ControleRapport Etiquette(const QString& nom, const QString& legende, int gauche, int haut, int largeur,
                          int hauteur = 240);
ControleRapport TexteLie(const QString& nom, const QString& champ, int gauche, int haut, int largeur,
                         const QString& format = QString(), int hauteur = 240);
ControleRapport Somme(const QString& nom, const QString& champ, int gauche, int haut, int largeur,
                      const QString& format, int hauteur = 240);
ControleRapport Ligne(const QString& nom, int gauche, int haut, int largeur, int hauteur = 0);
ControleRapport Cadre(const QString& nom, int gauche, int haut, int largeur, int hauteur);

// The same control set to the right, or in bold at `taille` points.
ControleRapport ADroite(ControleRapport c);
ControleRapport EnGras(ControleRapport c, int taille = 9);

// An amount with two decimals and its whole-number twin (named `nom` +
// "EDN09", see Rapport::appliquerJumeaux) at the same place, right-aligned:
// the value of `champ` in the row, or its sum over the group when `somme`.
QList<ControleRapport> MontantAvecJumeau(const QString& nom, const QString& champ, int gauche, int haut,
                                         int largeur, bool somme);

// The date of printing ("%d", Label10) above its time ("%T", Label21) from
// `gauche`, 2000 twips wide, as several report headers place them.
QList<ControleRapport> DateHeureImpression(int gauche);
