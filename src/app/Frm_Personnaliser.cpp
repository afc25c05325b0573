/*
 * Builds the settings form in code, fills it from the configuration record held in the context,
 * and writes it back on request. The constructor creates the controls, registers the entry rules
 * with saisies_, loads the values, and then applies the texts and hides some languages. On save,
 * enregistrer checks the entries first, writes the file next, and updates the shared context last,
 * so a refusal or a failed write leaves the running program as it was. The language options are
 * tied to their codes by position alone.
 */
#include "Frm_Personnaliser.h"

#include "FenetreEnfant.h"
#include "TraductionsQt.h"

#include "core/Contexte.h"
#include "core/SqlLitteraux.h"
#include "settings/Catalogue.h"
#include "settings/ConfigPosteFichier.h"
#include "settings/Messager.h"
#include "ui/TextesFenetre.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// These limits serve twice: as the maximum length of the boxes and, for the server and the folder,
// as the length given to the entry rules. Keep both uses on the same constant.
constexpr int longueurServeur = 100;
constexpr int longueurDossier = 250;
constexpr int longueurJours = 3;

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("Frm_Personnaliser"));
}

// The label is created without text; its object name identifies it, and the parent given here owns
// it.
QLabel* etiquette(const QString& nom, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(nom);
    return label;
}

} // namespace

// The position of a code is also the id of its radio button. The constructor hides options by
// number and enregistrer reads the code back by number, so a code inserted in the middle would
// shift both: VIE is 2 and ALB is 5.
const QStringList& Frm_Personnaliser::CodesLangues() {
    static const QStringList codes{QStringLiteral("FRA"), QStringLiteral("ANG"), QStringLiteral("VIE"),
                                   QStringLiteral("SER"), QStringLiteral("ESP"), QStringLiteral("ALB")};
    return codes;
}

Frm_Personnaliser::Frm_Personnaliser(Contexte& contexte, QWidget* parent)
    : QWidget(parent), contexte_(contexte), saisies_(contexte, textes()) {
    setObjectName(QStringLiteral("Frm_Personnaliser"));
    auto* colonne = new QVBoxLayout(this);

    auto* cadreLangue = new QGroupBox(this);
    cadreLangue->setObjectName(QStringLiteral("Frame_Language"));
    auto* grilleLangue = new QGridLayout(cadreLangue);
    langues_ = new QButtonGroup(this);
    // Three options to a row: i = 4 goes to row 1, column 1. The id passed to addButton must stay
    // equal to i, since the code is found again through it.
    for (int i = 0; i < CodesLangues().size(); ++i) {
        auto* option = new QRadioButton(cadreLangue);
        option->setObjectName(QStringLiteral("Opt_Langue(%1)").arg(i));
        langues_->addButton(option, i);
        grilleLangue->addWidget(option, i / 3, i % 3);
    }
    colonne->addWidget(cadreLangue);

    auto* cadreServeur = new QGroupBox(this);
    cadreServeur->setObjectName(QStringLiteral("Frame_Serveur"));
    auto* grilleServeur = new QGridLayout(cadreServeur);
    serveur_ = new QLineEdit(cadreServeur);
    serveur_->setObjectName(QStringLiteral("Txt_NomServeur"));
    serveur_->setMaxLength(longueurServeur);
    dossier_ = new QLineEdit(cadreServeur);
    dossier_->setObjectName(QStringLiteral("Txt_CheminDBase"));
    dossier_->setMaxLength(longueurDossier);
    grilleServeur->addWidget(etiquette(QStringLiteral("Lbl_NomServeur"), cadreServeur), 0, 0);
    grilleServeur->addWidget(serveur_, 0, 1);
    QLabel* explication = etiquette(QStringLiteral("Lbl_CheminDBase"), cadreServeur);
    explication->setWordWrap(true);
    grilleServeur->addWidget(explication, 1, 0, 1, 2);
    grilleServeur->addWidget(dossier_, 2, 0, 1, 2);
    colonne->addWidget(cadreServeur);

    auto* cadreDivers = new QGroupBox(this);
    cadreDivers->setObjectName(QStringLiteral("Frame_Divers"));
    auto* colonneDivers = new QVBoxLayout(cadreDivers);
    impression_ = new QCheckBox(cadreDivers);
    impression_->setObjectName(QStringLiteral("Chk_ImpressionAvecBoiteDialogue"));
    colonneDivers->addWidget(impression_);
    auto* ligneJours = new QHBoxLayout;
    jours_ = new QLineEdit(cadreDivers);
    jours_->setObjectName(QStringLiteral("Txt_Jours"));
    jours_->setMaxLength(longueurJours);
    // Room for its three digits and no more, whatever the font: the label
    // after it keeps its place.
    jours_->setFixedWidth(
        jours_->fontMetrics().horizontalAdvance(QString(longueurJours + 1, QLatin1Char('0'))) +
        2 * jours_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, jours_) + 8);
    QLabel* avant = etiquette(QStringLiteral("LblAff_ServiceJaune"), cadreDivers);
    avant->setWordWrap(true);
    ligneJours->addWidget(avant, 1);
    ligneJours->addWidget(jours_);
    ligneJours->addWidget(etiquette(QStringLiteral("LblAff_Jours"), cadreDivers));
    colonneDivers->addLayout(ligneJours);
    colonne->addWidget(cadreDivers);
    // The rules are only registered here; they are applied when enregistrer calls verifier. The
    // days must be a positive whole number.
    saisies_.texte(serveur_, longueurServeur, QStringLiteral("msg.ServeurTropLong"));
    saisies_.texte(dossier_, longueurDossier);
    saisies_.nombre(jours_, {.genre = RegleNombre::Genre::Entier, .positif = true});

    auto* boite = new QDialogButtonBox(this);
    boite->addButton(QString(), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("Cmd_Enreg"));
    boite->addButton(QString(), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("Cmd_Annuler"));
    colonne->addWidget(boite);
    connect(boite, &QDialogButtonBox::accepted, this, &Frm_Personnaliser::enregistrer);
    connect(boite, &QDialogButtonBox::rejected, this, [this] { FermerFenetreEnfant(this); });

    const ConfigPoste& config = contexte_.ConfigPosteCourant;
    serveur_->setText(TexteChamp(config.NomServeur));
    dossier_->setText(TexteChamp(config.CheminDBase));
    jours_->setText(TexteChamp(config.NbJoursAvertissement));
    // The record stores a ticked box as -1, so another non-zero value shows as unticked and is
    // saved as 0.
    impression_->setChecked(config.ImpressionAvecBoiteDialogue == -1);
    // A code missing from the list gives -1 and leaves the options unchecked. checkedId() is then
    // -1 too, and a save keeps the stored code instead of replacing it.
    const qsizetype langue = CodesLangues().indexOf(TexteChamp(config.CodeLangue));
    if (langue >= 0) langues_->button(static_cast<int>(langue))->setChecked(true);

    AppliquerTextes(this, textes(), QString());
    AffLanguage(contexte_.CodeLangue);
    // Hiding an option does not uncheck it. A workstation already set to a hidden language keeps
    // that choice through a save unless the user picks another one.
    const bool edn07 = contexte_.indicateur(QStringLiteral("EDN07"));
    const bool edn09 = contexte_.indicateur(QStringLiteral("EDN09"));
    langues_->button(2)->setVisible(false);
    langues_->button(4)->setVisible(!edn07);
    langues_->button(5)->setVisible(!edn07 && !edn09);
    langues_->button(3)->setVisible(!edn09);
}

