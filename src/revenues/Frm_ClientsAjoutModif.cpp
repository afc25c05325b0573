#include "Frm_ClientsAjoutModif.h"
#include "core/ExecutionSql.h"
#include "ui/BoutonsDialogue.h"
#include "ui/EnTransaction.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>

namespace {

// One box of the dialog: its code (the box is "Txt_" + code, the column "cl" +
// code), its label and the length of its column.
struct BoiteClient {
    const char* code;
    const char* libelle;
    int longueur;
};

const QList<BoiteClient>& boitesClient() {
    static const QList<BoiteClient> boites{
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

QStringList ColonnesClient() {
    QStringList colonnes;
    for (const BoiteClient& b : boitesClient())
        colonnes << QStringLiteral("cl") + QLatin1String(b.code);
    return colonnes;
}

Frm_ClientsAjoutModif::Frm_ClientsAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent)
    : FenetreAjoutModif(contexte, QStringLiteral("Frm_ClientsAjoutModif"), std::move(etat), parent),
      note_(new QPlainTextEdit(this)) {
    auto* grille = new QGridLayout(this);
    // Phones: a description and a number side by side, under their headings.
    auto* description = new QLabel(this);
    description->setObjectName(QStringLiteral("Lbl_Description"));
    auto* numero = new QLabel(this);
    numero->setObjectName(QStringLiteral("Lbl_Numero"));
    int ligne = 0;
    const int largeur = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (const BoiteClient& b : boitesClient()) {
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
            grille->addWidget(description, ligne, 1);
            grille->addWidget(numero, ligne, 2);
            ++ligne;
        }
        const bool numeroTel = code.startsWith(QLatin1String("Tel"));
        if (numeroTel) {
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
    grille->addLayout(LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); }), ligne, 0, 1, 3);
    grille->setColumnStretch(1, 1);
    grille->setColumnStretch(2, 1);
}

QString Frm_ClientsAjoutModif::valeur(const QString& code) const {
    const QWidget* boite = champ(code);
    if (const auto* note = qobject_cast<const QPlainTextEdit*>(boite)) return note->toPlainText().trimmed();
    if (const auto* ligne = qobject_cast<const QLineEdit*>(boite)) return ligne->text().trimmed();
    return {};
}

void Frm_ClientsAjoutModif::UpdateData() {
    if (cle_ != 0) {
        try {
            QSqlQuery q =
                ExecuterSql(contexte_.ConnexionDBase(),
                            QStringLiteral("SELECT ") + ColonnesClient().join(QStringLiteral(", ")) +
                                QStringLiteral(" FROM Clients WHERE clNoSeq = ?"),
                            {cle_});
            if (q.next()) {
                for (int i = 0; i < boitesClient().size(); ++i) {
                    QWidget* boite = champ(QLatin1String(boitesClient().at(i).code));
                    const QString texte = q.value(i).toString();
                    if (auto* note = qobject_cast<QPlainTextEdit*>(boite))
                        note->setPlainText(texte);
                    else if (auto* ligne = qobject_cast<QLineEdit*>(boite))
                        ligne->setText(texte);
                }
            }
        } catch (const ErreurSql&) {
            // An unreadable client leaves the boxes empty; the save reports any refusal.
        }
    }
    nomCharge_ = nom_->text();
}

bool Frm_ClientsAjoutModif::verifierSaisie() {
    // The name is what the revenue dialog lists clients by: one without a
    // name could not be chosen there.
    if (nom_->text().trimmed().isEmpty()) return refuser(QStringLiteral("msg.NomVide"), nom_);
    return true;
}

void Frm_ClientsAjoutModif::ecrire(const QSqlDatabase& db) {
    const QString nom = valeur(QStringLiteral("Nom"));
    // Checked inside the save's transaction, so that a database that cannot
    // answer stops the save with its reason rather than the program. The
    // client itself never counts as the other client of the same name.
    if (estAjout() || nom_->text() != nomCharge_) {
        const QVariant autre = ValeurSql(
            db, QStringLiteral("SELECT 1 FROM Clients WHERE clNom = ? AND clNoSeq <> ?"), {nom, cle_});
        if (autre.isValid()) throw RefusEnregistrement{QStringLiteral("msg.NomExiste"), nom_->objectName()};
    }
    QVariantList valeurs;
    for (const BoiteClient& b : boitesClient())
        valeurs << valeur(QLatin1String(b.code));
    const QStringList colonnes = ColonnesClient();
    if (estAjout()) {
        const QString marques = QStringList(colonnes.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        cle_ =
            InsererEtLireCle(db,
                             QStringLiteral("INSERT INTO Clients (") + colonnes.join(QStringLiteral(", ")) +
                                 QStringLiteral(") VALUES (") + marques + QStringLiteral(")"),
                             valeurs, QStringLiteral("clNoSeq"));
    } else {
        ExecuterSql(db,
                    QStringLiteral("UPDATE Clients SET ") + colonnes.join(QStringLiteral(" = ?, ")) +
                        QStringLiteral(" = ? WHERE clNoSeq = ?"),
                    valeurs << cle_);
    }
}
