#include "PanneauFournisseur.h"
#include "DonneesFournisseurs.h"
#include "core/ExecutionSql.h"

#include <QGridLayout>
#include <QLabel>
#include <QSqlQuery>

namespace {

struct ChampPanneau {
    const char* code;
    const char* libelle;
};

const QList<ChampPanneau> champsPanneau{
    {"Nom", "Lbl_Nom"},
    {"Adresse1", "Lbl_Adresse1"},
    {"Adresse2", "Lbl_Adresse2"},
    {"Ville", "Lbl_Ville"},
    {"ProvEtat", "Lbl_ProvEtat"},
    {"Pays", "Lbl_Pays"},
    {"CodePostal", "Lbl_CodePostal"},
    {"Courriel", "Lbl_Courriel"},
    {"Contacter", "Lbl_Contacter"},
    {"Type", "Lbl_TypeFourn"},
    {"DescrTel1", "Lbl_Telephone1"},
    {"DescrTel2", "Lbl_Telephone2"},
    {"Fax", "Lbl_Telecopieur"},
    {"NoCompte", "Lbl_Compte"},
    {"Note", "Lbl_Note"},
};

} // namespace

PanneauFournisseur::PanneauFournisseur(Contexte& contexte, bool avecProvince, QWidget* parent)
    : QGroupBox(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("Frame_Fournisseur"));
    auto* grille = new QGridLayout(this);
    const auto etiquette = [this](const QString& code) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Txt_") + code);
        l->setFrameShape(QFrame::StyledPanel);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 15);
        etiquettes_.insert(code, l);
        return l;
    };
    int ligne = 0;
    for (const ChampPanneau& c : champsPanneau) {
        const QString code = QLatin1String(c.code);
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
        libelle->setObjectName(QLatin1String(c.libelle));
        grille->addWidget(libelle, ligne, 0, Qt::AlignTop);
        QLabel* valeur = etiquette(code);
        if (code.startsWith(QLatin1String("DescrTel"))) {
            grille->addWidget(valeur, ligne, 1);
            grille->addWidget(etiquette(QStringLiteral("Tel") + code.right(1)), ligne, 2);
        } else if (code == QLatin1String("Fax")) {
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
    grille->setRowStretch(ligne, 1);
    grille->setColumnStretch(1, 1);
    grille->setColumnStretch(2, 1);
}

void PanneauFournisseur::afficher(int cle) {
    for (QLabel* l : std::as_const(etiquettes_))
        l->clear();
    if (cle == 0) return;
    const QStringList colonnes = ColonnesFournisseur();
    try {
        QSqlQuery q = ExecuterSql(contexte_.ConnexionDBase(),
                                  QStringLiteral("SELECT ") + colonnes.join(QStringLiteral(", ")) +
                                      QStringLiteral(", foType FROM Fournisseurs WHERE foNoSeq = ?"),
                                  {cle});
        if (!q.next()) return;
        for (int i = 0; i < colonnes.size(); ++i)
            if (QLabel* l = etiquettes_.value(colonnes.at(i).mid(2))) l->setText(q.value(i).toString());
        etiquettes_.value(QStringLiteral("Type"))
            ->setText(LibelleTypeFournisseur(q.value(colonnes.size()).toInt(), contexte_.CodeLangue, true));
    } catch (const ErreurSql&) {
        // The pane stays empty: the list itself says when the database cannot answer.
    }
}
