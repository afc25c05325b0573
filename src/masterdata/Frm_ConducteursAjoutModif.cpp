/*
 * Builds the entry dialog for one row of Conducteurs, loads that row into the controls and writes
 * it back. Small tables give the name, column and length of most text boxes and date pickers; the
 * constructor creates the controls from them and UpdateData walks the same tables to fill them.
 * Controls are found again by object name, so the names in the tables link layout, loading and
 * saving. ecrire doesn't use the tables: it keeps its own list of columns and values. The photo is
 * stored as a path only, and RefreshImage draws whatever path the box holds, saved or not.
 */
#include "Frm_ConducteursAjoutModif.h"
#include "PanneauConducteur.h"
#include "core/ExecutionSql.h"
#include "settings/Catalogue.h"
#include "ui/BoutonsDialogue.h"
#include "ui/DateNullable.h"
#include "ui/EnTransaction.h"
#include "vehicles/ImageVehicule.h"
#include "vehicles/TextesVehicules.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// A text box: its name's ending, its column, its column's length.
struct Texte {
    // Joined to "Txt_" for the box and to "LblAFF_" for a label; boite() needs the same ending to
    // find the box again.
    const char* nom;
    // Read by UpdateData only. A new entry is shown and loaded from the table alone, but is saved
    // only once ecrire lists its column and value too.
    const char* colonne;
    int longueur;
};

constexpr Texte contacts[] = {{"Adresse", "coAdresse", 250},          {"Ville", "coVille", 50},
                              {"EtatProvince", "coEtatProvince", 50}, {"Pays", "coPays", 50},
                              {"CodePostal", "coCodePostal", 15},     {"Email", "coEmail", 250}};
// Kept in pairs, description then number, because the constructor reads entries 2*i and 2*i+1 for
// phone line i.
constexpr Texte telephones[] = {{"DescrTel1", "coDescrTel1", 150},
                                {"Tel1", "coTel1", 25},
                                {"DescrTel2", "coDescrTel2", 150},
                                {"Tel2", "coTel2", 25}};

// The left column from the top: a text box or a date picker each.
struct Ligne {
    const char* nom;
    const char* colonne;
    // Also decides the kind of control wherever the table is walked, so a text row must have a
    // length above 0.
    int longueur; // 0 for a date picker
};
constexpr Ligne gauche[] = {
    {"Prenom", "coPrenom", 25},
    {"Nom", "coNom", 25},
    {"DateNaissance", "coDateNaissance", 0},
    {"NoPermis", "coNoPermis", 50},
    {"DateExpirePermis", "coDateExpirePermis", 0},
    {"RefExamenSante", "coRefExamenSante", 50},
    {"DateExpireExamenSante", "coDateExpireExamenSante", 0},
    {"REF1", "coREF1", 50},
    {"DateEmbauche", "coDateEmbauche", 0},
};

constexpr int longueurNote = 500;
constexpr int longueurPhoto = 500;

// The label gets an object name and no text here; the caller places it in a layout.
QLabel* libelle(const QString& nom, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("LblAFF_") + nom);
    return l;
}

