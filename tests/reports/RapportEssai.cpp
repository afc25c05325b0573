#include "RapportEssai.h"

#include "core/Contexte.h"
#include "core/ExecutionSql.h"

#include "reports/SortieRapport.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

DefinitionRapport DefinitionRapportEssai() {
    DefinitionRapport d;
    d.nom = QStringLiteral("RapportEssai");
    d.colonneDetail = QStringLiteral("peNoSeq");

    d.enteteRapport.hauteur = 900;
    d.enteteRapport.controles = {Etiquette("LblAFF_Titre", "Pleins par véhicule", 0, 0, 6000, 360),
                                 Etiquette("Label10", "%d", 8000, 0, 2000),
                                 Etiquette("Lbl_Critere", "", 0, 480, 9000)};
    d.enteteRapport.controles[0].taillePolice = 14;
    d.enteteRapport.controles[0].gras = true;

    d.entetePage.hauteur = 400;
    d.entetePage.controles = {Etiquette("LblAFF_EntetePage", "Liste des pleins", 0, 0, 3000),
                              Etiquette("LblAFF_Date", "Date", 3200, 0, 1500),
                              Etiquette("LblAFF_Facture", "Facture", 4800, 0, 1800),
                              Etiquette("LblAFF_Cout", "Coût", 7000, 0, 2200), Ligne("Line1", 0, 300, 9800)};
    d.entetePage.controles[3].alignement = Qt::AlignRight;

    NiveauRapport& vehicule = d.ajouterNiveau({QStringLiteral("veNoSeq")});
    vehicule.entete.hauteur = 360;
    vehicule.entete.controles = {Etiquette("LblAFF_Vehicule", "Véhicule :", 0, 60, 1600),
                                 TexteLie("Txt_Vehicule", "VENUMERO", 1700, 60, 2000)};
    vehicule.pied.hauteur = 400;
    vehicule.pied.controles = {Etiquette("LblAFF_TotalVehicule", "Total du véhicule :", 3000, 60, 3800),
                               Somme("Fun_SumCoutVE", "PECOUT", 7000, 60, 2200, "### ### ##0.00"),
                               Somme("Fun_SumCoutVEEDN09", "PECOUT", 7000, 60, 2200, "### ### ##0"),
                               Cadre("Shape3", 2900, 20, 6400, 340)};

    NiveauRapport& annee = d.ajouterNiveau({QStringLiteral("Annee")});
    annee.entete.hauteur = 300;
    annee.entete.controles = {Etiquette("LblAFF_Annee", "Année :", 400, 0, 1200),
                              TexteLie("Txt_Annee", "ANNEE", 1700, 0, 1000)};
    annee.pied.hauteur = 300;
    annee.pied.controles = {Etiquette("LblAFF_TotalAnnee", "Total de l'année :", 3000, 0, 3800),
                            Somme("Fun_SumCoutAn", "PECOUT", 7000, 0, 2200, "### ### ##0.00"),
                            Somme("Fun_SumCoutAnEDN09", "PECOUT", 7000, 0, 2200, "### ### ##0")};

    d.detail.hauteur = 260;
    d.detail.controles = {TexteLie("Txt_Date", "PEDATE", 3200, 0, 1500),
                          TexteLie("Txt_Facture", "PENOFACTURE", 4800, 0, 1800),
                          TexteLie("Txt_Cout", "PECOUT", 7000, 0, 2200, "### ### ##0.00"),
                          TexteLie("Txt_CoutEDN09", "PECOUT", 7000, 0, 2200, "### ### ##0")};
    d.detail.controles[2].alignement = Qt::AlignRight;
    d.detail.controles[3].alignement = Qt::AlignRight;

    d.piedPage.hauteur = 300;
    d.piedPage.controles = {Etiquette("Label36", "Page", 8400, 0, 700),
                            Etiquette("Label31", "%p", 9100, 0, 700)};

    d.piedRapport.hauteur = 400;
    d.piedRapport.controles = {Etiquette("LblAFF_GrandTotal", "Grand total :", 3000, 60, 3800),
                               Somme("Fun_SumCoutTot", "PECOUT", 7000, 60, 2200, "### ### ##0.00"),
                               Somme("Fun_SumCoutTotEDN09", "PECOUT", 7000, 60, 2200, "### ### ##0")};
    return d;
}

QString RequeteRapportEssai() {
    return QStringLiteral(
        "SELECT veNoSeq, veNumero, EXTRACT(YEAR FROM peDate) AS Annee, peNoSeq, peDate, peNoFacture, peCout"
        " FROM Vehicules LEFT JOIN PleinsEssence ON peNoVehicule = veNoSeq"
        " WHERE veNumero BETWEEN ? AND ? ORDER BY veNumero, Annee, peDate, peNoSeq");
}

int AjouterPleinsEssai(const Contexte& contexte, int numero, int annee, const QList<double>& montants) {
    const QSqlDatabase db = contexte.ConnexionDBase();
    ExecuterSql(db, QStringLiteral("INSERT INTO Vehicules (veNumero, veFabricant) VALUES (?, 'Essai')"),
                {numero});
    const int vehicule =
        ValeurSql(db, QStringLiteral("SELECT veNoSeq FROM Vehicules WHERE veNumero = ?"), {numero}).toInt();
    for (int i = 0; i < montants.size(); ++i)
        ExecuterSql(
            db,
            QStringLiteral("INSERT INTO PleinsEssence (peNoVehicule, peDate, peCout, peOdometre, peNoFacture)"
                           " VALUES (?, ?, ?, ?, ?)"),
            {vehicule, QDate(annee, 1, 1).addDays(i), montants.at(i), i + 1,
             QStringLiteral("F%1-%2").arg(numero).arg(i + 1)});
    return vehicule;
}

QStringList PagesPdf(const QString& chemin) {
    QProcess outil;
    outil.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), chemin, QStringLiteral("-")});
    if (!outil.waitForFinished(30000) || outil.exitCode() != 0) return {};
    QStringList pages = QString::fromUtf8(outil.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

QStringList RendrePdf(const Rapport& rapport, const QTemporaryDir& dossier, int* nombrePages) {
    const QString chemin = dossier.filePath(QStringLiteral("rapport.pdf"));
    QFile::remove(chemin);
    const int pages = EcrirePdf(rapport, chemin);
    if (nombrePages) *nombrePages = pages;
    return pages > 0 ? PagesPdf(chemin) : QStringList();
}
