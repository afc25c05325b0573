/*
 * Lists the access levels and shows the rights of the current one as coloured labels. The labels
 * are built from the table in DroitsNiveau, and the same table drives the query and the display,
 * so the three stay in step. UpdateData reads the rights of the current level into droits_, and
 * afficherDroits paints from that map alone, which lets a language change repaint without a query.
 * An empty map means that no level is shown, which is distinct from a level whose rights are all
 * denied. Deleting passes over levels that users still have.
 */
#include "Frm_NiveauxAcces.h"
#include "DroitsNiveau.h"
#include "Frm_NiveauxAccesAjoutModif.h"

#include "core/ExecutionSql.h"
#include "settings/Catalogue.h"
#include "settings/Langue.h"
#include "settings/Messager.h"
#include "ui/GrilleListe.h"
#include "ui/RelectureDetail.h"
#include "ui/SourceListe.h"
#include "ui/TextesFenetre.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString DroitSecurite = QStringLiteral("naCanEditSecurityFeatures");

// Builds the key of the text to show: Ajout and true give "droit.ajout.permis", Suppression and
// false give "droit.suppression.refuse".
QString cleTexte(DroitNiveau::Genre genre, bool permis) {
    const char* base = genre == DroitNiveau::Genre::Ajout          ? "droit.ajout"
                       : genre == DroitNiveau::Genre::Modification ? "droit.modification"
                                                                   : "droit.suppression";
    return QLatin1String(base) + (permis ? QStringLiteral(".permis") : QStringLiteral(".refuse"));
}

} // namespace

DefinitionListe DefinitionNiveauxAcces() {
    DefinitionListe d;
    d.nom = QStringLiteral("Frm_NiveauxAcces");
    d.depuis = QStringLiteral("NiveauxAcces");
    // The description is the only column with a width; the key follows it, last.
    d.colonnes = {
        {.expression = "naDescription", .largeur = 30, .tri = "naDescription", .champ = "naDescription"},
        {.expression = "naNoSeq"},
    };
    d.table = QStringLiteral("NiveauxAcces");
    d.cle = QStringLiteral("naNoSeq");
    // The levels are reached through the security menus; whoever edits them
    // needs that right when the operation runs, too.
    d.droits = {DroitSecurite, DroitSecurite, DroitSecurite};
    return d;
}

Frm_NiveauxAcces::Frm_NiveauxAcces(Contexte& contexte, QWidget* parent)
    : FenetreListe(contexte, DefinitionNiveauxAcces(), Variante::Code, parent) {
    liste()->cadreRecherche()->hide();
    auto* detail = new QGroupBox(this);
    detail->setObjectName(QStringLiteral("Frame_Detail"));
    auto* grille = new QGridLayout(detail);
    int i = 0;
    // Frames fill the grid three to a row in table order: the fifth, with i = 4, lands in row 1,
    // column 1.
    for (const CadreDroits& c : CadresDroitsNiveau()) {
        auto* cadre = new QGroupBox(detail);
        cadre->setObjectName(c.cadre);
        auto* colonne = new QVBoxLayout(cadre);
        for (const DroitNiveau& d : c.droits) {
            auto* l = new QLabel(cadre);
            l->setObjectName(d.libelle);
            l->setAlignment(Qt::AlignCenter);
            l->setMargin(2);
            colonne->addWidget(l);
            // Kept under its name so that afficherDroits finds it again from the same table; each
            // name must therefore be unique there.
            libelles_.insert(d.libelle, l);
        }
        colonne->addStretch();
        grille->addWidget(cadre, i / 3, i % 3);
        ++i;
    }
    ajouterDetail(detail);
    relecture_ = new RelectureDetail(
        liste(), [this] { UpdateData(0); }, this);
}

