/*
 * Fills, checks and saves the dialog that adds a vehicle or edits an existing one. The constructor
 * builds three tabs, finds their controls by object name and declares the rules for fields,
 * numbers and lengths; UpdateData then fills the boxes from a new vehicle's defaults or from the
 * stored row. saisie() gathers the boxes into one record, which verifierSaisie checks and ecrire
 * writes; the check must run first, because it settles NoFourn and fournisseurACreer_ for the
 * write. The picture paths live in chemins_, the path box showing only the chosen one, and
 * remplissage_ tells a fill made by code from the user's typing.
 */
#include "Frm_ListeVehiculesAjoutModif.h"
#include "Depreciation.h"
#include "ImageVehicule.h"
#include "PagesDialogueVehicule.h"
#include "RequeteVehicules.h"
#include "TextesVehicules.h"
#include "core/ExecutionSql.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "settings/Langue.h"
#include "settings/Messager.h"
#include "ui/BoutonsDialogue.h"
#include "ui/DateNullable.h"
#include "ui/MessagesListe.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString nomDialogue = QStringLiteral("Frm_ListeVehiculesAjoutModif");

// Field keys the vehicle window sends, and the control each one focuses.
const QList<QPair<const char*, const char*>> focus{
    {"", "Txt_Numero"},
    {"Conducteur", "Cmb_Conducteur"},
    {"Numero", "Txt_Numero"},
    {"Numero2", "Txt_Numero2"},
    {"NoSerie", "Txt_NoSerie"},
    {"Fabricant", "Txt_Fabricant"},
    {"Modele", "Txt_Modele"},
    {"Type", "Txt_Type"},
    {"AnneeFabrication", "Txt_AnneeFabrication"},
    {"Immatriculation", "Txt_Immatriculation"},
    {"CoutAchat", "Txt_CoutAchat"},
    {"OdoAchat", "Txt_OdoAchat"},
    {"OPT04Mois", "Txt_OPT04Mois"},
    {"OPT04Km", "Txt_OPT04Km"},
    {"Fournisseur", "Txt_Fournisseur"},
    {"NoteAchat", "Txt_NoteAchat"},
    {"Assureur", "Txt_Assureur"},
    {"CIEAssurance", "Txt_CIEAssurance"},
    {"NoteAssurance", "Txt_NoteAssurance"},
    {"Note", "Txt_Note"},
    {"veTransactLocMontantDefaut", "Txt_TransactLocMontantDefaut"},
    {"veTransactLocRefDefaut", "Txt_TransactLocRefDefaut"},
    {"veTransactLocNoteDefaut", "Txt_TransactLocNoteDefaut"},
    {"TauxHoraireFacturation", "Txt_TauxHoraireFacturation"},
    {"DepN", "Txt_DepN"},
    {"DepR", "Txt_DepR"},
    {"DepDPN", "Txt_DepR"},
};

// The paths of the pictures (vePhoto1 to vePhoto10).
constexpr int longueurChemin = 500;

// Text boxes and the size of the column each one fills, in the order of the
// pages: a text too long is refused at the save, never cut.
const QList<QPair<const char*, int>> longueursTextes{
    {"Txt_Numero2", 25},
    {"Txt_NoSerie", 100},
    {"Txt_Fabricant", 100},
    {"Txt_Modele", 100},
    {"Txt_Type", 100},
    {"Txt_AnneeFabrication", 4},
    {"Txt_Immatriculation", 15},
    {"Txt_Note", 500},
    {"Txt_PhotoVE", longueurChemin},
    {"Txt_Assureur", 100},
    {"Txt_CIEAssurance", 100},
    {"Txt_NoteAssurance", 500},
    {"Txt_Fournisseur", 100},
    {"Txt_NoteAchat", 500},
    {"Txt_TransactLocRefDefaut", 25},
    {"Txt_TransactLocNoteDefaut", 250},
    {"Txt_VisiteTechnique", 100},
};

// Number boxes (the vehicle number apart), the column each one fills and what
// each must hold.
struct BoiteNombre {
    // Object name of a QLineEdit on the pages; the constructor looks the box up by it, so renaming
    // a control means changing this table too.
    const char* nom;
    const char* colonne;
    // An empty {} in the table keeps the rule's default kind and sign.
    RegleNombre regle;
};
// The year box stands both here and in longueursTextes: it is limited to four characters and must
// also satisfy the year rule, yet saisie() passes it on as text. Its column is left empty here for
// that reason, while the other boxes name theirs.
const QList<BoiteNombre> reglesNombres{
    {"Txt_AnneeFabrication", "", {.genre = RegleNombre::Genre::Annee}},
    {"Txt_TauxHoraireFacturation", "Vehicules.veTauxHoraireFacturation", {}},
    {"Txt_CoutAchat", "Vehicules.veCoutAchat", {}},
    {"Txt_OdoAchat", "Vehicules.veOdoAchat", {.positif = true}}, // the reading of origin "VE"
    {"Txt_OPT04Mois", "Vehicules.veOPT04Mois", {.genre = RegleNombre::Genre::Entier}},
    {"Txt_OPT04Km", "Vehicules.veOPT04Km", {.genre = RegleNombre::Genre::Entier}},
    {"Txt_NbreJoursEntreTransactLoc",
     "Vehicules.veNbreJoursEntreTransactLoc",
     {.genre = RegleNombre::Genre::Entier, .positif = true}},
    {"Txt_TransactLocMontantDefaut", "Vehicules.veTransactLocMontantDefaut", {}},
    {"Txt_DepR", "Vehicules.veDep_R", {}},
    {"Txt_DepN", "Vehicules.veDep_N", {}},
};

