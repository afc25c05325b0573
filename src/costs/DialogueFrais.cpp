/*
 * Gives the dialogs that add or modify a cost record their shared boxes, loading, checks and
 * saving, with the table and column prefix taken from genre_. The constructor creates and declares
 * the boxes; ajouterLignesDebut and ajouterLignesFin place them in the grid, with room between the
 * two calls for a dialog's own rows. remplirCommun fills the boxes from a record such as
 * lireEnregistrement returns. On saving, verifierSaisie checks the two lists, and enregistrer
 * writes the row, then its meter reading. cle_ links these steps: 0 means no record to read, and
 * an insert fills it.
 */
#include "DialogueFrais.h"
#include "core/ExecutionSql.h"
#include "core/Odometre.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "ui/BoutonsDialogue.h"
#include "ui/ComboVehicules.h"
#include "ui/ControleSaisie.h"
#include "ui/DateNullable.h"
#include "ui/EnTransaction.h"
#include "vehicles/TypesFournisseur.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QStringList>

namespace {

// The columns' sizes, shared by every kind.
constexpr int longueurFacture = 50;
constexpr int longueurNote = 500;
constexpr int longueurCout = 14;
constexpr int longueurOdometre = 10;

const Catalogue& textesFrais() {
    return Catalogue::de(QStringLiteral("DialogueFrais"));
}

} // namespace

// The reading is taken by value, so the correction below stays in this copy: a value of -5 is
// passed on as 0 and the caller's structure is untouched.
void EcrireReleveFrais(const Contexte& contexte, ReleveProprietaire releve, bool ajout) {
    // A negative meter value is no reading: kept, it would stand for a value
    // the record no longer holds.
    if (releve.valeur < 0) releve.valeur = 0;
    EcrireReleveProprietaire(contexte, releve, ajout);
}

// The base class is built first, so it reads genre and ouvreur before they are moved into the
// members. The body must then use genre_ and ouvreur_, since the parameters have been moved from.
DialogueFrais::DialogueFrais(Contexte& contexte, GenreDialogueFrais genre, OuvreurFrais ouvreur,
                             QWidget* parent)
    : FenetreAjoutModif(contexte, genre.fenetre, ouvreur.etat, parent), grille_(new QGridLayout(this)),
      uniteCout_(nouvelleUnite(QStringLiteral("Lbl_UnMon"), contexte.UniteDevise)), genre_(std::move(genre)),
      ouvreur_(std::move(ouvreur)), vehicule_(new QComboBox(this)), fournisseur_(new QComboBox(this)),
      date_(new DateNullable(this)), date2_(new DateNullable(this)),
      cout_(nouvelleBoite(QStringLiteral("Txt_Cout"), 0)),
      facture_(nouvelleBoite(QStringLiteral("Txt_NoFacture"), longueurFacture)),
      odometre_(nouvelleBoite(QStringLiteral("Txt_Odometre"), 0)),
      uniteOdometre_(nouvelleUnite(QStringLiteral("Lbl_UnDistance(1)"), contexte.UniteDistance)),
      note_(new QPlainTextEdit(this)) {
    declarerEnregistrement(genre_.table, colonne(QStringLiteral("NoSeq")));
    declarerReference(QStringLiteral("Vehicules"), QStringLiteral("veNoSeq"), vehicule_);
    declarerReference(QStringLiteral("Fournisseurs"), QStringLiteral("foNoSeq"), fournisseur_);
    vehicule_->setObjectName(QStringLiteral("Cmb_Vehicule"));
    fournisseur_->setObjectName(QStringLiteral("Cmb_Fournisseur"));
    date_->setObjectName(QStringLiteral("DTPick_Date"));
    date_->setAvecCase(false);
    date2_->setObjectName(QStringLiteral("DTPick_Date2"));
    date2_->setAvecCase(true);
    note_->setObjectName(QStringLiteral("Txt_Note"));
    note_->setTabChangesFocus(true);
    // Room for four lines of text plus 12 pixels: a line spacing of 17 gives 4 * 17 + 12 = 80.
    note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 4 + 12);
    for (QLineEdit* b : {cout_, odometre_})
        b->setAlignment(Qt::AlignRight);
    cout_->setMaxLength(longueurCout);
    odometre_->setMaxLength(longueurOdometre);
    // Long vehicle descriptions widen the list rather than being cut.
    vehicule_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    vehicule_->setMinimumContentsLength(30);

    RemplirComboVehicules(vehicule_, contexte);
    remplirFournisseurs();
    // Connected after the list is filled, so that filling it does not run this slot. remplirCommun
    // sets the unit itself, as the signal fires only when the index changes.
    connect(vehicule_, &QComboBox::currentIndexChanged, this, [this] {
        uniteOdometre_->setText(UniteLectureOdometre(contexte_, vehicule_->currentData().toInt()));
    });

    const QString p = genre_.prefixe;
    declarerChamp(p + QStringLiteral("NoVehicule"), vehicule_);
    declarerChamp(p + QStringLiteral("NoFournisseur"), fournisseur_);
    declarerChamp(p + QStringLiteral("Date"), date_);
    declarerChamp(p + QStringLiteral("Cout"), cout_);
    declarerChamp(p + QStringLiteral("NoFacture"), facture_);
    declarerChamp(p + QStringLiteral("Odometre"), odometre_);
    declarerChamp(p + QStringLiteral("Note"), note_);
    declarerNombre(cout_, [] { return FormatNombreSaisi{QString(), false}; });
    declarerOdometre(odometre_, vehicule_);
    exigerNombre(cout_, genre_.table + QLatin1Char('.') + colonne(QStringLiteral("Cout")));
    exigerNombre(odometre_, genre_.table + QLatin1Char('.') + colonne(QStringLiteral("Odometre")),
                 {.positif = true});
    limiterTexte(note_, longueurNote);
}

