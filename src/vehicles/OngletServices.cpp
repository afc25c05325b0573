/*
 * Lists a vehicle's planned services in a grid, colours them by how close they are to due, and
 * opens or deletes them. The description built here supplies the query and columns that the base
 * tab loads from, with the frequency phrase composed in SQL from catalogue texts. As the base load
 * adds each row, it hands it back to be completed: the first row reads the meter, unit and dates
 * that the later rows of that load reuse. Modify and Delete work from the row keys the grid holds.
 */
#include "OngletServices.h"
#include "CouleursVehicules.h"
#include "DialoguesOnglets.h"
#include "core/ExecutionSql.h"
#include "core/FormatNombre.h"
#include "core/Odometre.h"
#include "core/SqlLitteraux.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "ui/CouleursGrille.h"
#include "ui/EnTransaction.h"
#include "ui/GrilleListe.h"
#include "ui/ModeleGrilleCode.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("OngletServices"));
}

// The language code is trimmed so that padding around it plays no part in the lookup.
QString texte(const Contexte& contexte, const QString& cle) {
    return textes().texte(cle, contexte.CodeLangue.trimmed());
}

} // namespace

// Walks the marks from left to right, quoting the text between them as SQL literals and putting
// column names in bare. "%1 mois ou %2" gives svFreqNB || ' mois ou ' || svFreqODO.
QString ConcatenationSql(const QString& modele, const QStringList& colonnes) {
    static const QRegularExpression marque(QStringLiteral("%(\\d)"));
    QStringList morceaux;
    qsizetype debut = 0;
    auto it = marque.globalMatch(modele);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const int rang = m.captured(1).toInt();
        // A mark without a column, such as %0 or %3 for two columns, stays as text: debut does not
        // move, so the next literal takes it in.
        if (rang < 1 || rang > colonnes.size()) continue;
        const QString avant = modele.mid(debut, m.capturedStart() - debut);
        if (!avant.isEmpty()) morceaux << QLatin1Char('\'') + DoublerApostrophes(avant) + QLatin1Char('\'');
        morceaux << colonnes.at(rang - 1);
        debut = m.capturedEnd();
    }
    const QString reste = modele.mid(debut);
    // An empty template still yields '', so the result is a valid SQL operand.
    if (!reste.isEmpty() || morceaux.isEmpty())
        morceaux << QLatin1Char('\'') + DoublerApostrophes(reste) + QLatin1Char('\'');
    return morceaux.join(QStringLiteral(" || "));
}

// Nests two choices: the outer CASE picks the plural or singular texts by svFreqNB, the inner one
// the phrase by svFreqType, 1 to 4. A null svFreqNB or another type matches no branch and gives
// NULL.
QString ExpressionFrequenceService(const Contexte& contexte) {
    const QStringList colonnes{QStringLiteral("svFreqNB"), QStringLiteral("svFreqODO")};
    const auto cas = [&](const QString& prefixe) {
        QString s;
        for (int type = 1; type <= 4; ++type)
            s += QStringLiteral(" WHEN svFreqType = %1 THEN %2")
                     .arg(type)
                     .arg(ConcatenationSql(texte(contexte, prefixe + QString::number(type)), colonnes));
        return QStringLiteral("(CASE%1 END)").arg(s);
    };
    // Both texts go in through a single arg call, so a % mark left in the first is not taken as
    // the place of the second.
    return QStringLiteral("(CASE WHEN svFreqNB > 1 THEN %1 WHEN svFreqNB < 2 THEN %2 END)")
        .arg(cas(QStringLiteral("freq.plusieurs.")), cas(QStringLiteral("freq.un.")));
}

DescriptionOnglet DecrireOngletServices(const Contexte& contexte) {
    DescriptionOnglet d;
    d.code = QStringLiteral("SV");
    d.depuis = QStringLiteral("ServicesVehicules JOIN Vehicules ON svNoVehicule = veNoSeq");
    d.colonneVehicule = QStringLiteral("svNoVehicule");
    d.ordreInitial = {QStringLiteral("svNextDueDate, svNextDueOdo"), false};
    // Cells are looked up by field name, so each champ below must match a name selected here, the
    // TimeFrequency alias included.
    d.selection = {QStringLiteral("svDescrService"),
                   QStringLiteral("svLastPerformed"),
                   ExpressionFrequenceService(contexte) + QStringLiteral(" AS TimeFrequency"),
                   QStringLiteral("svNextDueDate"),
                   QStringLiteral("svNextDueODO"),
                   QStringLiteral("svNoSeq")};
    d.cle = QStringLiteral("svNoSeq");
    struct Colonne {
        const char* champ;
        FormatColonne format;
        double largeur;
        const char* tri;
        const char* focus;
    };
    // The order is relied on elsewhere: completerLigne writes to columns 1, 2 and 4 by number, and
    // the header texts are numbered col1 to col5 in this sequence.
    const Colonne colonnes[] = {
        {"svDescrService", FormatColonne::Texte, 25.2, "svDescrService", "svDescrService"},
        {"svLastPerformed", FormatColonne::Texte, 9, "svLastPerformed", "svLastPerformed"},
        {"TimeFrequency", FormatColonne::Texte, 25, "TimeFrequency", "TimeFrequency"},
        {"svNextDueDate", FormatColonne::Texte, 9, "svNextDueDate", "svNextDueDate"},
        {"svNextDueODO", FormatColonne::TexteDroite, 6.5, "svNextDueOdo", "svNextDueODO"}};
    int numero = 1;
    for (const Colonne& c : colonnes)
        d.colonnes << ColonneOnglet{QString::fromLatin1(c.champ),
                                    texte(contexte, QStringLiteral("fpSpreadSV.col%1").arg(numero++)),
                                    c.format,
                                    c.largeur,
                                    QString::fromLatin1(c.tri),
                                    QString::fromLatin1(c.focus)};
    return d;
}