// What the lease choice enables and disables besides the two options.
const QStringList champsLocation{"LblAff_PhraseTransacAutoMan",
                                 "LblAFF_TransactLocMontantDefaut",
                                 "LblAFF_TransactLocRefDefaut",
                                 "LblAFF_TransactLocNoteDefaut",
                                 "Txt_NbreJoursEntreTransactLoc",
                                 "Txt_TransactLocMontantDefaut",
                                 "Txt_TransactLocRefDefaut",
                                 "Txt_TransactLocNoteDefaut",
                                 "LblAff_APartirDu",
                                 "LblAff_Jusquau",
                                 "DTPick_APartirDu",
                                 "DTPick_Jusquau",
                                 "LblAff_Jours",
                                 "Lbl_UnMon3"};
// The typed boxes among champsLocation. UpdateControlsLocation empties these when the vehicle is a
// purchase; the two date pickers are left out, so they keep their dates through such a switch.
const QStringList boitesLocation{"Txt_NbreJoursEntreTransactLoc", "Txt_TransactLocMontantDefaut",
                                 "Txt_TransactLocRefDefaut", "Txt_TransactLocNoteDefaut"};

// Tries each widget kind in turn. A combo gives its current text, so in an editable one a supplier
// typed by hand is read as typed even when the list has no such item. A null pointer or another
// kind of widget gives an empty string.
QString texteDe(QWidget* w) {
    if (auto* l = qobject_cast<QLineEdit*>(w)) return l->text();
    if (auto* n = qobject_cast<QPlainTextEdit*>(w)) return n->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return {};
}

// Counterpart of texteDe. For a combo it changes the edit text and not the chosen index, so
// currentData() must not be relied on afterwards. A QLineEdit whose text really changes emits
// textChanged, which runs the handlers connected in the constructor.
void poserTexte(QWidget* w, const QString& texte) {
    if (auto* l = qobject_cast<QLineEdit*>(w)) l->setText(texte);
    if (auto* n = qobject_cast<QPlainTextEdit*>(w)) n->setPlainText(texte);
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(texte);
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(texte);
}

} // namespace

// `groupe` is the group a new vehicle joins. The pages must be built before anything is looked up
// by name, since every findChild below searches the controls they create.
Frm_ListeVehiculesAjoutModif::Frm_ListeVehiculesAjoutModif(Contexte& contexte, EtatOuverture etat, int groupe,
                                                           QWidget* parent)
    : FenetreAjoutModif(contexte, nomDialogue, std::move(etat), parent), groupe_(groupe),
      onglets_(new QTabWidget(this)) {
    declarerEnregistrement(QStringLiteral("Vehicules"), QStringLiteral("veNoSeq"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    onglets_->setObjectName(QStringLiteral("SSTab1"));
    const PagesDialogueVehicule pages = ConstruirePagesDialogueVehicule(this);
    // The order fixes the tab indexes: general 0, images 1, divers 2. appliquerIndicateurs hides
    // the last one by its index, so a tab inserted before it would shift what gets hidden.
    onglets_->addTab(pages.general, QString());
    onglets_->addTab(pages.images, QString());
    onglets_->addTab(pages.divers, QString());
    odometre_ = pages.odometre;
    achatLocation_ = pages.achatLocation;
    ajoutAuto_ = pages.ajoutAuto;
    emplacements_ = pages.emplacements;
    image_ = pages.image;
    zoneImage_ = pages.zoneImage;
    // idClicked answers a user's click and not setChecked(). Code that checks one of these buttons
    // must therefore update the dependent controls itself, as remplirExistant and verifierSaisie
    // do.
    connect(achatLocation_, &QButtonGroup::idClicked, this, [this] { UpdateControlsLocation(); });
    connect(ajoutAuto_, &QButtonGroup::idClicked, this, [this] { UpdateControlsLocation(); });
    connect(emplacements_, &QButtonGroup::idClicked, this, [this] { RefreshImage(); });
    // Typing in the path box goes straight into the chosen slot of chemins_. Text placed by code
    // is ignored through remplissage_, and with no slot chosen the index is -1, which must never
    // reach chemins_.
    connect(findChild<QLineEdit*>(QStringLiteral("Txt_PhotoVE")), &QLineEdit::textChanged, this,
            [this](const QString& texte) {
                if (!remplissage_ && emplacementImage() >= 0) chemins_[emplacementImage()] = texte;
            });
    connect(findChild<QPushButton*>(QStringLiteral("Cmd_Ajouter")), &QPushButton::clicked, this,
            &Frm_ListeVehiculesAjoutModif::parcourirImage);
    connect(findChild<QPushButton*>(QStringLiteral("Cmd_SelFourn")), &QPushButton::clicked, this,
            &Frm_ListeVehiculesAjoutModif::choisirFournisseurClic);
    controle(QStringLiteral("Txt_Carburant"))->installEventFilter(this); // Enter saves from the fuel list too

    QHBoxLayout* boutons = LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); });
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(onglets_);
    disposition->addLayout(boutons);

    // The ten slots must exist before any fill: the handlers and remplirExistant assign by index
    // and do not append.
    for (int i = 0; i < 10; ++i)
        chemins_ << QString();
    // Several keys may lead to one box: the empty key and Numero both give the vehicle number.
    // DepDPN is a computed label that takes no typing, so it leads to Txt_DepR, one of the values
    // it is computed from.
    for (const auto& [cle, nom] : focus)
        declarerChamp(QLatin1String(cle), controle(QLatin1String(nom)));
    // The driver, the supplier (unless the save creates it) and the group a
    // new vehicle joins are held by the save: deleted meanwhile by another
    // workstation, the vehicle would name a driver or supplier that is gone,
    // or belong to no group at all.
    declarerReference(QStringLiteral("Conducteurs"), QStringLiteral("coNoSeq"),
                      findChild<QComboBox*>(QStringLiteral("Cmb_Conducteur")));
    // A function rather than a value, because NoFourn changes until the save. When the save is to
    // create the supplier there is no row to hold yet, and NoFourn may still carry the former one:
    // with 12 loaded and an unknown name typed, this gives 0 and not 12.
    declarerReference(
        QStringLiteral("Fournisseurs"), QStringLiteral("foNoSeq"),
        [this] { return fournisseurACreer_.isEmpty() ? NoFourn : 0; },
        controle(QStringLiteral("Txt_Fournisseur")));
    // An edit gives 0 here, as only an addition puts the vehicle into groupe_.
    declarerReference(QStringLiteral("GroupeVehicules"), QStringLiteral("gvNoSeq"),
                      [this] { return estAjout() ? groupe_ : 0; });
    const auto montant = [] { return std::optional<FormatNombreSaisi>(FormatNombreSaisi{}); };
    for (const char* nom :
         {"Txt_CoutAchat", "Txt_DepR", "Txt_TauxHoraireFacturation", "Txt_TransactLocMontantDefaut"})
        declarerNombre(findChild<QLineEdit*>(QLatin1String(nom)), montant);
    declarerNombre(findChild<QLineEdit*>(QStringLiteral("Txt_DepN")),
                   [] { return std::optional<FormatNombreSaisi>(FormatNombreSaisi{QStringLiteral("0")}); });
    // The purchase reading is shown as every reading box shows one, by the
    // meter kind chosen here.
    auto* odoAchat = findChild<QLineEdit*>(QStringLiteral("Txt_OdoAchat"));
    // The stored meter kind is the button id plus one: id 1 gives 2, while id 0, or no button at
    // all, gives 1. saisie() uses the same mapping, and the two must agree or the reading would be
    // shown by one kind and saved under the other.
    declarerOdometre(odoAchat, [this] { return odometre_->checkedId() == 1 ? 2 : 1; });
    // idToggled fires for the button released as well as for the one pressed, so only the checked
    // one acts. Unlike idClicked it also answers setChecked(), hence the test for an empty box:
    // while a vehicle loads, the kind is set before the reading is there.
    connect(odometre_, &QButtonGroup::idToggled, this, [this, odoAchat](int, bool coche) {
        if (!coche) return;
        if (const QVariant valeur = nombreSaisi(odoAchat);
            !valeur.isNull() && !odoAchat->text().trimmed().isEmpty())
            afficherNombre(odoAchat, valeur);
    });
    for (const auto& [nom, colonne, regle] : reglesNombres)
        exigerNombre(findChild<QLineEdit*>(QLatin1String(nom)), QLatin1String(colonne), regle);
    for (const auto& [nom, longueur] : longueursTextes)
        limiterTexte(controle(QLatin1String(nom)), longueur);
    // The yearly depreciation depends on these three boxes, so it follows each change in any of
    // them.
    for (const char* nom : {"Txt_CoutAchat", "Txt_DepR", "Txt_DepN"})
        connect(findChild<QLineEdit*>(QLatin1String(nom)), &QLineEdit::textChanged, this,
                [this] { CalculDEP(); });

    // Held in a replaceable function so that the file picker can be swapped. getOpenFileName
    // returns an empty string when the user cancels, and parcourirImage counts on that to leave
    // the path alone.
    choisirImage = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(),
                                            QStringLiteral("Images (*.bmp *.jpg)"));
    };
    // Shared by the whole application through the context. It goes up as soon as the dialog
    // exists, even before it is shown, and both done() and the destructor take it down.
    contexte_.bVehiculeAjoutModifOuvert = true;
    remplirListes();
    AppliquerTextesOnglets(onglets_, catalogue(), QString(), contexte_);
}

