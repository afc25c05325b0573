/*
 * Adds or changes one revenue, a rental or one of another kind, and writes it with its odometer
 * reading. For a rental, the time follows from the two moments, and the amount from the time and
 * the vehicle's rate, unless the user types either one; CalculTempsTotal therefore ends by calling
 * CalculMontantTotal. While UpdateData fills the controls, chargement_ holds these computations
 * back. Each kind has its own frame, and the checked type decides which amount and description are
 * saved.
 */
#include "Frm_RevenusAjoutModif.h"
#include "CalculRevenus.h"
#include "Frm_ClientsAjoutModif.h"
#include "core/ExecutionSql.h"
#include "core/FormatNombre.h"
#include "core/Odometre.h"
#include "core/SqlLitteraux.h"
#include "settings/Catalogue.h"
#include "ui/BoutonsDialogue.h"
#include "ui/ComboVehicules.h"
#include "ui/DateNullable.h"
#include "ui/EnTransaction.h"
#include "ui/MessagesListe.h"
#include "vehicles/TextesVehicules.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

constexpr int longueurDescription = 250;
constexpr int longueurFacture = 50;
constexpr int longueurNote = 500;
const QString nomDialogue = QStringLiteral("Frm_RevenusAjoutModif");

QLabel* libelle(const QString& nom, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(nom);
    return l;
}

QRadioButton* option(const QString& nom, QWidget* parent) {
    auto* o = new QRadioButton(parent);
    o->setObjectName(nom);
    return o;
}

// The rental descriptions of every language: a stored one is not shown as
// the description of another kind of revenue.
bool EstDescriptionLocation(const QString& texte) {
    // The whole text must match, so a rental description with one word added counts as the user's
    // own. A language without this entry gives an empty optional, which equals no string, not even
    // an empty one.
    const Catalogue& c = Catalogue::de(nomDialogue);
    for (const char* langue : {"FRA", "ANG", "ESP", "SER", "ALB", "VIE"})
        if (texte == c.texteLangue(QStringLiteral("txt.DescriptionLocation"), QLatin1String(langue)))
            return true;
    return false;
}

} // namespace

// Gives an empty string when the catalogue has no text for the language. ecrire stores this text
// in a rental, and EstDescriptionLocation later recognises it by comparing it with the catalogue,
// so a changed wording no longer matches the rows saved with the old one.
QString DescriptionLocation(const QString& codeLangue) {
    return Catalogue::de(nomDialogue)
        .texteLangue(QStringLiteral("txt.DescriptionLocation"), codeLangue)
        .value_or(QString());
}

