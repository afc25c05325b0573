#include "FenetreLignesFrais.h"
#include "DialogueLigneFrais.h"
#include "core/ExecutionSql.h"
#include "core/SqlLitteraux.h"
#include "core/TitreVehicule.h"
#include "settings/Catalogue.h"
#include "ui/CadreRecherche.h"
#include "ui/EnTransaction.h"
#include "ui/GrilleListe.h"
#include "ui/SourceListe.h"
#include "vehicles/DescriptionOnglet.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

constexpr Qt::Alignment droite = Qt::AlignRight | Qt::AlignVCenter;

const Catalogue& textesLignes() {
    return Catalogue::de(QStringLiteral("LignesFrais"));
}

QString nomFenetre(const GenreLignes& g) {
    return g.code == QLatin1String("RE") ? QStringLiteral("Frm_DetailReparation")
                                         : QStringLiteral("Frm_DetailChHuile");
}

// The kind label as an SQL literal: the labels are the window's own texts.
QString typeFrais(const GenreLignes& g, const Contexte& c) {
    QString cas;
    for (int type = FraisPiece; type <= FraisAutres; ++type)
        cas += QStringLiteral(" WHEN %1 = %2 THEN '%3'")
                   .arg(g.colonne("TypeFrais"))
                   .arg(type)
                   .arg(DoublerApostrophes(LibelleTypeFrais(type, c.CodeLangue)));
    // Trimmed: Firebird pads the shorter labels of a CASE to the longest one.
    return QStringLiteral("TRIM(CASE%1 END)").arg(cas);
}

QString descriptionLigne(const GenreLignes& g) {
    return QStringLiteral("(CASE WHEN %1 = 1 THEN piNumero || ' - ' || piDescription WHEN %1 = 2 THEN 'N/A' "
                          "WHEN %1 = 3 THEN %2 END)")
        .arg(g.colonne("TypeFrais"), g.colonne("DescrAutres"));
}

// A line's cost is its unit cost times the quantity typed, which the engine
// cannot give: it multiplies by the single-precision quantity (1.3 x 1234.65
// gives 1605.0449 there, 1605.045 by hand). The cell carries both factors,
// the quantity to all the digits of the number its column keeps, and the
// grid shows their exact product.
QString facteursCout(const GenreLignes& g) {
    return QStringLiteral("(%1 || ' ' || CAST(%2 AS DOUBLE PRECISION))")
        .arg(g.colonne("CoutUn"), g.colonne("Qte"));
}

QString texteCout(const QVariant& facteurs, const Contexte& c) {
    const QStringList f = facteurs.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (f.size() != 2) return TexteCelluleOnglet(facteurs, FormatColonne::Monnaie, c);
    return TexteCelluleOnglet(DixMilliemes::coutLigne(f[0].toDouble(), f[1].toDouble()).nombre(),
                              FormatColonne::Monnaie, c);
}

} // namespace

QString LibelleTypeFrais(int type, const QString& codeLangue) {
    return textesLignes().texte(QStringLiteral("type.%1").arg(type), codeLangue.trimmed());
}

DefinitionListe DefinitionLignesFrais(const GenreLignes& g, const Contexte& c) {
    const Contexte* contexte = &c;
    const auto format = [contexte](FormatColonne f) {
        return [contexte, f](const QVariant& v) { return TexteCelluleOnglet(v, f, *contexte); };
    };
    const QString qte = g.colonne("Qte");
    const QString coutUn = g.colonne("CoutUn");
    const QString type = typeFrais(g, c);
    const QString description = descriptionLigne(g);
    DefinitionListe d;
    d.nom = nomFenetre(g);
    d.depuis = g.table + QStringLiteral(" LEFT JOIN Pieces ON ") + g.colonne("NoPiece") +
               QStringLiteral(" = piNoSeq");
    d.colonnes = {{.expression = qte,
                   .largeur = 7,
                   .alignement = droite,
                   .tri = qte,
                   .champ = qte,
                   .texte = format(FormatColonne::Nombre)},
                  {.expression = type + QStringLiteral(" AS TypeFrais"),
                   .largeur = 13,
                   .tri = QStringLiteral("TypeFrais"),
                   .champ = QStringLiteral("TypeFrais")},
                  {.expression = description + QStringLiteral(" AS Description"),
                   .largeur = 39.8,
                   .tri = QStringLiteral("Description"),
                   .champ = QStringLiteral("Description")},
                  {.expression = coutUn,
                   .largeur = 10,
                   .alignement = droite,
                   .tri = coutUn,
                   .champ = coutUn,
                   .texte = format(FormatColonne::Monnaie)},
                  {.expression = facteursCout(g) + QStringLiteral(" AS CoutTot"),
                   .largeur = 10,
                   .alignement = droite,
                   // Only a product within the single-precision noise of
                   // another sorts apart from the costs shown.
                   .tri = QStringLiteral("(%1 * %2)").arg(coutUn, qte),
                   .champ = QStringLiteral("CoutTot"),
                   .texte = [contexte](const QVariant& v) { return texteCout(v, *contexte); }},
                  {.expression = g.colonne("NoSeq")}};
    d.argumentsEntetes = {EnteteUniteDevise};
    d.recherches = {{.objet = QStringLiteral("Txt_Rech(0)"),
                     .libelle = QStringLiteral("Lbl_Rech(0)"),
                     .expression = type},
                    {.objet = QStringLiteral("Txt_Rech(1)"),
                     .libelle = QStringLiteral("Lbl_Rech(1)"),
                     .expression = description}};
    d.ordreDefaut = {g.colonne("TypeFrais")};
    d.table = g.table;
    d.cle = g.colonne("NoSeq");
    d.droits = {"naCanCreateExpenses", "naCanEditExpenses", "naCanDeleteExpenses"};
    return d;
}