// Covers a dialog destroyed without ever passing through done(), for instance one that was built
// but never opened; the flag would otherwise stay up.
Frm_ListeVehiculesAjoutModif::~Frm_ListeVehiculesAjoutModif() {
    contexte_.bVehiculeAjoutModifOuvert = false;
}

// Accepting and rejecting a dialog both end here. The flag falls before the base call, so code
// that runs while the dialog closes already sees it as closed, even if the object is destroyed
// later.
void Frm_ListeVehiculesAjoutModif::done(int resultat) {
    contexte_.bVehiculeAjoutModifOuvert = false;
    FenetreAjoutModif::done(resultat);
}

// Gives null when no child bears that name. Callers mostly use the result without a test, so the
// names in the tables above must match the object names set on the pages.
QWidget* Frm_ListeVehiculesAjoutModif::controle(const QString& nom) const {
    return findChild<QWidget*>(nom);
}

void Frm_ListeVehiculesAjoutModif::remplirListes() {
    for (const char* nom : {"Lbl_UnMon", "Lbl_UnMon2", "Lbl_UnMon3"})
        poserTexte(controle(QLatin1String(nom)), contexte_.UniteDevise);
    poserTexte(controle(QStringLiteral("Lbl_UnDist")), contexte_.UniteDistance);

    auto* conducteurs = findChild<QComboBox*>(QStringLiteral("Cmb_Conducteur"));
    // The item data is the driver's key, 0 standing for no driver. This entry must stay at index
    // 0: remplirExistant treats only indexes above 0 as a real driver.
    conducteurs->addItem(QStringLiteral("N/D"), 0);
    auto* fournisseurs = findChild<QComboBox*>(QStringLiteral("Txt_Fournisseur"));
    try {
        QSqlQuery q = ExecuterSql(contexte_.ConnexionDBase(),
                                  QStringLiteral("SELECT coPrenom, coNom, coNoSeq FROM Conducteurs"
                                                 " ORDER BY coPrenom, coNom"));
        while (q.next())
            conducteurs->addItem(q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString(),
                                 q.value(2));
        QSqlQuery f = ExecuterSql(contexte_.ConnexionDBase(),
                                  QStringLiteral("SELECT foNom, foNoSeq FROM Fournisseurs ORDER BY foNom"));
        while (f.next())
            fournisseurs->addItem(f.value(0).toString(), f.value(1));
    } catch (const ErreurSql&) {
        // Made while the dialog loads, which counts the refused read and
        // keeps the dialog from opening: no short list is ever shown.
    }
    conducteurs->setCurrentIndex(0);
    // Filling the list chose its first supplier: a vehicle has none until the
    // user picks or types one.
    fournisseurs->setCurrentIndex(-1);
    // The position in this list is the stored fuel code minus one, so the words must come in the
    // order of the codes: index 0 is code 1 and index 6 is code 7.
    findChild<QComboBox*>(QStringLiteral("Txt_Carburant"))
        ->addItems(MotsCarburant(contexte_.CodeLangue.trimmed()));
}

