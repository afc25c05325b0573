#include "MDIForm1.h"

#include "core/Contexte.h"
#include "settings/Catalogue.h"

#include <QMdiArea>

MDIForm1::MDIForm1(Contexte& contexte, QWidget* parent) : QMainWindow(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("MDIForm1"));
    zone_ = new QMdiArea(this);
    setCentralWidget(zone_);
    resize(1100, 750);
}

void MDIForm1::AffLanguage(const QString& langue) {
    const Catalogue& textes = Catalogue::de(QStringLiteral("MDIForm1"));
    setWindowTitle(textes.texte(QStringLiteral("MDIForm1.caption"), langue, {contexte_.TitreApplication}));
}
