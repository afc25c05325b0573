#include "Frm_ChangementsHuileAjoutModif.h"
#include "core/ExecutionSql.h"
#include "db/Connexion.h"
#include "masterdata/ServicesPlanifies.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "ui/ComboVehicules.h"
#include "ui/DateNullable.h"
#include "ui/FenetreListe.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

Frm_ChangementsHuileAjoutModif::Frm_ChangementsHuileAjoutModif(Contexte& contexte, EtatOuverture etat,
                                                               int vehiculeVerrouille, QWidget* parent)
    : DialogueFraisDetaille(contexte,
                            {QStringLiteral("Frm_ChangementsHuileAjoutModif"), QStringLiteral("CH"),
                             QStringLiteral("ChangementsHuile"), QStringLiteral("ch"), false},
                            LignesChangementHuile(), QStringLiteral("Cmd_DetailChHuile"),
                            {std::move(etat), vehiculeVerrouille}, parent),
      typeHuile_(new QComboBox(this)) {
    typeHuile_->setObjectName(QStringLiteral("Cmb_TypeHuile"));
    remplirTypes();
    ajouterLignesDebut();
    ajouterLigne(QStringLiteral("Lbl_TypeHuile"), typeHuile_);
    placerDetails(ajouterLignesFin());
    declarerChamp(QStringLiteral("chTypeHuile"), typeHuile_);
}

void Frm_ChangementsHuileAjoutModif::remplirTypes() {
    // The codes are the items' data: the save never reads them back from a text.
    typeHuile_->clear();
    for (int code : {1, 2})
        typeHuile_->addItem(
            catalogue().texte(QStringLiteral("typeHuile.%1").arg(code), contexte_.CodeLangue.trimmed()),
            code);
}

void Frm_ChangementsHuileAjoutModif::UpdateData() {
    const QSqlRecord r = lireEnregistrement();
    remplirCommun(r);
    if (r.isEmpty()) {
        typeCharge_ = 1;
        kmProchainCharge_ = 0;
        typeHuile_->setCurrentIndex(0);
        return;
    }
    typeCharge_ = r.value(QStringLiteral("chTypeHuile")).toInt();
    SelectionnerDonnee(typeHuile_, typeCharge_); // none for a type the list does not hold
    kmProchainCharge_ = r.value(QStringLiteral("chKmProchainCH"));
}

void Frm_ChangementsHuileAjoutModif::AffLanguage(const QString& langue) {
    DialogueFrais::AffLanguage(langue);
    // Under OPT02 the reference box holds a quantity, in every language.
    if (contexte_.indicateur(QStringLiteral("OPT02")))
        findChild<QLabel*>(QStringLiteral("Lbl_Facture"))->setText(QStringLiteral("Quantity:"));
}

bool Frm_ChangementsHuileAjoutModif::verifierSaisie() {
    if (!DialogueFrais::verifierSaisie()) return false;
    avancerServices_ = false;
    // Only a new oil change with a reading moves the services: asked here,
    // before the save's transaction, so that no question holds it open.
    if (!estAjout() || valeurNombre(Txt_Odometre()).toDouble() <= 0) return true;
    try {
        if (!ServiceChangementHuilePlanifie(contexte_, Cmb_Vehicule()->currentData().toInt())) return true;
    } catch (const ErreurSql& e) {
        MessagerListe(contexte_).afficher(QStringLiteral("msg.EchecEnregistrement"), IconeMessage::Erreur,
                                          {TexteErreurSql(e.erreur, contexte_.CodeLangue)});
        return false;
    }
    // A code without texts asks nothing and moves them.
    avancerServices_ = Messager(contexte_, catalogue())
                           .afficher(QStringLiteral("msg.AvancerService"), IconeMessage::Avertissement, {},
                                     BoutonsMessage::OuiNon, ReponseMessage::Oui) == ReponseMessage::Oui;
    return true;
}

void Frm_ChangementsHuileAjoutModif::ecrire(const QSqlDatabase& db) {
    const bool ajout = estAjout();
    const int type = typeHuile_->currentIndex() < 0 ? typeCharge_ : typeHuile_->currentData().toInt();
    enregistrer(db, {{QStringLiteral("chTypeHuile"), type},
                     {QStringLiteral("chKmProchainCH"), ajout ? QVariant(0) : kmProchainCharge_}});
    const double lecture = valeurNombre(Txt_Odometre()).toDouble();
    // The next due value counts from the whole part of the reading: 45000.6
    // and a frequency of 5000 fall due at 50000, not one further.
    if (ajout && avancerServices_ && lecture > 0)
        AvancerServicesChangementHuile(db, Cmb_Vehicule()->currentData().toInt(), DTPick_Date()->date(),
                                       std::floor(lecture));
}
