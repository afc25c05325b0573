#include "Frm_SelVehicule.h"
#include "GroupesVehicules.h"
#include "TextesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/TitreVehicule.h"
#include "db/Connexion.h"
#include "settings/Langue.h"
#include "settings/Messager.h"
#include "ui/EnTransaction.h"
#include "ui/FenetreListe.h"
#include "ui/GrilleListe.h"
#include "ui/MessagesListe.h"
#include "ui/SourceListe.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DefinitionListe DefinitionSelVehicule(const Contexte& contexte) {
    const QString description = ExpressionDescriptionVehicule();
    DefinitionListe d;
    d.nom = QStringLiteral("Frm_SelVehicule");
    d.depuis = QStringLiteral("Vehicules");
    d.colonnes = {
        {.expression = "veNumero", .largeur = 7, .alignement = Qt::AlignCenter, .tri = "veNumero"},
        {.expression = "veType", .largeur = 18.4, .tri = "veType"},
        {.expression = description, .largeur = 28, .tri = description},
        {.expression = "veImmatriculation", .largeur = 10.9, .tri = "veImmatriculation"},
        {.expression = "veNoSeq"},
    };
    const bool annee = contexte.indicateur(QStringLiteral("OPT06"));
    d.recherches = {
        {.objet = "Txt_Rech(0)", .libelle = "Lbl_RechVehicule", .expression = "veNumero"},
        {.objet = "Txt_Rech(1)", .libelle = "Lbl_RechClasse", .expression = "veType"},
        {.objet = "Txt_Rech(2)", .libelle = "Lbl_RechFabricant", .expression = "veFabricant"},
        {.objet = "Txt_Rech(3)",
         .libelle = "Lbl_RechModele",
         .expression = annee ? "veAnneeFabrication" : "veModele"},
        {.objet = "Txt_Rech(4)", .expression = "veNumero2", .indicateurs = {"OPT06"}},
    };
    d.ordreDefaut = {QStringLiteral("CAST(veNumero AS INT)")};
    // Only vehicles the user may see: a user limited to his groups would
    // otherwise widen his own access by adding any vehicle to one of them.
    d.filtreGroupes = true;
    return d;
}

void SuivreEnteteClasse(ListeDeclaree* liste, const Contexte& contexte, int colonne) {
    QAbstractItemModel* modele = liste->source()->modele();
    QObject::connect(modele, &QAbstractItemModel::headerDataChanged, liste, [modele, &contexte, colonne] {
        if (BrancheLangue(contexte.CodeLangue) != Langue::ANG) return;
        if (modele->headerData(colonne, Qt::Horizontal).toString() != contexte.LibelleClasse)
            modele->setHeaderData(colonne, Qt::Horizontal, contexte.LibelleClasse);
    });
}

Frm_SelVehicule::Frm_SelVehicule(Contexte& contexte, int groupe, std::function<void()> apresAjout,
                                 QWidget* parent)
    : FenetreSelection(contexte, DefinitionSelVehicule(contexte), parent), groupe_(groupe),
      apresAjout_(std::move(apresAjout)) {
    for (int i = 0; i < 5; ++i)
        liste()->boite(i)->setMaxLength(250);
    disposerRecherche();
    SuivreEnteteClasse(liste(), contexte, 1);
}

void Frm_SelVehicule::disposerRecherche() {
    // Number (with the second number beside it) and class on the left, make
    // and model on the right.
    QGroupBox* cadre = liste()->cadreRecherche();
    auto* grille = qobject_cast<QGridLayout*>(cadre->layout());
    if (!grille) return;
    const auto libelle = [cadre](const char* nom) { return cadre->findChild<QLabel*>(QLatin1String(nom)); };
    QList<QWidget*> gardes{libelle("Lbl_RechVehicule"), libelle("Lbl_RechClasse"),
                           libelle("Lbl_RechFabricant"), libelle("Lbl_RechModele")};
    for (int i = 0; i < 5; ++i)
        gardes << liste()->boite(i);
    while (QLayoutItem* element = grille->takeAt(0)) {
        if (element->widget() && !gardes.contains(element->widget()))
            element->widget()->deleteLater(); // a place holder of the frame's own order
        delete element;
    }
    grille->addWidget(gardes.at(0), 0, 0, Qt::AlignRight);
    grille->addWidget(liste()->boite(0), 0, 1);
    grille->addWidget(liste()->boite(4), 0, 2);
    grille->addWidget(gardes.at(2), 0, 3, Qt::AlignRight);
    grille->addWidget(liste()->boite(2), 0, 4);
    grille->addWidget(gardes.at(1), 1, 0, Qt::AlignRight);
    grille->addWidget(liste()->boite(1), 1, 1, 1, 2);
    grille->addWidget(gardes.at(3), 1, 3, Qt::AlignRight);
    grille->addWidget(liste()->boite(3), 1, 4);
}

