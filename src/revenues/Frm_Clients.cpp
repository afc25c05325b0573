#include "Frm_Clients.h"
#include "CalculRevenus.h"
#include "Frm_ClientsAjoutModif.h"
#include "Frm_Revenus.h"
#include "core/ExecutionSql.h"
#include "settings/Messager.h"
#include "ui/GrilleListe.h"
#include "vehicles/TextesVehicules.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSqlQuery>

namespace {

// The pane's fields: code, the label before it, and whether it sits in the
// phone block (description and number side by side).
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
    {"DescrTel1", "Lbl_Telephone1"},
    {"DescrTel2", "Lbl_Telephone2"},
    {"Fax", "Lbl_Telecopieur"},
    {"NoCompte", "Lbl_Compte"},
    {"Note", "Lbl_Note"},
};

} // namespace

DefinitionListe DefinitionClients() {
    const auto cachee = [](const char* expression) { return ColonneListe{.expression = expression}; };
    DefinitionListe d;
    d.nom = QStringLiteral("Frm_Clients");
    d.depuis = QStringLiteral("Clients");
    d.colonnes = {
        {.expression = "clNom", .largeur = 25, .tri = "clNom", .champ = "Nom"},
        {.expression = "clVille", .largeur = 15, .tri = "clVille", .champ = "Ville"},
        {.expression = "clTel1", .largeur = 15, .tri = "clTel1", .champ = "Tel1"},
        cachee("clProvEtat"),
        cachee("clAdresse1"),
        cachee("clAdresse2"),
        cachee("clTel2"),
        cachee("clFax"),
        cachee("clDescrTel1"),
        cachee("clDescrTel2"),
        cachee("clCourriel"),
        cachee("clCodePostal"),
        cachee("clNoCompte"),
        cachee("clNote"),
        cachee("clContacter"),
        cachee("clPays"),
        cachee("clNoSeq"),
    };
    d.recherches = {
        {.objet = "Txt_Rech(0)", .libelle = "Lbl_RechNom", .expression = "clNom"},
        {.objet = "Txt_Rech(1)", .libelle = "Lbl_RechVille", .expression = "clVille"},
        {.objet = "Txt_Rech(2)", .libelle = "Lbl_RechTel", .expression = "clTel1"},
    };
    d.table = QStringLiteral("Clients");
    d.cle = QStringLiteral("clNoSeq");
    return d;
}

Frm_Clients::Frm_Clients(Contexte& contexte, QWidget* parent)
    : FenetreListe(contexte, DefinitionClients(), Variante::Liee, parent) {
    auto* panneau = new QGroupBox;
    panneau->setObjectName(QStringLiteral("Frame_Client"));
    auto* grille = new QGridLayout(panneau);
    const auto etiquette = [this, panneau](const QString& code) {
        auto* l = new QLabel(panneau);
        l->setObjectName(QStringLiteral("Txt_") + code);
        l->setFrameShape(QFrame::StyledPanel);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);
        l->installEventFilter(this);
        etiquettes_.insert(code, l);
        return l;
    };
    int ligne = 0;
    for (const ChampPanneau& c : champsPanneau) {
        const QString code = QLatin1String(c.code);
        if (code == QLatin1String("DescrTel1")) {
            for (const char* nom : {"Lbl_Description", "Lbl_Numero"}) {
                auto* titre = new QLabel(panneau);
                titre->setObjectName(QLatin1String(nom));
                grille->addWidget(titre, ligne, titre->objectName() == QLatin1String("Lbl_Numero") ? 2 : 1);
            }
            ++ligne;
        }
        auto* libelle = new QLabel(panneau);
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
    ajouterDetail(panneau);
}

void Frm_Clients::AffLanguage(const QString& langue) {
    FenetreListe::AffLanguage(langue);
    AppliquerTextesIndicateurs(this, liste()->catalogue(), langue, contexte_);
    AjusterLargeurGrille(grille());
}

void Frm_Clients::UpdateData(int NoSeq) {
    for (QLabel* l : std::as_const(etiquettes_))
        l->clear();
    const int ligne = grille()->ligneActive();
    const int cle = NoSeq != 0 ? NoSeq : ligne >= 0 ? liste()->cleLigne(ligne).toInt() : 0;
    if (cle == 0) return;
    const QStringList colonnes = ColonnesClient();
    try {
        QSqlQuery q = ExecuterSql(contexte_.ConnexionDBase(),
                                  QStringLiteral("SELECT ") + colonnes.join(QStringLiteral(", ")) +
                                      QStringLiteral(" FROM Clients WHERE clNoSeq = ?"),
                                  {cle});
        if (!q.next()) return;
        for (int i = 0; i < colonnes.size(); ++i)
            if (QLabel* l = etiquettes_.value(colonnes.at(i).mid(2))) l->setText(q.value(i).toString());
    } catch (const ErreurSql&) {
        // The pane stays empty: the list itself says when the database cannot answer.
    }
}

bool Frm_Clients::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::MouseButtonDblClick) {
        for (auto it = etiquettes_.constBegin(); it != etiquettes_.constEnd(); ++it)
            if (it.value() == objet) {
                ChampsAModifier = it.key();
                Cmd_Modifier_Click();
                return true;
            }
    }
    return FenetreListe::eventFilter(objet, evenement);
}

void Frm_Clients::supprimerLignes(const QVariantList& cles) {
    const QSqlDatabase db = contexte_.ConnexionDBase();
    QStringList refuses;
    // A client that revenues name stays, with its revenues; the other clients
    // of the selection are deleted all the same.
    for (const QVariant& cle : cles) {
        if (RevenusDuClient(db, cle.toInt()) > 0) {
            refuses << ValeurSql(db, QStringLiteral("SELECT clNom FROM Clients WHERE clNoSeq = ?"), {cle})
                           .toString();
            continue;
        }
        ExecuterSql(db, QStringLiteral("DELETE FROM Clients WHERE clNoSeq = ?"), {cle});
    }
    const Messager messager(contexte_, liste()->catalogue());
    for (const QString& nom : std::as_const(refuses))
        messager.afficher(QStringLiteral("msg.ClientUtilise"), IconeMessage::Avertissement, {nom});
}

std::unique_ptr<FenetreAjoutModif> Frm_Clients::creerDialogue(const EtatOuverture& etat) {
    return std::make_unique<Frm_ClientsAjoutModif>(contexte_, etat, this);
}
