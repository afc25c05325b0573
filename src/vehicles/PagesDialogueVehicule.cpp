/*
 * Builds the input pages of the vehicle dialog: general data, pictures and technical inspection.
 * ConstruirePagesDialogueVehicule runs one builder per page; each creates its page as a child of
 * the dialog, then names the fields, limits their length and lays them out. Button groups and
 * picture widgets are returned in the struct, while the other fields are reached by object name.
 * No values are loaded or saved here. Several names also occur in the detail pane, so a lookup
 * should start from the dialog.
 */
#include "PagesDialogueVehicule.h"
#include "ImageVehicule.h"
#include "ui/DateNullable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// T must be constructible from a parent widget alone. The parent owns the result, and no text is
// set, so captions stay blank until something fills them by name.
template <class T> T* ajouter(const QString& nom, QWidget* parent) {
    auto* w = new T(parent);
    w->setObjectName(nom);
    return w;
}

// Creates the frames one after another, then sorts them into columns at the end. Qt's default tab
// order follows creation, so moving a block here can change how Tab walks through the fields.
QWidget* construireGeneral(QWidget* dialogue, PagesDialogueVehicule& pages) {
    auto* page = new QWidget(dialogue); // a child from the start, so that findChild reaches it
    const auto cadre = [](const QString& nom, QWidget* parent) {
        auto* boite = ajouter<QGroupBox>(nom, parent);
        auto* grille = new QGridLayout(boite);
        grille->setVerticalSpacing(3);
        grille->setColumnStretch(1, 1);
        return boite;
    };
    // Valid only for boxes made by `cadre`, which installs a QGridLayout; the static_cast checks
    // nothing at run time.
    const auto grilleDe = [](QGroupBox* boite) { return static_cast<QGridLayout*>(boite->layout()); };
    // QLineEdit cuts typed text, and text set by code, at this limit without any message. A stored
    // value longer than `limite` would therefore show shortened.
    const auto texte = [](const QString& nom, int limite, QWidget* parent) {
        auto* boite = ajouter<QLineEdit>(nom, parent);
        boite->setMaxLength(limite);
        return boite;
    };
    // Its column's length is checked by the dialog's save, which refuses a
    // note too long rather than cut it.
    const auto note = [](const QString& nom, QWidget* parent) {
        auto* n = ajouter<QPlainTextEdit>(nom, parent);
        // Lets Tab move on to the next field instead of typing a tab character into the note.
        n->setTabChangesFocus(true);
        // Room for about three lines, following the font: with a line spacing of 16 pixels the
        // height is 16 * 3 + 10 = 58.
        n->setFixedHeight(n->fontMetrics().lineSpacing() * 3 + 10);
        return n;
    };
    // Appends a row below whatever the grid already holds. An empty QGridLayout reports one row,
    // so the first field of a new frame lands on row 1 and row 0 stays empty. The caption takes
    // the field's parent, so the field must already sit in its frame. `unite` may be any widget,
    // even a button.
    const auto ligne = [](QGridLayout* g, const QString& legende, QWidget* champ, QWidget* unite = nullptr) {
        const int rang = g->rowCount();
        QLabel* l = ajouter<QLabel>(legende, champ->parentWidget());
        // With a buddy set, a mnemonic in the caption moves the focus to the field.
        l->setBuddy(champ);
        g->addWidget(l, rang, 0);
        g->addWidget(champ, rang, 1);
        if (unite) g->addWidget(unite, rang, 2);
    };
    const auto date = [](const QString& nom, bool avecCase, QWidget* parent) {
        auto* d = ajouter<DateNullable>(nom, parent);
        d->setAvecCase(avecCase);
        return d;
    };

    // Vehicle
    QGroupBox* vehicule = cadre(QStringLiteral("Frame_CaracVehicule"), page);
    // `g` is pointed at another frame's grid several times below, so each `ligne(g, ...)` call
    // writes to the frame most recently assigned.
    QGridLayout* g = grilleDe(vehicule);
    ligne(g, QStringLiteral("LblAFF_Numero"), texte(QStringLiteral("Txt_Numero"), 11, vehicule));
    ligne(g, QStringLiteral("LblAFF_Numero2"), texte(QStringLiteral("Txt_Numero2"), 25, vehicule));
    ligne(g, QStringLiteral("LblAFF_NumeroSerie"), texte(QStringLiteral("Txt_NoSerie"), 100, vehicule));
    ligne(g, QStringLiteral("LblAFF_Fabricant"), texte(QStringLiteral("Txt_Fabricant"), 100, vehicule));
    ligne(g, QStringLiteral("LblAFF_Modele"), texte(QStringLiteral("Txt_Modele"), 100, vehicule));
    ligne(g, QStringLiteral("LblAFF_TypeDeVehicule"), texte(QStringLiteral("Txt_Type"), 100, vehicule));
    auto* carburant = ajouter<QComboBox>(QStringLiteral("Txt_Carburant"), vehicule);
    ligne(g, QStringLiteral("LblAFF_Carburant"), carburant);
    ligne(g, QStringLiteral("LblAFF_AnneeDeFabrication"),
          texte(QStringLiteral("Txt_AnneeFabrication"), 4, vehicule));
    ligne(g, QStringLiteral("LblAFF_Immatriculation"),
          texte(QStringLiteral("Txt_Immatriculation"), 15, vehicule));
    auto* compteur = cadre(QStringLiteral("Frame_Odometre"), vehicule);
    auto* ligneCompteur = new QHBoxLayout;
    grilleDe(compteur)->addLayout(ligneCompteur, 0, 0);
    // The group belongs to the dialog, not to the page. The ids 0 and 1 match the numbers in the
    // button names, and neither button is checked here, so checkedId() gives -1 until a choice is
    // set.
    pages.odometre = new QButtonGroup(dialogue);
    for (int i = 0; i < 2; ++i) {
        auto* option = ajouter<QRadioButton>(QStringLiteral("Opt_Odometre(%1)").arg(i), compteur);
        pages.odometre->addButton(option, i);
        ligneCompteur->addWidget(option);
    }
    g->addWidget(compteur, g->rowCount(), 0, 1, 3);
    g->addWidget(ajouter<QCheckBox>(QStringLiteral("Chk_Inactif"), vehicule), g->rowCount(), 0, 1, 3);
    ligne(g, QStringLiteral("LblAFF_NotesGenerales"), note(QStringLiteral("Txt_Note"), vehicule));

    // Insurance
    QGroupBox* assurances = cadre(QStringLiteral("Frame_Assurances"), page);
    g = grilleDe(assurances);
    ligne(g, QStringLiteral("LblAFF_Assureur"), texte(QStringLiteral("Txt_Assureur"), 100, assurances));
    ligne(g, QStringLiteral("LblAFF_Cie"), texte(QStringLiteral("Txt_CIEAssurance"), 100, assurances));
    ligne(g, QStringLiteral("LblAff_DateAssurance"),
          date(QStringLiteral("DTPick_DateAssurance"), true, assurances));
    ligne(g, QStringLiteral("LblAff_DateExpireAssurance"),
          date(QStringLiteral("DTPick_DateExpireAssurance"), true, assurances));
    // Unlike the notes made with `note`, this one is a single line and is cut at 500 characters.
    ligne(g, QStringLiteral("LblAFF_NoteSurLaCouverture"),
          texte(QStringLiteral("Txt_NoteAssurance"), 500, assurances));

    // Driver and billing rate
    QGroupBox* conducteur = cadre(QStringLiteral("FrameConducteur"), page);
    grilleDe(conducteur)
        ->addWidget(ajouter<QComboBox>(QStringLiteral("Cmb_Conducteur"), conducteur), 0, 0, 1, 2);
    QGroupBox* divers = cadre(QStringLiteral("Frame_Divers"), page);
    ligne(grilleDe(divers), QStringLiteral("LblAFF_TauxHoraireFacturation"),
          texte(QStringLiteral("Txt_TauxHoraireFacturation"), 14, divers),
          ajouter<QLabel>("Lbl_UnMon2", divers));

    // Purchase or lease
    QGroupBox* achat = cadre(QStringLiteral("Frame_CaracAchat"), page);
    g = grilleDe(achat);
    ligne(g, QStringLiteral("LblAFF_DateAchat"), date(QStringLiteral("DTPick_DateAchat"), false, achat));
    ligne(g, QStringLiteral("LblAFF_CoutAchat"), texte(QStringLiteral("Txt_CoutAchat"), 14, achat),
          ajouter<QLabel>(QStringLiteral("Lbl_UnMon"), achat));
    ligne(g, QStringLiteral("LblAFF_OdometreAchat"), texte(QStringLiteral("Txt_OdoAchat"), 9, achat),
          ajouter<QLabel>(QStringLiteral("Lbl_UnDist"), achat));
    auto* fournisseur = ajouter<QComboBox>(QStringLiteral("Txt_Fournisseur"), achat);
    // Must come before lineEdit() is used, because a combo box that is not editable has no line
    // edit and returns null.
    fournisseur->setEditable(true);
    // A supplier typed by hand stays in the edit field and is not added to the list when Enter is
    // pressed.
    fournisseur->setInsertPolicy(QComboBox::NoInsert);
    fournisseur->lineEdit()->setMaxLength(100);
    // Keeps room for about 16 characters, while the Expanding policy below lets the box take the
    // width left in its column.
    fournisseur->setMinimumContentsLength(16);
    fournisseur->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* selection = ajouter<QPushButton>(QStringLiteral("Cmd_SelFourn"), achat);
    selection->setText(QStringLiteral("..."));
    selection->setEnabled(false); // until a supplier picker is provided
    ligne(g, QStringLiteral("LblAFF_Fournisseur"), fournisseur, selection);
    ligne(g, QStringLiteral("LblAFF_NotesAchat"), note(QStringLiteral("Txt_NoteAchat"), achat));
    ligne(g, QStringLiteral("Lbl_OPT041"), texte(QStringLiteral("Txt_OPT04Mois"), 9, achat));
    ligne(g, QStringLiteral("Lbl_OPT042"), texte(QStringLiteral("Txt_OPT04Km"), 9, achat));
    pages.achatLocation = new QButtonGroup(dialogue);
    auto* ligneAchat = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* option = ajouter<QRadioButton>(QStringLiteral("Opt_AchatLocation(%1)").arg(i), achat);
        pages.achatLocation->addButton(option, i);
        ligneAchat->addWidget(option);
    }
    // Rows are counted as they are added: the seven fields above took rows 1 to 7, so these
    // buttons get row 8 and the lease frame, added last, gets row 9.
    g->addLayout(ligneAchat, g->rowCount(), 0, 1, 3);

    QGroupBox* location = cadre(QStringLiteral("Frame_CaracLoc"), achat);
    QGridLayout* gl = grilleDe(location);
    pages.ajoutAuto = new QButtonGroup(dialogue);
    // Rows 0 to 3 of this grid are given by number: two buttons, the sentence, then the interval.
    // The `ligne` calls that follow continue from row 4, so they must come after these.
    for (int i = 0; i < 2; ++i) {
        auto* option = ajouter<QRadioButton>(QStringLiteral("Opt_AjoutTransacLoc(%1)").arg(i), location);
        pages.ajoutAuto->addButton(option, i);
        gl->addWidget(option, i, 0, 1, 3);
    }
    QLabel* phrase = ajouter<QLabel>(QStringLiteral("LblAff_PhraseTransacAutoMan"), location);
    phrase->setWordWrap(true);
    gl->addWidget(phrase, 2, 0, 1, 3);
    auto* intervalle = new QHBoxLayout;
    intervalle->setSpacing(6); // the grid around it sets none, and "days" would touch the box
    QLineEdit* jours = texte(QStringLiteral("Txt_NbreJoursEntreTransactLoc"), 3, location);
    // Wide enough for five digits plus 16 pixels, although the field accepts three characters; at
    // 7 pixels a digit that makes 51.
    jours->setMaximumWidth(jours->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    intervalle->addWidget(jours);
    intervalle->addWidget(ajouter<QLabel>(QStringLiteral("LblAff_Jours"), location));
    intervalle->addStretch();
    gl->addLayout(intervalle, 3, 1, 1, 2);
    ligne(gl, QStringLiteral("LblAff_APartirDu"), date(QStringLiteral("DTPick_APartirDu"), false, location));
    ligne(gl, QStringLiteral("LblAff_Jusquau"), date(QStringLiteral("DTPick_Jusquau"), false, location));
    ligne(gl, QStringLiteral("LblAFF_TransactLocMontantDefaut"),
          texte(QStringLiteral("Txt_TransactLocMontantDefaut"), 10, location),
          ajouter<QLabel>(QStringLiteral("Lbl_UnMon3"), location));
    ligne(gl, QStringLiteral("LblAFF_TransactLocRefDefaut"),
          texte(QStringLiteral("Txt_TransactLocRefDefaut"), 25, location));
    ligne(gl, QStringLiteral("LblAFF_TransactLocNoteDefaut"),
          note(QStringLiteral("Txt_TransactLocNoteDefaut"), location));
    g->addWidget(location, g->rowCount(), 0, 1, 3);

    // Depreciation
    QGroupBox* depreciation = cadre(QStringLiteral("Frame_Depr"), page);
    g = grilleDe(depreciation);
    g->addWidget(ajouter<QLabel>(QStringLiteral("Lbl_DepFormula"), depreciation), 0, 0, 1, 2);
    // Captures `g` by reference, so it writes to the depreciation grid only while `g` still points
    // there. The formula holds row 0, and the four calls below fill rows 1 to 4.
    const auto valeurDep = [&](const char* legende, QWidget* champ, const char* sens) {
        const int rang = g->rowCount();
        g->addWidget(ajouter<QLabel>(QLatin1String(legende), depreciation), rang, 0);
        g->addWidget(champ, rang, 1);
        g->addWidget(ajouter<QLabel>(QLatin1String(sens), depreciation), rang, 2);
    };
    // Lbl_DepC and Lbl_DepDPN are labels and cannot be typed into; in this frame only Txt_DepR and
    // Txt_DepN accept input.
    valeurDep("Lbl_DepC2", ajouter<QLabel>(QStringLiteral("Lbl_DepC"), depreciation), "Lbl_DepC1");
    valeurDep("Lbl_DepR2", texte(QStringLiteral("Txt_DepR"), 13, depreciation), "Lbl_DepR1");
    valeurDep("Lbl_DepN2", texte(QStringLiteral("Txt_DepN"), 13, depreciation), "Lbl_DepN1");
    valeurDep("Lbl_DepDPN2", ajouter<QLabel>(QStringLiteral("Lbl_DepDPN"), depreciation), "Lbl_DepDPN1");

    // The result of findChild is used without a null test, so each name listed must belong to a
    // QLineEdit created above. Rename a field in both places, and keep this loop after the last
    // frame.
    for (const char* nom : {"Txt_CoutAchat", "Txt_OdoAchat", "Txt_OPT04Mois", "Txt_OPT04Km", "Txt_DepR",
                            "Txt_DepN", "Txt_TauxHoraireFacturation", "Txt_TransactLocMontantDefaut"})
        page->findChild<QLineEdit*>(QLatin1String(nom))->setAlignment(Qt::AlignRight);

    // Three columns, so that the page and the dialog's buttons fit the height
    // of a 768-pixel screen: the vehicle, its purchase or lease, and what
    // follows from them (insurance, depreciation).
    auto* colonnes = new QHBoxLayout(page);
    for (const QList<QWidget*>& colonne :
         {QList<QWidget*>{vehicule, conducteur, divers}, QList<QWidget*>{achat},
          QList<QWidget*>{assurances, depreciation}}) {
        auto* pile = new QVBoxLayout;
        for (QWidget* w : colonne)
            pile->addWidget(w);
        // The stretch pushes the frames to the top, so a short column does not spread them over
        // the height of the tallest one.
        pile->addStretch();
        colonnes->addLayout(pile, 1);
    }
    return page;
}