// An empty or blank NoRef means an addition. remplissage_ stays up through the whole fill and
// comes down before RefreshImage, which raises and lowers the flag itself and would end the
// protection early if it were called inside.
void Frm_ListeVehiculesAjoutModif::UpdateData() {
    remplissage_ = true;
    if (etat().NoRef.trimmed().isEmpty())
        remplirNouveau();
    else
        remplirExistant();
    // Number and serial as they stood after the fill. verifierSaisie hands them to the uniqueness
    // check beside the current ones, so they must be taken before the user can type.
    numeroCharge_ = texteDe(controle(QStringLiteral("Txt_Numero")));
    serieCharge_ = texteDe(controle(QStringLiteral("Txt_NoSerie")));
    remplissage_ = false;
    appliquerIndicateurs();
    RefreshImage();
    // The first control, unless the opener names another field.
    controle(QStringLiteral("Txt_Numero"))->setFocus(Qt::OtherFocusReason);
}

// Also serves as the fill when the stored row cannot be found, so it sets the driver and the
// picture paths explicitly and does not count on a fresh dialog.
void Frm_ListeVehiculesAjoutModif::remplirNouveau() {
    const QDate aujourdhui = QDate::currentDate();
    findChild<QComboBox*>(QStringLiteral("Txt_Carburant"))->setCurrentIndex(0);
    findChild<QComboBox*>(QStringLiteral("Cmb_Conducteur"))->setCurrentIndex(0);
    NoConducteurInit = 0;
    for (QString& chemin : chemins_)
        chemin.clear();
    for (const char* nom : {"DTPick_DateAchat", "DTPick_APartirDu", "DTPick_Jusquau"})
        findChild<DateNullable*>(QLatin1String(nom))->setDate(aujourdhui);
    // Insurance and inspection dates start as null and not as today: a vehicle may have none, and
    // a date nobody entered would be saved as a real one.
    for (const char* nom : {"DTPick_DateAssurance", "DTPick_DateExpireAssurance",
                            "DTPick_DateVisiteTechnique", "DTPick_DateExpireVisiteTechnique"})
        findChild<DateNullable*>(QLatin1String(nom))->setDate(QDate());
    // Starts as a purchase, with automatic entries off: in the second group button 0 means
    // automatic and button 1 manual. setChecked() does not trigger UpdateControlsLocation, so the
    // lines below set the enabled state by hand.
    odometre_->button(0)->setChecked(true);
    achatLocation_->button(0)->setChecked(true);
    ajoutAuto_->button(1)->setChecked(true);
    controle(QStringLiteral("Frame_CaracLoc"))->setEnabled(true);
    for (const QString& nom : champsLocation)
        controle(nom)->setEnabled(false);
    // These defaults wait in disabled boxes. Choosing the lease and then the automatic entries
    // enables them with 30 and 0 in place; a click on the purchase option empties them. Calling
    // UpdateControlsLocation here would wipe them at once.
    poserTexte(controle(QStringLiteral("Txt_NbreJoursEntreTransactLoc")), QStringLiteral("30"));
    poserTexte(controle(QStringLiteral("Txt_TransactLocMontantDefaut")), QStringLiteral("0"));
}

