/*
 * Gives the report tests a sample report with its query and data, and the means to read back what
 * was drawn. Tests draw a report to PDF, or replay an open preview into one, and pdftotext turns
 * the file into one string per page, in which the helpers look up amounts and columns. When
 * drawing or reading fails, the page list is empty, so a test should check it before indexing.
 * Other helpers add driving periods, restrict the user to one group and make PNG images.
 */
#include "RapportEssai.h"

#include "DonneesVehicules.h"
#include "core/Contexte.h"
#include "core/ExecutionSql.h"

#include "reports/SortieRapport.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtDebug>

#include <cstdio>

// Groups fill-ups by vehicle and, within it, by year. The sums and bound texts name columns of
// RequeteRapportEssai, so the two must change together.
DefinitionRapport DefinitionRapportEssai() {
    DefinitionRapport d;
    d.nom = QStringLiteral("RapportEssai");
    d.colonneDetail = QStringLiteral("peNoSeq");

    d.enteteRapport.hauteur = 900;
    d.enteteRapport.controles = {Etiquette("LblAFF_Titre", "Pleins par véhicule", 0, 0, 6000, 360),
                                 Etiquette("Label10", "%d", 8000, 0, 2000),
                                 Etiquette("Lbl_Critere", "", 0, 480, 9000)};
    // Styles are set by position in the list just above; a control inserted before the title would
    // take them over.
    d.enteteRapport.controles[0].taillePolice = 14;
    d.enteteRapport.controles[0].gras = true;

    d.entetePage.hauteur = 400;
    d.entetePage.controles = {Etiquette("LblAFF_EntetePage", "Liste des pleins", 0, 0, 3000),
                              Etiquette("LblAFF_Date", "Date", 3200, 0, 1500),
                              Etiquette("LblAFF_Facture", "Facture", 4800, 0, 1800),
                              Etiquette("LblAFF_Cout", "Coût", 7000, 0, 2200), Ligne("Line1", 0, 300, 9800)};
    // Index 3 is the "Coût" heading, set to the right like the amounts under it.
    d.entetePage.controles[3].alignement = Qt::AlignRight;

    // This level is filled completely before the next one is added, so the reference is not used
    // after the list of levels may have changed.
    NiveauRapport& vehicule = d.ajouterNiveau({QStringLiteral("veNoSeq")});
    vehicule.entete.hauteur = 360;
    vehicule.entete.controles = {Etiquette("LblAFF_Vehicule", "Véhicule :", 0, 60, 1600),
                                 TexteLie("Txt_Vehicule", "VENUMERO", 1700, 60, 2000)};
    // The two sums take the same column at the same place and differ only in format, with or
    // without decimals, and in the EDN09 ending of the name. The year footer, the detail and the
    // report footer hold the same pair.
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
    // Indexes 2 and 3 are the two forms of the cost; both need the alignment so that they line up
    // with the heading.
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
    // The left join keeps a vehicle without fill-ups as one row whose fuel columns are NULL. The
    // sort must follow the levels, vehicle and then year, or a group would be split; peNoSeq
    // settles fill-ups of the same date. The two placeholders are the lowest and highest vehicle
    // number, both included.
    return QStringLiteral(
        "SELECT veNoSeq, veNumero, EXTRACT(YEAR FROM peDate) AS Annee, peNoSeq, peDate, peNoFacture, peCout"
        " FROM Vehicules LEFT JOIN PleinsEssence ON peNoVehicule = veNoSeq"
        " WHERE veNumero BETWEEN ? AND ? ORDER BY veNumero, Annee, peDate, peNoSeq");
}

int AjouterPleinsEssai(const Contexte& contexte, int numero, int annee, const QList<double>& montants) {
    const QSqlDatabase db = contexte.ConnexionDBase();
    ExecuterSql(db, QStringLiteral("INSERT INTO Vehicules (veNumero, veFabricant) VALUES (?, 'Essai')"),
                {numero});
    // The key is looked up by number, so `numero` must not already belong to another vehicle.
    const int vehicule =
        ValeurSql(db, QStringLiteral("SELECT veNoSeq FROM Vehicules WHERE veNumero = ?"), {numero}).toInt();
    // One fill-up a day from 1 January: number 7, year 2025 and amounts 10 and 20 give F7-1 on 1
    // January and F7-2 on 2 January, with odometer values 1 and 2. An empty list leaves a vehicle
    // without fuel.
    for (int i = 0; i < montants.size(); ++i)
        ExecuterSql(
            db,
            QStringLiteral("INSERT INTO PleinsEssence (peNoVehicule, peDate, peCout, peOdometre, peNoFacture)"
                           " VALUES (?, ?, ?, ?, ?)"),
            {vehicule, QDate(annee, 1, 1).addDays(i), montants.at(i), i + 1,
             QStringLiteral("F%1-%2").arg(numero).arg(i + 1)});
    return vehicule;
}

void AjouterPeriodeConduite(const Contexte& contexte, int conducteur, int vehicule, const QDateTime& debut,
                            const QDateTime& fin, const QString& note, double heures, int odometre) {
    // An invalid `fin` becomes a null value that still has the date-time type, which marks a
    // period as not ended.
    Inserer(contexte, QStringLiteral("VehiculesConduits"),
            {{"vcNoConducteur", conducteur},
             {"vcNoVehicule", vehicule},
             {"vcDateDebut", debut},
             {"vcDateFin", fin.isValid() ? QVariant(fin) : QVariant(QMetaType::fromType<QDateTime>())},
             {"vcNote", note},
             {"vcHeuresConduites", heures},
             {"vcOdometre", odometre}},
            QStringLiteral("vcNoSeq"));
}

