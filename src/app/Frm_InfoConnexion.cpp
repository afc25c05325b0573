/*
 * Asks for the server name and database folder when a connection has failed, and says why it
 * failed. DemandeInfoConnexionQt::demander builds the window, gives it the refusal through
 * AffRaison, runs it and returns whether the user saved. Saving only changes ConfigPosteCourant in
 * the shared Contexte; writing it to disk is left to the caller. The window has a second state,
 * entered through DownlInstallFirebird, where installation texts replace the fields and quitting
 * is the only button left. Each change of visible text or state ends in fixerTaille, which
 * measures the window again.
 */
#include "Frm_InfoConnexion.h"

#include "core/Contexte.h"
#include "core/OuvrirBureau.h"
#include "settings/Catalogue.h"
#include "settings/Langue.h"
#include "settings/Messager.h"
#include "ui/BoutonsDialogue.h"
#include "ui/OuvertureBureau.h"
#include "ui/TextesFenetre.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("Frm_InfoConnexion"));
}

// Field widths of the workstation record.
constexpr int LargeurNomServeur = 100;
constexpr int LargeurCheminDBase = 250;
// In pixels. With the width held, the wrapped labels decide the height that fixerTaille finds.
constexpr int LargeurFenetre = 520;

QLabel* texte(const QString& nom, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(nom);
    label->setWordWrap(true);
    return label;
}

QLineEdit* zone(const QString& nom, int longueur, QWidget* parent) {
    auto* z = new QLineEdit(parent);
    z->setObjectName(nom);
    z->setMaxLength(longueur);
    return z;
}

// The catalogue row of the reasons the window tells itself.
std::optional<QString> CleRaison(GenreRefus genre) {
    switch (genre) {
    case GenreRefus::Identifiants:
        return QStringLiteral("raison.Identifiants");
    case GenreRefus::ServeurInjoignable:
        return QStringLiteral("raison.ServeurInjoignable");
    case GenreRefus::FichierIntrouvable:
        return QStringLiteral("raison.FichierIntrouvable");
    case GenreRefus::FormatAncien:
    case GenreRefus::Moteur:
        break;
    }
    // FormatAncien and Moteur end here without a row, which makes AffRaison hide the reason label.
    return std::nullopt;
}

// The distributor's site that the hint names: the installer's host, else the
// support page's.
QString siteDistributeur(const CoordonneesDistributeur& c) {
    // QUrl finds a host only when the address has a scheme. A bare "name/page" parses as a
    // relative path with an empty host, so it leads to the support page's host just as an empty
    // installer address does.
    const QString installateur = QUrl(c.InstallateurServeur).host();
    return installateur.isEmpty() ? QUrl(c.SupportAN).host() : installateur;
}

} // namespace