void Frm_ListeVehiculesAjoutModif::remplirExistant() {
    QSqlRecord v;
    try {
        // The left join keeps a vehicle without a supplier: foNom then comes back null and the
        // supplier box is left empty.
        QSqlQuery q =
            ExecuterSql(contexte_.ConnexionDBase(),
                        QStringLiteral("SELECT Vehicules.*, foNom FROM Vehicules LEFT JOIN Fournisseurs"
                                       " ON veNoFournisseur = foNoSeq WHERE veNoSeq = ?"),
                        {cle_});
        if (q.next()) v = q.record();
    } catch (const ErreurSql&) {
        // The load counts the refused read and keeps the dialog from opening:
        // the empty record below is never shown.
    }
    // The record is empty both when no row matched and when the read failed.
    if (v.isEmpty()) {
        // Gone since the list was read: the save will say so.
        remplirNouveau();
        return;
    }
    const auto valeur = [&v](const char* colonne) { return v.value(QLatin1String(colonne)); };
    // Shown by the box's format; the stored value is kept for a save that
    // leaves the box untouched.
    const auto nombre = [&](const char* boite, const char* colonne, bool formater = true) {
        afficherNombre(findChild<QLineEdit*>(QLatin1String(boite)), valeur(colonne), formater);
    };

    NoConducteurInit = 0;
    auto* conducteurs = findChild<QComboBox*>(QStringLiteral("Cmb_Conducteur"));
    // findData gives -1 for a driver not in the list and 0 for the N/D entry. In both cases the
    // combo stays on N/D, chosen by remplirListes, and NoConducteurInit stays 0.
    const int indexConducteur = conducteurs->findData(valeur("veNoConducteurs").toInt());
    if (indexConducteur > 0) {
        conducteurs->setCurrentIndex(indexConducteur);
        NoConducteurInit = valeur("veNoConducteurs").toInt();
    }
    const QList<QPair<const char*, const char*>> textes{{"Txt_VisiteTechnique", "veVisiteTechnique"},
                                                        {"Txt_Numero", "veNumero"},
                                                        {"Txt_Numero2", "veNumero2"},
                                                        {"Txt_NoSerie", "veNoSerie"},
                                                        {"Txt_Fabricant", "veFabricant"},
                                                        {"Txt_Modele", "veModele"},
                                                        {"Txt_Type", "veType"},
                                                        {"Txt_AnneeFabrication", "veAnneeFabrication"},
                                                        {"Txt_Immatriculation", "veImmatriculation"},
                                                        {"Txt_NoteAchat", "veNoteAchat"},
                                                        {"Txt_Assureur", "veAssureur"},
                                                        {"Txt_CIEAssurance", "veCIEAssurance"},
                                                        {"Txt_NoteAssurance", "veNoteAssurance"},
                                                        {"Txt_Note", "veNote"}};
    for (const auto& [controleNom, colonne] : textes)
        poserTexte(controle(QLatin1String(controleNom)), valeur(colonne).toString());

    // Codes 1 to 7 select indexes 0 to 6; any other code selects nothing. The raw code is kept in
    // carburant_ so that saisie() can give it back: a stored 9 shows an empty choice and is saved
    // as 9 again unless the user picks a fuel.
    carburant_ = valeur("veCarburant").toInt();
    findChild<QComboBox*>(QStringLiteral("Txt_Carburant"))
        ->setCurrentIndex(carburant_ >= 1 && carburant_ <= 7 ? carburant_ - 1 : -1);

    const QDate aujourdhui = QDate::currentDate();
    // A missing purchase date shows today's, and the save takes what the picker shows. The four
    // dates that follow may stay null.
    const QDate achat = valeur("veDateAchat").toDate();
    findChild<DateNullable*>(QStringLiteral("DTPick_DateAchat"))
        ->setDate(achat.isValid() ? achat : aujourdhui);
    const QList<QPair<const char*, const char*>> dates{
        {"DTPick_DateAssurance", "veDateAssurance"},
        {"DTPick_DateExpireAssurance", "veDateExpireAssurance"},
        {"DTPick_DateVisiteTechnique", "veDateVisiteTechnique"},
        {"DTPick_DateExpireVisiteTechnique", "veDateExpireVisiteTechnique"}};
    for (const auto& [nom, colonne] : dates)
        findChild<DateNullable*>(QLatin1String(nom))->setDate(valeur(colonne).toDate());

    nombre("Txt_CoutAchat", "veCoutAchat");
    nombre("Txt_DepR", "veDep_R");
    nombre("Txt_DepN", "veDep_N");
    // The boxes trigger this calculation only when their text changes. The direct call covers a
    // vehicle whose three values are empty, where no signal is emitted.
    CalculDEP();
    nombre("Txt_TauxHoraireFacturation", "veTauxHoraireFacturation");
    // The meter kind first: the purchase reading is shown by it.
    const int genre = valeur("veLectureOdometreEn").toInt();
    // Any other stored value leaves the buttons as they are.
    if (genre == 1 || genre == 2) odometre_->button(genre - 1)->setChecked(true);
    nombre("Txt_OdoAchat", "veOdoAchat");
    nombre("Txt_OPT04Mois", "veOPT04Mois");
    nombre("Txt_OPT04Km", "veOPT04Km");
    // Key and name are loaded together, but before a save verifierSaisie finds the key again from
    // the name in the box.
    NoFourn = valeur("veNoFournisseur").toInt();
    poserTexte(controle(QStringLiteral("Txt_Fournisseur")), valeur("foNom").toString());
    findChild<QCheckBox*>(QStringLiteral("Chk_Inactif"))->setChecked(valeur("veInactif").toInt() == 1);
    // Columns count from 1 and slots from 0: vePhoto1 goes to slot 0 and vePhoto10 to slot 9.
    for (int i = 0; i < 10; ++i)
        chemins_[i] = v.value(QStringLiteral("vePhoto%1").arg(i + 1)).toString();

    const QDate debut = valeur("veTransactLocAPartirDe").toDate();
    const QDate fin = valeur("veTransactLocJusqua").toDate();
    findChild<DateNullable*>(QStringLiteral("DTPick_APartirDu"))
        ->setDate(debut.isValid() ? debut : aujourdhui);
    findChild<DateNullable*>(QStringLiteral("DTPick_Jusquau"))->setDate(fin.isValid() ? fin : aujourdhui);

    // Stored 1 is a purchase (button 0) and 2 a lease (button 1). Any other value changes neither
    // the buttons nor the lease boxes.
    const int mode = valeur("veAchatLocation").toInt();
    if (mode == 1) {
        achatLocation_->button(0)->setChecked(true);
        UpdateControlsLocation();
    } else if (mode == 2) {
        achatLocation_->button(1)->setChecked(true);
        // The lease state is set by hand, in step with UpdateControlsLocation: the purchase cost
        // is closed, the two options and their frame are opened.
        for (const char* nom : {"LblAFF_CoutAchat", "Txt_CoutAchat", "Lbl_UnMon"})
            controle(QLatin1String(nom))->setEnabled(false);
        for (QAbstractButton* option : ajoutAuto_->buttons())
            option->setEnabled(true);
        controle(QStringLiteral("Frame_CaracLoc"))->setEnabled(true);
        // Stored 1 is button 0, automatic, and stored 0 is button 1, manual; a null reads as 0.
        // The lease fields open only for 1, but their values are filled below in both cases, so
        // switching to automatic later finds them.
        const int automatique = valeur("veAjoutAutoTransactLoc").toInt();
        if (automatique == 1 || automatique == 0) {
            ajoutAuto_->button(automatique == 1 ? 0 : 1)->setChecked(true);
            for (const QString& nom : champsLocation)
                controle(nom)->setEnabled(automatique == 1);
        }
        nombre("Txt_NbreJoursEntreTransactLoc", "veNbreJoursEntreTransactLoc");
        nombre("Txt_TransactLocMontantDefaut", "veTransactLocMontantDefaut", false); // not reformatted
        poserTexte(controle(QStringLiteral("Txt_TransactLocRefDefaut")),
                   valeur("veTransactLocRefDefaut").toString());
        poserTexte(controle(QStringLiteral("Txt_TransactLocNoteDefaut")),
                   valeur("veTransactLocNoteDefaut").toString());
    }
}

