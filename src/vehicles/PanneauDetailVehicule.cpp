/*
 * Shows one vehicle record in the value labels of three pages built elsewhere, finding each label
 * by its object name. afficher() first runs the `champs` table over the record, then overwrites or
 * completes some labels with values that need more than one column or come from ComplementDetail;
 * several of those later steps depend on their order. vider() walks the same tables to blank the
 * pane, so a column added to `champs` is both shown and emptied. The picture paths and the driver
 * key of the record shown are kept in members for the accessors.
 */
#include "PanneauDetailVehicule.h"
#include "CouleursVehicules.h"
#include "Depreciation.h"
#include "ImageVehicule.h"
#include "PagesDetailVehicule.h"
#include "RequeteVehicules.h"
#include "core/FormatNombre.h"
#include "settings/Catalogue.h"
#include "ui/CouleursGrille.h"
#include "ui/EditeurDate.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSqlRecord>

namespace {

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("Frm_ListeVehicules"));
}

// Nombre and Releve both keep up to 15 significant digits; only Releve then goes through the
// grouping of the number settings. Entier is formatted with 0 decimals, Montant with the decimals
// of the settings.
enum class Forme { Texte, Date, Montant, Entier, Nombre, Releve };

// The value labels that show one column each, with how they show it.
struct Champ {
    // Object name looked up at run time: poser() skips a name no page has, so a misspelt one
    // simply shows nothing.
    const char* label;
    const char* colonne;
    Forme forme;
};

// Three rows are not the last word on their label: afficher() writes Lbl_Carburant again trimmed
// and Lbl_DepDPN again through TexteDpn, and afficherLocation() puts "N/A" over Lbl_CoutAchat for
// a leased vehicle.
constexpr Champ champs[] = {
    {"Lbl_Numero", "veNumero", Forme::Texte},
    {"Lbl_Numero2", "veNumero2", Forme::Texte},
    {"Lbl_Modele", "veModele", Forme::Texte},
    {"Lbl_Fabricant", "veFabricant", Forme::Texte},
    {"Lbl_NoSerie", "veNoSerie", Forme::Texte},
    {"Lbl_Type", "veType", Forme::Texte},
    {"Lbl_Immatriculation", "veImmatriculation", Forme::Texte},
    {"Lbl_AnneeFabrication", "veAnneeFabrication", Forme::Texte},
    {"Lbl_Carburant", "Carburant", Forme::Texte},
    {"Lbl_Note", "veNote", Forme::Texte},
    {"Lbl_DateAchat", "veDateAchat", Forme::Date},
    {"Lbl_CoutAchat", "veCoutAchat", Forme::Montant},
    {"Lbl_DepR", "veDep_R", Forme::Montant},
    {"Lbl_DepN", "veDep_N", Forme::Entier},
    {"Lbl_DepDPN", "veDep_DPN", Forme::Montant},
    {"Lbl_OdoAchat", "veOdoAchat", Forme::Releve},
    {"Lbl_OPT04Mois", "veOPT04Mois", Forme::Nombre},
    {"Lbl_OPT04Km", "veOPT04Km", Forme::Nombre},
    {"Lbl_Fournisseur", "foNom", Forme::Texte},
    {"Lbl_NoteAchat", "veNoteAchat", Forme::Texte},
    {"Lbl_Assureur", "veAssureur", Forme::Texte},
    {"Lbl_CIEAssurance", "veCIEAssurance", Forme::Texte},
    {"Lbl_NoteAssurance", "veNoteAssurance", Forme::Texte},
    {"Lbl_DateAssurance", "veDateAssurance", Forme::Date},
    {"Lbl_DateExpireAssurance", "veDateExpireAssurance", Forme::Date},
    {"Lbl_VisiteTechnique", "veVisiteTechnique", Forme::Texte},
    {"Lbl_DateVisiteTechnique", "veDateVisiteTechnique", Forme::Date},
    {"Lbl_DateExpireVisiteTechnique", "veDateExpireVisiteTechnique", Forme::Date},
    {"Lbl_TauxHoraireFacturation", "veTauxHoraireFacturation", Forme::Montant},
};