// A longueurColonne of 0 sets no limit here, as for the cost and meter boxes, whose limits the
// constructor sets later. The dialog is the parent and so deletes the box.
QLineEdit* DialogueFrais::nouvelleBoite(const QString& nom, int longueurColonne) {
    auto* b = new QLineEdit(this);
    b->setObjectName(nom);
    if (longueurColonne > 0) limiterTexte(b, longueurColonne);
    return b;
}

QLabel* DialogueFrais::nouvelleUnite(const QString& nom, const QString& texte) {
    auto* l = new QLabel(texte, this);
    l->setObjectName(nom);
    return l;
}

void DialogueFrais::ajouterLigne(const QString& libelle, QWidget* champ, QWidget* apres) {
    // rowCount gives the next free row, so lines appear in the order of the calls. An empty
    // QGridLayout already counts one row: the first line then goes to row 1 and row 0 stays empty.
    const int ligne = grille_->rowCount();
    auto* l = new QLabel(this);
    l->setObjectName(libelle);
    l->setBuddy(champ);
    grille_->addWidget(l, ligne, 0);
    grille_->addWidget(champ, ligne, 1);
    if (apres) grille_->addWidget(apres, ligne, 2);
}

void DialogueFrais::ajouterLignesDebut() {
    ajouterLigne(QStringLiteral("Lbl_Vehicule"), vehicule_);
    ajouterLigne(QStringLiteral("Lbl_Fournisseur"), fournisseur_);
    ajouterLigne(QStringLiteral("Lbl_Date"), date_);
    ajouterLigne(QStringLiteral("Lbl_Date2"), date2_);
}

// Each line is appended below the last, so a dialog's own rows must be added before this call to
// stand above the buttons. The button layout is returned so that the caller can add to it.
QHBoxLayout* DialogueFrais::ajouterLignesFin(bool avecCout) {
    if (avecCout) ajouterLigne(QStringLiteral("Lbl_Cout"), cout_, uniteCout_);
    ajouterLigne(QStringLiteral("Lbl_Facture"), facture_);
    ajouterLigne(QStringLiteral("Lbl_Odometre"), odometre_, uniteOdometre_);
    ajouterLigne(QStringLiteral("Lbl_Note"), note_);
    grille_->setColumnStretch(1, 1);
    QHBoxLayout* boutons = LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); });
    grille_->addLayout(boutons, grille_->rowCount(), 0, 1, 3);
    return boutons;
}