// Works from the text in the boxes and writes only labels, so it can run at every keystroke.
// saisie() computes the saved amount separately, from the numbers.
void Frm_ListeVehiculesAjoutModif::CalculDEP() {
    const QString cout = texteDe(controle(QStringLiteral("Txt_CoutAchat")));
    poserTexte(controle(QStringLiteral("Lbl_DepC")), cout);
    poserTexte(controle(QStringLiteral("Lbl_DepDPN")),
               TexteDepreciation(cout, texteDe(controle(QStringLiteral("Txt_DepR"))),
                                 texteDe(controle(QStringLiteral("Txt_DepN"))), contexte_.reglagesNombres(),
                                 contexte_.CodeLangue));
}

// Derives the enabled state from the two button groups. Purchase: only the cost is open. Lease
// with manual entries: the frame and the two options are open, the lease fields closed. Lease with
// automatic entries: the fields open as well. With no choice made, checkedId() is -1 and nothing
// changes.
void Frm_ListeVehiculesAjoutModif::UpdateControlsLocation() {
    const int mode = achatLocation_->checkedId();
    if (mode < 0) return;
    const bool loue = mode == 1;
    for (const char* nom : {"LblAFF_CoutAchat", "Txt_CoutAchat", "Lbl_UnMon"})
        controle(QLatin1String(nom))->setEnabled(!loue);
    for (QAbstractButton* option : ajoutAuto_->buttons())
        option->setEnabled(loue);
    controle(QStringLiteral("Frame_CaracLoc"))->setEnabled(loue);
    const bool automatique = loue && ajoutAuto_->checkedId() == 0;
    for (const QString& nom : champsLocation)
        controle(nom)->setEnabled(automatique);
    // A purchase keeps no lease terms. Once emptied, the number boxes reach the save as null
    // values and not as 0. The purchase cost is not emptied in the opposite case, only disabled.
    if (!loue)
        for (const QString& nom : boitesLocation)
            poserTexte(controle(nom), QString());
}

// The button ids are the slot numbers, 0 to 9, used directly as indexes into chemins_; -1 when no
// slot is chosen, which callers test before writing.
int Frm_ListeVehiculesAjoutModif::emplacementImage() const {
    return emplacements_->checkedId();
}

// Brings the picture and the path box in line with the chosen slot. It must follow every change of
// slot or path made by code, since neither setChecked() nor an assignment to chemins_ redraws
// anything.
void Frm_ListeVehiculesAjoutModif::RefreshImage() {
    const int emplacement = emplacementImage();
    const QString chemin = emplacement >= 0 ? chemins_.value(emplacement) : QString();
    MontrerImageVehicule(image_, zoneImage_, chemin, {4500, 3453, 1400, 5863, 120});
    // The path comes from chemins_, so the textChanged it causes must not be taken for typing. The
    // flag is left down afterwards, whatever it was before.
    remplissage_ = true;
    poserTexte(controle(QStringLiteral("Txt_PhotoVE")), chemin);
    remplissage_ = false;
}

// An empty answer is a cancelled choice and leaves the slot's path as it was; the picture is
// redrawn either way.
void Frm_ListeVehiculesAjoutModif::parcourirImage() {
    const QString chemin = choisirImage ? choisirImage() : QString();
    if (!chemin.isEmpty() && emplacementImage() >= 0) chemins_[emplacementImage()] = chemin;
    RefreshImage();
}

void Frm_ListeVehiculesAjoutModif::choisirFournisseurClic() {
    if (!choisirFournisseur) return;
    // A cancelled picker leaves the box and the supplier as they were.
    if (const auto choix = choisirFournisseur()) {
        // The key is provisional: verifierSaisie looks the supplier up again by the name in the
        // box, so what the user types after picking wins over the pick.
        NoFourn = choix->first;
        NomFourn = choix->second;
        poserTexte(controle(QStringLiteral("Txt_Fournisseur")), NomFourn);
    }
}

// Runs at each fill and each show, and not in the constructor, because the supplier picker can be
// assigned once the dialog is built. Without a picker the button stays disabled.
void Frm_ListeVehiculesAjoutModif::appliquerIndicateurs() {
    const bool secondNumero = SecondNumeroActif(contexte_);
    controle(QStringLiteral("Txt_Numero2"))->setVisible(secondNumero);
    controle(QStringLiteral("LblAFF_Numero2"))->setVisible(secondNumero);
    const bool duree = contexte_.indicateur(QStringLiteral("OPT04"));
    for (const char* nom : {"Txt_OPT04Mois", "Txt_OPT04Km", "Lbl_OPT041", "Lbl_OPT042"})
        controle(QLatin1String(nom))->setVisible(duree);
    // Hiding the tab instead of removing it keeps the indexes of the others, and its controls
    // still exist for the fill and for saisie().
    onglets_->setTabVisible(2, contexte_.indicateur(QStringLiteral("EDN09")));
    controle(QStringLiteral("Cmd_SelFourn"))->setEnabled(bool(choisirFournisseur));
}