// Shown besides the columns of `champs`; emptied with them when no vehicle is
// found, so that nothing of the vehicle shown before stays on screen.
constexpr const char* calcules[] = {
    "Lbl_Conducteur",
    "Lbl_LectureOdometreEn",
    "Lbl_UnDist(0)",
    "Lbl_UnDist(1)",
    "Lbl_DepC",
    "Lbl_TransactLocMontantDefaut",
    "Lbl_TransactLocRefDefaut",
    "Lbl_TransactLocNoteDefaut",
    "LblAff_PhraseTransacAutoMan",
    "Lbl_LastOdometer",
    "Lbl_DateLastOdometer",
};

// The labels coloured by how near their date is.
constexpr const char* expirations[] = {"Lbl_DateExpireAssurance", "Lbl_DateExpireVisiteTechnique"};

// An invalid date gives an empty string, which is how a vehicle without any reading gets a blank
// reading date.
QString dateCourte(const QDate& date) {
    return QLocale().toString(date, FormatDateCourt());
}

} // namespace

// The context is held by reference and read again at each display, so it must outlive the pane.
// The three page pointers have no default value: they must be set before poserUnites() or any
// other call that goes through label().
PanneauDetailVehicule::PanneauDetailVehicule(const Contexte& contexte, QWidget* parent)
    : QObject(parent), contexte_(contexte) {
    const PagesDetailVehicule pages = ConstruirePagesDetailVehicule(this);
    general_ = pages.general;
    images_ = pages.images;
    divers_ = pages.divers;
    emplacements_ = pages.emplacements;
    zoneImage_ = pages.zoneImage;
    image_ = pages.image;
    montrer_ = pages.montrer;
    connect(montrer_, &QPushButton::clicked, this, &PanneauDetailVehicule::montrerConducteur);
    // The signal drops the clicked id; emplacementImage() gives it. The click draws nothing here,
    // since afficherImage() is called from afficher() alone.
    connect(emplacements_, &QButtonGroup::idClicked, this, &PanneauDetailVehicule::emplacementChoisi);
    // Ten empty entries from the start, because afficher() assigns chemins_[i] by index and never
    // grows the list.
    for (int i = 0; i < 10; ++i)
        chemins_ << QString();
    poserUnites();
    // The meter kind is the one value the pane words itself: it shows whole
    // in every language, however narrow the pane.
    QLabel* genre = label(QStringLiteral("Lbl_LectureOdometreEn"));
    // Widest of twelve texts, two meter kinds in six languages, measured in the label's own font.
    int largeur = 0;
    for (const char* langue : {"FRA", "ANG", "ESP", "SER", "ALB", "VIE"})
        for (int i : {1, 2})
            largeur = qMax(largeur,
                           genre->fontMetrics().horizontalAdvance(textes().texte(
                               QStringLiteral("texte.LectureOdometreEn%1").arg(i), QLatin1String(langue))));
    // Frame and margin count twice, once for each side, and 6 more pixels leave some room.
    genre->setMinimumWidth(largeur + 2 * genre->frameWidth() + genre->margin() * 2 + 6);
}

// Searches the pages in the order general, pictures, inspection, at any depth, and the first match
// wins. Several callers use the result without a test, so the names they pass must exist on one of
// the pages.
QLabel* PanneauDetailVehicule::label(const QString& nom) const {
    for (QWidget* page : {general_, images_, divers_})
        if (auto* l = page->findChild<QLabel*>(nom)) return l;
    return nullptr;
}

void PanneauDetailVehicule::poser(const QString& nom, const QString& texte) {
    QLabel* l = label(nom);
    if (!l) return;
    l->setText(texte);
    // A value longer than its box (a supplier's name, a note) shows whole in its tip.
    if (l->property("champ").isValid()) l->setToolTip(texte);
}

// Without a colour the label takes the Button colour of its parent, which wipes out a warning
// colour set earlier.
void PanneauDetailVehicule::colorer(const QString& nom, std::optional<quint32> bgr) {
    QLabel* l = label(nom);
    if (!l) return;
    QPalette p = l->palette();
    p.setColor(QPalette::Window,
               bgr ? CouleurBGR(*bgr) : l->parentWidget()->palette().color(QPalette::Button));
    l->setPalette(p);
}

