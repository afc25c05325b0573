/*
 * Translates the stored distance, volume and currency into checked radio buttons and back. The
 * button ids link the two directions: afficher turns a value into an id, and valeurs turns the
 * checked id into a value, so a change to the ids or to the order of a list must suit both. The
 * currency has one extra path, a text box that is enabled only while the last option is checked.
 */
#include "CadreUnites.h"
#include "ui/ControleSaisie.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The position of a code is the id of its button, and the constructor makes one button per code.
const QStringList codesVolume{QStringLiteral("l"), QStringLiteral("gal"), QStringLiteral("gim")};
// Id of the free-text option, after the proposed currencies at 0 to 8. DevisesProposees() must
// hold nine entries: valeurs() indexes it with any id below this one, and a tenth entry would land
// on this option.
constexpr int autres = 9;
constexpr int longueurDevise = 5; // the column's length

QRadioButton* option(const QString& nom, int index, QButtonGroup* groupe, QWidget* parent) {
    auto* bouton = new QRadioButton(parent);
    bouton->setObjectName(QStringLiteral("%1(%2)").arg(nom).arg(index));
    // The explicit id is what checkedId() returns later. The group does not own the button; its
    // parent widget does.
    groupe->addButton(bouton, index);
    return bouton;
}

} // namespace

CadreUnites::CadreUnites(QWidget* parent) : QWidget(parent) {
    auto* cadre = new QGroupBox(this);
    cadre->setObjectName(QStringLiteral("Frame_UniteMesure"));
    auto* dehors = new QVBoxLayout(this);
    dehors->setContentsMargins(0, 0, 0, 0);
    dehors->addWidget(cadre);
    auto* grille = new QGridLayout(cadre);

    auto* cadreDistance = new QGroupBox(cadre);
    cadreDistance->setObjectName(QStringLiteral("Frame_Distance"));
    auto* colonneDistance = new QVBoxLayout(cadreDistance);
    distance_ = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i)
        colonneDistance->addWidget(option(QStringLiteral("Opt_Dist"), i, distance_, cadreDistance));
    colonneDistance->addStretch();

    auto* cadreVolume = new QGroupBox(cadre);
    cadreVolume->setObjectName(QStringLiteral("Frame_Volume"));
    auto* colonneVolume = new QVBoxLayout(cadreVolume);
    volume_ = new QButtonGroup(this);
    for (int i = 0; i < codesVolume.size(); ++i)
        colonneVolume->addWidget(option(QStringLiteral("Opt_Vol"), i, volume_, cadreVolume));
    colonneVolume->addStretch();

    auto* cadreDevise = new QGroupBox(cadre);
    cadreDevise->setObjectName(QStringLiteral("Frame_Devise"));
    auto* grilleDevise = new QGridLayout(cadreDevise);
    devise_ = new QButtonGroup(this);
    // Fills two columns of five from top to bottom: option 7 goes to row 2, column 1. Option 9
    // ends at row 4, column 1, directly above the text box placed in row 5.
    for (int i = 0; i <= autres; ++i)
        grilleDevise->addWidget(option(QStringLiteral("Opt_Devise"), i, devise_, cadreDevise), i % 5, i / 5);
    autreDevise_ = new QLineEdit(cadreDevise);
    autreDevise_->setObjectName(QStringLiteral("Txt_AutreDevise"));
    autreDevise_->setMaximumWidth(80);
    grilleDevise->addWidget(autreDevise_, 5, 1);

    grille->addWidget(cadreDistance, 0, 0);
    grille->addWidget(cadreVolume, 1, 0);
    grille->addWidget(cadreDevise, 0, 1, 2, 1);
    // idClicked answers clicks but not setChecked, which is why afficher() calls
    // activerAutreDevise() itself.
    connect(devise_, &QButtonGroup::idClicked, this, &CadreUnites::activerAutreDevise);
    activerAutreDevise();
}

void CadreUnites::activerAutreDevise() {
    autreDevise_->setEnabled(devise_->checkedId() == autres);
}

void CadreUnites::afficher(const ValeursReglesGlobales& v) {
    // Any value other than "km", an empty one included, selects miles.
    distance_->button(v.distance == QLatin1String("km") ? 0 : 1)->setChecked(true);
    const qsizetype indexVolume = codesVolume.indexOf(v.volume);
    if (indexVolume >= 0) {
        volume_->button(static_cast<int>(indexVolume))->setChecked(true);
    } else if (QAbstractButton* coche = volume_->checkedButton()) {
        // A group keeps one button checked: lift that rule for a moment.
        volume_->setExclusive(false);
        coche->setChecked(false);
        volume_->setExclusive(true);
    }
    const qsizetype indexDevise = DevisesProposees().indexOf(v.devise);
    devise_->button(indexDevise >= 0 ? static_cast<int>(indexDevise) : autres)->setChecked(true);
    // Clears the box for a proposed currency, so text from an earlier call does not linger.
    autreDevise_->setText(indexDevise >= 0 ? QString() : v.devise);
    activerAutreDevise();
}

void CadreUnites::declarerSaisies(ControleSaisie& saisies) const {
    saisies.texte(autreDevise_, longueurDevise);
}

ValeursReglesGlobales CadreUnites::valeurs() const {
    ValeursReglesGlobales v;
    // With no distance button checked, checkedId() is -1 and the result is "mi".
    v.distance = distance_->checkedId() == 0 ? QStringLiteral("km") : QStringLiteral("mi");
    const int volume = volume_->checkedId();
    v.volume = volume >= 0 ? codesVolume.at(volume) : QString();
    const int devise = devise_->checkedId();
    // Id 9 and -1, when nothing is checked, both take the text box as typed, without trimming.
    v.devise = devise >= 0 && devise < autres ? DevisesProposees().at(devise) : autreDevise_->text();
    return v;
}
