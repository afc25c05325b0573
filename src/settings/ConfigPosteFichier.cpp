/*
 * Converts the workstation record between its fixed byte layout and a ConfigPoste, and loads and
 * saves it. A load checks the raw bytes for damage, decodes them, then fills in defaults; a save
 * encodes the whole record and puts it over the start of the old contents. A damaged file is only
 * reported by the load: setting it aside takes two further calls, one to find a free name and one
 * to move the file.
 */
#include "ConfigPosteFichier.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

namespace {

// Place of a field in the record, in bytes: its offset from the start and its width.
struct Champ {
    int position;
    int largeur;
};

// The fields follow one another without gaps: each position is the previous position plus its
// width, and the last ends at 645 + 3 = 648, which is TailleConfigPoste. Changing one width moves
// every field after it and makes existing files unreadable.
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
    // Qt writes 0x1A (SUB) for a character the code page lacks; the record
    // stores "?", and so for every control character: a record holding them
    // reads as damaged.
    for (char& c : texte)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    // The code page has one byte per character, so the cut cannot split one. Padding to the exact
    // width keeps the record's length and the later fields in place: "10" in the three-byte delay
    // is stored as "10" and one space.
    texte = texte.left(champ.largeur);
    texte.append(QByteArray(champ.largeur - texte.size(), ' '));
    octets.replace(champ.position, champ.largeur, texte);
}

// Gives the field at its full width, padding included. Zero bytes come out as null characters,
// which zerosEnTete() looks for.
QString lireTexte(const QByteArray& octets, Champ champ) {
    QStringDecoder decodeur(pageDeCodes);
    return decodeur.decode(octets.mid(champ.position, champ.largeur));
}

// Writes two bytes in place without growing the array, so `octets` must already have its full
// length.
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

// A text shorter than `combien` is false, which also keeps at() within range.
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
    // Extra bytes are dropped and missing ones added as zeros, so the integer reads stay within
    // the array. An empty file thus decodes to a server name of zero bytes, which marks a new
    // record.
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

// A record made by EncoderConfigPoste is never new: even an empty server name is saved as 100
// spaces, and null characters become "?".
bool EstNouvelEnregistrement(const ConfigPoste& config) {
    return zerosEnTete(config.NomServeur, 5);
}

