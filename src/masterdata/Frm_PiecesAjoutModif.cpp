#include "Frm_PiecesAjoutModif.h"
#include "core/ExecutionSql.h"
#include "core/FormatNombre.h"
#include "core/LecteurSql.h"
#include "ui/BoutonsDialogue.h"
#include "ui/EnTransaction.h"
#include "ui/FenetreListe.h"
#include "vehicles/DescriptionOnglet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <cmath>

namespace {

// The columns' lengths.
constexpr int longueurNumero = 250;
constexpr int longueurDescription = 250;
constexpr int longueurManufacturier = 100;
constexpr int longueurNote = 500;
constexpr int longueurCout = 14;

QLineEdit* boite(const QString& nom, QWidget* parent, bool nombre = false) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(nom);
    if (nombre) b->setAlignment(Qt::AlignRight);
    return b;
}

} // namespace

Frm_PiecesAjoutModif::Frm_PiecesAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent)
    : FenetreAjoutModif(contexte, QStringLiteral("Frm_PiecesAjoutModif"), std::move(etat), parent),
      qte_(boite(QStringLiteral("Txt_QteEnMain"), this, true)),
      numero_(boite(QStringLiteral("Txt_Numero"), this)),
      description_(boite(QStringLiteral("Txt_Description"), this)),
      cout_(boite(QStringLiteral("Txt_Cout"), this, true)), fournisseur_(new QComboBox(this)),
      manufacturier_(boite(QStringLiteral("Txt_Manufacturier"), this)),
      note_(boite(QStringLiteral("Txt_Note"), this)) {
    // The quantity on hand follows every repair and oil change that uses the
    // part: only the columns this dialog writes refuse its save.
    declarerEnregistrement(QStringLiteral("Pieces"), QStringLiteral("piNoSeq"),
                           {QStringLiteral("piNumero"), QStringLiteral("piDescription"),
                            QStringLiteral("piCout"), QStringLiteral("piNoFourn"),
                            QStringLiteral("piManufacturier"), QStringLiteral("piNote")});
    declarerReference(QStringLiteral("Fournisseurs"), QStringLiteral("foNoSeq"), fournisseur_);
    fournisseur_->setObjectName(QStringLiteral("Cmb_Fournisseur"));
    fournisseur_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    fournisseur_->setMinimumContentsLength(30);
    cout_->setMaxLength(longueurCout);
    const int largeurNombre = qte_->fontMetrics().horizontalAdvance(QStringLiteral("000 000 000,00")) + 16;
    qte_->setFixedWidth(largeurNombre);
    cout_->setFixedWidth(largeurNombre);

    auto* grille = new QGridLayout(this);
    const auto ligne = [this, grille](int rang, const char* libelle, QWidget* champ,
                                      QWidget* apres = nullptr) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(libelle));
        grille->addWidget(l, rang, 0);
        grille->addWidget(champ, rang, 1, 1, apres ? 1 : 2, apres ? Qt::AlignLeft : Qt::Alignment());
        if (apres) grille->addWidget(apres, rang, 2, Qt::AlignLeft);
    };
    auto* unite = new QLabel(contexte.UniteDevise, this);
    unite->setObjectName(QStringLiteral("Lbl_UnMon"));
    ligne(0, "Lbl_QteEnMain", qte_);
    ligne(1, "Lbl_Numero", numero_);
    ligne(2, "Lbl_Description", description_);
    ligne(3, "Lbl_Cout", cout_, unite);
    ligne(4, "Lbl_Fournisseur", fournisseur_);
    ligne(5, "Lbl_Manufacturier", manufacturier_);
    ligne(6, "Lbl_Note", note_);
    grille->setColumnStretch(2, 1);
    grille->addLayout(LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); }), 7, 0, 1, 3);
    numero_->setMinimumWidth(numero_->fontMetrics().averageCharWidth() * 45);

    declarerChamp(QStringLiteral("piQteEnMain"), qte_);
    declarerChamp(QStringLiteral("piNumero"), numero_);
    declarerChamp(QStringLiteral("piDescription"), description_);
    declarerChamp(QStringLiteral("piCout"), cout_);
    declarerChamp(QStringLiteral("foNom"), fournisseur_);
    declarerChamp(QStringLiteral("piManufacturier"), manufacturier_);
    declarerChamp(QStringLiteral("piNote"), note_);
    declarerNombre(qte_, [] { return FormatNombreSaisi{QStringLiteral("2"), true}; });
    declarerNombre(cout_, [] { return FormatNombreSaisi{QString(), false}; });
    exigerNombre(qte_, QStringLiteral("Pieces.piQteEnMain"));
    exigerNombre(cout_, QStringLiteral("Pieces.piCout"));
    limiterTexte(numero_, longueurNumero);
    limiterTexte(description_, longueurDescription);
    limiterTexte(manufacturier_, longueurManufacturier);
    limiterTexte(note_, longueurNote);
    remplirFournisseurs();
}

