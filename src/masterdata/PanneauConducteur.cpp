/*
 * Builds and fills the panel showing one driver's details: general data, photo, contact and
 * telephones. Three tables pair each value label with its database column and focus key; the
 * constructor creates the labels from them and afficher fills the same labels by name. Each value
 * label, like the photo, carries its focus key in a "champ" property, which eventFilter sends out
 * on a double-click and vider uses to tell values from captions. The photo goes through
 * MontrerPhotoConducteur, both to show it and to clear it.
 */
#include "PanneauConducteur.h"
#include "settings/Catalogue.h"
#include "ui/CouleursGrille.h"
#include "ui/DateNullable.h"
#include "vehicles/CouleursVehicules.h"
#include "vehicles/ImageVehicule.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("Frm_Conducteurs"));
}

// The value labels, with the column each shows and the focus key a
// double-click hands the driver dialog.
struct Valeur {
    const char* label;
    const char* colonne;
    const char* champ;
    bool date;
};

// The order here is the order of the rows on screen, and the photo's row span in the constructor
// counts on the note being the tenth and last.
constexpr Valeur generales[] = {
    {"Prenom", "coPrenom", "Prenom", false},
    {"Nom", "coNom", "Nom", false},
    {"DateNaissance", "coDateNaissance", "DateNaissance", true},
    {"NoPermis", "coNoPermis", "NoPermis", false},
    {"DateExpirePermis", "coDateExpirePermis", "DateExpirePermis", true},
    {"RefExamenSante", "coRefExamenSante", "RefExamenSante", false},
    {"DateExpireExamenSante", "coDateExpireExamenSante", "DateExpireExamenSante", true},
    {"REF1", "coREF1", "REF1", false},
    {"DateEmbauche", "coDateEmbauche", "DateEmbauche", true},
    {"Note", "coNote", "Note", false},
};

constexpr Valeur contacts[] = {
    {"Adresse", "coAdresse", "Adresse", false},
    {"Ville", "coVille", "Ville", false},
    {"EtatProvince", "coEtatProvince", "EtatProvince", false},
    {"Pays", "coPays", "Pays", false},
    {"CodePostal", "coCodePostal", "CodePostal", false},
    {"Email", "coEmail", "Email", false},
};

// Kept in pairs, description then number: the constructor takes entries 2 * i and 2 * i + 1 for
// telephone i + 1.
constexpr Valeur telephones[] = {
    {"DescrTel1", "coDescrTel1", "DescrTel1", false},
    {"Tel1", "coTel1", "Tel1", false},
    {"DescrTel2", "coDescrTel2", "DescrTel2", false},
    {"Tel2", "coTel2", "Tel2", false},
};

// Captions get a name but no text here, and no "champ" property, so vider leaves them alone.
QLabel* libelle(const QString& nom, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("LblAFF_") + nom);
    return l;
}

} // namespace

// The frame is created inside general_ and the image inside the frame, so the class must declare
// these members in that order: C++ initialises them in declaration order, not in the order written
// here.
PanneauConducteur::PanneauConducteur(const Contexte& contexte, QWidget* parent)
    : QObject(parent), contexte_(contexte), general_(new QWidget(parent)),
      cadrePhoto_(new QGroupBox(general_)), image_(new QLabel(cadrePhoto_)) {
    general_->setObjectName(QStringLiteral("OngletGeneral"));
    const auto valeur = [this](const Valeur& v, QWidget* parent) {
        auto* l = new QLabel(parent);
        l->setObjectName(QStringLiteral("Lbl_") + QLatin1String(v.label));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Without this the label would not paint its own background, and the expiry colours set by
        // colorer would not show.
        l->setAutoFillBackground(true);
        // Licence and examination numbers run to 14 characters or more.
        l->setMinimumWidth(qMax(PixelsDeTwips(general_, 1500),
                                l->fontMetrics().horizontalAdvance(QString(17, QLatin1Char('0')))));
        l->setProperty("champ", QString::fromLatin1(v.champ));
        l->installEventFilter(this);
        return l;
    };

    auto* grille = new QGridLayout(general_);
    int ligne = 0;
    for (const Valeur& v : generales) {
        grille->addWidget(libelle(QLatin1String(v.label), general_), ligne, 0, Qt::AlignRight | Qt::AlignTop);
        QLabel* l = valeur(v, general_);
        if (QLatin1String(v.label) == QLatin1String("Note")) {
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            l->setMinimumHeight(PixelsDeTwips(general_, 800));
        }
        grille->addWidget(l, ligne++, 1);
    }

    cadrePhoto_->setObjectName(QStringLiteral("FramePhoto"));
    cadrePhoto_->setFixedSize(PixelsDeTwips(general_, 3255), PixelsDeTwips(general_, 3615));
    image_->setObjectName(QStringLiteral("imgImage"));
    image_->setScaledContents(true);
    image_->setAlignment(Qt::AlignCenter);
    image_->setWordWrap(true);
    image_->setProperty("champ", QStringLiteral("Photo"));
    image_->installEventFilter(this);
    // Spans rows 0 to 8, beside the first nine values; the note, on row 9, lies below it.
    grille->addWidget(cadrePhoto_, 0, 2, 9, 1, Qt::AlignTop | Qt::AlignHCenter);

    auto* contact = new QGroupBox(general_);
    contact->setObjectName(QStringLiteral("FrameInfoContact"));
    auto* grilleContact = new QGridLayout(contact);
    int rang = 0;
    for (const Valeur& v : contacts) {
        grilleContact->addWidget(libelle(QLatin1String(v.label), contact), rang, 0, Qt::AlignRight);
        grilleContact->addWidget(valeur(v, contact), rang++, 1, 1, 2);
    }
    grilleContact->addWidget(libelle(QStringLiteral("DescrTel"), contact), rang, 1);
    grilleContact->addWidget(libelle(QStringLiteral("TEL"), contact), rang++, 2);
    for (int i = 0; i < 2; ++i) {
        grilleContact->addWidget(libelle(QStringLiteral("TEL%1").arg(i + 1), contact), rang, 0,
                                 Qt::AlignRight);
        grilleContact->addWidget(valeur(telephones[2 * i], contact), rang, 1);
        grilleContact->addWidget(valeur(telephones[2 * i + 1], contact), rang++, 2);
    }
    grilleContact->setColumnStretch(1, 3);
    grilleContact->setColumnStretch(2, 2);
    // After the ten general values ligne is 10, so the contact frame takes row 10 across all three
    // columns, and the empty row 11 absorbs the spare height.
    grille->addWidget(contact, ligne, 0, 1, 3);
    grille->setColumnStretch(1, 1);
    grille->setRowStretch(ligne + 1, 1);
}

