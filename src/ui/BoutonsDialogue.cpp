#include "BoutonsDialogue.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* LigneEnregAnnuler(QDialog* dialogue, std::function<void()> enregistrer) {
    auto* enreg = new QPushButton(dialogue);
    enreg->setObjectName(QStringLiteral("Cmd_Enreg"));
    auto* annuler = new QPushButton(dialogue);
    annuler->setObjectName(QStringLiteral("Cmd_Annuler"));
    for (QPushButton* b : {enreg, annuler})
        b->setAutoDefault(false);
    QObject::connect(enreg, &QPushButton::clicked, dialogue, std::move(enregistrer));
    QObject::connect(annuler, &QPushButton::clicked, dialogue, &QDialog::reject);
    auto* ligne = new QHBoxLayout;
    ligne->addStretch();
    ligne->addWidget(enreg);
    ligne->addWidget(annuler);
    return ligne;
}