void LimiterAuGroupe(Contexte& c, int groupe) {
    // The user has usAccesGroupes at 0 and a single UsagersGroupes row, for `groupe`. The context
    // is switched to that user only after both rows exist, and stays so until the caller changes
    // it back.
    const int usager = Inserer(c, "Usagers", {{"usUsername", "limite"}, {"usAccesGroupes", 0}}, "usNoSeq");
    Inserer(c, "UsagersGroupes", {{"ugNoGroupe", groupe}, {"ugNoUsager", usager}}, "ugNoSeq");
    c.SecuriteActive = true;
    c.NoUsagerCourant = usager;
}

QStringList PagesPdf(const QString& chemin) {
    QProcess outil;
    // "-layout" keeps the columns side by side as on the page, which montantsApres and colonneDe
    // rely on; the final "-" sends the text to standard output.
    outil.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), chemin, QStringLiteral("-")});
    // Also covers a pdftotext that cannot be started: waitForFinished is then false and the list
    // comes back empty.
    if (!outil.waitForFinished(30000) || outil.exitCode() != 0) return {};
    QString texte = QString::fromUtf8(outil.readAllStandardOutput());
    // The PDF keeps the font's ligatures as single signs; the tests look for
    // the words as they are written.
    texte.replace(QStringLiteral("ﬃ"), QStringLiteral("ffi"))
        .replace(QStringLiteral("ﬄ"), QStringLiteral("ffl"))
        .replace(QStringLiteral("ﬀ"), QStringLiteral("ff"))
        .replace(QStringLiteral("ﬁ"), QStringLiteral("fi"))
        .replace(QStringLiteral("ﬂ"), QStringLiteral("fl"));
    // pdftotext ends each page with a form feed, so "A\fB\f" splits into A, B and an empty piece.
    // Only that last piece is dropped; a blank page in the middle keeps its place and the page
    // numbers stay right.
    QStringList pages = texte.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

QStringList RendrePdf(const Rapport& rapport, const QTemporaryDir& dossier, int* nombrePages) {
    const QString chemin = dossier.filePath(QStringLiteral("rapport.pdf"));
    // The file name is the same on each call, so an old file must not be read as the new report.
    // It also means that a second call in the same folder replaces the first PDF.
    QFile::remove(chemin);
    const int pages = EcrirePdf(rapport, chemin);
    if (nombrePages) *nombrePages = pages;
    return pages > 0 ? PagesPdf(chemin) : QStringList();
}

QStringList montantsApres(const QStringList& pages, const QString& libelle, const QString& suite) {
    // Takes the amount that ends the line, with spaces between thousands: "Total : 1 234.50" gives
    // "1 234.50". `suite` goes into the pattern as it is, so signs that are special in a regular
    // expression must come escaped.
    const QRegularExpression montant(
        QStringLiteral("(-?[0-9]{1,3}(?: [0-9]{3})*(?:\\.[0-9]+)?)\\s*%1\\s*$").arg(suite));
    QStringList montants;
    // Gives one entry for each line that holds the label, in page order. A line without an amount
    // at its end gives an empty string, so the count still tells how often the label was printed.
    for (const QString& page : pages)
        for (const QString& ligne : page.split(QLatin1Char('\n')))
            if (ligne.contains(libelle)) montants << montant.match(ligne).captured(1);
    return montants;
}

int colonneDe(const QString& page, const QString& texte) {
    // The position is a count of characters in the first line that holds the text, and -1 when
    // none does; it can be compared between lines of the same page.
    for (const QString& ligne : page.split(QLatin1Char('\n')))
        if (ligne.contains(texte)) return static_cast<int>(ligne.indexOf(texte));
    return -1;
}

QList<QPrintPreviewDialog*> apercusOuverts() {
    QList<QPrintPreviewDialog*> ouverts;
    // The visibility test leaves out previews that were closed but not yet destroyed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<QPrintPreviewDialog*>(w); a && a->isVisible()) ouverts << a;
    return ouverts;
}

QStringList PagesApercu(QPrintPreviewDialog* apercu, const QTemporaryDir& dossier, const QString& nom) {
    const QString chemin = dossier.filePath(nom + QStringLiteral(".pdf"));
    // Left there, the last preview's file would pass for this one's.
    if (QFile::exists(chemin) && !QFile::remove(chemin)) {
        qWarning() << "cannot remove the last preview's" << chemin;
        return {};
    }
    {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(chemin);
        // Takes the preview's own page layout so that pages break where they do on screen.
        pdf.setPageLayout(apercu->printer()->pageLayout());
        // Raises the signal a preview sends when it needs its pages, so the code connected to it
        // draws into the PDF instead. The block around the printer ends its life before the file
        // is read.
        emit apercu->paintRequested(&pdf);
    }
    return QFile::exists(chemin) ? PagesPdf(chemin) : QStringList();
}

bool EcrirePdfEtImages(const Rapport& rapport, const QString& prefixe) {
    const QString pdf = prefixe + QStringLiteral(".pdf");
    const int pages = EcrirePdf(rapport, pdf);
    std::printf("%s: %d pages\n", qPrintable(pdf), pages);
    // Draws at 60 dots per inch, enough to look at a page, and names the images from `prefixe` and
    // the page number. The result below depends only on the pages EcrirePdf reports, not on this
    // command.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf, prefixe});
    return pages > 0;
}
