/*
 * Writes catalogue texts onto the tabs and controls of the vehicle windows. Catalogue keys are
 * matched with the object names of the widgets, and the switches active in the context decide
 * which extra rows count. A key that yields no text leaves the caption as it was, so what is
 * already shown is the fallback.
 */
#include "TextesVehicules.h"
#include "settings/Catalogue.h"
#include "settings/Langue.h"
#include "ui/TextesFenetre.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>

void PoserLegende(QWidget* controle, const QString& texte) {
    if (auto* label = qobject_cast<QLabel*>(controle))
        label->setText(texte);
    else if (auto* bouton = qobject_cast<QAbstractButton*>(controle))
        bouton->setText(texte);
    else if (auto* cadre = qobject_cast<QGroupBox*>(controle))
        cadre->setTitle(texte);
}

void AppliquerTextesOnglets(QTabWidget* onglets, const Catalogue& catalogue, const QString& codeLangue,
                            const Contexte& contexte) {
    const QString code = codeLangue.trimmed();
    for (int i = 0; i < onglets->count(); ++i) {
        const QString cle = onglets->objectName() + QStringLiteral(".tab%1").arg(i);
        if (auto t = TexteCatalogue(catalogue, cle, code)) onglets->setTabText(i, *t);
        if (code.isEmpty()) continue; // a switch changes a language's text only
        // Runs after the plain row so that a switch's text replaces it; when two active switches
        // both have a row for the tab, the one visited last stays.
        for (const QString& indicateur : contexte.Indicateurs.codesActifs())
            if (auto t = catalogue.texteLangue(cle + QLatin1Char('.') + indicateur, code))
                onglets->setTabText(i, *t);
    }
}

void AppliquerTextesIndicateurs(QWidget* fenetre, const Catalogue& catalogue, const QString& codeLangue,
                                const Contexte& contexte) {
    // For "lblNom.caption.OPT03.toujours" the groups give "lblNom", "OPT03" and ".toujours";
    // without the ending the third is empty.
    static const QRegularExpression forme(QStringLiteral("^(.+)\\.caption\\.([A-Za-z0-9]+)(\\.toujours)?$"));
    const QString code = codeLangue.trimmed();
    for (const QString& cle : catalogue.cles()) {
        const QRegularExpressionMatch m = forme.match(cle);
        if (!m.hasMatch() || !contexte.indicateur(m.captured(2))) continue;
        // findChild searches descendants only, so the window's own name is compared first.
        QWidget* controle =
            fenetre->objectName() == m.captured(1) ? fenetre : fenetre->findChild<QWidget*>(m.captured(1));
        if (!controle) continue;
        std::optional<QString> texte = catalogue.texteLangue(cle, code);
        if (!texte && !m.captured(3).isEmpty()) texte = catalogue.design(cle);
        if (texte) PoserLegende(controle, *texte);
    }
}