// The base pass comes first so that the texts set after it stand: the tab titles, the vehicle
// class label in English, and the texts that depend on the indicators.
void Frm_ListeVehiculesAjoutModif::AffLanguage(const QString& langue) {
    FenetreAjoutModif::AffLanguage(langue);
    AppliquerTextesOnglets(onglets_, catalogue(), langue, contexte_);
    if (BrancheLangue(langue) == Langue::ANG)
        poserTexte(controle(QStringLiteral("LblAFF_TypeDeVehicule")), contexte_.LibelleClasseRech);
    AppliquerTextesIndicateurs(this, catalogue(), langue, contexte_);
}

// Reads the controls afresh at each call and changes nothing; both verifierSaisie and ecrire call
// it. Button ids and list positions become stored codes here, so each mapping must mirror the one
// in remplirExistant.
SaisieVehicule Frm_ListeVehiculesAjoutModif::saisie() const {
    const auto t = [this](const char* nom) { return texteDe(controle(QLatin1String(nom))); };
    // An empty number box gives a null value, which keeps "not entered" apart from a typed 0.
    const auto n = [this](const char* nom) {
        const auto* boite = findChild<QLineEdit*>(QLatin1String(nom));
        return boite->text().trimmed().isEmpty() ? QVariant() : nombreSaisi(boite);
    };
    const auto d = [this](const char* nom) { return findChild<DateNullable*>(QLatin1String(nom))->date(); };
    SaisieVehicule s;
    s.numero = t("Txt_Numero");
    s.numero2 = t("Txt_Numero2");
    s.noSerie = t("Txt_NoSerie");
    s.fabricant = t("Txt_Fabricant");
    s.modele = t("Txt_Modele");
    s.type = t("Txt_Type");
    const int carburant = findChild<QComboBox*>(QStringLiteral("Txt_Carburant"))->currentIndex();
    // With no fuel chosen the code read from the database is kept, so saving does not lose a code
    // the list cannot show.
    s.carburant = carburant >= 0 ? carburant + 1 : carburant_;
    s.anneeFabrication = t("Txt_AnneeFabrication");
    s.immatriculation = t("Txt_Immatriculation");
    s.lectureOdometreEn = odometre_->checkedId() == 1 ? 2 : 1;
    s.inactif = findChild<QCheckBox*>(QStringLiteral("Chk_Inactif"))->isChecked();
    s.note = t("Txt_Note");
    s.dateAchat = d("DTPick_DateAchat");
    s.coutAchat = n("Txt_CoutAchat");
    s.odoAchat = n("Txt_OdoAchat");
    s.noteAchat = t("Txt_NoteAchat");
    s.opt04Mois = n("Txt_OPT04Mois");
    s.opt04Km = n("Txt_OPT04Km");
    // Button 1 is the lease, stored as 2; button 0 or none is a purchase, stored as 1. The next
    // line runs the other way: button 0, automatic, is stored as 1.
    s.achatLocation = achatLocation_->checkedId() == 1 ? 2 : 1;
    s.ajoutAutoTransactLoc = ajoutAuto_->checkedId() == 0 ? 1 : 0;
    s.nbreJoursEntreTransactLoc = n("Txt_NbreJoursEntreTransactLoc");
    s.transactLocAPartirDe = d("DTPick_APartirDu");
    s.transactLocJusqua = d("DTPick_Jusquau");
    s.transactLocMontantDefaut = n("Txt_TransactLocMontantDefaut");
    s.transactLocRefDefaut = t("Txt_TransactLocRefDefaut");
    s.transactLocNoteDefaut = t("Txt_TransactLocNoteDefaut");
    s.assureur = t("Txt_Assureur");
    s.cieAssurance = t("Txt_CIEAssurance");
    s.noteAssurance = t("Txt_NoteAssurance");
    s.dateAssurance = d("DTPick_DateAssurance");
    s.dateExpireAssurance = d("DTPick_DateExpireAssurance");
    s.depR = n("Txt_DepR");
    s.depN = n("Txt_DepN");
    // From the values themselves, not from the label's rounded text.
    if (const auto dpn = DepreciationAnnuelle(s.coutAchat.toDouble(), s.depR.toDouble(), s.depN.toDouble()))
        s.depDPN = *dpn;
    s.conducteur = findChild<QComboBox*>(QStringLiteral("Cmb_Conducteur"))->currentData().toInt();
    s.tauxHoraireFacturation = n("Txt_TauxHoraireFacturation");
    s.photos = chemins_;
    s.visiteTechnique = t("Txt_VisiteTechnique");
    s.dateVisiteTechnique = d("DTPick_DateVisiteTechnique");
    s.dateExpireVisiteTechnique = d("DTPick_DateExpireVisiteTechnique");
    return s;
}

// The message comes before the focus, so the user returns to the faulty box once it is dismissed,
// with the text selected for retyping. One level of override cursor is then undone, which has no
// effect if none is set.
void Frm_ListeVehiculesAjoutModif::refuser(const QString& cleMessage, QWidget* focus) {
    Messager(contexte_, catalogue()).afficher(cleMessage, IconeMessage::Avertissement);
    focus->setFocus(Qt::OtherFocusReason);
    if (auto* boite = qobject_cast<QLineEdit*>(focus)) boite->selectAll();
    QApplication::restoreOverrideCursor();
}

