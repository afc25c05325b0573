#include "Frm_FournisseursAjoutModif.h"
#include "DonneesFournisseurs.h"
#include "core/ExecutionSql.h"
#include "ui/BoutonsDialogue.h"
#include "ui/EnTransaction.h"
#include "vehicles/TextesVehicules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>

namespace {

// One box of the dialog: its code (the box is "Txt_" + code, the column "fo"
// + code), its label and the length of its column.
struct BoiteFournisseur {
    const char* code;
    const char* libelle;
    int longueur;
};

const QList<BoiteFournisseur>& boitesFournisseur() {
    static const QList<BoiteFournisseur> boites{
        {"Nom", "Lbl_Nom", 100},
        {"Adresse1", "Lbl_Adresse1", 250},
        {"Adresse2", "Lbl_Adresse2", 250},
        {"Ville", "Lbl_Ville", 50},
        {"ProvEtat", "Lbl_ProvEtat", 50},
        {"Pays", "Lbl_Pays", 50},
        {"CodePostal", "Lbl_CodePostal", 15},
        {"Courriel", "Lbl_Courriel", 50},
        {"Contacter", "Lbl_Contacter", 100},
        {"DescrTel1", "Lbl_Telephone1", 50},
        {"Tel1", "", 25},
        {"DescrTel2", "Lbl_Telephone2", 50},
        {"Tel2", "", 25},
        {"Fax", "Lbl_Telecopieur", 25},
        {"NoCompte", "Lbl_NoDeCompte", 50},
        {"Note", "Lbl_Note", 500},
    };
    return boites;
}

} // namespace

Frm_FournisseursAjoutModif::Frm_FournisseursAjoutModif(Contexte& contexte, EtatOuverture etat,
                                                       QWidget* parent)
    : FenetreAjoutModif(contexte, QStringLiteral("Frm_FournisseursAjoutModif"), std::move(etat), parent),
      note_(new QPlainTextEdit(this)), type_(new QComboBox(this)) {
    type_->setObjectName(QStringLiteral("Cmb_Type"));
    auto* grille = new QGridLayout(this);
    auto* description = new QLabel(this);
    description->setObjectName(QStringLiteral("Lbl_Description"));
    auto* numero = new QLabel(this);
    numero->setObjectName(QStringLiteral("Lbl_Numero"));
    int ligne = 0;
    const int largeur = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (const BoiteFournisseur& b : boitesFournisseur()) {
        const QString code = QLatin1String(b.code);
        QWidget* boite = nullptr;
        if (code == QLatin1String("Note")) {
            note_->setObjectName(QStringLiteral("Txt_Note"));
            note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 4 + 10);
            boite = note_;
        } else {
            auto* texte = new QLineEdit(this);
            texte->setObjectName(QStringLiteral("Txt_") + code);
            texte->setMinimumWidth(largeur * (b.longueur > 50 ? 45 : 22));
            if (code == QLatin1String("Nom")) nom_ = texte;
            boite = texte;
        }
        declarerChamp(code, boite);
        limiterTexte(boite, b.longueur);
        if (code == QLatin1String("DescrTel1")) {
            // The type list, then the phones under their headings.
            auto* l = new QLabel(this);
            l->setObjectName(QStringLiteral("Lbl_TypeFourn"));
            l->setBuddy(type_);
            grille->addWidget(l, ligne, 0);
            grille->addWidget(type_, ligne, 1);
            ++ligne;
            grille->addWidget(description, ligne, 1);
            grille->addWidget(numero, ligne, 2);
            ++ligne;
        }
        if (code.startsWith(QLatin1String("Tel"))) {
            grille->addWidget(boite, ligne - 1, 2);
            continue;
        }
        if (*b.libelle) {
            auto* l = new QLabel(this);
            l->setObjectName(QLatin1String(b.libelle));
            l->setBuddy(boite);
            grille->addWidget(l, ligne, 0, Qt::AlignTop);
        }
        const bool courte = code.startsWith(QLatin1String("DescrTel")) || code == QLatin1String("Fax");
        grille->addWidget(boite, ligne, 1, 1, courte ? 1 : 2);
        ++ligne;
    }
    // The type has no focus key of its own: asked for, the name is focused.
    declarerChamp(QStringLiteral("Type"), nom_);
    grille->addLayout(LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); }), ligne, 0, 1, 3);
    grille->setColumnStretch(1, 1);
    grille->setColumnStretch(2, 1);
    for (int t = 1; t <= 4; ++t)
        type_->addItem(LibelleTypeFournisseur(t, contexte_.CodeLangue), t);
}