void Frm_Personnaliser::AffLanguage(const QString& langue) {
    AppliquerTextes(this, textes(), langue);
}

// Each early return leaves the form open with what was typed, so the user can correct it and try
// again.
bool Frm_Personnaliser::enregistrer() {
    const Messager messager(contexte_, textes());
    if (!saisies_.verifier()) return false;
    // Trimmed before the test on the last character, so a separator followed by a space is found
    // too: "/data/ " becomes "/data/" and is refused. The trimmed text is also what gets saved,
    // whereas the server name is kept as typed.
    const QString dossier = dossier_->text().trimmed();
    if (dossier.endsWith(QLatin1Char('/')) || dossier.endsWith(QLatin1Char('\\'))) {
        messager.afficher(QStringLiteral("msg.DernierCaractere"), IconeMessage::Avertissement);
        return false;
    }

    // The record in memory changes only once the file holds the new values.
    ConfigPoste nouvelle = contexte_.ConfigPosteCourant;
    // Only the fields shown on this form are replaced. The others come along from the copy, which
    // matters because the whole record is written out.
    nouvelle.NomServeur = serveur_->text();
    nouvelle.CheminDBase = dossier;
    nouvelle.ImpressionAvecBoiteDialogue = impression_->isChecked() ? -1 : 0;
    // Without a checked option the copied code stays; at(-1) would be out of range.
    if (langues_->checkedId() >= 0) nouvelle.CodeLangue = CodesLangues().at(langues_->checkedId());
    // Checked above: an empty box is 0 days.
    nouvelle.NbJoursAvertissement =
        QString::number(qint64(LireNombre(jours_->text(), contexte_.reglagesNombres()).value_or(0)));
    QString erreur;
    // The reason for a failed write is passed on to the message. The context has not been touched
    // at this point.
    if (!EcrireConfigPoste(CheminConfigPoste(contexte_.CheminApplication), nouvelle, &erreur)) {
        messager.afficher(QStringLiteral("msg.EchecEnregistrement"), IconeMessage::Erreur, {erreur});
        return false;
    }
    contexte_.ConfigPosteCourant = nouvelle;
    // The language goes into the context before the Qt translations are installed and before a new
    // Messager is built for the restart message.
    contexte_.CodeLangue = TexteChamp(nouvelle.CodeLangue);
    InstallerTraductionsQt(contexte_.CodeLangue);
    Messager(contexte_, textes()).afficher(QStringLiteral("msg.Redemarrer"), IconeMessage::Information);
    // Closed last, after the message has been shown from this form.
    FermerFenetreEnfant(this);
    return true;
}
