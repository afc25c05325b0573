/*
 * Adds two search boxes and a mission chief filter above the vehicle tab's own content. A change
 * in any of them reloads the grid through RefreshRequeteMO, and sReqEnCours adds their conditions
 * to those of the base tab. While decrire fills the chief list, remplissage_ keeps these signals
 * from starting a reload.
 */
#include "OngletMouvements.h"
#include "core/ExecutionSql.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

// The fields are created without a parent; adding them to the frame's layout gives them to the
// frame, which then owns them.
OngletMouvements::OngletMouvements(QWidget* parent)
    : OngletVehicule(QStringLiteral("MO"), parent), recherches_{new QLineEdit, new QLineEdit},
      chefs_(new QComboBox) {
    auto* cadre = new QGroupBox(this);
    cadre->setObjectName(QStringLiteral("FrameRechMO"));
    auto* grille = new QGridLayout(cadre);
    const char* libelles[] = {"Lbl_RechMO(0)", "Lbl_RechMO(1)"};
    for (int i = 0; i < 2; ++i) {
        recherches_[i]->setObjectName(QStringLiteral("Txt_RechMO(%1)").arg(i));
        auto* libelle = new QLabel(cadre);
        libelle->setObjectName(QLatin1String(libelles[i]));
        libelle->setBuddy(recherches_[i]);
        grille->addWidget(libelle, i, 0);
        grille->addWidget(recherches_[i], i, 1);
        // The grid is read again at each change of the text, not only when the entry is finished.
        connect(recherches_[i], &QLineEdit::textChanged, this, [this] {
            if (!remplissage_) RefreshRequeteMO();
        });
    }
    chefs_->setObjectName(QStringLiteral("Cmb_ChefsMission"));
    chefs_->setMinimumContentsLength(14);
    grille->addWidget(chefs_, 0, 2);
    grille->setColumnStretch(3, 1);
    connect(chefs_, &QComboBox::currentIndexChanged, this, [this] {
        if (!remplissage_) RefreshRequeteMO();
    });
    // Index 0 puts the frame ahead of whatever the base class has already laid out.
    disposition()->insertWidget(0, cadre);
}

void OngletMouvements::decrire(Contexte& contexte, const DescriptionOnglet& description) {
    OngletVehicule::decrire(contexte, description);
    // Clearing the combo and adding its first item both change the current index, and each change
    // would otherwise read the grid again.
    remplissage_ = true;
    chefs_->clear();
    // Key 0 stands for no chief filter, as ConditionsMouvements adds one only for a key above 0.
    chefs_->addItem(contexte.CodeLangue.trimmed() == QLatin1String("FRA") ? QStringLiteral("Tous")
                                                                          : QStringLiteral("All"),
                    0);
    try {
        QSqlQuery q = ExecuterSql(contexte.ConnexionDBase(),
                                  QStringLiteral("SELECT cmNom, cmNoSeq FROM ChefsMission ORDER BY cmNom"));
        while (q.next())
            chefs_->addItem(q.value(0).toString().trimmed(), q.value(1).toInt());
    } catch (const ErreurSql&) {
        // Without the chiefs the filter offers "all" only, which shows every
        // movement: nothing is hidden or shown wrong, and the tab's load, run
        // when the window reads its vehicle, tells a server that is away.
    }
    chefs_->setCurrentIndex(0);
    remplissage_ = false;
}

// Empty searches add nothing, so with both boxes empty and key 0 the list is empty and the base
// request stands alone. A search and a chosen chief can apply together.
QList<ConditionSql> ConditionsMouvements(const QString& chef, const QString& destination, int cleChef) {
    QList<ConditionSql> conditions;
    for (const ConditionSql& c : {ConditionRecherche({QStringLiteral("cmNom")}, chef),
                                  ConditionRecherche({QStringLiteral("moDestination")}, destination)})
        if (!c.estVide()) conditions << c;
    // By key, so that a chief named like the "all" item, or two chiefs of one
    // name, filter on the chief chosen.
    if (cleChef > 0) conditions << ConditionSql{QStringLiteral("moNoChefMission = ?"), {cleChef}};
    return conditions;
}

RequeteSql OngletMouvements::sReqEnCours() const {
    RequeteSql requete = OngletVehicule::sReqEnCours();
    // currentData is the chief's key stored with the item; a negative one is brought to 0 and so
    // filters nothing.
    requete.conditions << ConditionsMouvements(recherches_[0]->text(), recherches_[1]->text(),
                                               qMax(chefs_->currentData().toInt(), 0));
    return requete;
}

void OngletMouvements::RefreshRequeteMO() {
    ChargerSpread(vehicule(), false);
}