QWidget* construireImages(QWidget* dialogue, PagesDialogueVehicule& pages) {
    auto* page = new QWidget(dialogue); // a child from the start, so that findChild reaches it
    pages.emplacements = new QButtonGroup(dialogue);
    auto* ligne = new QHBoxLayout;
    for (int i = 0; i < 10; ++i) {
        auto* option = ajouter<QRadioButton>(QStringLiteral("Opt_Img(%1)").arg(i), page);
        // Slot i has id i, as in the detail pane, so the group's checked id can serve directly as
        // the slot number.
        pages.emplacements->addButton(option, i);
        ligne->addWidget(option);
    }
    ligne->addStretch();
    // Checked before the caller can connect to the group, so slot 0 is selected without a signal
    // reaching it.
    pages.emplacements->button(0)->setChecked(true);

    auto* chemin = new QHBoxLayout;
    chemin->addWidget(ajouter<QLabel>(QStringLiteral("LblAFF_Photo"), page));
    auto* boite = ajouter<QLineEdit>(QStringLiteral("Txt_PhotoVE"), page);
    boite->setMaxLength(500);
    chemin->addWidget(boite, 1);
    auto* parcourir = ajouter<QPushButton>(QStringLiteral("Cmd_Ajouter"), page);
    parcourir->setText(QStringLiteral("..."));
    chemin->addWidget(parcourir);

    pages.zoneImage = new QWidget(page);
    // Twips again: 4500 high is 300 pixels at 15 twips to the pixel.
    pages.zoneImage->setMinimumSize(PixelsDeTwips(page, 5863 + 240), PixelsDeTwips(page, 4500));
    // No layout manages this label, so its position and size must be set by hand, also after the
    // area is resized.
    pages.image = ajouter<QLabel>(QStringLiteral("imgImage"), pages.zoneImage);
    pages.image->setScaledContents(true);
    auto* disposition = new QVBoxLayout(page);
    disposition->addLayout(ligne);
    disposition->addLayout(chemin);
    disposition->addWidget(pages.zoneImage, 1);
    return page;
}