// The order matters: the controls are built first, then the combos filled and the fields declared,
// and the signals connected last, so that filling the combos sets off none of the handlers below.
Frm_RevenusAjoutModif::Frm_RevenusAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent)
    : FenetreAjoutModif(contexte, nomDialogue, std::move(etat), parent),
      montrerDialogueClient([](FenetreAjoutModif& d) { d.exec(); }), vehicule_(new QComboBox(this)),
      client_(new QComboBox(this)), creerClient_(BoutonNomme(QStringLiteral("Cmd_CreerClient"), this)),
      dateDebut_(new DateNullable(this)), heureDebut_(ChampHeure(QStringLiteral("DTPick_HreDebut"), this)),
      dateFin_(new DateNullable(this)), heureFin_(ChampHeure(QStringLiteral("DTPick_HreFin"), this)),
      temps_(new QLineEdit(this)), montantTotal_(new QLineEdit(this)), date_(new DateNullable(this)),
      description_(new QPlainTextEdit(this)), montant_(new QLineEdit(this)), odometre_(new QLineEdit(this)),
      facture_(new QLineEdit(this)), note_(new QPlainTextEdit(this)) {
    declarerEnregistrement(QStringLiteral("Revenus"), QStringLiteral("rvNoSeq"));
    declarerReference(QStringLiteral("Vehicules"), QStringLiteral("veNoSeq"), vehicule_);
    declarerReference(QStringLiteral("Clients"), QStringLiteral("clNoSeq"), client_);
    vehicule_->setObjectName(QStringLiteral("Cmb_Vehicule"));
    client_->setObjectName(QStringLiteral("Cmb_Client"));
    type_[0] = option(QStringLiteral("Opt_TypeRevenu(0)"), this);
    type_[1] = option(QStringLiteral("Opt_TypeRevenu(1)"), this);
    type_[0]->setChecked(true);
    // The group makes the two types exclusive: when UpdateData checks one, the other is cleared.
    auto* groupeType = new QButtonGroup(this);
    groupeType->addButton(type_[0]);
    groupeType->addButton(type_[1]);

    auto* grille = new QGridLayout(this);
    grille->addWidget(libelle(QStringLiteral("Lbl_Vehicule"), this), 0, 0);
    grille->addWidget(vehicule_, 0, 1, 1, 2);
    grille->addWidget(libelle(QStringLiteral("Lbl_Client"), this), 1, 0);
    grille->addWidget(client_, 1, 1);
    grille->addWidget(creerClient_, 1, 2);

    auto* cadreClient = new QGroupBox(this);
    cadreClient->setObjectName(QStringLiteral("Frame_Client"));
    auto* grilleClient = new QGridLayout(cadreClient);
    const QStringList champsClient{"Adresse", "Ville",     "ProvEtat", "CodePostal",
                                   "Pays",    "Telephone", "Contacter"};
    for (int i = 0; i < champsClient.size(); ++i) {
        const QString code = champsClient.at(i);
        QLabel* valeur = libelle(QStringLiteral("Lbl_Client") + code, cadreClient);
        valeur->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Stored under the full object name, which RefreshDataClient builds again from its own
        // list of codes. A code in that list but not in this one would find a null label there.
        panneauClient_.insert(valeur->objectName(), valeur);
        // The first four fields go to the left pair of columns, the others to the right: index 3
        // lands on row 3, column 0, and index 4 on row 0, column 2.
        const int ligne = i < 4 ? i : i - 4, colonne = i < 4 ? 0 : 2;
        grilleClient->addWidget(libelle(QStringLiteral("Lbl_AffClient") + code, cadreClient), ligne, colonne);
        grilleClient->addWidget(valeur, ligne, colonne + 1);
    }
    grilleClient->setColumnStretch(1, 1);
    grilleClient->setColumnStretch(3, 1);
    grille->addWidget(cadreClient, 2, 0, 1, 3);

    auto* types = new QHBoxLayout;
    types->addWidget(type_[0]);
    types->addWidget(type_[1]);
    types->addStretch();
    grille->addLayout(types, 3, 0, 1, 3);
    auto* cadres = new QHBoxLayout;
    // Creates the buttons of optTemps_ and optMontant_, so it must run before the connections that
    // use them.
    cadres->addWidget(construireLocation(), 3);
    cadres->addWidget(construireAutre(), 2);
    grille->addLayout(cadres, 4, 0, 1, 3);

    odometre_->setObjectName(QStringLiteral("Txt_Odometre"));
    odometre_->setAlignment(Qt::AlignRight);
    facture_->setObjectName(QStringLiteral("Txt_NoFacture"));
    note_->setObjectName(QStringLiteral("Txt_Note"));
    note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 3 + 10);
    // The vehicle handler below captures this label, and UpdateData finds it again by its name.
    auto* unite = libelle(QStringLiteral("Lbl_UnDistance"), this);
    auto* ligneBas = new QHBoxLayout;
    ligneBas->addWidget(odometre_);
    ligneBas->addWidget(unite);
    ligneBas->addSpacing(20);
    QLabel* lblFacture = libelle(QStringLiteral("Lbl_Facture"), this);
    ligneBas->addWidget(lblFacture);
    ligneBas->addWidget(facture_, 1);
    grille->addWidget(libelle(QStringLiteral("Lbl_Odometre"), this), 5, 0);
    grille->addLayout(ligneBas, 5, 1, 1, 2);
    grille->addWidget(libelle(QStringLiteral("Lbl_Note"), this), 6, 0, Qt::AlignTop);
    grille->addWidget(note_, 6, 1, 1, 2);
    grille->addLayout(LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); }), 7, 0, 1, 3);
    grille->setColumnStretch(1, 1);

    RemplirComboVehicules(vehicule_, contexte);
    // Unread, the load, which counts the refused read, keeps the dialog from
    // opening and says why once.
    remplirClients();

    // These codes match the field names in the columns of the revenue list, and rvNote is the one
    // its note pane sets. rvMontant leads to the rental's amount box, not to the box of the other
    // kind.
    declarerChamp(QStringLiteral("rvNoVehicule"), vehicule_);
    declarerChamp(QStringLiteral("rvNoClient"), client_);
    declarerChamp(QStringLiteral("rvMontant"), montantTotal_);
    declarerChamp(QStringLiteral("rvTotalHeures"), temps_);
    declarerChamp(QStringLiteral("rvDebutLocation"), dateDebut_);
    declarerChamp(QStringLiteral("rvRetourLocation"), dateFin_);
    declarerChamp(QStringLiteral("rvNoFacture"), facture_);
    declarerChamp(QStringLiteral("rvNote"), note_);
    declarerChamp(QStringLiteral("rvDescription"), description_);
    declarerChamp(QStringLiteral("rvOdometre"), odometre_);

    declarerNombre(temps_, [] { return FormatNombreSaisi{QString(), true}; });
    declarerNombre(montantTotal_, [] { return FormatNombreSaisi{}; });
    declarerNombre(montant_, [] { return FormatNombreSaisi{}; });
    declarerOdometre(odometre_, vehicule_);
    // A time or an amount that is not a number ("N/A" when it cannot be
    // computed) is refused, never saved as some number.
    exigerNombre(temps_, QStringLiteral("Revenus.rvTotalHeures"),
                 {.requis = true, .cleMessage = QStringLiteral("msg.TempsInvalide")});
    exigerNombre(montantTotal_, QStringLiteral("Revenus.rvMontant"),
                 {.requis = true, .cleMessage = QStringLiteral("msg.MontantInvalide")});
    exigerNombre(montant_, QStringLiteral("Revenus.rvMontant"),
                 {.requis = true, .cleMessage = QStringLiteral("msg.MontantInvalide")});
    // Unlike the three boxes above, this one is not required: left empty, it is saved as NULL. A
    // negative reading gets the same message as one that is not a number.
    exigerNombre(odometre_, QStringLiteral("Revenus.rvOdometre"),
                 {.positif = true,
                  .cleMessage = QStringLiteral("msg.OdometreInvalide"),
                  .cleNegatif = QStringLiteral("msg.OdometreInvalide")});
    limiterTexte(description_, longueurDescription);
    limiterTexte(facture_, longueurFacture);
    limiterTexte(note_, longueurNote);

    // The unit follows the vehicle even during the load. The amount does not, because the vehicle
    // is selected there before the stored time and amount are in place.
    connect(vehicule_, &QComboBox::currentIndexChanged, this, [this, unite] {
        unite->setText(UniteLectureOdometre(contexte_, vehicule_->currentData().toInt()));
        if (!chargement_) CalculMontantTotal();
    });
    connect(client_, &QComboBox::currentIndexChanged, this, [this] { RefreshDataClient(); });
    connect(creerClient_, &QPushButton::clicked, this, &Frm_RevenusAjoutModif::Cmd_CreerClient_Click);
    // clicked comes from the user's action and not from setChecked, so UpdateData, choisirTemps
    // and choisirMontant can check buttons without starting these handlers.
    for (QRadioButton* o : type_)
        connect(o, &QRadioButton::clicked, this, [this] {
            if (chargement_) return;
            RefreshFrameTypeRevenu();
            CalculMontantTotal();
        });
    connect(optTemps_[0], &QRadioButton::clicked, this, [this] { choisirTemps(0); });
    connect(optTemps_[1], &QRadioButton::clicked, this, [this] { choisirTemps(1); });
    connect(optMontant_[0], &QRadioButton::clicked, this, [this] { choisirMontant(0); });
    connect(optMontant_[1], &QRadioButton::clicked, this, [this] { choisirMontant(1); });
    for (DateNullable* d : {dateDebut_, dateFin_})
        connect(d, &DateNullable::dateModifiee, this, [this] {
            if (!chargement_) CalculTempsTotal();
        });
    for (QTimeEdit* h : {heureDebut_, heureFin_})
        connect(h, &QTimeEdit::timeChanged, this, [this] {
            if (!chargement_) CalculTempsTotal();
        });
    // textEdited comes from typing and not from setText, so a time written by the program starts
    // nothing here; CalculTempsTotal calls the amount's computation itself.
    connect(temps_, &QLineEdit::textEdited, this, [this] { CalculMontantTotal(); });
    temps_->installEventFilter(this);
    montantTotal_->installEventFilter(this);
}

