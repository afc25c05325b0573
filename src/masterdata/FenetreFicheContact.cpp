#include "FenetreFicheContact.h"
#include "core/ExecutionSql.h"
#include "ui/BoutonsDialogue.h"
#include "ui/EnTransaction.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>

namespace {

// One box of the card: its code (the box is "Txt_" + code, the column the
// prefix + code), its label and the length of its column.
struct BoiteFiche {
    const char* code;
    const char* libelle;
    int longueur;
};

const QList<BoiteFiche>& boitesFiche() {
    static const QList<BoiteFiche> boites{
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

QStringList ColonnesFicheContact(const QString& prefixe) {
    QStringList colonnes;
    for (const BoiteFiche& b : boitesFiche())
        colonnes << prefixe + QLatin1String(b.code);
    return colonnes;
}

FenetreFicheContact::FenetreFicheContact(Contexte& contexte, const QString& nom, EtatOuverture etat,
                                         TableFicheContact table, QWidget* parent)
    : FenetreAjoutModif(contexte, nom, std::move(etat), parent), table_(std::move(table)) {
    declarerEnregistrement(table_.table, table_.prefixe + QStringLiteral("NoSeq"));
}

void FenetreFicheContact::disposerFiche(
    const std::function<void(QGridLayout* grille, int& ligne)>& avantTelephones) {
    auto* grille = new QGridLayout(this);
    // Phones: a description and a number side by side, under their headings.
    auto* description = new QLabel(this);
    description->setObjectName(QStringLiteral("Lbl_Description"));
    auto* numero = new QLabel(this);
    numero->setObjectName(QStringLiteral("Lbl_Numero"));
    int ligne = 0;
    const int largeur = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (const BoiteFiche& b : boitesFiche()) {
        const QString code = QLatin1String(b.code);
        QWidget* boite = nullptr;
        if (code == QLatin1String("Note")) {
            note_ = new QPlainTextEdit(this);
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
            if (avantTelephones) avantTelephones(grille, ligne);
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
    grille->addLayout(LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); }), ligne, 0, 1, 3);
    grille->setColumnStretch(1, 1);
    grille->setColumnStretch(2, 1);

    // The keys move through the card as it reads, row by row: a kind's own
    // box (the supplier's type) was made before the card's, and would
    // otherwise come first and take the focus of a new record from its name.
    QWidget* precedent = nullptr;
    for (int rang = 0; rang < grille->rowCount(); ++rang)
        for (int colonne = 0; colonne < grille->columnCount(); ++colonne) {
            QLayoutItem* element = grille->itemAtPosition(rang, colonne);
            QWidget* w = element ? element->widget() : nullptr;
            if (!w || w == precedent || w->focusPolicy() == Qt::NoFocus) continue;
            if (precedent) setTabOrder(precedent, w);
            precedent = w;
        }
}

QString FenetreFicheContact::valeur(const QString& code) const {
    const QWidget* boite = champ(code);
    if (const auto* note = qobject_cast<const QPlainTextEdit*>(boite)) return note->toPlainText().trimmed();
    if (const auto* ligne = qobject_cast<const QLineEdit*>(boite)) return ligne->text().trimmed();
    return {};
}

void FenetreFicheContact::UpdateData() {
    if (cle_ != 0) {
        try {
            const QStringList colonnes = ColonnesFicheContact(table_.prefixe) + colonnesPropres();
            QSqlQuery q = ExecuterSql(
                contexte_.ConnexionDBase(),
                QStringLiteral("SELECT ") + colonnes.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                    table_.table + QStringLiteral(" WHERE ") + table_.prefixe + QStringLiteral("NoSeq = ?"),
                {cle_});
            if (q.next()) {
                for (int i = 0; i < boitesFiche().size(); ++i) {
                    QWidget* boite = champ(QLatin1String(boitesFiche().at(i).code));
                    const QString texte = q.value(i).toString();
                    if (auto* note = qobject_cast<QPlainTextEdit*>(boite))
                        note->setPlainText(texte);
                    else if (auto* ligne = qobject_cast<QLineEdit*>(boite))
                        ligne->setText(texte);
                }
                afficherPropres(q, int(boitesFiche().size()));
            }
        } catch (const ErreurSql&) {
            // An unreadable record leaves the boxes empty; the load, which counts the refused read,
            // keeps the dialog from opening.
        }
    }
    nomCharge_ = nom_->text();
}

bool FenetreFicheContact::verifierSaisie() {
    // The name is what every list and choice shows the record by: one without
    // a name could not be told apart there.
    if (nom_->text().trimmed().isEmpty()) return refuser(QStringLiteral("msg.NomVide"), nom_);
    return true;
}

void FenetreFicheContact::ecrire(const QSqlDatabase& db) {
    const QString nom = valeur(QStringLiteral("Nom"));
    const QString cle = table_.prefixe + QStringLiteral("NoSeq");
    // Names are compared as they are stored, trimmed: a blank added to the
    // record's own name is no other record, and a blank does not make a new
    // one either. Checked inside the save's transaction, so that a database
    // that cannot answer stops the save with its reason.
    if (estAjout() || nom != nomCharge_.trimmed()) {
        const QVariant autre =
            ValeurSql(db,
                      QStringLiteral("SELECT 1 FROM ") + table_.table + QStringLiteral(" WHERE ") +
                          table_.prefixe + QStringLiteral("Nom = ? AND ") + cle + QStringLiteral(" <> ?"),
                      {nom, cle_});
        if (autre.isValid()) throw RefusEnregistrement{QStringLiteral("msg.NomExiste"), nom_->objectName()};
    }
    QVariantList valeurs;
    for (const BoiteFiche& b : boitesFiche())
        valeurs << valeur(QLatin1String(b.code));
    valeurs += valeursPropres();
    const QStringList colonnes = ColonnesFicheContact(table_.prefixe) + colonnesPropres();
    if (estAjout()) {
        const QString marques = QStringList(colonnes.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        cle_ = InsererEtLireCle(db,
                                QStringLiteral("INSERT INTO ") + table_.table + QStringLiteral(" (") +
                                    colonnes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                    marques + QStringLiteral(")"),
                                valeurs, cle);
    } else {
        ExecuterSql(db,
                    QStringLiteral("UPDATE ") + table_.table + QStringLiteral(" SET ") +
                        colonnes.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE ") + cle +
                        QStringLiteral(" = ?"),
                    valeurs << cle_);
    }
}
