/*
 * Builds the widget tree of the vehicle detail pane: three pages of captions, value boxes and
 * picture controls, with no data in them. ConstruirePagesDetailVehicule calls one builder per page
 * and returns the page pointers, along with the few widgets a caller handles directly. The other
 * widgets are reached by object name, so those names are a contract with the code that fills the
 * labels. Value labels send their events to the `filtre` object, and their `champ` property says
 * which field is meant.
 */
#include "PagesDetailVehicule.h"
#include "ImageVehicule.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The label starts without text; whoever looks it up by `nom` has to supply the wording.
QLabel* libelle(const QString& nom, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(nom);
    return l;
}

// A value label: framed, coloured by its background, and double-clickable to
// modify the field `champ` (the filter sees the double-click).
QLabel* valeur(const QString& nom, const QString& champ, QWidget* parent, QObject* filtre) {
    auto* l = new QLabel(parent);
    l->setObjectName(nom);
    l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // A plain QLabel does not paint a background of its own, so without this a background colour
    // set in its palette would not show.
    l->setAutoFillBackground(true);
    l->setMinimumWidth(90);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    // One filter object is shared by many labels, so the field name travels with the label itself.
    // Installing the filter does not transfer ownership of it.
    l->setProperty("champ", champ);
    l->installEventFilter(filtre);
    return l;
}

// One row of a frame: caption, value, and an optional unit after the value.
struct Ligne {
    const char* legende;
    const char* valeur;
    const char* champ;
    // Stays null for a row without a unit; its third grid cell is then left free for another
    // widget.
    const char* unite = nullptr;
};