void Frm_FournisseursAjoutModif::AffLanguage(const QString& langue) {
    FenetreAjoutModif::AffLanguage(langue);
    AppliquerTextesIndicateurs(this, catalogue(), langue, contexte_);
}

QString Frm_FournisseursAjoutModif::valeur(const QString& code) const {
    const QWidget* boite = champ(code);
    if (const auto* note = qobject_cast<const QPlainTextEdit*>(boite)) return note->toPlainText().trimmed();
    if (const auto* ligne = qobject_cast<const QLineEdit*>(boite)) return ligne->text().trimmed();
    return {};
}

void Frm_FournisseursAjoutModif::UpdateData() {
    type_->setCurrentIndex(0);
    if (cle_ != 0) {
        try {
            QSqlQuery q =
                ExecuterSql(contexte_.ConnexionDBase(),
                            QStringLiteral("SELECT ") + ColonnesFournisseur().join(QStringLiteral(", ")) +
                                QStringLiteral(", foType FROM Fournisseurs WHERE foNoSeq = ?"),
                            {cle_});
            if (q.next()) {
                for (int i = 0; i < boitesFournisseur().size(); ++i) {
                    QWidget* boite = champ(QLatin1String(boitesFournisseur().at(i).code));
                    const QString texte = q.value(i).toString();
                    if (auto* note = qobject_cast<QPlainTextEdit*>(boite))
                        note->setPlainText(texte);
                    else if (auto* ligne = qobject_cast<QLineEdit*>(boite))
                        ligne->setText(texte);
                }
                // A type outside the four shows as the first, as a new supplier's.
                const int i = type_->findData(q.value(boitesFournisseur().size()).toInt());
                type_->setCurrentIndex(qMax(i, 0));
            }
        } catch (const ErreurSql&) {
            // An unreadable supplier leaves the boxes empty; the save reports any refusal.
        }
    }
    nomCharge_ = nom_->text();
}

bool Frm_FournisseursAjoutModif::verifierSaisie() {
    // The name is what every list and choice shows a supplier by: one without
    // a name could not be told apart there.
    if (nom_->text().trimmed().isEmpty()) return refuser(QStringLiteral("msg.NomVide"), nom_);
    return true;
}

void Frm_FournisseursAjoutModif::ecrire(const QSqlDatabase& db) {
    const QString nom = valeur(QStringLiteral("Nom"));
    // Names are compared as they are stored, trimmed: a blank added to a
    // supplier's own name is no other supplier, and a blank does not make a
    // new one either. Checked inside the save's transaction, so that a
    // database that cannot answer stops the save with its reason.
    if (estAjout() || nom != nomCharge_.trimmed()) {
        const QVariant autre = ValeurSql(
            db, QStringLiteral("SELECT 1 FROM Fournisseurs WHERE foNom = ? AND foNoSeq <> ?"), {nom, cle_});
        if (autre.isValid()) throw RefusEnregistrement{QStringLiteral("msg.NomExiste"), nom_->objectName()};
    }
    QVariantList valeurs;
    for (const BoiteFournisseur& b : boitesFournisseur())
        valeurs << valeur(QLatin1String(b.code));
    QStringList colonnes = ColonnesFournisseur();
    colonnes << QStringLiteral("foType");
    valeurs << type_->currentData().toInt();
    if (estAjout()) {
        const QString marques = QStringList(colonnes.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        cle_ = InsererEtLireCle(db,
                                QStringLiteral("INSERT INTO Fournisseurs (") +
                                    colonnes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                    marques + QStringLiteral(")"),
                                valeurs, QStringLiteral("foNoSeq"));
    } else {
        ExecuterSql(db,
                    QStringLiteral("UPDATE Fournisseurs SET ") + colonnes.join(QStringLiteral(" = ?, ")) +
                        QStringLiteral(" = ? WHERE foNoSeq = ?"),
                    valeurs << cle_);
    }
}
