#include "OngletVehicule.h"
#include "ui/GrilleListe.h"
#include "ui/ModeleGrilleCode.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* bouton(const QString& nom, const QString& texte, QWidget* parent) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    b->setAutoDefault(false);
    return b;
}

} // namespace

OngletVehicule::OngletVehicule(const QString& code, QWidget* parent)
    : QWidget(parent), code_(code), grille_(new GrilleListe(this)), modele_(new ModeleGrilleCode(this)),
      ajout_(bouton(QStringLiteral("Cmd_Ajout") + code, QStringLiteral("+"), this)),
      modifier_(bouton(QStringLiteral("Cmd_Modifier") + code, QStringLiteral("..."), this)),
      supprimer_(bouton(QStringLiteral("Cmd_Supprimer") + code, QStringLiteral("-"), this)),
      disposition_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("Onglet") + code);
    grille_->setObjectName(QStringLiteral("fpSpread") + code);
    grille_->setModel(modele_);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    for (QPushButton* b : {ajout_, modifier_, supprimer_}) {
        b->setEnabled(false); // until a vehicle is shown
        b->setVisible(false);
        boutons->addWidget(b);
    }
    disposition_->addWidget(grille_, 1);
    disposition_->addLayout(boutons);
}

void OngletVehicule::montrerBoutons(bool visibles) {
    for (QPushButton* b : boutons())
        b->setVisible(visibles);
}

void OngletVehicule::ChargerSpread(int, bool) {
    modele_->vider(0);
}
