#include "ConfigPosteFichier.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

namespace {

struct Champ {
    int position;
    int largeur;
};

constexpr Champ cNomServeur{0, 100};
constexpr Champ cImpression{100, 2};
constexpr Champ cCodeLangue{102, 3};
constexpr Champ cCoutHoraire{105, 10};
constexpr Champ cNePlusAfficher{115, 2};
constexpr Champ cDelai{117, 3};
constexpr Champ cDernierUsager{120, 25};
constexpr Champ cExportation{145, 250};
constexpr Champ cDBase{395, 250};
constexpr Champ cNbJours{645, 3};

const char* const pageDeCodes = "windows-1252";

void ecrireTexte(QByteArray& octets, Champ champ, const QString& valeur) {
    QStringEncoder encodeur(pageDeCodes);
    QByteArray texte = encodeur.encode(valeur);
    // Qt writes 0x1A (SUB) for a character the code page lacks; the record stores "?".
    texte.replace('\x1a', '?');
    texte = texte.left(champ.largeur);
    texte.append(QByteArray(champ.largeur - texte.size(), ' '));
    octets.replace(champ.position, champ.largeur, texte);
}

QString lireTexte(const QByteArray& octets, Champ champ) {
    QStringDecoder decodeur(pageDeCodes);
    return decodeur.decode(octets.mid(champ.position, champ.largeur));
}

void ecrireEntier(QByteArray& octets, Champ champ, qint16 valeur) {
    qToLittleEndian<qint16>(valeur, octets.data() + champ.position);
}

qint16 lireEntier(const QByteArray& octets, Champ champ) {
    return qFromLittleEndian<qint16>(octets.constData() + champ.position);
}

// Only spaces are trimmed: zero bytes are data for the rules below.
QString sansEspacesAutour(const QString& texte) {
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && texte.at(debut) == QLatin1Char(' '))
        ++debut;
    while (fin > debut && texte.at(fin - 1) == QLatin1Char(' '))
        --fin;
    return texte.mid(debut, fin - debut);
}

bool zerosEnTete(const QString& texte, int combien) {
    if (texte.size() < combien) return false;
    for (int i = 0; i < combien; ++i)
        if (texte.at(i) != QChar(0)) return false;
    return true;
}

} // namespace

QByteArray EncoderConfigPoste(const ConfigPoste& c) {
    QByteArray octets(TailleConfigPoste, '\0');
    ecrireTexte(octets, cNomServeur, c.NomServeur);
    ecrireEntier(octets, cImpression, c.ImpressionAvecBoiteDialogue);
    ecrireTexte(octets, cCodeLangue, c.CodeLangue);
    ecrireTexte(octets, cCoutHoraire, c.CoutHoraire);
    ecrireEntier(octets, cNePlusAfficher, c.NePlusAfficher);
    ecrireTexte(octets, cDelai, c.DelaiVerrouillage);
    ecrireTexte(octets, cDernierUsager, c.DernierUsager);
    ecrireTexte(octets, cExportation, c.CheminExportation);
    ecrireTexte(octets, cDBase, c.CheminDBase);
    ecrireTexte(octets, cNbJours, c.NbJoursAvertissement);
    return octets;
}

ConfigPoste DecoderConfigPoste(const QByteArray& lus) {
    QByteArray octets = lus.left(TailleConfigPoste);
    octets.append(QByteArray(TailleConfigPoste - octets.size(), '\0'));
    ConfigPoste c;
    c.NomServeur = lireTexte(octets, cNomServeur);
    c.ImpressionAvecBoiteDialogue = lireEntier(octets, cImpression);
    c.CodeLangue = lireTexte(octets, cCodeLangue);
    c.CoutHoraire = lireTexte(octets, cCoutHoraire);
    c.NePlusAfficher = lireEntier(octets, cNePlusAfficher);
    c.DelaiVerrouillage = lireTexte(octets, cDelai);
    c.DernierUsager = lireTexte(octets, cDernierUsager);
    c.CheminExportation = lireTexte(octets, cExportation);
    c.CheminDBase = lireTexte(octets, cDBase);
    c.NbJoursAvertissement = lireTexte(octets, cNbJours);
    return c;
}

