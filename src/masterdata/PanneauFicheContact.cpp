/*
 * Lays out a contact card as a grid of labels and fills it from one database row. The constructor
 * creates the value labels and keeps them in etiquettes_ under their field codes; afficher empties
 * them, then matches each selected column to a label by its name without the table's prefix. A
 * derived class passes its own fields to the constructor, names their columns in colonnesPropres
 * and fills them in afficherPropres.
 */
#include "PanneauFicheContact.h"
#include "core/ExecutionSql.h"
#include "ui/MessagesListe.h"

#include <QGridLayout>
#include <QLabel>
#include <QSqlQuery>

namespace {

// The card's fields in the pane: code and the name of the label before it.
const QList<QPair<QString, QString>>& champsFiche() {
    // The order here is the row order. A code must equal its column name without the prefix, or
    // afficher finds no label for that column and passes over it.
    static const QList<QPair<QString, QString>> champs{
        {"Nom", "Lbl_Nom"},
        {"Adresse1", "Lbl_Adresse1"},
        {"Adresse2", "Lbl_Adresse2"},
        {"Ville", "Lbl_Ville"},
        {"ProvEtat", "Lbl_ProvEtat"},
        {"Pays", "Lbl_Pays"},
        {"CodePostal", "Lbl_CodePostal"},
        {"Courriel", "Lbl_Courriel"},
        {"Contacter", "Lbl_Contacter"},
        {"DescrTel1", "Lbl_Telephone1"},
        {"DescrTel2", "Lbl_Telephone2"},
        {"Fax", "Lbl_Telecopieur"},
        {"NoCompte", "Lbl_Compte"},
        {"Note", "Lbl_Note"},
    };
    return champs;
}

} // namespace

PanneauFicheContact::PanneauFicheContact(Contexte& contexte, TableFicheContact table, bool avecProvince,
                                         const QList<QPair<QString, QString>>& propres, int largeur,
                                         QWidget* parent)
    : QGroupBox(parent), contexte_(contexte), table_(std::move(table)) {
    auto* grille = new QGridLayout(this);
    const auto etiquette = [this, largeur](const QString& code) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Txt_") + code);
        l->setFrameShape(QFrame::StyledPanel);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Measured in the label's own font, so the width follows the font size.
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QLatin1Char('0')) * largeur);
        etiquettes_.insert(code, l);
        return l;
    };
    QList<QPair<QString, QString>> champs;
    for (const auto& champ : champsFiche()) {
        // DescrTel1 marks where the phone block begins, so the kind's own fields land just above
        // it.
        if (champ.first == QLatin1String("DescrTel1")) champs += propres;
        champs << champ;
    }
    int ligne = 0;
    for (const auto& [code, nomLibelle] : champs) {
        // Skipped before ligne advances, so no gap is left in the grid. No label is stored either:
        // etiquette("ProvEtat") then returns null.
        if (code == QLatin1String("ProvEtat") && !avecProvince) continue;
        if (code == QLatin1String("DescrTel1")) {
            for (const char* nom : {"Lbl_Description", "Lbl_Numero"}) {
                auto* titre = new QLabel(this);
                titre->setObjectName(QLatin1String(nom));
                grille->addWidget(titre, ligne, titre->objectName() == QLatin1String("Lbl_Numero") ? 2 : 1);
            }
            ++ligne;
        }
        auto* libelle = new QLabel(this);
        libelle->setObjectName(nomLibelle);
        grille->addWidget(libelle, ligne, 0, Qt::AlignTop);
        QLabel* valeur = etiquette(code);
        if (code.startsWith(QLatin1String("DescrTel"))) {
            grille->addWidget(valeur, ligne, 1);
            // The last character pairs the two: DescrTel1 in column 1 gets Tel1 beside it in
            // column 2.
            grille->addWidget(etiquette(QStringLiteral("Tel") + code.right(1)), ligne, 2);
        } else if (code == QLatin1String("Fax")) {
            // A fax has no description, so its number goes straight under the number heading.
            grille->addWidget(valeur, ligne, 2);
        } else {
            if (code == QLatin1String("Note")) {
                valeur->setWordWrap(true);
                valeur->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                valeur->setMinimumHeight(valeur->fontMetrics().lineSpacing() * 4);
            }
            grille->addWidget(valeur, ligne, 1, 1, 2);
        }
        ++ligne;
    }
    // ligne is now one past the last field; this empty row takes the spare height and keeps the
    // fields together at the top.
    grille->setRowStretch(ligne, 1);
    grille->setColumnStretch(1, 1);
    grille->setColumnStretch(2, 1);
}

bool PanneauFicheContact::afficher(int cle, bool signaler) {
    // Emptied before anything can return, so the previous record never stays on show.
    for (QLabel* l : std::as_const(etiquettes_))
        l->clear();
    if (cle == 0) return true;
    const QStringList colonnes = ColonnesFicheContact(table_.prefixe);
    try {
        QSqlQuery q = ExecuterSql(contexte_.ConnexionDBase(),
                                  QStringLiteral("SELECT ") +
                                      (colonnes + colonnesPropres()).join(QStringLiteral(", ")) +
                                      QStringLiteral(" FROM ") + table_.table + QStringLiteral(" WHERE ") +
                                      table_.prefixe + QStringLiteral("NoSeq = ?"),
                                  {cle});
        // No row can mean a record that is gone or a read that failed, hence the check before
        // answering true.
        if (!q.next()) {
            VerifierFinLecture(q);
            return true;
        }
        // With the prefix "fo", a column foVille fills the label Ville. A column without a label
        // is skipped.
        for (int i = 0; i < colonnes.size(); ++i)
            if (QLabel* l = etiquettes_.value(colonnes.at(i).mid(table_.prefixe.size())))
                l->setText(q.value(i).toString());
        // The kind's columns were selected after the card's, so the first one sits at index
        // colonnes.size().
        afficherPropres(q, int(colonnes.size()));
    } catch (const ErreurSql& e) {
        // An empty pane would pass for a record with nothing filled in.
        for (QLabel* l : std::as_const(etiquettes_))
            l->clear();
        if (signaler) SignalerErreurLecture(contexte_, e.erreur);
        return false;
    }
    return true;
}