// Only a double-click on an object carrying the "champ" property is consumed; the property's text
// tells the receiver which field to focus. Everything else goes on to its object as usual.
bool PanneauDetailVehicule::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::MouseButtonDblClick && objet->property("champ").isValid()) {
        emit champDoubleClique(objet->property("champ").toString());
        return true;
    }
    return QObject::eventFilter(objet, evenement);
}

// The result is optional, as the catalogue may have no text for the key: test it before use. The
// language code is trimmed because it can carry blanks.
std::optional<QString> PanneauDetailVehicule::texteCalcule(const QString& cle,
                                                           const QStringList& arguments) const {
    return textes().texteLangue(cle, contexte_.CodeLangue.trimmed(), arguments);
}

// The two distance labels set here are provisional when a vehicle is shown: afficher() replaces
// them further down with the unit of that vehicle's meter.
void PanneauDetailVehicule::poserUnites() {
    poser(QStringLiteral("Lbl_UnMon"), contexte_.UniteDevise);
    poser(QStringLiteral("Lbl_UnMon2"), contexte_.UniteDevise);
    poser(QStringLiteral("Lbl_UnMon3"), contexte_.UniteDevise);
    poser(QStringLiteral("Lbl_UnDist(0)"), contexte_.UniteDistance);
    poser(QStringLiteral("Lbl_UnDist(1)"), contexte_.UniteDistance);
}

// The order matters: units and table first, then the special cases that overwrite them, and
// afficherLocation() after the cost has been copied to Lbl_DepC.
void PanneauDetailVehicule::afficher(const QSqlRecord& v, const ComplementDetail& complement) {
    // The units as the settings hold them now: another workstation may have
    // changed them since the window opened.
    poserUnites();
    const ReglagesNombres reglages = contexte_.reglagesNombres();
    const int decimales = reglages.SansDecimales ? 0 : 2;
    for (const Champ& c : champs) {
        // A column absent from the record gives an invalid value, which counts as null, so a name
        // missing from ColonnesVehicules() shows as blank or "N/D" rather than failing.
        const QVariant valeur = v.value(QLatin1String(c.colonne));
        QString texte;
        switch (c.forme) {
        case Forme::Texte:
            texte = valeur.toString();
            break;
        case Forme::Date:
            texte = valeur.isNull() ? QStringLiteral("N/D") : dateCourte(valeur.toDate());
            break;
        case Forme::Montant:
            if (!valeur.isNull()) texte = FormaterNombre(valeur.toDouble(), decimales, reglages);
            break;
        case Forme::Entier:
            if (!valeur.isNull()) texte = FormaterNombre(valeur.toDouble(), 0, reglages);
            break;
        case Forme::Nombre:
            // No trailing zeros: 36.0 shows as "36" and 12.50 as "12.5", with a point whatever the
            // locale.
            if (!valeur.isNull()) texte = QString::number(valeur.toDouble(), 'g', 15);
            break;
        case Forme::Releve: // grouped as the lists show readings, every digit kept
            if (!valeur.isNull())
                texte = FormaterTexteNombre(QString::number(valeur.toDouble(), 'g', 15), reglages);
            break;
        }
        poser(QLatin1String(c.label), texte);
    }
    poser(QStringLiteral("Lbl_Carburant"), v.value(QStringLiteral("Carburant")).toString().trimmed());
    // As the vehicle's dialog shows it: a useful life of 0 (or none) has no
    // depreciation per period, whatever figure was stored for it.
    if (const QVariant dpn = v.value(QStringLiteral("veDep_DPN")); !dpn.isNull())
        poser(QStringLiteral("Lbl_DepDPN"), TexteDpn(v.value(QStringLiteral("veDep_N")).toDouble(),
                                                     dpn.toDouble(), reglages, contexte_.CodeLangue));

    // Taken once, so that both expiry dates are judged against the same day even around midnight.
    const QDate aujourdhui = QDate::currentDate();
    const int jours = JoursAvertissement(contexte_);
    // Called for every record, coloured or not, so that the previous vehicle's colour is always
    // replaced.
    colorer(QStringLiteral("Lbl_DateExpireAssurance"),
            CouleurExpiration(v.value(QStringLiteral("veDateExpireAssurance")).toDate(), aujourdhui, jours));
    colorer(QStringLiteral("Lbl_DateExpireVisiteTechnique"),
            CouleurExpiration(v.value(QStringLiteral("veDateExpireVisiteTechnique")).toDate(), aujourdhui,
                              jours));

    // `lu` separates a failed read, shown blank, from a vehicle without readings, whose default
    // count of 0 shows as a figure beside a blank date.
    poser(QStringLiteral("Lbl_LastOdometer"),
          complement.lu ? FormaterTexteNombre(QString::number(complement.dernierOdometre), reglages)
                        : QString());
    poser(QStringLiteral("Lbl_DateLastOdometer"),
          complement.lu ? dateCourte(complement.dateDernierReleve) : QString());

    QLabel* inactif = label(QStringLiteral("Lbl_VEInactif"));
    if (v.value(QStringLiteral("veInactif")).toInt() == 1) {
        if (auto t = texteCalcule(QStringLiteral("texte.Inactif"))) inactif->setText(*t);
        inactif->show();
    } else {
        inactif->hide();
    }

    cleConducteur_ = v.value(QStringLiteral("veNoConducteurs")).toInt();
    // Three outcomes: blank when the read failed, "N/D" when no driver is assigned, otherwise the
    // name.
    poser(QStringLiteral("Lbl_Conducteur"),
          complement.lu ? complement.conducteur.value_or(QStringLiteral("N/D")) : QString());
    // Depends on the name found, not on the key: a key whose driver was not found leaves the
    // button disabled.
    montrer_->setEnabled(complement.conducteur.has_value());

    const int genre = v.value(QStringLiteral("veLectureOdometreEn")).toInt();
    if (genre == 1 || genre == 2)
        if (auto t = texteCalcule(QStringLiteral("texte.LectureOdometreEn%1").arg(genre)))
            poser(QStringLiteral("Lbl_LectureOdometreEn"), *t);
    // Has to come after poserUnites(), which wrote the general distance unit; a meter read in
    // hours needs its own word.
    poser(QStringLiteral("Lbl_UnDist(0)"), complement.uniteOdometre);
    poser(QStringLiteral("Lbl_UnDist(1)"), complement.uniteOdometre);

    // Columns count from 1 and slots from 0: slot 0 holds vePhoto1 and slot 9 holds vePhoto10. The
    // paths must be in place before afficherImage() reads them.
    for (int i = 0; i < 10; ++i)
        chemins_[i] = v.value(QStringLiteral("vePhoto%1").arg(i + 1)).toString();
    afficherImage();

    // Copies the cost as already formatted, and must precede afficherLocation(): for a leased
    // vehicle that call turns Lbl_CoutAchat into "N/A", while the depreciation side keeps the
    // figure.
    poser(QStringLiteral("Lbl_DepC"), label(QStringLiteral("Lbl_CoutAchat"))->text());
    afficherLocation(v);
    label(QStringLiteral("Lbl_LectOdoIncoherente"))->setVisible(complement.relevesIncoherents);
}

