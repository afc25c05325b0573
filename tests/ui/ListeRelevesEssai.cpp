/*
 * Lists odometer readings between two dates and edits one reading in a dialogue. The definition
 * gives the list its SQL, preparer() sets the date range from the stored readings, and
 * conditionsFenetre() turns the two dates into the filter of the query. The dialogue loads a
 * record by cle_, where 0 means a new one, checks the input, then writes it. Each write is
 * followed by a new consistency check of the vehicles it touched, so the row must be written
 * first.
 */
#include "ListeRelevesEssai.h"
#include "core/ExecutionSql.h"
#include "core/Odometre.h"
#include "core/SqlLitteraux.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "ui/ComboVehicules.h"
#include "ui/DateNullable.h"
#include "ui/EnTransaction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

DefinitionListe DefinitionRelevesEssai(const Contexte& contexte) {
    // The unit ends up inside a quoted SQL literal, where a single apostrophe would close the
    // string.
    const QString unite = DoublerApostrophes(contexte.UniteDistance);
    // Text shown for a reading: 0 or less gives N/D; for a vehicle of kind 1, 12345 with the unit
    // km gives "12345 km"; for kind 2, 12.5 gives "12.50 hr". A null reading, or another kind with
    // a positive reading, gives null.
    const QString lecture =
        QStringLiteral(
            "(TRIM(CASE WHEN roOdometre <= 0 THEN 'N/D' WHEN roOdometre > 0 THEN (CASE"
            " WHEN veLectureOdometreEn = 1 THEN CAST(roOdometre AS INTEGER) || ' %1'"
            " WHEN veLectureOdometreEn = 2 THEN CAST(roOdometre AS NUMERIC(15,2)) || ' hr' END) END))")
            .arg(unite);
    const auto cachee = [](const char* expression) { return ColonneListe{.expression = expression}; };

    DefinitionListe d;
    d.nom = QStringLiteral("ListeRelevesEssai");
    d.depuis = QStringLiteral("ReleveOdometre");
    d.jointures = {{"LEFT JOIN Vehicules ON veNoSeq = roNoVehicule", "ve"}};
    // The text shown and the value sorted differ on purpose: as text, "1000 km" would come before
    // "900 km", so the reading sorts on the raw roOdometre. Likewise the first column shows a
    // description of the vehicle, while its field is the key roNoVehicule. In that description,
    // one null part makes the whole text null.
    d.colonnes = {
        {.expression =
             "(veNumero || ' - ' || veFabricant || ' - ' || veModele || ' - ' || veAnneeFabrication)",
         .largeur = 27.5,
         .tri = "veNumero",
         .champ = "roNoVehicule"},
        {.expression = "roDate", .largeur = 10, .tri = "roDate", .champ = "roDate"},
        {.expression = lecture,
         .largeur = 10,
         .alignement = Qt::AlignRight | Qt::AlignVCenter,
         .tri = "roOdometre",
         .champ = "roOdometre"},
        cachee("veNumero"),
        cachee("veFabricant"),
        cachee("veModele"),
        cachee("veAnneeFabrication"),
        cachee("roOdometre"),
        cachee("roNoSeq"),
    };
    d.recherches = {
        {.objet = "Txt_Rech(0)", .libelle = "Lbl_RechNumero", .expression = "veNumero", .exacte = true},
        {.objet = "Txt_Rech(1)", .libelle = "Lbl_RechFabricant", .expression = "veFabricant"},
        {.objet = "Txt_Rech(2)", .libelle = "Lbl_RechModele", .expression = "veModele"},
        {.objet = "Txt_Rech(3)", .libelle = "Lbl_RechAnnee", .expression = "veAnneeFabrication"},
        {.objet = "Txt_Rech(4)", .expression = "veNumero2", .indicateurs = {"OPT06"}},
    };
    d.ordreDefaut = {QStringLiteral("roDate")};
    d.filtreGroupes = true;
    d.table = QStringLiteral("ReleveOdometre");
    d.cle = QStringLiteral("roNoSeq");
    d.droits = {"naCanCreateExpenses", "naCanEditExpenses", "naCanDeleteExpenses"};
    return d;
}

// The definition is built here once, with the distance unit the context has at that moment; a
// later change of unit does not reach this window's SQL.
ListeRelevesEssai::ListeRelevesEssai(Contexte& contexte, QWidget* parent)
    : FenetreListe(contexte, DefinitionRelevesEssai(contexte), Variante::Liee, parent), du_(new DateNullable),
      au_(new DateNullable) {
    for (DateNullable* d : {du_, au_}) {
        d->setAvecCase(false);
        connect(d, &DateNullable::dateModifiee, this, [this] {
            // Until the list is loaded, a change of date runs no query.
            if (chargee()) RefreshRequete();
        });
    }
    du_->setObjectName(QStringLiteral("DTPickReleve(0)"));
    au_->setObjectName(QStringLiteral("DTPickReleve(1)"));
    auto* libelleDu = new QLabel;
    libelleDu->setObjectName(QStringLiteral("Lbl_Du"));
    auto* libelleAu = new QLabel;
    libelleAu->setObjectName(QStringLiteral("Lbl_Au"));
    liste()->ajouterAuCadre(libelleDu, du_);
    liste()->ajouterAuCadre(libelleAu, au_);
}

