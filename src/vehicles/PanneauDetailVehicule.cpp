#include "PanneauDetailVehicule.h"
#include "CouleursVehicules.h"
#include "ImageVehicule.h"
#include "core/FormatNombre.h"
#include "settings/Catalogue.h"
#include "ui/CouleursGrille.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("Frm_ListeVehicules"));
}

enum class Forme { Texte, Date, Montant, Entier, Nombre };

// The value labels that show one column each, with how they show it.
struct Champ {
    const char* label;
    const char* colonne;
    Forme forme;
};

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
    {"Lbl_OdoAchat", "veOdoAchat", Forme::Nombre},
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

// Emptied when no vehicle is found; the others keep their text.
constexpr const char* videsSansVehicule[] = {
    "Lbl_Numero",
    "Lbl_Numero2",
    "Lbl_Modele",
    "Lbl_Fabricant",
    "Lbl_Conducteur",
    "Lbl_NoSerie",
    "Lbl_Type",
    "Lbl_Immatriculation",
    "Lbl_AnneeFabrication",
    "Lbl_DateAchat",
    "Lbl_CoutAchat",
    "Lbl_OdoAchat",
    "Lbl_OPT04Mois",
    "Lbl_OPT04Km",
    "Lbl_Assureur",
    "Lbl_CIEAssurance",
    "Lbl_Fournisseur",
    "Lbl_Carburant",
    "Lbl_NoteAchat",
    "Lbl_Note",
    "Lbl_NoteAssurance",
    "Lbl_TauxHoraireFacturation",
    "Lbl_LectureOdometreEn",
    "Lbl_UnDist(0)",
    "Lbl_UnDist(1)",
    "Lbl_DepR",
    "Lbl_DepN",
    "Lbl_DepDPN",
    "Lbl_DepC",
};

QString dateCourte(const QDate& date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}

// Twips of the design to pixels of this screen.
int pixels(const QWidget* w, int twips) {
    return twips * w->logicalDpiX() / 1440;
}

} // namespace

PanneauDetailVehicule::PanneauDetailVehicule(const Contexte& contexte, QWidget* parent)
    : QObject(parent), contexte_(contexte) {
    general_ = construireGeneral();
    images_ = construireImages();
    divers_ = construireDivers();
    for (int i = 0; i < 10; ++i)
        chemins_ << QString();
    poser(QStringLiteral("Lbl_UnMon"), contexte.UniteDevise);
    poser(QStringLiteral("Lbl_UnMon2"), contexte.UniteDevise);
    poser(QStringLiteral("Lbl_UnMon3"), contexte.UniteDevise);
    poser(QStringLiteral("Lbl_UnDist(0)"), contexte.UniteDistance);
    poser(QStringLiteral("Lbl_UnDist(1)"), contexte.UniteDistance);
}

QLabel* PanneauDetailVehicule::libelle(const QString& nom, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(nom);
    return l;
}

QLabel* PanneauDetailVehicule::valeur(const QString& nom, const QString& champ, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(nom);
    l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    l->setAutoFillBackground(true);
    l->setMinimumWidth(90);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setProperty("champ", champ);
    l->installEventFilter(this);
    return l;
}

QLabel* PanneauDetailVehicule::label(const QString& nom) const {
    for (QWidget* page : {general_, images_, divers_})
        if (auto* l = page->findChild<QLabel*>(nom)) return l;
    return nullptr;
}

void PanneauDetailVehicule::poser(const QString& nom, const QString& texte) {
    if (QLabel* l = label(nom)) l->setText(texte);
}

void PanneauDetailVehicule::colorer(const QString& nom, std::optional<quint32> bgr) {
    QLabel* l = label(nom);
    if (!l) return;
    QPalette p = l->palette();
    p.setColor(QPalette::Window,
               bgr ? CouleurBGR(*bgr) : l->parentWidget()->palette().color(QPalette::Button));
    l->setPalette(p);
}

bool PanneauDetailVehicule::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::MouseButtonDblClick && objet->property("champ").isValid()) {
        emit champDoubleClique(objet->property("champ").toString());
        return true;
    }
    return QObject::eventFilter(objet, evenement);
}

std::optional<QString> PanneauDetailVehicule::texteCalcule(const QString& cle,
                                                           const QStringList& arguments) const {
    return textes().texteLangue(cle, contexte_.CodeLangue.trimmed(), arguments);
}