void DialogueFrais::remplirFournisseurs() {
    fournisseur_->clear();
    // The N/D entry carries key 0, which enregistrer stores as the supplier number. verifierSaisie
    // accepts it, as it refuses only a list with nothing selected.
    if (genre_.fournisseurND) fournisseur_->addItem(QStringLiteral("N/D"), 0);
    try {
        // Every supplier, whatever its type: by type, then by name.
        QSqlQuery q = ExecuterSql(contexte_.ConnexionDBase(),
                                  QStringLiteral("SELECT foType, foNom, foNoSeq FROM Fournisseurs"
                                                 " ORDER BY foType, foNom"));
        while (q.next())
            fournisseur_->addItem(LibelleTypeFournisseur(q.value(0).toInt(), contexte_.CodeLangue) +
                                      QStringLiteral(" - ") + q.value(1).toString(),
                                  q.value(2).toInt());
    } catch (const ErreurSql&) {
        // Read only while the dialog loads: the load, which counts the
        // refused read, keeps the dialog from opening and says why once.
    }
}

// An empty record has three causes: a key of 0, a query that failed, or a row that is no longer
// there. The caller cannot tell them apart from the result.
QSqlRecord DialogueFrais::lireEnregistrement() const {
    if (cle_ == 0) return {};
    // Amounts as doubles: the driver's high-precision text is built through a
    // double too, and a double holds every value of these columns (at most 15
    // digits), which the save hands back unchanged. Through the statement
    // runner, which opens again a connection the server dropped.
    QSqlError erreur;
    QSqlQuery q = ExecuterRequete(
        contexte_.ConnexionDBase(),
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(genre_.table, colonne("NoSeq")), {cle_}, erreur);
    if (erreur.isValid() || !q.next()) return {};
    return q.record();
}

void DialogueFrais::remplirCommun(const QSqlRecord& r) {
    const QDate aujourdhui = QDate::currentDate();
    // Unticked, the second date proposes today for when it is ticked.
    date2_->setDate(aujourdhui);
    date2_->setDate(QDate());
    // A locked vehicle comes first, then the first of the list for an add, else the record's own.
    // With an empty list itemData(0) is invalid and toInt gives 0; verifierSaisie later refuses a
    // save without a vehicle.
    const int vehicule = ouvreur_.depuisVehicule() ? ouvreur_.vehiculeVerrouille
                         : r.isEmpty()             ? vehicule_->itemData(0).toInt()
                                                   : r.value(colonne(QStringLiteral("NoVehicule"))).toInt();
    SelectionnerDonnee(vehicule_, vehicule);
    vehicule_->setEnabled(!ouvreur_.depuisVehicule());
    uniteOdometre_->setText(UniteLectureOdometre(contexte_, vehicule_->currentData().toInt()));
    // A record to modify that cannot be read keeps the dialog closed (the
    // framework's load): only an add gets here without one.
    if (r.isEmpty()) {
        // An index of -1 selects nothing when the list is empty, and verifierSaisie then refuses
        // the save.
        fournisseur_->setCurrentIndex(fournisseur_->count() > 0 ? 0 : -1);
        date_->setDate(aujourdhui);
        return;
    }
    SelectionnerDonnee(fournisseur_, r.value(colonne(QStringLiteral("NoFournisseur"))).toInt());
    date_->setDate(r.value(colonne(QStringLiteral("Date"))).toDate());
    // A NULL column gives an invalid date, and the box then keeps the unticked state set above.
    if (const QDate d2 = r.value(colonne(QStringLiteral("Date2"))).toDate(); d2.isValid())
        date2_->setDate(d2);
    afficherNombre(cout_, r.value(colonne(QStringLiteral("Cout"))));
    facture_->setText(r.value(colonne(QStringLiteral("NoFacture"))).toString());
    // 0 stands for no reading: the box shows none.
    const QVariant odometre = r.value(colonne(QStringLiteral("Odometre")));
    afficherNombre(odometre_, odometre.toDouble() == 0 ? QVariant() : odometre);
    note_->setPlainText(r.value(colonne(QStringLiteral("Note"))).toString());
}