// An invalid date, which is how an empty picker reads, becomes a null that still carries the date
// type, so the column is bound as NULL and not as some default day.
QVariant dateLiee(const QDate& date) {
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

// image_ is created inside cadrePhoto_, so the frame must be initialised first; the order of the
// members in the class ensures it.
Frm_ConducteursAjoutModif::Frm_ConducteursAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent)
    : FenetreAjoutModif(contexte, QStringLiteral("Frm_ConducteursAjoutModif"), std::move(etat), parent),
      note_(new QPlainTextEdit(this)), photo_(new QPlainTextEdit(this)), cadrePhoto_(new QGroupBox(this)),
      image_(new QLabel(cadrePhoto_)) {
    declarerEnregistrement(QStringLiteral("Conducteurs"), QStringLiteral("coNoSeq"));
    auto* grille = new QGridLayout(this);
    int rang = 0;
    // One grid row per entry, label in column 0 and control in column 1. With nine entries rang
    // ends at 9, which is the row the note takes.
    for (const Ligne& l : gauche) {
        const QString nom = QLatin1String(l.nom);
        grille->addWidget(libelle(nom, this), rang, 0, Qt::AlignRight);
        QWidget* champ = nullptr;
        if (l.longueur > 0) {
            auto* boite = new QLineEdit(this);
            boite->setObjectName(QStringLiteral("Txt_") + nom);
            limiterTexte(boite, l.longueur);
            champ = boite;
        } else {
            auto* date = new DateNullable(this);
            date->setObjectName(QStringLiteral("DTPick_") + nom);
            champ = date;
        }
        declarerChamp(nom, champ);
        grille->addWidget(champ, rang++, 1);
    }
    // Must follow the loop: boite() finds the first name's box only once the loop has created and
    // named it.
    declarerChamp(QString(), boite(QStringLiteral("Prenom")));
    note_->setObjectName(QStringLiteral("Txt_Note"));
    limiterTexte(note_, longueurNote);
    declarerChamp(QStringLiteral("Note"), note_);
    grille->addWidget(libelle(QStringLiteral("Note"), this), rang, 0, Qt::AlignRight | Qt::AlignTop);
    grille->addWidget(note_, rang++, 1);

    auto* contact = new QGroupBox(this);
    contact->setObjectName(QStringLiteral("FrameInfoContact"));
    auto* grilleContact = new QGridLayout(contact);
    int ligneContact = 0;
    // Makes, names, limits and declares a box in one go. Its parent is the contact group and not
    // the dialog, which boite() copes with because findChild searches nested children.
    const auto boiteTexte = [this](const Texte& t, QWidget* parent) {
        auto* b = new QLineEdit(parent);
        b->setObjectName(QStringLiteral("Txt_") + QLatin1String(t.nom));
        limiterTexte(b, t.longueur);
        declarerChamp(QLatin1String(t.nom), b);
        return b;
    };
    for (const Texte& t : contacts) {
        grilleContact->addWidget(libelle(QLatin1String(t.nom), contact), ligneContact, 0, Qt::AlignRight);
        grilleContact->addWidget(boiteTexte(t, contact), ligneContact++, 1, 1, 2);
    }
    // Both headings share one row, over the description and number columns; only the second call
    // moves on to the next row.
    grilleContact->addWidget(libelle(QStringLiteral("DescrTel"), contact), ligneContact, 1);
    grilleContact->addWidget(libelle(QStringLiteral("TEL"), contact), ligneContact++, 2);
    // For i = 0 the row is labelled TEL1 and takes entries 0 and 1 (DescrTel1, Tel1); for i = 1 it
    // is TEL2 with entries 2 and 3.
    for (int i = 0; i < 2; ++i) {
        grilleContact->addWidget(libelle(QStringLiteral("TEL%1").arg(i + 1), contact), ligneContact, 0,
                                 Qt::AlignRight);
        grilleContact->addWidget(boiteTexte(telephones[2 * i], contact), ligneContact, 1);
        grilleContact->addWidget(boiteTexte(telephones[2 * i + 1], contact), ligneContact++, 2);
    }
    grilleContact->setColumnStretch(1, 3);
    grilleContact->setColumnStretch(2, 2);
    // Under both columns: the phone table needs the dialog's whole width.
    const int rangContact = rang++;
    grille->addWidget(contact, rangContact, 0, 1, 3);

    // The photo column on the right: the frame, its path and the browse button.
    cadrePhoto_->setObjectName(QStringLiteral("FramePhoto"));
    // The size is fixed, so a large picture cannot stretch the dialog.
    cadrePhoto_->setFixedSize(PixelsDeTwips(this, 3255), PixelsDeTwips(this, 3615));
    image_->setObjectName(QStringLiteral("imgImage"));
    // Scaling acts on a picture and word wrap on a text, so the one label can hold either.
    image_->setScaledContents(true);
    image_->setAlignment(Qt::AlignCenter);
    image_->setWordWrap(true);
    auto* colonnePhoto = new QVBoxLayout;
    colonnePhoto->addWidget(cadrePhoto_);
    QLabel* emplacement = libelle(QStringLiteral("Photo"), this);
    emplacement->setBuddy(photo_);
    colonnePhoto->addWidget(emplacement);
    photo_->setObjectName(QStringLiteral("Txt_PhotoCO"));
    photo_->setFixedHeight(PixelsDeTwips(this, 900));
    limiterTexte(photo_, longueurPhoto);
    declarerChamp(QStringLiteral("Photo"), photo_);
    auto* ligneChemin = new QHBoxLayout;
    ligneChemin->addWidget(photo_, 1);
    QPushButton* parcourirBouton = BoutonNomme(QStringLiteral("Cmd_Ajouter"), this, QStringLiteral("..."));
    ligneChemin->addWidget(parcourirBouton, 0, Qt::AlignTop);
    colonnePhoto->addLayout(ligneChemin);
    colonnePhoto->addStretch();
    // Spans rows 0 to rangContact - 1, that is ten rows beside the nine fields and the note, and
    // stops above the contact group. The buttons then go in row 11, the value rang has by now.
    grille->addLayout(colonnePhoto, 0, 2, rangContact, 1);
    grille->setColumnStretch(1, 1);
    grille->addLayout(LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); }), rang, 0, 1, 3);

    connect(parcourirBouton, &QPushButton::clicked, this, &Frm_ConducteursAjoutModif::parcourir);
    // Kept in a replaceable function so that parcourir can run without opening a real file dialog.
    choisirImage = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(),
                                            QStringLiteral("Images (*.bmp *.jpg)"));
    };
}