QWidget* construireDivers(QWidget* dialogue) {
    auto* page = new QWidget(dialogue); // a child from the start, so that findChild reaches it
    auto* cadre = ajouter<QGroupBox>(QStringLiteral("Frame2"), page);
    auto* g = new QGridLayout(cadre);
    // Like the helper of the general page, but bound to this one grid. The grid is empty at first,
    // so the three fields take rows 1 to 3.
    const auto ligne = [&](const char* legende, QWidget* champ) {
        const int rang = g->rowCount();
        auto* l = ajouter<QLabel>(QLatin1String(legende), cadre);
        l->setBuddy(champ);
        g->addWidget(l, rang, 0);
        g->addWidget(champ, rang, 1);
    };
    auto* visite = ajouter<QLineEdit>(QStringLiteral("Txt_VisiteTechnique"), cadre);
    visite->setMaxLength(100);
    ligne("TxtAff_VisiteTechnique", visite);
    // setAvecCase is not called for these two dates, so they keep the mode DateNullable starts in.
    ligne("LblAff_DateVisiteTechnique",
          ajouter<DateNullable>(QStringLiteral("DTPick_DateVisiteTechnique"), cadre));
    ligne("LblAff_DateExpireVisiteTechnique",
          ajouter<DateNullable>(QStringLiteral("DTPick_DateExpireVisiteTechnique"), cadre));
    g->setColumnStretch(1, 1);
    auto* disposition = new QVBoxLayout(page);
    disposition->addWidget(cadre);
    disposition->addStretch();
    return page;
}

} // namespace

// `dialogue` must be a live widget, since it owns the pages and the button groups. The returned
// pointers are borrowed and stay usable only as long as it exists.
PagesDialogueVehicule ConstruirePagesDialogueVehicule(QWidget* dialogue) {
    PagesDialogueVehicule pages;
    pages.general = construireGeneral(dialogue, pages);
    pages.images = construireImages(dialogue, pages);
    pages.divers = construireDivers(dialogue);
    return pages;
}