void PanneauDetailVehicule::afficherLocation(const QSqlRecord& v) {
    const QStringList valeurs{"Lbl_TransactLocMontantDefaut", "Lbl_TransactLocRefDefaut",
                              "Lbl_TransactLocNoteDefaut"};
    const QStringList legendes{"LblAFF_TransactLocMontantDefaut", "LblAFF_TransactLocRefDefaut",
                               "LblAFF_TransactLocNoteDefaut"};
    auto* cadre = general_->findChild<QGroupBox*>(QStringLiteral("Frame_CaracLoc"));
    QLabel* phrase = label(QStringLiteral("LblAff_PhraseTransacAutoMan"));
    QLabel* unite = label(QStringLiteral("Lbl_UnMon3"));
    // Enables the labels one by one because the frame alone is not enough: a manual lease keeps
    // the frame enabled with its values and captions greyed. The phrase is left out, since it
    // stays active in that case.
    const auto activer = [&](bool actif) {
        for (const QString& nom : valeurs + legendes)
            label(nom)->setEnabled(actif);
        unite->setEnabled(actif);
    };
    const auto nonApplicable = [&] {
        for (const QString& nom : valeurs)
            poser(nom, QStringLiteral("N/A"));
    };

    // The column holds 1 and 2, whereas the dialog's button group numbers the same choices 0 and
    // 1.
    switch (v.value(QStringLiteral("veAchatLocation")).toInt()) {
    case 1: // bought
        cadre->setEnabled(false);
        nonApplicable();
        activer(false);
        phrase->setEnabled(false);
        phrase->clear();
        break;
    case 2: // leased
        // Overwrites the cost that the `champs` table has just written.
        poser(QStringLiteral("Lbl_CoutAchat"), QStringLiteral("N/A"));
        phrase->setEnabled(true);
        // 1 means automatic and 0 manual, the reverse of the dialog's button ids. A NULL reads as
        // 0 and so counts as manual.
        if (v.value(QStringLiteral("veAjoutAutoTransactLoc")).toInt() == 1) {
            // A null date goes into the sentence as nothing, not as the "N/D" of the date labels.
            const auto date = [&](const char* colonne) {
                const QVariant d = v.value(QLatin1String(colonne));
                return d.isNull() ? QString() : dateCourte(d.toDate());
            };
            if (auto t = texteCalcule(QStringLiteral("texte.LocationAuto"),
                                      {v.value(QStringLiteral("veNbreJoursEntreTransactLoc")).toString(),
                                       date("veTransactLocAPartirDe"), date("veTransactLocJusqua")}))
                phrase->setText(*t);
            const ReglagesNombres reglages = contexte_.reglagesNombres();
            const QVariant montant = v.value(QStringLiteral("veTransactLocMontantDefaut"));
            poser(valeurs.at(0), montant.isNull() ? QString()
                                                  : FormaterNombre(montant.toDouble(),
                                                                   reglages.SansDecimales ? 0 : 2, reglages));
            poser(valeurs.at(1), v.value(QStringLiteral("veTransactLocRefDefaut")).toString());
            poser(valeurs.at(2), v.value(QStringLiteral("veTransactLocNoteDefaut")).toString());
            activer(true);
            cadre->setEnabled(true);
        } else if (v.value(QStringLiteral("veAjoutAutoTransactLoc")).toInt() == 0) {
            if (auto t = texteCalcule(QStringLiteral("texte.LocationManuelle"))) phrase->setText(*t);
            nonApplicable();
            activer(false);
            cadre->setEnabled(true);
        }
        break;
    default:
        break;
    }
}