// Builds the frames first and arranges them at the end. The fixed row numbers used in between
// depend on how many rows each `cadre` call lists. The returned scroll area has no parent yet and
// owns the page inside it.
QWidget* construireGeneral(QObject* filtre, PagesDetailVehicule& pages) {
    auto* defilement = new QScrollArea;
    defilement->setObjectName(QStringLiteral("OngletGeneral"));
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    defilement->setWidget(page);

    // Turns a list of rows into a group box: entry n goes to grid row n, counted from 0, with the
    // caption in column 0, the value in column 1 and the unit in column 2. Later steps cast
    // layout() back to QGridLayout, so the box must keep that kind of layout. With `dans`, the new
    // box becomes a child of that box instead of the page.
    const auto cadre = [filtre, page](const char* nom, std::initializer_list<Ligne> lignes,
                                      QGroupBox* dans = nullptr) {
        auto* boite = new QGroupBox(dans ? static_cast<QWidget*>(dans) : page);
        boite->setObjectName(QLatin1String(nom));
        auto* grille = new QGridLayout(boite);
        grille->setVerticalSpacing(2);
        int rang = 0;
        for (const Ligne& l : lignes) {
            grille->addWidget(libelle(QLatin1String(l.legende), boite), rang, 0);
            grille->addWidget(valeur(QLatin1String(l.valeur), QLatin1String(l.champ), boite, filtre), rang,
                              1);
            if (l.unite) grille->addWidget(libelle(QLatin1String(l.unite), boite), rang, 2);
            ++rang;
        }
        grille->setColumnStretch(1, 1);
        return boite;
    };

    QGroupBox* vehicule = cadre("Frame_CaracVehicule",
                                {{"LblAFF_Numero", "Lbl_Numero", "Numero"},
                                 {"LblAFF_2ndNumero", "Lbl_Numero2", "Numero2"},
                                 {"LblAFF_NumeroSerie", "Lbl_NoSerie", "NoSerie"},
                                 {"LblAFF_Fabricant", "Lbl_Fabricant", "Fabricant"},
                                 {"LblAFF_Modele", "Lbl_Modele", "Modele"},
                                 {"LblAFF_TypeDeVehicule", "Lbl_Type", "Type"},
                                 {"LblAFF_AnneeDeFabrication", "Lbl_AnneeFabrication", "AnneeFabrication"},
                                 {"LblAFF_Immatriculation", "Lbl_Immatriculation", "Immatriculation"},
                                 {"LblAFF_Carburant", "Lbl_Carburant", ""},
                                 {"LblAFF_LectureOdometre", "Lbl_LectureOdometreEn", "LectureOdometreEn"},
                                 {"LblAFF_NotesGenerales", "Lbl_Note", "Note"}});
    // Seven entries fill rows 0 to 6, which is why the lease frame is added at row 7 further down.
    // Adding an entry here means moving that row number too, or the two would overlap.
    QGroupBox* achat =
        cadre("Frame_CaracAchat", {{"LblAFF_DateAchat", "Lbl_DateAchat", ""},
                                   {"LblAFF_CoutAchat", "Lbl_CoutAchat", "CoutAchat", "Lbl_UnMon"},
                                   {"LblAFF_OdometreAchat", "Lbl_OdoAchat", "OdoAchat", "Lbl_UnDist(0)"},
                                   {"LblAFF_Fournisseur", "Lbl_Fournisseur", "Fournisseur"},
                                   {"LblAFF_NotesAchat", "Lbl_NoteAchat", "NoteAchat"},
                                   {"Lbl_OPT041", "Lbl_OPT04Mois", "OPT04Mois"},
                                   {"Lbl_OPT042", "Lbl_OPT04Km", "OPT04Km"}});
    QGroupBox* location =
        cadre("Frame_CaracLoc",
              {{"LblAFF_TransactLocMontantDefaut", "Lbl_TransactLocMontantDefaut",
                "veTransactLocMontantDefaut", "Lbl_UnMon3"},
               {"LblAFF_TransactLocRefDefaut", "Lbl_TransactLocRefDefaut", "veTransactLocRefDefaut"},
               {"LblAFF_TransactLocNoteDefaut", "Lbl_TransactLocNoteDefaut", "veTransactLocNoteDefaut"}},
              achat);
    // The cast holds because `cadre` gives each box a QGridLayout. The three lease entries use
    // rows 0 to 2, so the sentence goes to row 3, across the three columns.
    auto* grilleLocation = static_cast<QGridLayout*>(location->layout());
    QLabel* phrase = libelle(QStringLiteral("LblAff_PhraseTransacAutoMan"), location);
    phrase->setWordWrap(true);
    grilleLocation->addWidget(phrase, 3, 0, 1, 3);
    static_cast<QGridLayout*>(achat->layout())->addWidget(location, 7, 0, 1, 3);

    // None of these four rows has a unit, so column 2 is free for the labels added by the loop
    // below, one beside each value in rows 0 to 3; the formula takes row 4. Lbl_DepC carries the
    // same field as Lbl_CoutAchat.
    QGroupBox* depreciation = cadre("Frame_Depr", {{"Lbl_DepC2", "Lbl_DepC", "CoutAchat"},
                                                   {"Lbl_DepR2", "Lbl_DepR", "DepR"},
                                                   {"Lbl_DepN2", "Lbl_DepN", "DepN"},
                                                   {"Lbl_DepDPN2", "Lbl_DepDPN", "DepDPN"}});
    auto* grilleDep = static_cast<QGridLayout*>(depreciation->layout());
    grilleDep->addWidget(libelle(QStringLiteral("Lbl_DepFormula"), depreciation), 4, 0, 1, 2);
    int rang = 0;
    for (const char* nom : {"Lbl_DepC1", "Lbl_DepR1", "Lbl_DepN1", "Lbl_DepDPN1"})
        grilleDep->addWidget(libelle(QLatin1String(nom), depreciation), rang++, 2);

    auto* consommation = new QGroupBox(page);
    consommation->setObjectName(QStringLiteral("Frame_DepConsomm"));
    auto* ligneConsomm = new QHBoxLayout(consommation);
    // Radio buttons under one parent exclude each other by default, so no button group is needed.
    // They are reached by name, Opt_Consomm(0) to Opt_Consomm(2), and the first starts checked.
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(consommation);
        option->setObjectName(QStringLiteral("Opt_Consomm(%1)").arg(i));
        option->setChecked(i == 0);
        ligneConsomm->addWidget(option);
    }

    QGroupBox* divers = cadre("Frame_Divers", {{"LblAFF_TauxHoraireFacturation", "Lbl_TauxHoraireFacturation",
                                                "TauxHoraireFacturation", "Lbl_UnMon2"}});

    auto* conducteur = new QGroupBox(page);
    conducteur->setObjectName(QStringLiteral("FrameConducteur"));
    auto* ligneConducteur = new QHBoxLayout(conducteur);
    ligneConducteur->addWidget(
        valeur(QStringLiteral("Lbl_Conducteur"), QStringLiteral("Conducteur"), conducteur, filtre), 1);
    pages.montrer = new QPushButton(conducteur);
    pages.montrer->setObjectName(QStringLiteral("Cmd_ShowCond"));
    // Keeps the Enter key from pressing this button when the pane sits in a dialog.
    pages.montrer->setAutoDefault(false);
    pages.montrer->setEnabled(false);
    ligneConducteur->addWidget(pages.montrer);

    // Both date labels carry the field Assureur, as the insurer's own label does, so `champ` alone
    // does not tell these three apart.
    QGroupBox* assurances =
        cadre("Frame_Assurances", {{"LblAFF_Assureur", "Lbl_Assureur", "Assureur"},
                                   {"LblAFF_Cie", "Lbl_CIEAssurance", "CIEAssurance"},
                                   {"LblAFF_DateAssurance", "Lbl_DateAssurance", "Assureur"},
                                   {"LblAFF_DateExpireAssurance", "Lbl_DateExpireAssurance", "Assureur"},
                                   {"LblAFF_NoteSurLaCouverture", "Lbl_NoteAssurance", "NoteAssurance"}});

    QLabel* inactif = libelle(QStringLiteral("Lbl_VEInactif"), page);
    inactif->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    // An explicit hide survives the showing of the page, so the notice appears only once something
    // shows it by name. The odometer notice below works the same way.
    inactif->hide();
    QLabel* incoherent = libelle(QStringLiteral("Lbl_LectOdoIncoherente"), page);
    incoherent->setStyleSheet(QStringLiteral("color: #c00000;"));
    incoherent->hide();

    auto* releve = new QGridLayout;
    releve->addWidget(libelle(QStringLiteral("Lbl_AffLastOdometer"), page), 0, 0);
    QLabel* dernier = libelle(QStringLiteral("Lbl_LastOdometer"), page);
    dernier->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    releve->addWidget(dernier, 0, 1);
    releve->addWidget(libelle(QStringLiteral("Lbl_UnDist(1)"), page), 0, 2);
    releve->addWidget(libelle(QStringLiteral("Lbl_AffDateLastOdometer"), page), 1, 0);
    releve->addWidget(libelle(QStringLiteral("Lbl_DateLastOdometer"), page), 1, 1);
    // Column 3 holds nothing and takes the spare width, which keeps the reading and its unit
    // together at the left.
    releve->setColumnStretch(3, 1);

    auto* gauche = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(vehicule), static_cast<QWidget*>(conducteur),
                       static_cast<QWidget*>(assurances)})
        gauche->addWidget(w);
    gauche->addStretch();
    auto* droite = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(achat), static_cast<QWidget*>(depreciation),
                       static_cast<QWidget*>(consommation), static_cast<QWidget*>(divers)})
        droite->addWidget(w);
    droite->addStretch();
    auto* colonnes = new QHBoxLayout;
    colonnes->addLayout(gauche, 1);
    colonnes->addLayout(droite, 1);

    auto* disposition = new QVBoxLayout(page);
    disposition->addWidget(inactif);
    disposition->addLayout(colonnes, 1);
    disposition->addLayout(releve);
    disposition->addWidget(incoherent);
    return defilement;
}

