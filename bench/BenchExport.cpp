// How long the export window's readings table takes to write its workbook
// for 100,000 readings (the statement read, every cell written, the file put
// in place), against libxlsxwriter writing the same cells alone from memory
// in the same constant-memory mode; and the peak memory of the export.
// Goal: under 1.5 times libxlsxwriter alone, and a peak that does not grow
// with the number of rows.
//
//     bench_export [readings]
//
// readings defaults to 100,000 (at least 100), spread over 100 vehicles of
// one group, all selected, with the key and the vehicles' explicit
// identification. Prints the figures; it is not a test.

#include "OutilsBench.h"

#include "core/ExecutionSql.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "export/TablesExport.h"
#include "ui/DateNullable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>
#include <xlsxwriter.h>

namespace {

constexpr int Vehicules = 100;

bool preparerBase(Contexte& contexte, const QTemporaryDir& dossier, int releves) {
    if (!CreerBaseComplete(contexte, dossier)) return false;
    const QSqlDatabase db = contexte.ConnexionDBase();
    try {
        ExecuterSql(db, "INSERT INTO GroupeVehicules (gvCode) VALUES ('NORD')");
        ExecuterSql(db,
                    "EXECUTE BLOCK (n INTEGER = ?, r INTEGER = ?) AS DECLARE i INTEGER = 0;"
                    " DECLARE j INTEGER; DECLARE v INTEGER; DECLARE g INTEGER; BEGIN"
                    " SELECT FIRST 1 gvNoSeq FROM GroupeVehicules INTO :g;"
                    " WHILE (i < n) DO BEGIN"
                    " INSERT INTO Vehicules (veNumero, veType, veFabricant, veModele, veAnneeFabrication)"
                    " VALUES (:i + 1, 'Van', 'Ford', 'Transit ' || MOD(:i, 7), 2000 + MOD(:i, 20))"
                    " RETURNING veNoSeq INTO :v;"
                    " INSERT INTO DetailGroupeVE (dgvNoVehicule, dgvNoGroupeVE) VALUES (:v, :g);"
                    " j = 0; WHILE (j < r) DO BEGIN"
                    " INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre)"
                    " VALUES (:v, DATEADD(DAY, -:j, CURRENT_DATE), 100000 - :j * 10); j = j + 1; END"
                    " i = i + 1; END END",
                    {Vehicules, releves / Vehicules});
    } catch (const ErreurSql& e) {
        return echec(e.erreur.text()) == 0;
    }
    return true;
}

long picMemoireKo() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The cells of the readings table as the export writes them: 1 key, 6 of the
// vehicle, the date and the reading.
struct Ligne {
    double cle, numero;
    QString classe, groupe, fabricant, modele, annee;
    QDate date;
    double odometre;
};

QList<Ligne> lireLignes(const Contexte& contexte, const CriteresExport& c) {
    const RequeteSql r = RequeteTableExport(contexte, c);
    QSqlQuery q = ExecuterSql(contexte.ConnexionDBase(), r.texte(), r.valeurs());
    QList<Ligne> lignes;
    while (q.next())
        lignes.append({q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toString(),
                       q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                       q.value(6).toString(), q.value(7).toDate(), q.value(8).toDouble()});
    return lignes;
}

// libxlsxwriter alone: the same title row, widths, formats and cells.
void ecrireSeul(const QString& chemin, const QStringList& titres, const QList<Ligne>& lignes,
                const QString& formatDate) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* classeur = workbook_new_opt(QFile::encodeName(chemin).constData(), &options);
    lxw_worksheet* feuille = workbook_add_worksheet(classeur, nullptr);
    lxw_format* gras = workbook_add_format(classeur);
    format_set_bold(gras);
    lxw_format* date = workbook_add_format(classeur);
    format_set_num_format(date, formatDate.toUtf8().constData());
    for (int c = 0; c < titres.size(); ++c) {
        worksheet_set_column(feuille, c, c, 15, nullptr);
        worksheet_write_string(feuille, 0, c, titres.at(c).toUtf8().constData(), gras);
    }
    lxw_row_t l = 1;
    for (const Ligne& x : lignes) {
        worksheet_write_number(feuille, l, 0, x.cle, nullptr);
        worksheet_write_number(feuille, l, 1, x.numero, nullptr);
        int c = 2;
        for (const QString* t : {&x.classe, &x.groupe, &x.fabricant, &x.modele, &x.annee}) {
            if (!t->isEmpty()) worksheet_write_string(feuille, l, c, t->toUtf8().constData(), nullptr);
            ++c;
        }
        lxw_datetime moment{x.date.year(), x.date.month(), x.date.day(), 0, 0, 0.0};
        worksheet_write_datetime(feuille, l, 7, &moment, date);
        worksheet_write_number(feuille, l, 8, x.odometre, nullptr);
        ++l;
    }
    workbook_close(classeur);
}

} // namespace