void Frm_PiecesAjoutModif::remplirFournisseurs() {
    try {
        QSqlQuery q =
            ExecuterSql(contexte_.ConnexionDBase(),
                        QStringLiteral("SELECT %1, foNoSeq FROM Fournisseurs ORDER BY foType, foNom")
                            .arg(ExpressionFournisseur(contexte_)));
        while (q.next())
            fournisseur_->addItem(q.value(0).toString().trimmed(), q.value(1).toInt());
        VerifierFinLecture(q);
    } catch (const ErreurSql&) {
        // An unreadable list of suppliers is left short; the load, which counts
        // the refused read, keeps the dialog from opening and says why once.
    }
    fournisseur_->setCurrentIndex(fournisseur_->count() > 0 ? 0 : -1);
}

void Frm_PiecesAjoutModif::UpdateData() {
    if (cle_ > 0) {
        try {
            LecteurSql q =
                LireSql(contexte_.ConnexionDBase(),
                        QStringLiteral("SELECT piQteEnMain, piNumero, piDescription, piCout, "
                                       "piNoFourn, piManufacturier, piNote FROM Pieces WHERE piNoSeq = ?"),
                        {cle_});
            if (q.suivante()) {
                qteLue_ = q.valeur(0);
                afficherNombre(qte_, qteLue_);
                numero_->setText(q.valeur(1).toString());
                description_->setText(q.valeur(2).toString());
                afficherNombre(cout_, q.valeur(3));
                // A supplier deleted since, or none: no item chosen.
                fournisseur_->setCurrentIndex(fournisseur_->findData(q.valeur(4).toInt()));
                manufacturier_->setText(q.valeur(5).toString());
                note_->setText(q.valeur(6).toString());
            }
        } catch (const ErreurSql&) {
            // An unreadable part leaves the boxes empty; the load, which counts the refused read,
            // keeps the dialog from opening.
        }
    } else {
        afficherNombre(qte_, 0);
        afficherNombre(cout_, 0);
    }
}

void Frm_PiecesAjoutModif::ecrire(const QSqlDatabase& db) {
    const int fournisseur = fournisseur_->currentIndex() >= 0 ? fournisseur_->currentData().toInt() : 0;
    QVariantList valeurs{numero_->text().trimmed(), description_->text().trimmed(),
                         nombreSaisi(cout_),        fournisseur,
                         manufacturier_->text(),    note_->text()};
    const QString colonnes =
        QStringLiteral("piNumero, piDescription, piCout, piNoFourn, piManufacturier, piNote");
    if (estAjout()) {
        cle_ = InsererEtLireCle(
            db,
            QStringLiteral("INSERT INTO Pieces (%1, piQteEnMain) VALUES (?, ?, ?, ?, ?, ?, ?)").arg(colonnes),
            valeurs << nombreSaisi(qte_), QStringLiteral("piNoSeq"));
        return;
    }
    QString affectations = QStringLiteral(
        "piNumero = ?, piDescription = ?, piCout = ?, piNoFourn = ?, piManufacturier = ?, piNote = ?");
    // The count is written when it is not the stock as last read or told: after
    // a refusal, whatever the user then types (the first value too) is his count.
    if (std::llround(nombreSaisi(qte_).toDouble() * 100) != std::llround(qteLue_.toDouble() * 100)) {
        verifierQteInchangee(db);
        affectations += QStringLiteral(", piQteEnMain = ?");
        valeurs << nombreSaisi(qte_);
    }
    ExecuterSql(db, QStringLiteral("UPDATE Pieces SET %1 WHERE piNoSeq = ?").arg(affectations),
                valeurs << cle_);
}

void Frm_PiecesAjoutModif::verifierQteInchangee(const QSqlDatabase& db) {
    // A count typed over a stock that repairs or oil changes moved since it
    // was read would undo their movements; the user decides again from the
    // stock as it is now.
    const QVariant actuelle =
        ValeurSql(db, QStringLiteral("SELECT piQteEnMain FROM Pieces WHERE piNoSeq = ?"), {cle_});
    if (!actuelle.isValid()) return; // gone: the record check says so
    const auto centiemes = [](const QVariant& v) { return std::llround(v.toDouble() * 100); };
    if (centiemes(actuelle) == centiemes(qteLue_)) return;
    // Told once: a second save writes what the user then chose.
    qteLue_ = actuelle;
    const ReglagesNombres reglages = contexte_.reglagesNombres();
    throw RefusEnregistrement{
        QStringLiteral("msg.QteModifieeAilleurs"),
        qte_->objectName(),
        {FormaterNombre(actuelle.toDouble(), DecimalesAffichees(QStringLiteral("2"), true, reglages),
                        reglages)}};
}