QWidget* construireImages(PagesDetailVehicule& pages) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("OngletImages"));
    pages.emplacements = new QButtonGroup(page);
    auto* ligne = new QHBoxLayout;
    for (int i = 0; i < 10; ++i) {
        auto* option = new QRadioButton(page);
        option->setObjectName(QStringLiteral("Opt_Img(%1)").arg(i));
        // The button's id is the slot number, so checkedId() on the group gives the slot directly,
        // in step with the number in the object name.
        pages.emplacements->addButton(option, i);
        ligne->addWidget(option);
    }
    ligne->addStretch();
    // This happens before the caller can connect to the group, so no signal will announce slot 0;
    // its picture has to be loaded explicitly.
    pages.emplacements->button(0)->setChecked(true);

    pages.zoneImage = new QWidget(page);
    // The sizes are in twips: 6495 by 4800, which at 15 twips to the pixel (96 dpi) comes to 433
    // by 320 pixels.
    pages.zoneImage->setMinimumSize(PixelsDeTwips(page, 6255 + 240), PixelsDeTwips(page, 4800));
    // The label is in no layout, so resizing the area neither moves nor resizes it; its geometry
    // must be set by hand.
    pages.image = new QLabel(pages.zoneImage);
    pages.image->setObjectName(QStringLiteral("imgImage"));
    pages.image->setScaledContents(true); // stretched into its box, as the design sizes it
    auto* disposition = new QVBoxLayout(page);
    disposition->addLayout(ligne);
    disposition->addWidget(pages.zoneImage, 1);
    return page;
}

QWidget* construireDivers(QObject* filtre) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("OngletDivers"));
    auto* cadre = new QGroupBox(page);
    cadre->setObjectName(QStringLiteral("Frame_VisiteTechnique"));
    auto* grille = new QGridLayout(cadre);
    const char* lignes[][2] = {{"LblAFF_VisiteTechnique", "Lbl_VisiteTechnique"},
                               {"LblAFF_DateVisiteTechnique", "Lbl_DateVisiteTechnique"},
                               {"LblAFF_DateExpireVisiteTechnique", "Lbl_DateExpireVisiteTechnique"}};
    // The bound must match the number of pairs in `lignes`. All three values carry the field
    // VisiteTechnique, so a double-click on either date names the inspection too.
    for (int i = 0; i < 3; ++i) {
        grille->addWidget(libelle(QLatin1String(lignes[i][0]), cadre), i, 0);
        grille->addWidget(
            valeur(QLatin1String(lignes[i][1]), QStringLiteral("VisiteTechnique"), cadre, filtre), i, 1);
    }
    grille->setColumnStretch(1, 1);
    auto* disposition = new QVBoxLayout(page);
    disposition->addWidget(cadre);
    disposition->addStretch();
    return page;
}

} // namespace

// The three pages come back without a parent, so the caller must place them in a window or delete
// them. The other pointers belong to those pages and die with them.
PagesDetailVehicule ConstruirePagesDetailVehicule(QObject* filtre) {
    PagesDetailVehicule pages;
    pages.general = construireGeneral(filtre, pages);
    pages.images = construireImages(pages);
    pages.divers = construireDivers(filtre);
    return pages;
}