void ListeRelevesEssai::preparer() {
    // The range runs from the first reading to the last one, or to today when
    // the last reading is older; a reading added later outside it is not listed.
    QDate premier, dernier;
    try {
        QSqlQuery q = ExecuterSql(contexte_.ConnexionDBase(),
                                  QStringLiteral("SELECT MAX(roDate), MIN(roDate) FROM ReleveOdometre"));
        // MAX and MIN over an empty table still return one row, of nulls: both dates are then
        // invalid, as after a refused query, and the range becomes today to today.
        if (q.next()) {
            dernier = q.value(0).toDate();
            premier = q.value(1).toDate();
        }
    } catch (const ErreurSql&) {
    }
    const QDate aujourdhui = QDate::currentDate();
    // With readings from 5 January 2020 to 10 March 2023 and today 1 June 2024, the range is 5
    // January 2020 to 1 June 2024. A last reading dated after today keeps its own date as the end.
    if (!dernier.isValid() || dernier < aujourdhui) dernier = aujourdhui;
    if (!premier.isValid()) premier = aujourdhui;
    // Both fields get the same bounds, then each starts at its own end of them, so the filter
    // begins at its widest.
    for (DateNullable* d : {du_, au_})
        d->setPlage(premier, dernier);
    du_->setDate(premier);
    au_->setDate(dernier);
}

QList<ConditionSql> ListeRelevesEssai::conditionsFenetre() const {
    // Both ends are included. A reading without a date matches no range, and a start after the end
    // matches nothing.
    return {{QStringLiteral("roDate BETWEEN ? AND ?"), {du_->date(), au_->date()}}};
}

bool ListeRelevesEssai::verifierAjout() {
    // A refused count is taken as zero: the user then gets the warning and cannot add, rather than
    // an error.
    const QVariant total = [&] {
        try {
            return ValeurSql(contexte_.ConnexionDBase(),
                             QStringLiteral("SELECT COUNT(veNoSeq) FROM Vehicules"));
        } catch (const ErreurSql&) {
            return QVariant(0);
        }
    }();
    if (total.toInt() > 0) return true;
    Messager(contexte_, liste()->catalogue())
        .afficher(QStringLiteral("msg.AucunVehicule"), IconeMessage::Avertissement);
    return false;
}

void ListeRelevesEssai::supprimerLignes(const QVariantList& cles) {
    SupprimerReleves(contexte_, cles); // the marks of the vehicles are computed again
}

std::unique_ptr<FenetreAjoutModif> ListeRelevesEssai::creerDialogue(const EtatOuverture& etat) {
    // The dialogue has both an owner, the returned pointer, and a Qt parent. Destroyed through the
    // pointer, it leaves its parent's children, so it is not deleted twice; the pointer must
    // therefore go before this window does.
    return std::make_unique<DialogueReleveEssai>(contexte_, etat, this);
}

DialogueReleveEssai::DialogueReleveEssai(Contexte& contexte, EtatOuverture etat, QWidget* parent)
    : FenetreAjoutModif(contexte, QStringLiteral("DialogueReleveEssai"), std::move(etat), parent),
      vehicule_(new QComboBox(this)), date_(new DateNullable(this)), odometre_(new QLineEdit(this)),
      unite_(new QLabel(this)) {
    vehicule_->setObjectName(QStringLiteral("Cmb_Vehicule"));
    date_->setObjectName(QStringLiteral("DTPick_Date"));
    date_->setAvecCase(false);
    odometre_->setObjectName(QStringLiteral("Txt_Odometre"));
    odometre_->setAlignment(Qt::AlignRight);
    // The decimal separator counts: 1234567.89 fills the field.
    odometre_->setMaxLength(10);
    unite_->setObjectName(QStringLiteral("Lbl_UnDistance(1)"));
    unite_->setText(contexte.UniteDistance);
    auto* enreg = new QPushButton(this);
    enreg->setObjectName(QStringLiteral("Cmd_Enreg"));
    auto* annuler = new QPushButton(this);
    annuler->setObjectName(QStringLiteral("Cmd_Annuler"));

    auto* grille = new QGridLayout(this);
    const QStringList libelles{"Lbl_Vehicule", "Lbl_Date", "Lbl_Odometre"};
    const QList<QWidget*> champs{vehicule_, date_, odometre_};
    // The two lists run in parallel and the index is also the grid row, so a field added to one
    // needs its label at the same place in the other. Row 2 is the reading, which is why the unit
    // goes there.
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(libelles.at(i));
        grille->addWidget(l, i, 0);
        grille->addWidget(champs.at(i), i, 1);
    }
    grille->addWidget(unite_, 2, 2);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(enreg);
    boutons->addWidget(annuler);
    grille->addLayout(boutons, 3, 0, 1, 3);
    connect(enreg, &QPushButton::clicked, this, &DialogueReleveEssai::Cmd_Enreg_Click);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);

    RemplirComboVehicules(vehicule_, contexte);
    // Connected once the combo is filled, so that filling it looks up no unit.
    connect(vehicule_, &QComboBox::currentIndexChanged, this,
            [this] { unite_->setText(UniteLectureOdometre(contexte_, vehicule_->currentData().toInt())); });

    declarerChamp(QStringLiteral("roNoVehicule"), vehicule_);
    declarerChamp(QStringLiteral("roDate"), date_);
    declarerChamp(QStringLiteral("roOdometre"), odometre_);
    // The format is worked out when asked for, from the vehicle selected at that time: whole
    // numbers for kind 1, decimals for kind 2, no format for any other.
    declarerNombre(odometre_, [this]() -> std::optional<FormatNombreSaisi> {
        switch (TypeLectureOdometre(contexte_, vehicule_->currentData().toInt())) {
        case 1:
            return FormatNombreSaisi{QStringLiteral("0"), false};
        case 2:
            return FormatNombreSaisi{QString(), true}; // two decimals in every edition
        default:
            return std::nullopt;
        }
    });
}