void NormaliserConfigPoste(ConfigPoste& c, const EnvironnementPoste& env) {
    // Tested before anything else because it relies on the server name still being as it was read.
    // The values set here then go through the general rules below like those of an old record.
    if (EstNouvelEnregistrement(c)) {
        c.NePlusAfficher = 0;
        c.NomServeur = QStringLiteral("(local)");
        c.ImpressionAvecBoiteDialogue = -1;
        c.DernierUsager = QStringLiteral("admin");
        c.DelaiVerrouillage = QStringLiteral("10");
        c.NbJoursAvertissement = QStringLiteral("3");
        // The last match wins: the locale replaces English, and an edition flag replaces the
        // locale. With EDN04 and EDN08 both set the code ends as "ALB".
        c.CodeLangue = QStringLiteral("ANG");
        if (env.LangueLocaleAnglaise == QLatin1String("French")) c.CodeLangue = QStringLiteral("FRA");
        if (env.LangueLocaleAnglaise == QLatin1String("Spanish")) c.CodeLangue = QStringLiteral("ESP");
        if (env.EDN04) c.CodeLangue = QStringLiteral("VIE");
        if (env.EDN07) c.CodeLangue = QStringLiteral("SER");
        if (env.EDN08) c.CodeLangue = QStringLiteral("ALB");
    }

    c.NbJoursAvertissement = sansEspacesAutour(c.NbJoursAvertissement);
    // Each default covers two cases: a field saved blank, empty once trimmed, and a field never
    // written, which begins with zero bytes.
    if (c.NbJoursAvertissement.isEmpty() || zerosEnTete(c.NbJoursAvertissement, 2))
        c.NbJoursAvertissement = QStringLiteral("3");

    c.CheminExportation = sansEspacesAutour(c.CheminExportation);
    if (c.CheminExportation.isEmpty() || zerosEnTete(c.CheminExportation, 3))
        c.CheminExportation = env.DossierPersonnel;

    c.CheminDBase = sansEspacesAutour(c.CheminDBase);
    // The default is a sibling of the program's folder, not a folder inside it: "/opt/app" gives
    // "/opt/app Data".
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

// The two integer fields are left out, since their bytes may take any value: a stored 1 is the
// bytes 01 00.
bool EstConfigPosteEndommagee(const QByteArray& lus) {
    QByteArray octets = lus.left(TailleConfigPoste);
    octets.append(QByteArray(TailleConfigPoste - octets.size(), '\0'));
    // Every text field this program writes is text padded with spaces; one
    // never written is zero bytes. Control bytes among its characters mean
    // the file was overwritten or is not ours.
    for (const Champ champ :
         {cNomServeur, cCodeLangue, cCoutHoraire, cDelai, cDernierUsager, cExportation, cDBase, cNbJours}) {
        const QByteArray texte = octets.mid(champ.position, champ.largeur);
        // A field made only of zero bytes passes, so an empty file counts as new and not as
        // damaged. A mix does not: "FR" followed by one zero byte in the language code is damage.
        if (texte.count('\0') == texte.size()) continue;
        // The cast matters where char is signed: accented letters, from 0x80 up, would be negative
        // there and be taken for control bytes.
        for (const char c : texte)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    }
    return false;
}

// `config` is meaningful only when `ok` is true. Otherwise either `erreur` holds the reason the
// file could not be opened, or `endommagee` is set and the file is left as it was.
LectureConfigPoste LireConfigPoste(const QString& chemin, const EnvironnementPoste& environnement) {
    LectureConfigPoste lecture;
    QFile fichier(chemin);
    // Opening for reading and writing creates the empty file a new workstation
    // starts with, and proves early that the record can be saved later.
    if (!fichier.open(QIODevice::ReadWrite)) {
        lecture.erreur = fichier.errorString();
        return lecture;
    }
    const QByteArray octets = fichier.read(TailleConfigPoste);
    fichier.close();
    // Checked on the raw bytes, before normalising could replace part of the garbage with
    // defaults.
    if (EstConfigPosteEndommagee(octets)) {
        lecture.endommagee = true;
        return lecture;
    }
    lecture.config = DecoderConfigPoste(octets);
    NormaliserConfigPoste(lecture.config, environnement);
    lecture.ok = true;
    return lecture;
}

QString NomConfigPosteDeCote(const QString& chemin) {
    QString cible = chemin + QStringLiteral(".endommage");
    // Stops at the first name not in use: with ".endommage" and ".endommage-2" taken it gives
    // ".endommage-3".
    for (int n = 2; QFileInfo::exists(cible); ++n)
        cible = chemin + QStringLiteral(".endommage-") + QString::number(n);
    return cible;
}

bool MettreConfigPosteDeCote(const QString& chemin, const QString& cible, QString* erreur) {
    QFile fichier(chemin);
    // QFile::rename does not overwrite: if `cible` has come into existence since the name was
    // chosen, the move fails and both files stay.
    if (fichier.rename(cible)) return true;
    if (erreur) *erreur = fichier.errorString();
    return false;
}

bool EcrireConfigPoste(const QString& chemin, const ConfigPoste& config, QString* erreur) {
    // Whatever follows record 1 in the file is kept.
    QByteArray contenu;
    QFile ancien(chemin);
    if (ancien.open(QIODevice::ReadOnly)) contenu = ancien.readAll();
    ancien.close();
    const QByteArray enregistrement = EncoderConfigPoste(config);
    // Replaces at most one record's length: of a 700-byte file the last 52 bytes stay, a 300-byte
    // file is replaced whole, and with no old contents the record is simply inserted.
    contenu.replace(0, qMin<qsizetype>(contenu.size(), TailleConfigPoste), enregistrement);
    // Written beside it and renamed over it: a crash leaves the old record or
    // the new one, never half of each.
    QSaveFile fichier(chemin);
    // The order counts: commit() is reached only after a complete write. Without it QSaveFile
    // discards the temporary file and the old record stays.
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(contenu) != contenu.size() ||
        !fichier.commit()) {
        if (erreur) *erreur = fichier.errorString();
        return false;
    }
    return true;
}

QString CheminConfigPoste(const QString& cheminApplication) {
    return cheminApplication + QStringLiteral("/ConfigPoste.cfg");
}