bool DialogueFrais::verifierSaisie() {
    const auto refuserFrais = [this](const QString& cle, QWidget* boite) {
        Messager(contexte_, textesFrais()).afficher(cle, IconeMessage::Avertissement);
        MontrerBoiteRefusee(boite);
        return false;
    };
    // The index catches a list with nothing selected, the key an entry whose data is missing or 0.
    if (vehicule_->currentIndex() < 0 || vehicule_->currentData().toInt() <= 0)
        return refuserFrais(QStringLiteral("msg.ChoisirVehicule"), vehicule_);
    if (fournisseur_->currentIndex() < 0)
        return refuserFrais(QStringLiteral("msg.ChoisirFournisseur"), fournisseur_);
    return true;
}

// An empty box counts as 0, so the column gets a number rather than NULL. remplirCommun does the
// reverse for the meter, showing a stored 0 as an empty box.
QVariant DialogueFrais::valeurNombre(const QLineEdit* boite) const {
    if (boite->text().trimmed().isEmpty()) return 0;
    return nombreSaisi(boite);
}

QVariant DialogueFrais::coutEnregistre(const QSqlDatabase&) const {
    return valeurNombre(cout_);
}

// Names and values are split from one list in a single pass, so each ? meets its own value. For
// columns A and B the join gives SET A = ?, B = ? and the key's ? comes last, which is why cle_ is
// appended to the values. The pairs in propres must name columns of the same table that are not
// already listed here.
void DialogueFrais::enregistrer(const QSqlDatabase& db, const QList<QPair<QString, QVariant>>& propres) {
    const int vehicule = vehicule_->currentData().toInt();
    const QVariant odometre = valeurNombre(odometre_);
    QList<QPair<QString, QVariant>> colonnes{
        {colonne(QStringLiteral("NoFournisseur")), fournisseur_->currentData().toInt()},
        {colonne(QStringLiteral("NoVehicule")), vehicule},
        {colonne(QStringLiteral("NoFacture")), facture_->text()},
        {colonne(QStringLiteral("Cout")), coutEnregistre(db)},
        {colonne(QStringLiteral("Date")), date_->date()},
        {colonne(QStringLiteral("Date2")),
         date2_->date().isValid() ? QVariant(date2_->date()) : QVariant(QMetaType(QMetaType::QDate))},
        {colonne(QStringLiteral("Note")), note_->toPlainText()},
        {colonne(QStringLiteral("Odometre")), odometre},
    };
    colonnes += propres;
    QStringList noms;
    QVariantList valeurs;
    for (const auto& [nom, valeur] : colonnes) {
        noms << nom;
        valeurs << valeur;
    }
    // Asked once, before the insert gives cle_ a value, so that the statement chosen here and the
    // flag passed to EcrireReleveFrais agree.
    const bool ajout = estAjout();
    if (ajout) {
        const QStringList marques(noms.size(), QStringLiteral("?"));
        cle_ = InsererEtLireCle(
            db,
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(genre_.table, noms.join(QStringLiteral(", ")), marques.join(QStringLiteral(", "))),
            valeurs, colonne(QStringLiteral("NoSeq")));
    } else {
        const QSqlQuery q = ExecuterSql(
            db,
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                .arg(genre_.table, noms.join(QStringLiteral(" = ?, ")), colonne(QStringLiteral("NoSeq"))),
            valeurs + QVariantList{cle_});
        // Another workstation deleted the record meanwhile: a reading written
        // now would belong to no record, and the save would pass for done.
        if (q.numRowsAffected() == 0)
            throw ErreurSql(QSqlError(
                QString(), textesFrais().texte(QStringLiteral("erreur.FraisAbsent"), contexte_.CodeLangue),
                QSqlError::TransactionError));
    }
    // Comes last because the reading carries cle_, which an add knows only after its insert, and
    // because the throw above must skip it. An empty meter box arrives here as 0.
    EcrireReleveFrais(contexte_, {genre_.code, cle_, vehicule, date_->date(), odometre.toDouble()}, ajout);
}