// -1 when no slot button is checked; afficherImage() then passes an empty path.
int PanneauDetailVehicule::emplacementImage() const {
    return emplacements_->checkedId();
}

void PanneauDetailVehicule::afficherImage() {
    const int emplacement = emplacementImage();
    MontrerImageVehicule(image_, zoneImage_, emplacement >= 0 ? chemins_.value(emplacement) : QString(),
                         {4800, 3684, 1400, 6255, 120});
    image_->setVisible(true);
}

void PanneauDetailVehicule::vider() {
    for (const Champ& c : champs)
        poser(QLatin1String(c.label), QString());
    for (const char* nom : calcules)
        poser(QLatin1String(nom), QString());
    for (const char* nom : expirations)
        colorer(QLatin1String(nom), std::nullopt);
    label(QStringLiteral("Lbl_VEInactif"))->hide();
    label(QStringLiteral("Lbl_LectOdoIncoherente"))->hide();
    montrer_->setEnabled(false);
    cleConducteur_ = 0;
    // Emptied one by one rather than clearing the list, which must keep its ten entries for the
    // indexed writes of afficher().
    for (QString& chemin : chemins_)
        chemin.clear();
    image_->clear();
}

// Changes visibility only: afficher() goes on filling the hidden labels, so they are up to date if
// a switch turns them on.
void PanneauDetailVehicule::appliquerIndicateurs() {
    const bool secondNumero = SecondNumeroActif(contexte_);
    label(QStringLiteral("Lbl_Numero2"))->setVisible(secondNumero);
    label(QStringLiteral("LblAFF_2ndNumero"))->setVisible(secondNumero);
    const bool duree = contexte_.indicateur(QStringLiteral("OPT04"));
    for (const char* nom : {"Lbl_OPT041", "Lbl_OPT042", "Lbl_OPT04Mois", "Lbl_OPT04Km"})
        label(QLatin1String(nom))->setVisible(duree);
    general_->findChild<QGroupBox*>(QStringLiteral("Frame_Divers"))
        ->setVisible(contexte_.indicateur(QStringLiteral("RentMod")));
}