void Frm_SelVehicule::AffLanguage(const QString& langue) {
    FenetreSelection::AffLanguage(langue);
    AppliquerTextesIndicateurs(this, liste()->catalogue(), langue, contexte_);
    // In English the class box is labelled with the edition's own word.
    if (BrancheLangue(langue) == Langue::ANG)
        if (auto* classe = findChild<QLabel*>(QStringLiteral("Lbl_RechClasse")))
            classe->setText(contexte_.LibelleClasseRech);
}

void Frm_SelVehicule::showEvent(QShowEvent* evenement) {
    FenetreSelection::showEvent(evenement);
    liste()->boite(0)->setFocus(); // typing starts a search by number
}

QList<ConditionSql> Frm_SelVehicule::conditionsFenetre() const {
    return {{QStringLiteral("NOT EXISTS (SELECT 1 FROM DetailGroupeVE WHERE dgvNoVehicule = veNoSeq)"), {}}};
}

bool Frm_SelVehicule::choisir(const QList<int>& lignes) {
    const QSqlDatabase db = contexte_.ConnexionDBase();
    const Messager messager(contexte_, liste()->catalogue());
    const int colonneCle = liste()->definition().colonneCle();
    QList<int> vehicules;
    QHash<int, QString> titres;
    for (int ligne : lignes) {
        const int cle = liste()->source()->valeur(ligne, colonneCle).toInt();
        vehicules << cle;
        titres.insert(cle, TitreVehicule({liste()->source()->valeur(ligne, 0).toString(),
                                          liste()->source()->valeur(ligne, 2).toString()}));
    }
    // Read before the add: the messages name the group even when the
    // server goes away during it. When the server is already away, the add
    // says so below, naming the group as the window shows it.
    QString code = codeMontre_;
    try {
        if (const auto groupe = LireGroupeVehicules(db, groupe_)) code = groupe->code;
    } catch (const ErreurSql&) {
        // The messages then name the group as the window shows it, and the
        // add just below meets the same failure and tells it.
    }
    // Each vehicle on its own: one that another workstation took meanwhile
    // is told about and skipped, the others are added.
    const AjoutAuGroupe bilan = AjouterVehiculesAuGroupe(db, vehicules, groupe_);
    const auto nommer = [&titres](const QList<int>& cles) {
        QStringList noms;
        for (int cle : cles)
            noms << titres.value(cle);
        return noms.join(QLatin1Char('\n'));
    };
    for (const AppartenanceGroupe& deja : bilan.dejaDansGroupe)
        messager.afficher(QStringLiteral("msg.DejaDansGroupe"), IconeMessage::Avertissement,
                          {deja.vehicule, deja.code});
    for (int i = 0; i < bilan.absents; ++i)
        SignalerEnregistrementAbsent(contexte_, {QStringLiteral("Vehicules"), 0});
    if (bilan.groupeAbsent) SignalerEnregistrementAbsent(contexte_, {QStringLiteral("GroupeVehicules"), 0});
    if (bilan.serveurPerdu) {
        // One box for the whole choice, and no list read after it: the
        // server is away, the windows keep the rows they show, and the
        // vehicles committed before the break are named as added.
        const QString moteur = bilan.serveurPerdu->databaseText().trimmed().isEmpty()
                                   ? bilan.serveurPerdu->text()
                                   : bilan.serveurPerdu->databaseText().trimmed();
        if (bilan.vehiculesAjoutes.isEmpty())
            messager.afficher(QStringLiteral("msg.ServeurPerduRienAjoute"), IconeMessage::Erreur,
                              {code, moteur});
        else
            messager.afficher(
                QStringLiteral("msg.ServeurPerduAjout"), IconeMessage::Erreur,
                {code, nommer(bilan.vehiculesAjoutes), nommer(bilan.tenus + bilan.restants), moteur});
        return true;
    }
    if (bilan.groupeTenu || !bilan.tenus.isEmpty()) {
        // Said once, for the whole choice: what was left out, and what was added.
        const QString ajoutes = QString::number(bilan.ajoutes);
        if (bilan.groupeTenu) {
            messager.afficher(QStringLiteral("msg.GroupeTenu"), IconeMessage::Avertissement, {code, ajoutes});
        } else {
            messager.afficher(QStringLiteral("msg.VehiculesTenus"), IconeMessage::Avertissement,
                              {code, nommer(bilan.tenus), ajoutes});
        }
    }
    if (bilan.erreur)
        MessagerListe(contexte_).afficher(QStringLiteral("msg.EchecEnregistrement"), IconeMessage::Erreur,
                                          {TexteErreurSql(*bilan.erreur, contexte_.CodeLangue)});
    if (apresAjout_) apresAjout_();
    return true;
}