bool EstNouvelEnregistrement(const ConfigPoste& config) {
    return zerosEnTete(config.NomServeur, 5);
}

void NormaliserConfigPoste(ConfigPoste& c, const EnvironnementPoste& env) {
    if (EstNouvelEnregistrement(c)) {
        c.NePlusAfficher = 0;
        c.NomServeur = QStringLiteral("(local)");
        c.ImpressionAvecBoiteDialogue = -1;
        c.DernierUsager = QStringLiteral("admin");
        c.DelaiVerrouillage = QStringLiteral("10");
        c.NbJoursAvertissement = QStringLiteral("3");
        c.CodeLangue = QStringLiteral("ANG");
        if (env.LangueLocaleAnglaise == QLatin1String("French")) c.CodeLangue = QStringLiteral("FRA");
        if (env.LangueLocaleAnglaise == QLatin1String("Spanish")) c.CodeLangue = QStringLiteral("ESP");
        if (env.EDN04) c.CodeLangue = QStringLiteral("VIE");
        if (env.EDN07) c.CodeLangue = QStringLiteral("SER");
        if (env.EDN08) c.CodeLangue = QStringLiteral("ALB");
    }

    c.NbJoursAvertissement = sansEspacesAutour(c.NbJoursAvertissement);
    if (c.NbJoursAvertissement.isEmpty() || zerosEnTete(c.NbJoursAvertissement, 2))
        c.NbJoursAvertissement = QStringLiteral("3");

    c.CheminExportation = sansEspacesAutour(c.CheminExportation);
    if (c.CheminExportation.isEmpty() || zerosEnTete(c.CheminExportation, 3))
        c.CheminExportation = env.DossierPersonnel;

    c.CheminDBase = sansEspacesAutour(c.CheminDBase);
    if (c.CheminDBase.isEmpty() || zerosEnTete(c.CheminDBase, 3))
        c.CheminDBase = env.CheminApplication + QStringLiteral(" Data");

    // A blank delay stays blank; only "0" and a zero byte mean "never set".
    c.DelaiVerrouillage = sansEspacesAutour(c.DelaiVerrouillage);
    if (c.DelaiVerrouillage == QLatin1String("0") || zerosEnTete(c.DelaiVerrouillage, 1))
        c.DelaiVerrouillage = QStringLiteral("10");

    c.DernierUsager = sansEspacesAutour(c.DernierUsager);
    if (c.DernierUsager.isEmpty() || zerosEnTete(c.DernierUsager, 2))
        c.DernierUsager = QStringLiteral("admin");

    c.NomServeur = sansEspacesAutour(c.NomServeur);
    if (c.NomServeur.isEmpty()) c.NomServeur = QStringLiteral("(local)");
}

LectureConfigPoste LireConfigPoste(const QString& chemin, const EnvironnementPoste& environnement) {
    LectureConfigPoste lecture;
    QFile fichier(chemin);
    // Opening for reading and writing creates the empty file a new workstation
    // starts with, and proves early that the record can be saved later.
    if (!fichier.open(QIODevice::ReadWrite)) {
        lecture.erreur = fichier.errorString();
        return lecture;
    }
    lecture.config = DecoderConfigPoste(fichier.read(TailleConfigPoste));
    fichier.close();
    NormaliserConfigPoste(lecture.config, environnement);
    lecture.ok = true;
    return lecture;
}

bool EcrireConfigPoste(const QString& chemin, const ConfigPoste& config, QString* erreur) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadWrite) ||
        fichier.write(EncoderConfigPoste(config)) != TailleConfigPoste || !fichier.flush()) {
        if (erreur) *erreur = fichier.errorString();
        return false;
    }
    return true;
}

QString CheminConfigPoste(const QString& cheminApplication) {
    return cheminApplication + QStringLiteral("/ConfigPoste.cfg");
}
