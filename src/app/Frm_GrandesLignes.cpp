/*
 * Greets the user with a question about the new version, then with a window of first steps.
 * DoitAfficher is the test to make before building the window. The constructor lays out the empty
 * labels, asks the question, may open a web page, and only then fills in the texts and settles the
 * size. The button runs continuer, which writes the workstation record to disk, updates the copy
 * in Contexte and closes, in that order.
 */
#include "Frm_GrandesLignes.h"

#include "IconesCommandes.h"

#include "core/Contexte.h"
#include "settings/Catalogue.h"
#include "settings/ConfigPosteFichier.h"
#include "settings/Messager.h"
#include "ui/OuvertureBureau.h"
#include "ui/TailleDialogue.h"
#include "ui/TextesFenetre.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("Frm_GrandesLignes"));
}

QLabel* ligne(const QString& nom, QWidget* parent, bool gras, bool bleu = false) {
    auto* label = new QLabel(parent);
    label->setObjectName(nom);
    label->setWordWrap(true);
    QFont police = label->font();
    police.setBold(gras);
    label->setFont(police);
    if (bleu) label->setStyleSheet(QStringLiteral("color: #0000c0;"));
    return label;
}

} // namespace

// All three conditions must hold. Only 0 in NePlusAfficher lets the window appear; continuer
// stores -1 to hide it.
bool Frm_GrandesLignes::DoitAfficher(const Contexte& contexte) {
    const QString code = contexte.CodeLangue.trimmed();
    return contexte.ConfigPosteCourant.NePlusAfficher == 0 &&
           (code == QLatin1String("FRA") || code == QLatin1String("ANG")) &&
           !contexte.indicateur(QStringLiteral("EDN13"));
}

// The window flags leave out the close box. Escape still closes the dialog, as in any QDialog, but
// without passing through continuer, so a ticked box is then not kept.
Frm_GrandesLignes::Frm_GrandesLignes(Contexte& contexte, const QString& hoteFabricant, OuvrirUrl ouvrirUrl,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexte_(contexte) {
    setObjectName(QStringLiteral("Frm_GrandesLignes"));
    setModal(true);
    QPalette blanc = palette();
    blanc.setColor(QPalette::Window, Qt::white);
    setPalette(blanc);
    setAutoFillBackground(true);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(ligne(QStringLiteral("Label1"), this, true));
    colonne->addWidget(ligne(QStringLiteral("Label2"), this, true, true));
    for (const char* nom : {"Label3", "Label4", "Label5", "Label6"})
        colonne->addWidget(ligne(QLatin1String(nom), this, false));
    // Every language but French shows the English picture.
    const bool francais = contexte_.CodeLangue.trimmed() == QLatin1String("FRA");
    for (const char* nom : {"ImageFR", "ImageAN"}) {
        auto* image = new QLabel(this);
        image->setObjectName(QLatin1String(nom));
        image->setAlignment(Qt::AlignCenter);
        image->setPixmap(IconeApplication().pixmap(48, 48));
        // Exactly one picture is visible. In French, ImageFR gives true == true and ImageAN false
        // == true; in another language, ImageFR gives true == false and ImageAN false == false.
        image->setVisible((QLatin1String(nom) == QLatin1String("ImageFR")) == francais);
        colonne->addWidget(image);
    }
    nePlusAfficher_ = new QCheckBox(this);
    nePlusAfficher_->setObjectName(QStringLiteral("Chk_NePlusAfficher"));
    colonne->addWidget(nePlusAfficher_);
    auto* continuer = new QPushButton(this);
    continuer->setObjectName(QStringLiteral("Command1"));
    continuer->setDefault(true);
    colonne->addWidget(continuer);
    connect(continuer, &QPushButton::clicked, this, &Frm_GrandesLignes::continuer);

    // Asked while the constructor runs, so the answer comes before the window itself can appear.
    // Any answer but Oui skips the page.
    const bool oui = Messager(contexte_, textes())
                         .afficher(QStringLiteral("msg.NouvelleVersion"), IconeMessage::Information, {},
                                   BoutonsMessage::OuiNon, ReponseMessage::Non) == ReponseMessage::Oui;
    // An empty std::function would throw when called, hence the second test. The paths start with
    // "/", so hoteFabricant must not end with one.
    if (oui && ouvrirUrl)
        OuvrirSurBureau(contexte_, ouvrirUrl,
                        QUrl(hoteFabricant +
                             (francais ? QStringLiteral("/fr/rvx30.html") : QStringLiteral("/rvx30.html"))));
    AppliquerTextes(this, textes(), QString());
    AffLanguage(contexte_.CodeLangue);
    GarderTailleDuContenu(this);
}

void Frm_GrandesLignes::AffLanguage(const QString& langue) {
    AppliquerTextes(this, textes(), langue);
}

bool Frm_GrandesLignes::continuer() {
    // Works on a copy, so that a failed write leaves the record in Contexte as it was and the
    // window open. With the box unticked, NePlusAfficher keeps its value and the record is still
    // written.
    ConfigPoste nouvelle = contexte_.ConfigPosteCourant;
    if (nePlusAfficher_->isChecked()) nouvelle.NePlusAfficher = -1;
    QString erreur;
    if (!EcrireConfigPoste(CheminConfigPoste(contexte_.CheminApplication), nouvelle, &erreur)) {
        Messager(contexte_, textes())
            .afficher(QStringLiteral("msg.EchecEnregistrement"), IconeMessage::Erreur, {erreur});
        return false;
    }
    contexte_.ConfigPosteCourant = nouvelle;
    accept();
    return true;
}