void DialogueReleveEssai::UpdateData() {
    if (cle_ == 0) {
        // With no vehicle to offer, the index is -1 and the current data reads as 0, which
        // verifierSaisie() refuses.
        vehicule_->setCurrentIndex(vehicule_->count() > 0 ? 0 : -1);
        date_->setDate(QDate::currentDate());
        return;
    }
    try {
        QSqlQuery q = ExecuterSql(contexte_.ConnexionDBase(),
                                  QStringLiteral("SELECT roNoVehicule, roDate, roOdometre FROM ReleveOdometre"
                                                 " WHERE roNoSeq = ?"),
                                  {cle_});
        // A record deleted in the meantime leaves the controls as they are.
        if (!q.next()) return;
        SelectionnerDonnee(vehicule_, q.value(0).toInt());
        date_->setDate(q.value(1).toDate());
        odometre_->setText(q.value(2).toString()); // as stored, unformatted
    } catch (const ErreurSql&) {
        // An unreadable record leaves the controls empty; the save reports any refusal.
    }
}

// Stops at the first problem, so one message is shown at a time.
bool DialogueReleveEssai::verifierSaisie() {
    const Messager messager(contexte_, catalogue());
    if (vehicule_->currentData().toInt() == 0) {
        messager.afficher(QStringLiteral("msg.ChoisirVehicule"), IconeMessage::Avertissement);
        return false;
    }
    // Tests whether a number could be read, not its value: 0 passes, and the list then shows it as
    // N/D.
    if (!LireNombre(odometre_->text(), contexte_.reglagesNombres())) {
        messager.afficher(QStringLiteral("msg.NombreInvalide"), IconeMessage::Avertissement);
        odometre_->setFocus();
        return false;
    }
    return true;
}

void DialogueReleveEssai::ecrire(const QSqlDatabase& db) {
    const int vehicule = vehicule_->currentData().toInt();
    // Relies on verifierSaisie() having accepted this same text with the same number settings;
    // otherwise an unreadable number would be written as 0.
    const double valeur = LireNombre(odometre_->text(), contexte_.reglagesNombres()).value_or(0);
    int ancien = 0;
    if (estAjout()) {
        cle_ = InsererEtLireCle(db,
                                QStringLiteral("INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre)"
                                               " VALUES (?, ?, ?)"),
                                {vehicule, date_->date(), valeur}, QStringLiteral("roNoSeq"));
    } else {
        // Must be read before the UPDATE replaces it. For a reading moved from vehicle 3 to
        // vehicle 7, ancien is 3 and both are checked again, 7 first; for a new reading it stays 0
        // and only the chosen vehicle is.
        ancien =
            ValeurSql(db, QStringLiteral("SELECT roNoVehicule FROM ReleveOdometre WHERE roNoSeq = ?"), {cle_})
                .toInt();
        ExecuterSql(db,
                    QStringLiteral("UPDATE ReleveOdometre SET roNoVehicule = ?, roDate = ?, roOdometre = ?"
                                   " WHERE roNoSeq = ?"),
                    {vehicule, date_->date(), valeur, cle_});
    }
    VerifierCoherenceOdometre(contexte_, vehicule);
    // A reading moved to another vehicle leaves the marks of its former one stale.
    if (ancien != 0 && ancien != vehicule) VerifierCoherenceOdometre(contexte_, ancien);
}