// Searches all levels below general_, so labels inside the contact frame are found too. An unknown
// name gives null, which colorer and afficher do not test: the names they pass must match those
// set in the constructor.
QLabel* PanneauConducteur::label(const QString& nom) const {
    return general_->findChild<QLabel*>(nom);
}

// Without a colour the label returns to the panel's button colour, which is how a warning left by
// the previous driver is removed.
void PanneauConducteur::colorer(const QString& nom, std::optional<quint32> bgr) {
    QLabel* l = label(nom);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, bgr ? CouleurBGR(*bgr) : general_->palette().color(QPalette::Button));
    l->setPalette(p);
}

void PanneauConducteur::afficher(const QSqlRecord& c, const QDate& aujourdhui, int jours) {
    const auto poser = [this, &c](const Valeur& v) {
        const QVariant valeur = c.value(QLatin1String(v.colonne));
        QString texte = valeur.toString();
        // A missing date reads "N/D", while another missing value leaves its label empty.
        if (v.date)
            texte = valeur.isNull() ? QStringLiteral("N/D")
                                    : QLocale().toString(valeur.toDate(), FormatDateCourt());
        QLabel* l = label(QStringLiteral("Lbl_") + QLatin1String(v.label));
        l->setText(texte);
        // A value longer than its box (an address, a note) shows whole in its tip.
        l->setToolTip(texte);
    };
    for (const Valeur& v : generales)
        poser(v);
    for (const Valeur& v : contacts)
        poser(v);
    for (const Valeur& v : telephones)
        poser(v);
    // Both expiry labels are recoloured for every driver, since a label keeps its palette until it
    // is set again.
    colorer(QStringLiteral("Lbl_DateExpirePermis"),
            CouleurExpiration(c.value(QStringLiteral("coDateExpirePermis")).toDate(), aujourdhui, jours));
    colorer(
        QStringLiteral("Lbl_DateExpireExamenSante"),
        CouleurExpiration(c.value(QStringLiteral("coDateExpireExamenSante")).toDate(), aujourdhui, jours));
    MontrerPhotoConducteur(image_, cadrePhoto_, c.value(QStringLiteral("coPhoto")).toString(), contexte_);
}

void PanneauConducteur::vider() {
    // The image also carries "champ" but is skipped: the call at the end, with an empty path,
    // resets its picture, text, tip and size together.
    for (QLabel* l : general_->findChildren<QLabel*>())
        if (l->property("champ").isValid() && l != image_) {
            l->clear();
            l->setToolTip(QString());
        }
    colorer(QStringLiteral("Lbl_DateExpirePermis"), std::nullopt);
    colorer(QStringLiteral("Lbl_DateExpireExamenSante"), std::nullopt);
    MontrerPhotoConducteur(image_, cadrePhoto_, QString(), contexte_);
}

bool PanneauConducteur::eventFilter(QObject* objet, QEvent* evenement) {
    // Handles a double-click on a value or on the photo and ends the event there; other events go
    // on to the base class.
    if (evenement->type() == QEvent::MouseButtonDblClick && objet->property("champ").isValid()) {
        emit champDoubleClique(objet->property("champ").toString());
        return true;
    }
    return QObject::eventFilter(objet, evenement);
}

// Shows the photo at a path in the given label and returns how reading it went. In a state other
// than read or unreadable, the label stays blank.
PhotoConducteur::Etat MontrerPhotoConducteur(QLabel* image, const QWidget* cadre, const QString& chemin,
                                             const Contexte& contexte) {
    const PhotoConducteur photo = LirePhotoConducteur(chemin);
    image->clear();
    image->setToolTip(QString());
    // A picture taller than wide gets 2456 by 3200 twips; others, square ones and a missing image
    // included, get 3000 by 2302. The label is centred by hand because the frame has no layout,
    // and since its contents are scaled, the picture is stretched to exactly that size.
    const bool haute = photo.image.height() > photo.image.width();
    const QSize taille(PixelsDeTwips(cadre, haute ? 2456 : 3000), PixelsDeTwips(cadre, haute ? 3200 : 2302));
    image->setGeometry((cadre->width() - taille.width()) / 2, (cadre->height() - taille.height()) / 2,
                       taille.width(), taille.height());
    if (photo.etat == PhotoConducteur::Etat::Lue) {
        image->setPixmap(QPixmap::fromImage(photo.image));
    } else if (photo.etat == PhotoConducteur::Etat::Illisible) {
        // The previous driver's photo must not pass for this one's.
        image->setText(textes().texte(QStringLiteral("texte.PhotoIllisible"), contexte.CodeLangue.trimmed()));
        image->setToolTip(chemin);
    }
    image->show();
    return photo.etat;
}