// The preferred size, widened or heightened where the layout needs more, so that no control is cut
// off with larger fonts or longer labels.
QSize Frm_ConducteursAjoutModif::sizeHint() const {
    return QSize(PixelsDeTwips(this, 8895), PixelsDeTwips(this, 8790)).expandedTo(minimumSizeHint());
}

// Returns null for a name that has no QLineEdit, for example "Note", whose box is a
// QPlainTextEdit. The methods here use the result unchecked, so they must pass names from the
// tables.
QLineEdit* Frm_ConducteursAjoutModif::boite(const QString& nom) const {
    return findChild<QLineEdit*>(QStringLiteral("Txt_") + nom);
}

DateNullable* Frm_ConducteursAjoutModif::date(const QString& nom) const {
    return findChild<DateNullable*>(QStringLiteral("DTPick_") + nom);
}

// Empties the date pickers first, then fills the controls from the row that cle_ names. A key of 0
// means there is no row to read, so only the picture is refreshed.
void Frm_ConducteursAjoutModif::UpdateData() {
    for (const Ligne& l : gauche)
        if (l.longueur == 0) {
            // Unticked on today's date, for when the box is ticked.
            date(QLatin1String(l.nom))->setDate(QDate::currentDate());
            date(QLatin1String(l.nom))->setDate(QDate());
        }
    if (cle_ == 0) {
        RefreshImage();
        return;
    }
    try {
        // Columns are fetched by name below, so their order in the table does not matter.
        QSqlQuery q = ExecuterSql(contexte_.ConnexionDBase(),
                                  QStringLiteral("SELECT * FROM Conducteurs WHERE coNoSeq = ?"), {cle_});
        if (!q.next()) return;
        for (const Ligne& l : gauche) {
            // A NULL column reads as an empty text or an invalid date, and the invalid date leaves
            // the picker unticked.
            const QVariant valeur = q.value(QLatin1String(l.colonne));
            if (l.longueur > 0)
                boite(QLatin1String(l.nom))->setText(valeur.toString());
            else
                date(QLatin1String(l.nom))->setDate(valeur.toDate());
        }
        for (const Texte& t : contacts)
            boite(QLatin1String(t.nom))->setText(q.value(QLatin1String(t.colonne)).toString());
        for (const Texte& t : telephones)
            boite(QLatin1String(t.nom))->setText(q.value(QLatin1String(t.colonne)).toString());
        note_->setPlainText(q.value(QStringLiteral("coNote")).toString());
        photo_->setPlainText(q.value(QStringLiteral("coPhoto")).toString());
    } catch (const ErreurSql&) {
        // An unreadable record leaves the controls empty; the load, which counts the refused read,
        // keeps the dialog from opening.
    }
    RefreshImage();
}