// NoRef is read after the base class has done its own update. The old rights are dropped first, so
// with no key, no row or a failed read the labels show no level rather than the previous one's
// rights.
void Frm_NiveauxAcces::UpdateData(int NoSeq) {
    FenetreListe::UpdateData(NoSeq);
    droits_.clear();
    relecture_->setFicheIllisible(0);
    const int cle = NoRef.toInt();
    if (cle != 0) {
        const QStringList colonnes = ColonnesDroitsNiveau();
        try {
            // The SELECT lists the columns in the order of `colonnes`, and the loop below reads
            // them by the same index. A NULL right converts to 0 and shows as denied.
            QSqlQuery q = ExecuterSql(contexte_.ConnexionDBase(),
                                      QStringLiteral("SELECT ") + colonnes.join(QStringLiteral(", ")) +
                                          QStringLiteral(" FROM NiveauxAcces WHERE naNoSeq = ?"),
                                      {cle});
            if (q.next())
                for (int c = 0; c < colonnes.size(); ++c)
                    droits_.insert(colonnes.at(c), q.value(c).toInt());
            else
                VerifierFinLecture(q);
        } catch (const ErreurSql& e) {
            // A list that has just found the server away said so: once is enough.
            if (!liste()->source()->enPanne()) SignalerErreurLecture(contexte_, e.erreur);
            // Shown as no level rather than as a level without rights; its
            // row clicked again reads them again.
            relecture_->setFicheIllisible(cle);
        }
    }
    afficherDroits();
}

void Frm_NiveauxAcces::AffLanguage(const QString& langue) {
    FenetreListe::AffLanguage(langue);
    // Replaces the title in French only, with the configured word and an "s": "Chauffeur" gives
    // "Chauffeurs". It has to follow the base call, which applies the language's texts.
    if (BrancheLangue(langue) == Langue::FRA)
        if (auto* cadre = findChild<QGroupBox*>(QStringLiteral("Frame_Conducteurs")))
            cadre->setTitle(contexte_.MotConducteur + QLatin1Char('s'));
    afficherDroits();
}

// The language comes from the context, not from a parameter, so UpdateData and AffLanguage can
// both call this. A text missing from the catalogue leaves the label's wording as it was, but the
// colour is still set.
void Frm_NiveauxAcces::afficherDroits() {
    const Catalogue& textes = liste()->catalogue();
    const QString langue = contexte_.CodeLangue.trimmed();
    for (const CadreDroits& c : CadresDroitsNiveau())
        for (const DroitNiveau& d : c.droits) {
            QLabel* l = libelles_.value(d.libelle);
            if (!droits_.contains(d.colonne)) {
                // No level shown (an empty list): nothing to say allowed or denied.
                l->setText(TexteCatalogue(textes, QStringLiteral("droit.aucun"), langue).value_or(QString()));
                l->setStyleSheet(QString());
                continue;
            }
            // Only 1 means allowed; any other stored value shows as denied.
            const bool permis = droits_.value(d.colonne) == 1;
            if (auto texte = TexteCatalogue(textes, cleTexte(d.genre, permis), langue)) l->setText(*texte);
            l->setStyleSheet(permis ? QStringLiteral("background-color: rgb(0,255,0); color: black;")
                                    : QStringLiteral("background-color: rgb(255,0,0); color: black;"));
        }
}

// The caller owns the dialog through the pointer; this window as parent only places it, and
// deleting the dialog first detaches it from the parent.
std::unique_ptr<FenetreAjoutModif> Frm_NiveauxAcces::creerDialogue(const EtatOuverture& etat) {
    return std::make_unique<Frm_NiveauxAccesAjoutModif>(contexte_, etat, this);
}

// A level in use is reported and passed over, and the others still go: with keys {2, 3, 5} and 3
// in use, 2 and 5 are deleted and one message appears. An SQL error is not caught here and ends
// the loop.
void Frm_NiveauxAcces::supprimerLignes(const QVariantList& cles) {
    const QSqlDatabase db = contexte_.ConnexionDBase();
    const Messager messager(contexte_, liste()->catalogue());
    for (const QVariant& cle : cles) {
        // Read inside the delete's transaction: a user given this level
        // meanwhile by another workstation keeps it.
        if (ValeurSql(db, QStringLiteral("SELECT COUNT(usNoSeq) FROM Usagers WHERE usNiveauAcces = ?"), {cle})
                .toLongLong() > 0) {
            // Read only to name the level in the message.
            const QString description =
                ValeurSql(db, QStringLiteral("SELECT naDescription FROM NiveauxAcces WHERE naNoSeq = ?"),
                          {cle})
                    .toString();
            messager.afficher(QStringLiteral("msg.NiveauUtilise"), IconeMessage::Avertissement,
                              {description});
            continue;
        }
        ExecuterSql(db, QStringLiteral("DELETE FROM NiveauxAcces WHERE naNoSeq = ?"), {cle});
    }
}