void PanneauDetailVehicule::afficher(const QSqlRecord& v, const ComplementDetail& complement) {
    const ReglagesNombres reglages = contexte_.reglagesNombres();
    const int decimales = reglages.SansDecimales ? 0 : 2;
    for (const Champ& c : champs) {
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
            if (!valeur.isNull()) texte = QString::number(valeur.toDouble(), 'g', 15);
            break;
        }
        poser(QLatin1String(c.label), texte);
    }
    poser(QStringLiteral("Lbl_Carburant"), v.value(QStringLiteral("Carburant")).toString().trimmed());

    const QDate aujourdhui = QDate::currentDate();
    const int jours = JoursAvertissement(contexte_);
    colorer(QStringLiteral("Lbl_DateExpireAssurance"),
            CouleurExpiration(v.value(QStringLiteral("veDateExpireAssurance")).toDate(), aujourdhui, jours));
    colorer(QStringLiteral("Lbl_DateExpireVisiteTechnique"),
            CouleurExpiration(v.value(QStringLiteral("veDateExpireVisiteTechnique")).toDate(), aujourdhui,
                              jours));

    poser(QStringLiteral("Lbl_LastOdometer"), QString::number(complement.dernierOdometre));
    poser(QStringLiteral("Lbl_DateLastOdometer"), dateCourte(complement.dateDernierReleve));

    QLabel* inactif = label(QStringLiteral("Lbl_VEInactif"));
    if (v.value(QStringLiteral("veInactif")).toInt() == 1) {
        if (auto t = texteCalcule(QStringLiteral("texte.Inactif"))) inactif->setText(*t);
        inactif->show();
    } else {
        inactif->hide();
    }

    cleConducteur_ = v.value(QStringLiteral("veNoConducteurs")).toInt();
    poser(QStringLiteral("Lbl_Conducteur"), complement.conducteur.value_or(QStringLiteral("N/D")));
    montrer_->setEnabled(complement.conducteur.has_value());

    const int genre = v.value(QStringLiteral("veLectureOdometreEn")).toInt();
    if (genre == 1 || genre == 2)
        if (auto t = texteCalcule(QStringLiteral("texte.LectureOdometreEn%1").arg(genre)))
            poser(QStringLiteral("Lbl_LectureOdometreEn"), *t);
    poser(QStringLiteral("Lbl_UnDist(0)"), complement.uniteOdometre);
    poser(QStringLiteral("Lbl_UnDist(1)"), complement.uniteOdometre);

    for (int i = 0; i < 10; ++i)
        chemins_[i] = v.value(QStringLiteral("vePhoto%1").arg(i + 1)).toString();
    afficherImage();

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
    const auto activer = [&](bool actif) {
        for (const QString& nom : valeurs + legendes)
            label(nom)->setEnabled(actif);
        unite->setEnabled(actif);
    };
    const auto nonApplicable = [&] {
        for (const QString& nom : valeurs)
            poser(nom, QStringLiteral("N/A"));
    };

    switch (v.value(QStringLiteral("veAchatLocation")).toInt()) {
    case 1: // bought
        cadre->setEnabled(false);
        nonApplicable();
        activer(false);
        phrase->setEnabled(false);
        phrase->clear();
        break;
    case 2: // leased
        poser(QStringLiteral("Lbl_CoutAchat"), QStringLiteral("N/A"));
        phrase->setEnabled(true);
        if (v.value(QStringLiteral("veAjoutAutoTransactLoc")).toInt() == 1) {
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

int PanneauDetailVehicule::emplacementImage() const {
    return emplacements_->checkedId();
}

void PanneauDetailVehicule::afficherImage() {
    const int emplacement = emplacementImage();
    QImage photo;
    if (emplacement >= 0) photo = ChargerImageVehicule(chemins_.value(emplacement));
    image_->setPixmap(QPixmap::fromImage(photo));
    const QRect place = PlacementImage(photo, {4800, 3684, 1400, 6255, 120});
    image_->setGeometry(pixels(zoneImage_, place.x()), 0, pixels(zoneImage_, place.width()),
                        pixels(zoneImage_, place.height()));
    image_->setVisible(true);
}

void PanneauDetailVehicule::vider() {
    for (const char* nom : videsSansVehicule)
        poser(QLatin1String(nom), QString());
    label(QStringLiteral("Lbl_VEInactif"))->hide();
    label(QStringLiteral("Lbl_LectOdoIncoherente"))->hide();
    montrer_->setEnabled(false);
    cleConducteur_ = 0;
    for (QString& chemin : chemins_)
        chemin.clear();
    image_->clear();
}

void PanneauDetailVehicule::appliquerIndicateurs() {
    const bool secondNumero = contexte_.indicateur(QStringLiteral("OPT01")) ||
                              contexte_.indicateur(QStringLiteral("OPT05")) ||
                              contexte_.indicateur(QStringLiteral("OPT06"));
    label(QStringLiteral("Lbl_Numero2"))->setVisible(secondNumero);
    label(QStringLiteral("LblAFF_2ndNumero"))->setVisible(secondNumero);
    const bool duree = contexte_.indicateur(QStringLiteral("OPT04"));
    for (const char* nom : {"Lbl_OPT041", "Lbl_OPT042", "Lbl_OPT04Mois", "Lbl_OPT04Km"})
        label(QLatin1String(nom))->setVisible(duree);
    general_->findChild<QGroupBox*>(QStringLiteral("Frame_Divers"))
        ->setVisible(contexte_.indicateur(QStringLiteral("RentMod")));
}

namespace {

// One row of a frame: caption, value, and an optional unit after the value.
struct Ligne {
    const char* legende;
    const char* valeur;
    const char* champ;
    const char* unite = nullptr;
};

} // namespace

QWidget* PanneauDetailVehicule::construireGeneral() {
    auto* defilement = new QScrollArea;
    defilement->setObjectName(QStringLiteral("OngletGeneral"));
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    defilement->setWidget(page);

    const auto cadre = [this, page](const char* nom, std::initializer_list<Ligne> lignes,
                                    QGroupBox* dans = nullptr) {
        auto* boite = new QGroupBox(dans ? static_cast<QWidget*>(dans) : page);
        boite->setObjectName(QLatin1String(nom));
        auto* grille = new QGridLayout(boite);
        grille->setVerticalSpacing(2);
        int rang = 0;
        for (const Ligne& l : lignes) {
            grille->addWidget(libelle(QLatin1String(l.legende), boite), rang, 0);
            grille->addWidget(valeur(QLatin1String(l.valeur), QLatin1String(l.champ), boite), rang, 1);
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
    auto* grilleLocation = static_cast<QGridLayout*>(location->layout());
    QLabel* phrase = libelle(QStringLiteral("LblAff_PhraseTransacAutoMan"), location);
    phrase->setWordWrap(true);
    grilleLocation->addWidget(phrase, 3, 0, 1, 3);
    static_cast<QGridLayout*>(achat->layout())->addWidget(location, 7, 0, 1, 3);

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
        valeur(QStringLiteral("Lbl_Conducteur"), QStringLiteral("Conducteur"), conducteur), 1);
    montrer_ = new QPushButton(conducteur);
    montrer_->setObjectName(QStringLiteral("Cmd_ShowCond"));
    montrer_->setAutoDefault(false);
    montrer_->setEnabled(false);
    ligneConducteur->addWidget(montrer_);
    connect(montrer_, &QPushButton::clicked, this, &PanneauDetailVehicule::montrerConducteur);

    QGroupBox* assurances =
        cadre("Frame_Assurances", {{"LblAFF_Assureur", "Lbl_Assureur", "Assureur"},
                                   {"LblAFF_Cie", "Lbl_CIEAssurance", "CIEAssurance"},
                                   {"LblAFF_DateAssurance", "Lbl_DateAssurance", "Assureur"},
                                   {"LblAFF_DateExpireAssurance", "Lbl_DateExpireAssurance", "Assureur"},
                                   {"LblAFF_NoteSurLaCouverture", "Lbl_NoteAssurance", "NoteAssurance"}});

    QLabel* inactif = libelle(QStringLiteral("Lbl_VEInactif"), page);
    inactif->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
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

QWidget* PanneauDetailVehicule::construireImages() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("OngletImages"));
    emplacements_ = new QButtonGroup(this);
    auto* ligne = new QHBoxLayout;
    for (int i = 0; i < 10; ++i) {
        auto* option = new QRadioButton(page);
        option->setObjectName(QStringLiteral("Opt_Img(%1)").arg(i));
        emplacements_->addButton(option, i);
        ligne->addWidget(option);
    }
    ligne->addStretch();
    emplacements_->button(0)->setChecked(true);
    connect(emplacements_, &QButtonGroup::idClicked, this, &PanneauDetailVehicule::emplacementChoisi);

    zoneImage_ = new QWidget(page);
    zoneImage_->setMinimumSize(pixels(page, 6255 + 240), pixels(page, 4800));
    image_ = new QLabel(zoneImage_);
    image_->setObjectName(QStringLiteral("imgImage"));
    image_->setScaledContents(true); // stretched into its box, as the design sizes it
    auto* disposition = new QVBoxLayout(page);
    disposition->addLayout(ligne);
    disposition->addWidget(zoneImage_, 1);
    return page;
}

QWidget* PanneauDetailVehicule::construireDivers() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("OngletDivers"));
    auto* cadre = new QGroupBox(page);
    cadre->setObjectName(QStringLiteral("Frame_VisiteTechnique"));
    auto* grille = new QGridLayout(cadre);
    const char* lignes[][2] = {{"LblAFF_VisiteTechnique", "Lbl_VisiteTechnique"},
                               {"LblAFF_DateVisiteTechnique", "Lbl_DateVisiteTechnique"},
                               {"LblAFF_DateExpireVisiteTechnique", "Lbl_DateExpireVisiteTechnique"}};
    for (int i = 0; i < 3; ++i) {
        grille->addWidget(libelle(QLatin1String(lignes[i][0]), cadre), i, 0);
        grille->addWidget(valeur(QLatin1String(lignes[i][1]), QStringLiteral("VisiteTechnique"), cadre), i,
                          1);
    }
    grille->setColumnStretch(1, 1);
    auto* disposition = new QVBoxLayout(page);
    disposition->addWidget(cadre);
    disposition->addStretch();
    return page;
}
