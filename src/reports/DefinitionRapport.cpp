/*
 * Builds report designs and finds their parts by name. A design gets its grouping levels first,
 * then each section is filled with controls from the free builders, which start from one helper
 * that sets kind, name and box and leaves the other fields at their defaults. Lookups by section
 * name walk the band-order list, whose pointers lead into the definition itself, so a change made
 * through a result changes that design.
 */
#include "DefinitionRapport.h"

namespace {

// The return type follows the constness of S, so one body serves both overloads. When two controls
// share a name, the first one wins.
template <typename S>
auto trouverControle(S& section, const QString& nom) -> decltype(&section.controles[0]) {
    for (auto& c : section.controles)
        if (c.nom.compare(nom, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

ControleRapport controle(GenreControle genre, const QString& nom, int gauche, int haut, int largeur,
                         int hauteur) {
    ControleRapport c;
    c.genre = genre;
    c.nom = nom;
    c.gauche = gauche;
    c.haut = haut;
    c.largeur = largeur;
    c.hauteur = hauteur;
    return c;
}

} // namespace

ControleRapport* SectionRapport::controle(const QString& nomControle) {
    return trouverControle(*this, nomControle);
}

const ControleRapport* SectionRapport::controle(const QString& nomControle) const {
    return trouverControle(*this, nomControle);
}

NiveauRapport& DefinitionRapport::ajouterNiveau(const QStringList& cles) {
    // Numbers 1 to 5 belong to the fixed sections. With one level already present, 6 + 2 * 1 names
    // the new header Section8 and its footer Section9.
    const int numero = 6 + 2 * static_cast<int>(niveaux.size());
    NiveauRapport niveau;
    niveau.cles = cles;
    niveau.entete.nom = QStringLiteral("Section%1").arg(numero);
    niveau.pied.nom = QStringLiteral("Section%1").arg(numero + 1);
    niveaux.append(niveau);
    // The reference points into the list, and adding another level may move its elements: finish
    // with this level first.
    return niveaux.last();
}

QList<SectionRapport*> DefinitionRapport::sections() {
    QList<SectionRapport*> liste{&enteteRapport, &entetePage};
    for (NiveauRapport& n : niveaux)
        liste << &n.entete;
    liste << &detail;
    // Footers close from the innermost level outwards: with two levels, Section9 comes before
    // Section7.
    for (qsizetype i = niveaux.size() - 1; i >= 0; --i)
        liste << &niveaux[i].pied;
    liste << &piedPage << &piedRapport;
    return liste;
}

QList<const SectionRapport*> DefinitionRapport::sections() const {
    QList<const SectionRapport*> liste;
    // Reuses the other overload so that the band order is written in one place only.
    for (SectionRapport* s : const_cast<DefinitionRapport*>(this)->sections())
        liste << s;
    return liste;
}

SectionRapport* DefinitionRapport::section(const QString& nomSection) {
    for (SectionRapport* s : sections())
        if (s->nom.compare(nomSection, Qt::CaseInsensitive) == 0) return s;
    return nullptr;
}

const SectionRapport* DefinitionRapport::section(const QString& nomSection) const {
    return const_cast<DefinitionRapport*>(this)->section(nomSection);
}

ControleRapport* DefinitionRapport::controle(const QString& nomSection, const QString& nomControle) {
    SectionRapport* s = section(nomSection);
    // A missing section and a missing control both give a null pointer, so a caller can't tell
    // them apart and must test the result.
    return s ? s->controle(nomControle) : nullptr;
}

ControleRapport Etiquette(const QString& nom, const QString& legende, int gauche, int haut, int largeur,
                          int hauteur) {
    ControleRapport c = controle(GenreControle::Etiquette, nom, gauche, haut, largeur, hauteur);
    c.legende = legende;
    return c;
}

ControleRapport TexteLie(const QString& nom, const QString& champ, int gauche, int haut, int largeur,
                         const QString& format, int hauteur) {
    ControleRapport c = controle(GenreControle::Texte, nom, gauche, haut, largeur, hauteur);
    c.champ = champ;
    c.format = format;
    return c;
}

ControleRapport Somme(const QString& nom, const QString& champ, int gauche, int haut, int largeur,
                      const QString& format, int hauteur) {
    ControleRapport c = controle(GenreControle::Fonction, nom, gauche, haut, largeur, hauteur);
    c.champ = champ;
    c.format = format;
    c.alignement = Qt::AlignRight;
    return c;
}

// Drawn from corner to corner, so a height of 0 gives a horizontal line and a width of 0 a
// vertical one.
ControleRapport Ligne(const QString& nom, int gauche, int haut, int largeur, int hauteur) {
    return controle(GenreControle::Ligne, nom, gauche, haut, largeur, hauteur);
}

ControleRapport Cadre(const QString& nom, int gauche, int haut, int largeur, int hauteur) {
    return controle(GenreControle::Forme, nom, gauche, haut, largeur, hauteur);
}

// Works on its own copy, and replaces the whole alignment, any vertical flag included.
ControleRapport ADroite(ControleRapport c) {
    c.alignement = Qt::AlignRight;
    return c;
}

ControleRapport EnGras(ControleRapport c, int taille) {
    c.gras = true;
    c.taillePolice = taille;
    return c;
}

QList<ControleRapport> MontantAvecJumeau(const QString& nom, const QString& champ, int gauche, int haut,
                                         int largeur, bool somme) {
    const auto controle = [&](const QString& n, const QString& format) {
        return ADroite(somme ? Somme(n, champ, gauche, haut, largeur, format)
                             : TexteLie(n, champ, gauche, haut, largeur, format));
    };
    // Both controls start visible in the same box and would print over each other unless one is
    // hidden before drawing.
    return {controle(nom, QStringLiteral("### ### ##0.00")),
            controle(nom + QStringLiteral("EDN09"), QStringLiteral("### ### ##0"))};
}

QList<ControleRapport> DateHeureImpression(int gauche) {
    // The time starts 240 twips down, exactly where the date's box of default height ends.
    return {Etiquette(QStringLiteral("Label10"), QStringLiteral("%d"), gauche, 0, 2000),
            Etiquette(QStringLiteral("Label21"), QStringLiteral("%T"), gauche, 240, 2000)};
}