OngletServices::OngletServices(QWidget* parent) : OngletVehicule(QStringLiteral("SV"), parent) {}

// The description passed in is ignored; the base keeps the one built here and restarts the sort
// from its initial order.
void OngletServices::decrire(Contexte& contexte, const DescriptionOnglet&) {
    OngletVehicule::decrire(contexte, DecrireOngletServices(contexte));
}

// Runs inside ChargerSpread, which marks the grid as read before adding rows, so modele() and
// grille() do not start another load from here.
void OngletServices::completerLigne(int ligne, const QSqlRecord& service) {
    const Contexte& c = *contexte();
    // Each load empties the model first, so row 0 comes once per load that has rows and renews the
    // values the others share.
    if (ligne == 0) {
        // The meter readers give 0 when the database does not answer: counted
        // by the connection's refusals, an unread meter colours no row as
        // overdue by meter and is told, rather than passing for a meter at 0.
        const quint64 refus = RefusSql(c.ConnexionDBase());
        reperes_.unite = UniteLectureOdometre(c, vehicule());
        reperes_.dernierOdometre = DernierOdometre(c, vehicule());
        // An unchanged refusal count means that neither the unit nor the meter reading was
        // refused.
        reperes_.odometreLu = RefusSql(c.ConnexionDBase()) == refus;
        if (!reperes_.odometreLu) signalerErreurChargement(DernierRefusSql(c.ConnexionDBase()));
        reperes_.jour = aujourdhui();
        reperes_.avertissement = reperes_.jour.addDays(JoursAvertissement(c));
        reperes_.rouge =
            c.indicateur(QStringLiteral("OPT02")) ? CouleurGrille::RougeClair : CouleurGrille::Rouge;
        reperes_.groupe =
            c.SeparateurMilliersMonetaire == QLatin1String(".") ? QStringLiteral(".") : QStringLiteral(" ");
    }
    const QVariant prochainOdo = service.value(QStringLiteral("svNextDueODO"));
    const QDate prochaineDate = service.value(QStringLiteral("svNextDueDate")).toDate();
    if (service.value(QStringLiteral("svLastPerformed")).isNull())
        modele()->setCellule(ligne, 1, QStringLiteral("N/D"));
    const QString frequence = service.value(QStringLiteral("TimeFrequency")).toString() + reperes_.unite;
    modele()->setCellule(ligne, 2, frequence);
    grille()->elargirPourTexte(2, frequence); // the phrase shows whole, unit included
    modele()->setCellule(ligne, 4,
                         MotifNombre(prochainOdo.toDouble(), 0, QStringLiteral(","), reperes_.groupe));
    quint32 couleur = CouleurGrille::Blanc;
    // Both limits are strict. With today the 10th and 7 warning days, a service due on the 16th is
    // yellow and one due on the 17th white.
    if (prochaineDate < reperes_.avertissement) couleur = CouleurGrille::Jaune;
    // Tested last so that red replaces yellow. Due today is not yet overdue, nor is a meter equal
    // to the due value: 50000 against 50000 stays as it was, 50001 turns red.
    if (prochaineDate < reperes_.jour ||
        (reperes_.odometreLu && reperes_.dernierOdometre > prochainOdo.toLongLong()))
        couleur = reperes_.rouge;
    modele()->setCouleurLigne(ligne, couleur);
}

void OngletServices::Modifier() {
    Contexte* c = contexte();
    if (!c || !Cmd_Modifier()->isEnabled()) return;
    // Must come before the selection test: a grid emptied by a failed read would otherwise ask for
    // a row the user cannot pick.
    if (listeIllisible()) return;
    if (grille()->blocsSelectionnes().isEmpty()) {
        Messager(*c, Catalogue::de(QStringLiteral("OngletVehicule")))
            .afficher(QStringLiteral("msg.SelectionUne"), IconeMessage::Avertissement);
        return;
    }
    const int cle = cleLigne(grille()->ligneActive());
    NoRef = QString::number(cle);
    // cleLigne gives 0 when no row is active, and no dialog opens then.
    if (cle <= 0) return;
    // The dialog is asked to modify whatever EtatEnreg the last Add left.
    ouvrirDialogue(EtatOuverture{1, NoRef, ChampsAModifier, {}}, false);
}

// Replaces the base deletion by code with one that is also bound to the vehicle shown. An
// ErreurSql thrown here is caught and told by Supprimer.
void OngletServices::supprimerEnregistrements(const QList<int>& cles) {
    SupprimerServicesPlanifies(*contexte(), vehicule(), cles);
}

void SupprimerServicesPlanifies(const Contexte& contexte, int cleVehicule, const QList<int>& cles) {
    const QSqlDatabase db = contexte.ConnexionDBase();
    EnTransaction(db, [&] {
        // One DELETE per key: an empty list runs none, and a key whose service is already gone
        // matches no row without being an error.
        for (int cle : cles)
            ExecuterSql(
                db, QStringLiteral("DELETE FROM ServicesVehicules WHERE svNoSeq = ? AND svNoVehicule = ?"),
                {cle, cleVehicule});
    });
}
