/*
 * Builds dialog buttons that can be found by object name, and the save and cancel row made from
 * two of them.
 */
#include "BoutonsDialogue.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QPushButton* BoutonNomme(const QString& nom, QWidget* parent, const QString& texte) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
    // press it.
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout* LigneEnregAnnuler(QDialog* dialogue, std::function<void()> enregistrer) {
    QPushButton* enreg = BoutonNomme(QStringLiteral("Cmd_Enreg"), dialogue);
    QPushButton* annuler = BoutonNomme(QStringLiteral("Cmd_Annuler"), dialogue);
    // Nothing here closes the dialog after a save; that is left to enregistrer.
    QObject::connect(enreg, &QPushButton::clicked, dialogue, std::move(enregistrer));
    QObject::connect(annuler, &QPushButton::clicked, dialogue, &QDialog::reject);
    auto* ligne = new QHBoxLayout;
    ligne->addStretch();
    ligne->addWidget(enreg);
    ligne->addWidget(annuler);
    return ligne;
}
