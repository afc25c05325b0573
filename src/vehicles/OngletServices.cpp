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
#include "ui/Sablier.h"

#include <QApplication>
#include <QHash>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("OngletServices"));
}

QString texte(const Contexte& contexte, const QString& cle) {
    return textes().texte(cle, contexte.CodeLangue.trimmed());
}

} // namespace

QString ConcatenationSql(const QString& modele, const QStringList& colonnes) {
    static const QRegularExpression marque(QStringLiteral("%(\\d)"));
    QStringList morceaux;
    qsizetype debut = 0;
    auto it = marque.globalMatch(modele);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const int rang = m.captured(1).toInt();
        if (rang < 1 || rang > colonnes.size()) continue;
        const QString avant = modele.mid(debut, m.capturedStart() - debut);
        if (!avant.isEmpty()) morceaux << QLatin1Char('\'') + DoublerApostrophes(avant) + QLatin1Char('\'');
        morceaux << colonnes.at(rang - 1);
        debut = m.capturedEnd();
    }
    const QString reste = modele.mid(debut);
    if (!reste.isEmpty() || morceaux.isEmpty())
        morceaux << QLatin1Char('\'') + DoublerApostrophes(reste) + QLatin1Char('\'');
    return morceaux.join(QStringLiteral(" || "));
}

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
    return QStringLiteral("(CASE WHEN svFreqNB > 1 THEN %1 WHEN svFreqNB < 2 THEN %2 END)")
        .arg(cas(QStringLiteral("freq.plusieurs.")), cas(QStringLiteral("freq.un.")));
}

DescriptionOnglet DecrireOngletServices(const Contexte& contexte) {
    DescriptionOnglet d;
    d.code = QStringLiteral("SV");
    d.depuis = QStringLiteral("ServicesVehicules JOIN Vehicules ON svNoVehicule = veNoSeq");
    d.colonneVehicule = QStringLiteral("svNoVehicule");
    d.ordreInitial = {QStringLiteral("svNextDueDate, svNextDueOdo"), false};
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

void OngletServices::decrire(Contexte& contexte, const DescriptionOnglet&) {
    OngletVehicule::decrire(contexte, DecrireOngletServices(contexte));
}

void OngletServices::ChargerSpread(int cleVehicule, bool SetLargeur) {
    OngletVehicule::ChargerSpread(cleVehicule, SetLargeur);
    const Contexte* c = contexte();
    if (!c || cleVehicule <= 0 || modele()->rowCount() == 0) return;

    // The rows as the database gives them, by key: the cells that the plain
    // tab formats cannot show, and the facts the colours depend on.
    struct Service {
        QVariant dernier, frequence, prochainOdo;
        QDate prochaineDate;
    };
    QHash<int, Service> services;
    try {
        const RequeteSql requete = sReqEnCours();
        QSqlQuery q = ExecuterSql(c->ConnexionDBase(), requete.texte(), requete.valeurs());
        while (q.next()) {
            const QSqlRecord r = q.record();
            services.insert(
                r.value(QStringLiteral("svNoSeq")).toInt(),
                {r.value(QStringLiteral("svLastPerformed")), r.value(QStringLiteral("TimeFrequency")),
                 r.value(QStringLiteral("svNextDueODO")), r.value(QStringLiteral("svNextDueDate")).toDate()});
        }
    } catch (const ErreurSql&) {
        return; // the rows stay as the plain tab showed them
    }

    const QString unite = UniteLectureOdometre(*c, cleVehicule);
    const int dernierOdometre = DernierOdometre(*c, cleVehicule);
    const QDate jour = aujourdhui();
    const QDate avertissement = jour.addDays(JoursAvertissement(*c));
    const quint32 rouge =
        c->indicateur(QStringLiteral("OPT02")) ? CouleurGrille::RougeClair : CouleurGrille::Rouge;
    const QString groupe =
        c->SeparateurMilliersMonetaire == QLatin1String(".") ? QStringLiteral(".") : QStringLiteral(" ");
    for (int ligne = 0; ligne < modele()->rowCount(); ++ligne) {
        const auto it = services.constFind(cleLigne(ligne));
        if (it == services.constEnd()) continue;
        const Service& s = it.value();
        if (s.dernier.isNull()) modele()->setCellule(ligne, 1, QStringLiteral("N/D"));
        modele()->setCellule(ligne, 2, s.frequence.toString() + unite);
        modele()->setCellule(ligne, 4, MotifNombre(s.prochainOdo.toDouble(), 0, QStringLiteral(","), groupe));
        quint32 couleur = CouleurGrille::Blanc;
        if (s.prochaineDate < avertissement) couleur = CouleurGrille::Jaune;
        if (s.prochaineDate < jour || dernierOdometre > s.prochainOdo.toLongLong()) couleur = rouge;
        modele()->setCouleurLigne(ligne, couleur);
    }
}

void OngletServices::Modifier() {
    Contexte* c = contexte();
    if (!c || !Cmd_Modifier()->isEnabled()) return;
    if (grille()->blocsSelectionnes().isEmpty()) {
        Messager(*c, Catalogue::de(QStringLiteral("OngletVehicule")))
            .afficher(QStringLiteral("msg.SelectionUne"), IconeMessage::Avertissement);
        return;
    }
    const int cle = cleLigne(grille()->ligneActive());
    NoRef = QString::number(cle);
    if (cle <= 0) return;
    // The dialog is asked to modify whatever EtatEnreg the last Add left.
    ouvrirDialogue(EtatOuverture{1, NoRef, ChampsAModifier, {}}, false);
}

void OngletServices::supprimerEnregistrements(const QList<int>& cles) {
    SupprimerServicesPlanifies(*contexte(), vehicule(), cles);
}

void SupprimerServicesPlanifies(const Contexte& contexte, int cleVehicule, const QList<int>& cles) {
    const QSqlDatabase db = contexte.ConnexionDBase();
    EnTransaction(db, [&] {
        for (int cle : cles)
            ExecuterSql(
                db, QStringLiteral("DELETE FROM ServicesVehicules WHERE svNoSeq = ? AND svNoVehicule = ?"),
                {cle, cleVehicule});
    });
}