QWidget* Frm_RevenusAjoutModif::construireLocation() {
    cadreLocation_ = new QGroupBox(this);
    cadreLocation_->setObjectName(QStringLiteral("Frame_RevenuLocation"));
    auto* v = new QGridLayout(cadreLocation_);
    dateDebut_->setObjectName(QStringLiteral("DTPick_DateDebut"));
    dateFin_->setObjectName(QStringLiteral("DTPick_DateFin"));
    for (DateNullable* d : {dateDebut_, dateFin_})
        d->setAvecCase(false);
    v->addWidget(libelle(QStringLiteral("Lbl_DateDebut"), cadreLocation_), 0, 0);
    v->addWidget(dateDebut_, 0, 1);
    v->addWidget(heureDebut_, 0, 2);
    v->addWidget(libelle(QStringLiteral("Lbl_DateFin"), cadreLocation_), 1, 0);
    v->addWidget(dateFin_, 1, 1);
    v->addWidget(heureFin_, 1, 2);
    v->setColumnStretch(3, 1);

    // Builds the time frame and the amount frame alike: two options above a box and its unit. The
    // buttons go into the array passed in, where index 0 means computed and 1 typed. The handlers
    // rely on that order, and ecrire stores it as 1 and 2.
    const auto cadreCalcul = [this](const QString& nom, QRadioButton** options, const QString& prefixe,
                                    const QString& nomLibelle, QLineEdit* boite, const QString& nomBoite,
                                    const QString& nomUnite) {
        auto* cadre = new QGroupBox(cadreLocation_);
        cadre->setObjectName(nom);
        auto* g = new QGridLayout(cadre);
        auto* groupe = new QButtonGroup(cadre);
        for (int i = 0; i < 2; ++i) {
            options[i] = option(prefixe + QStringLiteral("(%1)").arg(i), cadre);
            groupe->addButton(options[i]);
            g->addWidget(options[i], i, 0, 1, 4);
        }
        options[0]->setChecked(true);
        boite->setObjectName(nomBoite);
        boite->setAlignment(Qt::AlignRight);
        boite->setFixedWidth(boite->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16);
        g->addWidget(libelle(nomLibelle, cadre), 2, 0);
        g->addWidget(boite, 2, 1);
        g->addWidget(libelle(nomUnite, cadre), 2, 2);
        g->setColumnStretch(3, 1);
        return cadre;
    };
    v->addWidget(cadreCalcul(QStringLiteral("Frame_TempsTotal"), optTemps_, QStringLiteral("Opt_TempsTotal"),
                             QStringLiteral("Lbl_TempsTotal"), temps_, QStringLiteral("Txt_TempsTotal"),
                             QStringLiteral("Lbl_Heures")),
                 2, 0, 1, 4);
    QWidget* cadreMontant =
        cadreCalcul(QStringLiteral("Frame_MontantTotal"), optMontant_, QStringLiteral("Opt_MontantTotal"),
                    QStringLiteral("Lbl_MontantTotal"), montantTotal_, QStringLiteral("Txt_MontantTotal"),
                    QStringLiteral("Lbl_UnMon(0)"));
    v->addWidget(cadreMontant, 3, 0, 1, 4);
    // The label was made inside the helper, so it is found again by the name given in the call
    // above; the two names must agree.
    cadreMontant->findChild<QLabel*>(QStringLiteral("Lbl_UnMon(0)"))->setText(contexte_.UniteDevise);
    return cadreLocation_;
}