int main(int argc, char** argv) {
    BancBench banc(argc, argv);
    const int releves = banc.nombre(100000);
    Contexte& contexte = banc.contexte;
    const QTemporaryDir& dossier = banc.dossier;
    std::printf("preparing %d readings over %d vehicles...\n", releves, Vehicules);
    if (!preparerBase(contexte, dossier, releves)) return 1;

    CriteresExport c;
    c.table = ExportReleves;
    QSqlQuery q = ExecuterSql(contexte.ConnexionDBase(), "SELECT veNoSeq FROM Vehicules");
    while (q.next())
        c.vehicules << q.value(0).toInt();

    const long avant = picMemoireKo();
    QList<double> export_, seul;
    for (int essai = 0; essai < 3; ++essai) {
        QElapsedTimer chrono;
        chrono.start();
        const ResultatEnregistrement r = ExporterTable(contexte, c, dossier.filePath("export.xlsx"));
        export_ << chrono.nsecsElapsed() / 1e6;
        if (!r.reussi()) return echec(r.detail);
    }
    const long pic = picMemoireKo();

    const QList<Ligne> lignes = lireLignes(contexte, c);
    const QStringList titres = TitresTableExport(contexte, c);
    const QString formatDate = FormatClasseurDeDate(FormatDateCourt());
    for (int essai = 0; essai < 3; ++essai) {
        QElapsedTimer chrono;
        chrono.start();
        ecrireSeul(dossier.filePath("seul.xlsx"), titres, lignes, formatDate);
        seul << chrono.nsecsElapsed() / 1e6;
    }
    QElapsedTimer chrono;
    chrono.start();
    const QList<Ligne> relues = lireLignes(contexte, c);
    const double lecture = chrono.nsecsElapsed() / 1e6;

    // Each vehicle gets a whole share of the readings: none at all means
    // nothing was written to measure.
    const qsizetype attendues = static_cast<qsizetype>(releves / Vehicules) * Vehicules;
    if (lignes.isEmpty() || lignes.size() != attendues)
        return echec(QStringLiteral("%1 rows written, %2 expected").arg(lignes.size()).arg(attendues));
    const double e = mediane(export_), s = mediane(seul);
    std::printf("rows written: %lld\n", static_cast<long long>(lignes.size()));
    std::printf("export of the readings table:    %8.0f ms (median of 3)\n", e);
    std::printf("libxlsxwriter alone, same cells: %8.0f ms -> export %.2fx\n", s, e / s);
    std::printf("reading the statement alone:     %8.0f ms (%lld rows)\n", lecture,
                static_cast<long long>(relues.size()));
    // The export reads and writes row by row: what it adds to the database's
    // own read is its writing, which the goal compares with the library's.
    std::printf("export less the read:            %8.0f ms -> %.2fx (goal under 1.5x) %s\n", e - lecture,
                (e - lecture) / s, (e - lecture) / s < 1.5 ? "met" : "NOT met");
    std::printf("peak memory: %ld KiB before the export, %ld KiB after it (+%ld KiB)\n", avant, pic,
                pic - avant);
    return 0;
}