// Stops at the first refusal and writes nothing to the database. On success NoFourn and
// fournisseurACreer_ describe the supplier for ecrire, so no other path may save without passing
// here.
bool Frm_ListeVehiculesAjoutModif::verifierSaisie() {
    // The shown picture's path is checked with the other boxes; the paths of
    // the other pictures are shown in turn when one of them is too long.
    for (int i = 0; i < chemins_.size(); ++i)
        if (VerifierLongueur(chemins_[i], longueurChemin) != RefusSaisie::Aucun) {
            // Shows the slot at fault, since the refusal points at the one path box. Checking the
            // button by code does not refresh it, hence the explicit call before the message.
            emplacements_->button(i)->setChecked(true);
            RefreshImage();
            return RefuserTexteTropLong(contexte_, controle(QStringLiteral("Txt_PhotoVE")), longueurChemin);
        }
    const SaisieVehicule s = saisie();
    const Messager messager(contexte_, catalogue());
    QWidget* numero = controle(QStringLiteral("Txt_Numero"));
    if (!NumeroVehiculeValide(s.numero, contexte_.reglagesNombres())) {
        refuser(QStringLiteral("msg.NumeroNonNumerique"), numero);
        return false;
    }
    // Number and serial number first: a refused vehicle creates no supplier.
    try {
        // The loaded number and serial go along with the current ones and the vehicle's key, so
        // that an edited vehicle can be told apart from another one bearing the same values.
        switch (VerifierUnicite(contexte_, s, estAjout(), cle_, numeroCharge_, serieCharge_)) {
        case RefusVehicule::NumeroExistant:
            refuser(QStringLiteral("msg.NumeroExistant"), numero);
            return false;
        case RefusVehicule::SerieExistante:
            refuser(QStringLiteral("msg.SerieExistante"), controle(QStringLiteral("Txt_NoSerie")));
            return false;
        case RefusVehicule::Aucun:
            break;
        }
    } catch (const ErreurSql& e) {
        // If the uniqueness check could not be read, the save is refused: a duplicate could
        // neither be found nor ruled out.
        messager.afficher(QStringLiteral("msg.ErreurInconnue"), IconeMessage::Erreur,
                          {TexteErreurSql(e.erreur, contexte_.CodeLangue)});
        return false;
    }

    // The supplier by its exact name; an empty box is no supplier, never a
    // supplier without a name.
    fournisseurACreer_.clear();
    const QString nom = texteDe(controle(QStringLiteral("Txt_Fournisseur")));
    if (nom.isEmpty()) {
        NoFourn = 0;
        return true;
    }
    try {
        if (const std::optional<int> cle = TrouverFournisseur(contexte_, nom)) {
            // Replaces whatever key the load or the picker had set, so that the key always matches
            // the name in the box.
            NoFourn = *cle;
            return true;
        }
    } catch (const ErreurSql& e) {
        // Unread, the supplier typed is neither found nor new: saving the one
        // the vehicle had would write what the user did not type.
        MessagerListe(contexte_).afficher(QStringLiteral("msg.EchecEnregistrement"), IconeMessage::Erreur,
                                          {TexteErreurSql(e.erreur, contexte_.CodeLangue)});
        return false;
    }
    // The right matters only while security is active. A right missing from the user's list counts
    // as 0 and refuses the creation.
    if (contexte_.SecuriteActive &&
        contexte_.DroitsUsager.value(QStringLiteral("naCanCreateSuppliers"), 0) == 0) {
        messager.afficher(QStringLiteral("msg.FournisseurInterdit"), IconeMessage::Avertissement);
        return false;
    }
    // No is the default answer, and anything but Yes stops the whole save, leaving the dialog open
    // with the name still in the box.
    if (messager.afficher(QStringLiteral("msg.CreerFournisseur"), IconeMessage::Avertissement, {},
                          BoutonsMessage::OuiNon, ReponseMessage::Non) != ReponseMessage::Oui)
        return false;
    fournisseurACreer_ = nom; // created by the save itself, so a failed save leaves none
    return true;
}

// Relies on verifierSaisie having settled the supplier. It passes the name to create beside
// NoFourn, which may still be the former key in that case, and the driver as loaded beside the one
// now chosen in saisie(), so that a change of driver can be recognised.
void Frm_ListeVehiculesAjoutModif::ecrire(const QSqlDatabase&) {
    EcritureVehicule e;
    e.ajout = estAjout();
    e.cle = cle_;
    e.fournisseur = NoFourn;
    e.fournisseurACreer = fournisseurACreer_;
    e.conducteurInitial = NoConducteurInit;
    e.groupe = groupe_;
    e.moment = MomentConduite(contexte_, QDateTime::currentDateTime());
    // The returned key replaces cle_, so after an addition the dialog refers to the vehicle just
    // written.
    cle_ = EcrireVehicule(contexte_, saisie(), e);
}

// Recognises the controls by object name. Return and the keypad's Enter are two distinct keys and
// both count. Returning true consumes the key, so the control and the base filter never see it.
bool Frm_ListeVehiculesAjoutModif::eventFilter(QObject* objet, QEvent* evenement) {
    const QString nom = objet->objectName();
    if (evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        const bool entree = touche == Qt::Key_Return || touche == Qt::Key_Enter;
        if (entree && nom == QLatin1String("Txt_Carburant")) {
            Cmd_Enreg_Click();
            return true;
        }
        // Enter in the path box is swallowed: it neither saves the vehicle nor reaches the box.
        if (entree && nom == QLatin1String("Txt_PhotoVE")) return true;
    }
    return FenetreAjoutModif::eventFilter(objet, evenement);
}

void Frm_ListeVehiculesAjoutModif::showEvent(QShowEvent* evenement) {
    FenetreAjoutModif::showEvent(evenement);
    // The inspection text is typed freely: Enter does not save and entering it
    // keeps the cursor where it was put.
    controle(QStringLiteral("Txt_VisiteTechnique"))->removeEventFilter(this);
    appliquerIndicateurs();
    RefreshImage();
}