// The boxes were created as children of the dialog. Adding them to this layout makes them children
// of the frame, so that RefreshFrameTypeRevenu can disable them all through the frame.
QWidget* Frm_RevenusAjoutModif::construireAutre() {
    cadreAutre_ = new QGroupBox(this);
    cadreAutre_->setObjectName(QStringLiteral("Frame_AutreTypeRevenu"));
    auto* g = new QGridLayout(cadreAutre_);
    date_->setObjectName(QStringLiteral("DTPick_Date"));
    date_->setAvecCase(false);
    description_->setObjectName(QStringLiteral("Txt_Descr"));
    montant_->setObjectName(QStringLiteral("Txt_Montant"));
    montant_->setAlignment(Qt::AlignRight);
    montant_->setFixedWidth(montant_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16);
    g->addWidget(libelle(QStringLiteral("Lbl_Date"), cadreAutre_), 0, 0);
    g->addWidget(date_, 0, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(libelle(QStringLiteral("Lbl_Descr"), cadreAutre_), 1, 0, Qt::AlignTop);
    g->addWidget(description_, 1, 1, 1, 2);
    g->addWidget(libelle(QStringLiteral("Lbl_Montant"), cadreAutre_), 2, 0);
    g->addWidget(montant_, 2, 1);
    QLabel* devise = libelle(QStringLiteral("Lbl_UnMon(1)"), cadreAutre_);
    devise->setText(contexte_.UniteDevise);
    g->addWidget(devise, 2, 2);
    g->setColumnStretch(2, 1);
    return cadreAutre_;
}

// Reads the whole list into memory before touching the combo. The error is returned and not shown,
// because the callers treat it differently: the constructor ignores it, while RefreshComboClients
// tells the user.
std::optional<QSqlError> Frm_RevenusAjoutModif::remplirClients() {
    QList<std::pair<QString, int>> clients;
    try {
        QSqlQuery q = ExecuterSql(contexte_.ConnexionDBase(),
                                  QStringLiteral("SELECT clNom, clNoSeq FROM Clients ORDER BY clNom"));
        while (q.next())
            clients.append({q.value(0).toString(), q.value(1).toInt()});
        // next() gives false both at the end of the rows and on a failure, so the end of the loop
        // alone does not prove that the list is whole.
        VerifierFinLecture(q);
    } catch (const ErreurSql& e) {
        // The clients listed before stay listed, the one chosen with them.
        return e.erreur;
    }
    // Without the blocker, emptying and refilling the combo would send currentIndexChanged and
    // read the card of a client nobody chose. The card is therefore not refreshed here; UpdateData
    // and RefreshComboClients do it afterwards.
    const QSignalBlocker silence(client_);
    client_->clear();
    for (const auto& [nom, cle] : clients)
        client_->addItem(nom, cle);
    return std::nullopt;
}

// Puts the values of a new revenue in the controls first, then lays the stored row over them when
// there is a key. A date that is NULL in the row thus keeps today's.
void Frm_RevenusAjoutModif::UpdateData() {
    // The values arrive one by one. Without this flag, the start set before the end would compute
    // a time from a half-loaded pair, and an amount from that time.
    chargement_ = true;
    const QDateTime maintenant = QDateTime::currentDateTime();
    for (DateNullable* d : {dateDebut_, dateFin_, date_})
        d->setDate(maintenant.date());
    // A new rental starts and ends now: a time of 0 until the user says more.
    const QTime minute(maintenant.time().hour(), maintenant.time().minute());
    heureDebut_->setTime(minute);
    heureFin_->setTime(minute);
    // With an empty list nothing is selected: currentData then reads as 0, and verifierSaisie
    // refuses the save.
    vehicule_->setCurrentIndex(vehicule_->count() > 0 ? 0 : -1);
    client_->setCurrentIndex(client_->count() > 0 ? 0 : -1);
    // Becomes true when a row is really read. A key whose row is gone stays false, and its time
    // and amount are computed as for an add.
    bool lu = false;
    if (cle_ != 0) {
        try {
            QSqlQuery q = ExecuterSql(
                contexte_.ConnexionDBase(),
                QStringLiteral(
                    "SELECT rvNoVehicule, rvNoClient, rvTypeRevenu, rvDebutLocation, rvRetourLocation,"
                    " rvDateAutreType, rvDescription, rvNoFacture, rvMontant, rvTotalHeures,"
                    " rvCalculTotalHeures, rvCalculMontant, rvNote, rvOdometre"
                    " FROM Revenus WHERE rvNoSeq = ?"),
                {cle_});
            if (q.next()) {
                lu = true;
                SelectionnerDonnee(vehicule_, q.value(0).toInt());
                SelectionnerDonnee(client_, q.value(1).toInt());
                // 2 is the other kind. A NULL reads as 0 and shows as a rental, like 1.
                type_[q.value(2).toInt() == 2 ? 1 : 0]->setChecked(true);
                const QDateTime debut = q.value(3).toDateTime(), fin = q.value(4).toDateTime();
                if (debut.isValid()) {
                    dateDebut_->setDate(debut.date());
                    heureDebut_->setTime(debut.time());
                }
                if (fin.isValid()) {
                    dateFin_->setDate(fin.date());
                    heureFin_->setTime(fin.time());
                }
                if (q.value(5).toDate().isValid()) date_->setDate(q.value(5).toDate());
                const QString texte = q.value(6).toString();
                if (!EstDescriptionLocation(texte)) description_->setPlainText(texte);
                facture_->setText(q.value(7).toString());
                // The single column rvMontant fills both amount boxes; on save, ecrire takes the
                // box of the checked type.
                afficherNombre(montantTotal_, q.value(8));
                afficherNombre(montant_, q.value(8));
                afficherNombre(temps_, q.value(9));
                // The button is checked directly and not through choisirTemps, which would replace
                // the stored time with tempsSaisi_ and move the focus. The amount's button follows
                // the same rule.
                if (q.value(10).toInt() == 2) optTemps_[1]->setChecked(true);
                if (q.value(11).toInt() == 2) optMontant_[1]->setChecked(true);
                note_->setPlainText(q.value(12).toString());
                // A reading of 0 counts as none: the box stays empty, and the save then writes
                // NULL.
                if (!q.value(13).isNull() && q.value(13).toDouble() > 0)
                    afficherNombre(odometre_, q.value(13));
            }
        } catch (const ErreurSql&) {
            // An unreadable revenue leaves the controls as for an add; the load,
            // which counts the refused read, keeps the dialog from opening.
        }
    }
    // Set here as well, because the vehicle's handler does not run when the selection ends on the
    // index it already had.
    findChild<QLabel*>(QStringLiteral("Lbl_UnDistance"))
        ->setText(UniteLectureOdometre(contexte_, vehicule_->currentData().toInt()));
    // Checking a type above sent no clicked signal, so the frames are brought in line here. The
    // client's card is read here too, for a client whose index did not change.
    RefreshFrameTypeRevenu();
    RefreshDataClient();
    // Cleared before the call below, since CalculMontantTotal does nothing while it is set.
    chargement_ = false;
    // A stored revenue keeps its time and amount as saved: they are computed
    // again only when the user changes what they are computed from.
    if (!lu) CalculTempsTotal();
}

void Frm_RevenusAjoutModif::AffLanguage(const QString& langue) {
    FenetreAjoutModif::AffLanguage(langue);
    AppliquerTextesIndicateurs(this, catalogue(), langue, contexte_);
}

bool Frm_RevenusAjoutModif::location() const {
    return type_[0]->isChecked();
}

void Frm_RevenusAjoutModif::RefreshFrameTypeRevenu() {
    // Disabling a frame disables the boxes in it but keeps their contents, which is why ecrire can
    // still save the rental moments and time with another kind of revenue.
    cadreLocation_->setEnabled(location());
    cadreAutre_->setEnabled(!location());
}

QDateTime Frm_RevenusAjoutModif::debut() const {
    return QDateTime(dateDebut_->date(), heureDebut_->time());
}

QDateTime Frm_RevenusAjoutModif::fin() const {
    return QDateTime(dateFin_->date(), heureFin_->time());
}

// Replaces the time only while its computed option is checked: 08:00 to 10:20 is 140 minutes, or
// 2.333 hours, shown and kept as 2.33.
void Frm_RevenusAjoutModif::CalculTempsTotal() {
    // The value behind the text is the time shown, which the amount and the
    // row both take.
    if (optTemps_[0]->isChecked())
        afficherNombre(temps_, TempsLocationArrondi(TempsLocationHeures(debut(), fin())));
    // Called for a typed time too; CalculMontantTotal decides by itself whether the amount is a
    // computed one.
    CalculMontantTotal();
}

void Frm_RevenusAjoutModif::CalculMontantTotal() {
    // An amount the user typed stays as it is, whatever changes around it.
    if (chargement_ || !optMontant_[0]->isChecked()) return;
    const QVariant heures = nombreSaisi(temps_);
    // Stays empty for no vehicle and for a NULL rate, and both lead to "N/A". A rate of 0 is a
    // value and gives an amount of 0.
    std::optional<double> taux;
    try {
        taux = TauxHoraireVehicule(contexte_, vehicule_->currentData().toInt());
    } catch (const ErreurSql& e) {
        // No amount is made up: "N/A", which the save refuses, and the user told why.
        montantTotal_->setText(QStringLiteral("N/A"));
        SignalerErreurLecture(contexte_, e.erreur);
        return;
    }
    // The time must read as a number, its box must hold text and the rate must be known. A rate of
    // 45 and a time of 2.33 give 104.85.
    if (!heures.isNull() && !temps_->text().trimmed().isEmpty() && taux)
        afficherNombre(montantTotal_, MontantLocation(*taux, heures.toDouble()));
    else
        montantTotal_->setText(QStringLiteral("N/A")); // refused by the save, never written
}

// Switches the time between computed (0) and typed (1), and checks the button itself because
// eventFilter calls it without a click on the option. The typed value is put aside in tempsSaisi_:
// a typed 5 gives way to a computed 2.33 and comes back as 5 when typing is chosen again.
void Frm_RevenusAjoutModif::choisirTemps(int option) {
    optTemps_[option]->setChecked(true);
    if (option == 0) {
        // Must come before CalculTempsTotal, which overwrites the box. A text that is not a number
        // leaves the value put aside earlier.
        if (const QVariant saisi = nombreSaisi(temps_); !saisi.isNull()) tempsSaisi_ = saisi.toDouble();
        temps_->setReadOnly(true);
        CalculTempsTotal();
        return;
    }
    afficherNombre(temps_, tempsSaisi_);
    temps_->setReadOnly(false);
    temps_->setFocus(Qt::OtherFocusReason);
    temps_->selectAll();
    // Bringing the typed time back changes what a computed amount depends on.
    CalculMontantTotal();
}

// Works like choisirTemps, with montantSaisi_ holding the typed amount. Nothing is computed from
// the amount, so option 1 ends without a computation.
void Frm_RevenusAjoutModif::choisirMontant(int option) {
    optMontant_[option]->setChecked(true);
    if (option == 0) {
        if (const QVariant saisi = nombreSaisi(montantTotal_); !saisi.isNull())
            montantSaisi_ = saisi.toDouble();
        montantTotal_->setReadOnly(true);
        CalculMontantTotal();
        return;
    }
    afficherNombre(montantTotal_, montantSaisi_);
    montantTotal_->setReadOnly(false);
    montantTotal_->setFocus(Qt::OtherFocusReason);
    montantTotal_->selectAll();
}

bool Frm_RevenusAjoutModif::eventFilter(QObject* objet, QEvent* evenement) {
    // A click into a computed box turns it to typed.
    if (evenement->type() == QEvent::MouseButtonPress) {
        // The filter sees the press even on a disabled box, so isEnabled keeps the rental boxes
        // from switching while another kind of revenue is chosen. The press is not consumed here
        // and goes on to the base class.
        if (objet == temps_ && optTemps_[0]->isChecked() && temps_->isEnabled()) choisirTemps(1);
        if (objet == montantTotal_ && optMontant_[0]->isChecked() && montantTotal_->isEnabled())
            choisirMontant(1);
    }
    return FenetreAjoutModif::eventFilter(objet, evenement);
}

void Frm_RevenusAjoutModif::RefreshDataClient() {
    // Reset before the read, so that the previous client's details do not stay in view when no
    // client is chosen, its row is gone or the read fails.
    for (QLabel* l : std::as_const(panneauClient_))
        l->setText(QStringLiteral("N/A"));
    const int cle = client_->currentData().toInt();
    if (cle <= 0) return;
    try {
        QSqlQuery q =
            ExecuterSql(contexte_.ConnexionDBase(),
                        QStringLiteral("SELECT clAdresse1, clVille, clProvEtat, clCodePostal, clPays,"
                                       " clTel1, clContacter FROM Clients WHERE clNoSeq = ?"),
                        {cle});
        if (!q.next()) return;
        // Same order as the columns of the query: index 5 pairs Telephone with clTel1. A new field
        // needs a change in the query, in this list and in the constructor's list.
        const QStringList noms{"Adresse", "Ville",     "ProvEtat", "CodePostal",
                               "Pays",    "Telephone", "Contacter"};
        for (int i = 0; i < noms.size(); ++i)
            panneauClient_.value(QStringLiteral("Lbl_Client") + noms.at(i))->setText(q.value(i).toString());
    } catch (const ErreurSql& e) {
        // The panel keeps "N/A". While the dialog loads, the load, which
        // counts the refused read, keeps it from opening and says why once;
        // once open, a client chosen that cannot be shown is told.
        if (!chargement_) SignalerErreurLecture(contexte_, e.erreur);
    }
}

void Frm_RevenusAjoutModif::RefreshComboClients(int NoClientAPointer) {
    // The client was saved; the list could not be read again to show it.
    if (const std::optional<QSqlError> erreur = remplirClients()) {
        SignalerErreurLecture(contexte_, *erreur);
        return;
    }
    SelectionnerDonnee(client_, NoClientAPointer);
    // Needed besides the selection: the silent refill left the first client current, so selecting
    // a new client that sorts first changes no index and sends no signal.
    RefreshDataClient();
}

void Frm_RevenusAjoutModif::Cmd_CreerClient_Click() {
    Frm_ClientsAjoutModif dialogue(
        contexte_, {2, QString(), QString(), [this](int cle) { RefreshComboClients(cle); }}, this);
    // The dialog is a local object, so this function must return only once the dialog is closed,
    // as the default exec does. The call-back above runs while both dialogs still exist.
    montrerDialogueClient(dialogue);
}

// Stops at the first refusal, which names the control at fault. The time checks concern rentals
// alone, since the other kind leaves those boxes disabled.
bool Frm_RevenusAjoutModif::verifierSaisie() {
    if (client_->currentData().toInt() <= 0) return refuser(QStringLiteral("msg.ChoisirClient"), client_);
    if (vehicule_->currentData().toInt() <= 0)
        return refuser(QStringLiteral("msg.ChoisirVehicule"), vehicule_);
    if (location()) {
        // Equal moments pass and give a time of 0. The test holds even when the time is typed,
        // because both moments are saved as well.
        if (fin() < debut()) return refuser(QStringLiteral("msg.FinAvantDebut"), dateFin_);
        // This concerns a typed time: one computed from moments that passed the test above is 0 or
        // more.
        if (nombreSaisi(temps_).toDouble() < 0) return refuser(QStringLiteral("msg.TempsNegatif"), temps_);
    }
    return true;
}

void Frm_RevenusAjoutModif::ecrire(const QSqlDatabase& db) {
    const bool loc = location();
    const int vehicule = vehicule_->currentData().toInt();
    const QVariant montant = nombreSaisi(loc ? montantTotal_ : montant_);
    // The time of the disabled rental controls is kept for another kind of
    // revenue, when it reads as a number.
    // Kept as the amount took it: the time to the hundredth.
    const QVariant temps = estNombre(temps_) ? TempsLocationArrondi(nombreSaisi(temps_).toDouble()) : 0.0;
    // A rental takes the standard description in the user's language, whatever the disabled
    // description box holds.
    const QString descr =
        loc ? DescriptionLocation(contexte_.CodeLangue.trimmed()) : description_->toPlainText();
    // An empty box is NULL in the revenue, while the odometer reading written at the end takes 0.0
    // in its place.
    const QVariant odometre = odometre_->text().trimmed().isEmpty() ? QVariant() : nombreSaisi(odometre_);
    // Must follow the order of colonnes below, since the values are bound by position: one moved
    // here without its column would be saved in another field.
    const QVariantList valeurs{client_->currentData().toInt(),
                               vehicule,
                               facture_->text(),
                               descr,
                               montant,
                               temps,
                               optTemps_[0]->isChecked() ? 1 : 2,
                               optMontant_[0]->isChecked() ? 1 : 2,
                               debut(),
                               fin(),
                               loc ? 1 : 2,
                               date_->date(),
                               note_->toPlainText(),
                               odometre};
    static const QStringList colonnes{
        "rvNoClient",    "rvNoVehicule",        "rvNoFacture",     "rvDescription",   "rvMontant",
        "rvTotalHeures", "rvCalculTotalHeures", "rvCalculMontant", "rvDebutLocation", "rvRetourLocation",
        "rvTypeRevenu",  "rvDateAutreType",     "rvNote",          "rvOdometre"};
    if (estAjout()) {
        // The new key goes into cle_ before the reading is written below, because the reading is
        // filed under it.
        cle_ = InsererEtLireCle(
            db,
            QStringLiteral("INSERT INTO Revenus (") + colonnes.join(QStringLiteral(", ")) +
                QStringLiteral(") VALUES (") +
                QStringList(colonnes.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                QStringLiteral(")"),
            valeurs, QStringLiteral("rvNoSeq"));
    } else {
        // The separator puts a marker after each column but the last, and the text that follows
        // supplies that one: columns a and b give "a = ?, b = ? WHERE rvNoSeq = ?". The key,
        // appended after the values, fills the final marker.
        ExecuterSql(db,
                    QStringLiteral("UPDATE Revenus SET ") + colonnes.join(QStringLiteral(" = ?, ")) +
                        QStringLiteral(" = ? WHERE rvNoSeq = ?"),
                    QVariantList(valeurs) << cle_);
    }
    // The reading is the meter when the vehicle came back (the revenue's date
    // for another kind of revenue); in the same transaction as the revenue.
    EcrireReleveProprietaire(contexte_,
                             {QStringLiteral("RV"), cle_, vehicule, loc ? dateFin_->date() : date_->date(),
                              odometre.isNull() ? 0.0 : odometre.toDouble()},
                             estAjout());
}