// An empty ouvrirUrl is replaced by the desktop opener, so ouvrirUrl_ can be called without a test
// everywhere else. The widgets for both states are created here, and those of the installation
// state start hidden.
Frm_InfoConnexion::Frm_InfoConnexion(Contexte& contexte, OuvrirUrl ouvrirUrl, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexte_(contexte),
      ouvrirUrl_(ouvrirUrl ? std::move(ouvrirUrl)
                           : OuvrirUrl([](const QUrl& u) { return OuvrirUrlBureau(u); })) {
    setObjectName(QStringLiteral("Frm_InfoConnexion"));
    setModal(true);

    lblRaison_ = texte(QStringLiteral("Lbl_Raison"), this);
    lblRaison_->setTextFormat(Qt::PlainText); // the engine's words may hold "<"
    lblRaison_->setStyleSheet(QStringLiteral("color: #c00000;"));
    lblRaison_->hide();

    cadre_ = new QFrame(this);
    cadre_->setObjectName(QStringLiteral("Frame1"));
    cadre_->setFrameShape(QFrame::StyledPanel);
    txtNomServeur_ = zone(QStringLiteral("Txt_NomServeur"), LargeurNomServeur, cadre_);
    txtCheminDBase_ = zone(QStringLiteral("Txt_CheminDBase"), LargeurCheminDBase, cadre_);
    auto* dansCadre = new QVBoxLayout(cadre_);
    dansCadre->addWidget(texte(QStringLiteral("Label1"), cadre_));
    auto* ligneServeur = new QHBoxLayout;
    ligneServeur->addWidget(texte(QStringLiteral("Label2"), cadre_));
    ligneServeur->addWidget(txtNomServeur_, 1);
    dansCadre->addLayout(ligneServeur);
    dansCadre->addWidget(texte(QStringLiteral("Label6"), cadre_));
    dansCadre->addWidget(txtCheminDBase_);

    auto* indice = texte(QStringLiteral("Lbl_ClickHere"), this);
    indice->setAlignment(Qt::AlignCenter);
    indice->setStyleSheet(QStringLiteral("color: #008000;"));
    indice->setCursor(Qt::PointingHandCursor);
    // Set once, here: the hint shows only in the EDN07 edition, whatever the language.
    indice->setVisible(contexte_.indicateur(QStringLiteral("EDN07")));

    cmdContactezNous_ = BoutonNomme(QStringLiteral("Cmd_ContactezNous"), this);
    cmdEnreg_ = BoutonNomme(QStringLiteral("Cmd_Enreg"), this);
    cmdEnreg_->setDefault(true); // Enter in a text box saves
    cmdAnnuler_ = BoutonNomme(QStringLiteral("Cmd_Annuler"), this);
    cmdQuitter_ = BoutonNomme(QStringLiteral("Cmd_Quitter"), this);
    cmdQuitter_->hide();
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(cmdContactezNous_);
    boutons->addStretch();
    for (QPushButton* b : {cmdEnreg_, cmdAnnuler_, cmdQuitter_})
        boutons->addWidget(b);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(lblRaison_);
    colonne->addWidget(cadre_);
    // Kept in a list so that DownlInstallFirebird can show them together. The window owns them;
    // the list only points to them.
    for (const char* nom : {"Label3", "Label4", "Label5"}) {
        textesInstallation_ << texte(QLatin1String(nom), this);
        textesInstallation_.last()->hide();
        colonne->addWidget(textesInstallation_.last());
    }
    colonne->addWidget(indice);
    colonne->addLayout(boutons);

    connect(cmdEnreg_, &QPushButton::clicked, this, &Frm_InfoConnexion::Cmd_Enreg_Click);
    connect(cmdAnnuler_, &QPushButton::clicked, this, &Frm_InfoConnexion::Cmd_Annuler_Click);
    // Quitting from the installation state counts as cancelling, so demander returns false for
    // both buttons.
    connect(cmdQuitter_, &QPushButton::clicked, this, &Frm_InfoConnexion::Cmd_Annuler_Click);
    connect(cmdContactezNous_, &QPushButton::clicked, this, &Frm_InfoConnexion::Cmd_ContactezNous_Click);

    txtNomServeur_->setText(TexteChamp(contexte_.ConfigPosteCourant.NomServeur));
    txtCheminDBase_->setText(TexteChamp(contexte_.ConfigPosteCourant.CheminDBase));
    AppliquerTextes(this, textes(), QString());
    // Filled here and not in AffLanguage, because this text is taken with no language code and
    // needs the distributor's site as its argument.
    indice->setText(
        textes().design(QStringLiteral("texte.ClickHere"), {siteDistributeur(contexte_.Coordonnees)}));
    AffLanguage(contexte_.CodeLangue.trimmed());
    fixerTaille();
}

// Fixed at the height its texts need, whenever they change.
void Frm_InfoConnexion::fixerTaille() {
    // The last setFixedSize made the minimum and maximum equal, and adjustSize stays within them.
    // Without lifting both, a window fixed at 520 by 300 would remain 300 high after the reason
    // line appears.
    setMinimumSize(LargeurFenetre, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    setFixedSize(size());
}

void Frm_InfoConnexion::AffLanguage(const QString& langue) {
    AppliquerTextes(this, textes(), langue);
    // "LA2" and unknown codes keep the design texts, as the other labels do.
    const std::optional<QString> cle = refus_ ? CleRaison(refus_->genre) : std::nullopt;
    if (cle) lblRaison_->setText(textes().texte(*cle, langue, {refus_->texteMoteur}));
}

// Stores the refusal first, since AffLanguage reads refus_ to build the text. The size is fixed
// again even when the label is hidden, because an earlier refusal may have made the window taller.
void Frm_InfoConnexion::AffRaison(const RefusConnexion& refus) {
    refus_ = refus;
    const bool montree = CleRaison(refus.genre).has_value();
    lblRaison_->setVisible(montree);
    if (montree) AffLanguage(contexte_.CodeLangue.trimmed());
    fixerTaille();
}

// Trims before storing, so "  srv1 " becomes "srv1". The text boxes already stop at the same
// widths, and left() holds the record to them here too. An empty name or folder is accepted as it
// stands.
void Frm_InfoConnexion::Cmd_Enreg_Click() {
    contexte_.ConfigPosteCourant.NomServeur = txtNomServeur_->text().trimmed().left(LargeurNomServeur);
    contexte_.ConfigPosteCourant.CheminDBase = txtCheminDBase_->text().trimmed().left(LargeurCheminDBase);
    accept();
}

void Frm_InfoConnexion::Cmd_Annuler_Click() {
    reject();
}

// For one named distributor the button opens a support web page, French for FRA and SupportAN for
// the other languages with texts; a language without texts opens nothing. For every other
// distributor it starts a mail to CourrielSupport.
void Frm_InfoConnexion::Cmd_ContactezNous_Click() {
    const CoordonneesDistributeur& c = contexte_.Coordonnees;
    if (c.NomDistributeur.trimmed() != QLatin1String("Quellon Soft")) {
        OuvrirSurBureau(contexte_, ouvrirUrl_, QUrl(QStringLiteral("mailto:") + c.CourrielSupport));
        return;
    }
    const Langue langue = BrancheLangue(contexte_.CodeLangue.trimmed());
    if (!LangueAvecTextes(contexte_.CodeLangue.trimmed())) return;
    const QString page = langue == Langue::FRA ? c.SupportFR : c.SupportAN;
    OuvrirSurBureau(contexte_, ouvrirUrl_, QUrl(page), {&textes(), QStringLiteral("msg.PageImpossible")});
}

void Frm_InfoConnexion::DownlInstallFirebird() {
    // The list type is spelled out because a QFrame* and QPushButton* in one braced list give the
    // compiler no common type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{cadre_, cmdContactezNous_, cmdEnreg_, cmdAnnuler_})
        w->hide();
    cmdQuitter_->show();
    for (QLabel* l : textesInstallation_)
        l->show();
    fixerTaille();
    // The window is already in its new state by now, so the instructions show even when there is
    // no page to open.
    if (!contexte_.Coordonnees.InstallateurServeur.isEmpty())
        OuvrirSurBureau(contexte_, ouvrirUrl_, QUrl(contexte_.Coordonnees.InstallateurServeur));
}

bool DemandeInfoConnexionQt::demander(Contexte& contexte, const RefusConnexion& refus) {
    // The start-up shows the hourglass while it connects; the window gets the
    // normal pointer and gives the hourglass back when it closes.
    int sabliers = 0;
    // Qt keeps override cursors on a stack. Two hourglasses are popped and counted as 2, then 2
    // are pushed back after exec, so the restore calls that the start-up still has to make stay
    // balanced.
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
        ++sabliers;
    }
    Frm_InfoConnexion fenetre(contexte, ouvrirUrl_);
    fenetre.AffRaison(refus);
    // Needs the final size, hence after AffRaison. On a free area of 1920 by 1040 at (0, 0), a
    // window of 520 by 300 goes to (959, 519) - (259, 149) = (700, 370).
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        fenetre.move(ecran->availableGeometry().center() - fenetre.rect().center());
    const bool enregistre = fenetre.exec() == QDialog::Accepted;
    for (int i = 0; i < sabliers; ++i)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    return enregistre;
}