void Frm_ConducteursAjoutModif::AffLanguage(const QString& langue) {
    FenetreAjoutModif::AffLanguage(langue);
    AppliquerTextesIndicateurs(this, catalogue(), langue, contexte_);
}

// Trims the path just as ecrire does, so the picture shown is the one the saved path will name.
PhotoConducteur::Etat Frm_ConducteursAjoutModif::RefreshImage() {
    return MontrerPhotoConducteur(image_, cadrePhoto_, photo_->toPlainText().trimmed(), contexte_);
}

// A cancelled dialog gives an empty path, and the box then keeps what it had. The test on
// choisirImage matters because calling an empty std::function throws.
void Frm_ConducteursAjoutModif::parcourir() {
    const QString chemin = choisirImage ? choisirImage() : QString();
    if (!chemin.isEmpty()) photo_->setPlainText(chemin);
    RefreshImage();
}

// Inserts or updates the row through the connection it is given, so the write belongs to any
// transaction the caller has open on it. Texts are trimmed and empty dates go in as NULL.
void Frm_ConducteursAjoutModif::ecrire(const QSqlDatabase& db) {
    const auto texte = [this](const char* nom) { return boite(QLatin1String(nom))->text().trimmed(); };
    const auto jour = [this](const char* nom) { return dateLiee(date(QLatin1String(nom))->date()); };
    // Matched to colonnes by position alone: 21 values for 21 names. Add, remove or move an item
    // in both lists together, or values land in the wrong columns.
    const QVariantList valeurs{jour("DateEmbauche"),
                               jour("DateNaissance"),
                               jour("DateExpirePermis"),
                               jour("DateExpireExamenSante"),
                               photo_->toPlainText().trimmed(),
                               texte("Prenom"),
                               texte("Nom"),
                               texte("NoPermis"),
                               texte("RefExamenSante"),
                               texte("Adresse"),
                               texte("Ville"),
                               texte("EtatProvince"),
                               texte("Pays"),
                               texte("CodePostal"),
                               texte("Email"),
                               texte("Tel1"),
                               texte("Tel2"),
                               texte("DescrTel1"),
                               texte("DescrTel2"),
                               note_->toPlainText().trimmed(),
                               texte("REF1")};
    // The separator must stay exactly a comma and one space, since the update splits on it; two
    // names left joined would yield one placeholder too few.
    const QString colonnes = QStringLiteral(
        "coDateEmbauche, coDateNaissance, coDateExpirePermis, coDateExpireExamenSante, coPhoto, coPrenom, "
        "coNom, coNoPermis, coRefExamenSante, coAdresse, coVille, coEtatProvince, coPays, coCodePostal, "
        "coEmail, coTel1, coTel2, coDescrTel1, coDescrTel2, coNote, coREF1");
    if (estAjout()) {
        QStringList marques;
        for (qsizetype i = 0; i < valeurs.size(); ++i)
            marques << QStringLiteral("?");
        // Keeps the key of the new row in cle_, so the dialog knows which record it has just
        // added.
        cle_ = InsererEtLireCle(db,
                                QStringLiteral("INSERT INTO Conducteurs (") + colonnes +
                                    QStringLiteral(") VALUES (") + marques.join(QStringLiteral(", ")) +
                                    QLatin1Char(')'),
                                valeurs, QStringLiteral("coNoSeq"));
        return;
    }
    // Any state other than an addition or 1 writes nothing.
    if (etat().EtatEnreg != 1) return;
    QStringList affectations;
    // Turns "coNom" into "coNom = ?", in the order of valeurs; the key is appended last, as value
    // 22, for the WHERE clause.
    for (const QString& c : colonnes.split(QStringLiteral(", ")))
        affectations << c + QStringLiteral(" = ?");
    ExecuterSql(db,
                QStringLiteral("UPDATE Conducteurs SET ") + affectations.join(QStringLiteral(", ")) +
                    QStringLiteral(" WHERE coNoSeq = ?"),
                valeurs + QVariantList{cle_});
}