FenetreLignesFrais::FenetreLignesFrais(Contexte& contexte, GenreLignes genre, int parent,
                                       QWidget* fenetreParente)
    : FenetreListe(contexte, DefinitionLignesFrais(genre, contexte), Variante::Liee, fenetreParente),
      genre_(std::move(genre)), parent_(parent) {
    DisposerCadreRecherche(liste()->cadreRecherche(), {{liste()->boite(0), liste()->boite(1)}});
}

QList<ConditionSql> FenetreLignesFrais::conditionsFenetre() const {
    return {ConditionSql{genre_.parent + QStringLiteral(" = ?"), {parent_}}};
}

void FenetreLignesFrais::AffLanguage(const QString& langue) {
    FenetreListe::AffLanguage(langue);
    // The title names the vehicle, and for a repair its description.
    const bool reparation = genre_.code == QLatin1String("RE");
    const QString vehicule = ExpressionTitreVehicule();
    const QString sql =
        reparation
            ? QStringLiteral("SELECT %1, reDescription FROM Reparations LEFT JOIN Vehicules ON "
                             "reNoVehicule = veNoSeq WHERE reNoSeq = ?")
                  .arg(vehicule)
            : QStringLiteral("SELECT %1, '' FROM ChangementsHuile LEFT JOIN Vehicules ON chNoVehicule = "
                             "veNoSeq WHERE chNoSeq = ?")
                  .arg(vehicule);
    QStringList arguments{QString(), QString()};
    try {
        QSqlQuery q = ExecuterSql(contexte_.ConnexionDBase(), sql, {parent_});
        if (q.next()) arguments = {q.value(0).toString(), q.value(1).toString()};
    } catch (const ErreurSql& e) {
        // A title without its vehicle would name none; a list that has just
        // found the server away said so: once is enough.
        if (!liste()->source()->enPanne()) SignalerErreurLecture(contexte_, e.erreur);
    }
    const Catalogue& c = liste()->catalogue();
    if (c.contient(QStringLiteral("titre")))
        setWindowTitle(c.texte(QStringLiteral("titre"), langue.trimmed(), arguments));
}

std::unique_ptr<FenetreAjoutModif> FenetreLignesFrais::creerDialogue(const EtatOuverture& etat) {
    // The call-back comes only once the line's save is committed.
    EtatOuverture suivi = etat;
    suivi.rappel = [this, rappel = etat.rappel](int cle) {
        if (suiviParent.validee) suiviParent.validee();
        if (rappel) rappel(cle);
    };
    auto dialogue = std::make_unique<DialogueLigneFrais>(contexte_, genre_, parent_, suivi, this);
    dialogue->autourEcriture = [this](const QSqlDatabase& db, const std::function<void()>& ecrire) {
        ecrireSuivi(db, ecrire);
    };
    return dialogue;
}

void FenetreLignesFrais::ecrireSuivi(const QSqlDatabase& db, const std::function<void()>& ecrire) const {
    if (suiviParent.autour)
        suiviParent.autour(db, ecrire);
    else
        ecrire();
}

void FenetreLignesFrais::supprimerLignes(const QVariantList& cles) {
    QList<int> numeros;
    for (const QVariant& cle : cles)
        if (cle.toInt() > 0) numeros << cle.toInt();
    const QSqlDatabase db = contexte_.ConnexionDBase();
    ecrireSuivi(db, [&] { SupprimerLignesFrais(db, genre_, parent_, numeros); });
}

void FenetreLignesFrais::apresSuppression() {
    if (suiviParent.validee) suiviParent.validee();
}

void FenetreLignesFrais::closeEvent(QCloseEvent* evenement) {
    // Quitter closes the window too: whichever way it goes, the sum is read
    // and handed, or its failure told, once, the window gone first.
    FenetreListe::closeEvent(evenement);
    if (!evenement->isAccepted()) return;
    hide();
    quitter();
}

void FenetreLignesFrais::quitter() {
    QVariant somme;
    try {
        somme = SommeLignesFrais(contexte_.ConnexionDBase(), genre_, parent_);
    } catch (const ErreurSql& e) {
        sommeIllisible_ = true;
        SignalerErreurLecture(contexte_, e.erreur);
        return;
    }
    sommeIllisible_ = false;
    if (somme.isValid() && rendreSomme) rendreSomme(somme);
}

SortieLignes MontrerLignesFrais(Contexte& contexte, const GenreLignes& genre, int parent,
                                QWidget* fenetreParente, SuiviParent suivi) {
    FenetreLignesFrais fenetre(contexte, genre, parent, fenetreParente);
    fenetre.suiviParent = std::move(suivi);
    fenetre.setWindowFlag(Qt::Window);
    fenetre.setWindowModality(Qt::ApplicationModal);
    fenetre.setAttribute(Qt::WA_DeleteOnClose, false);
    SortieLignes sortie;
    fenetre.rendreSomme = [&sortie](const QVariant& somme) { sortie.somme = somme; };
    fenetre.show();
    // A top-level window takes no size from an MDI area: once its columns have
    // their widths, open it wide enough for all of them, over the middle of
    // the dialog that opened it.
    QCoreApplication::processEvents();
    fenetre.grille()->ajusterLargeurMinimale();
    fenetre.adjustSize();
    if (fenetreParente) {
        const QRect cadre = fenetreParente->window()->frameGeometry();
        fenetre.move(cadre.center() - QPoint(fenetre.width() / 2, fenetre.height() / 2));
    }
    // Quitter and the title-bar close button both end the wait and hand the sum.
    while (fenetre.isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    sortie.sommeIllisible = fenetre.sommeIllisible();
    return sortie;
}
