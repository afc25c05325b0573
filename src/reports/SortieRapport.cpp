#include "SortieRapport.h"

#include "DessinRapport.h"
#include "Rapport.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"

#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <memory>

namespace {

bool imprimable(const Rapport& rapport) {
    return rapport.etat() != Rapport::Etat::Refuse;
}

void avertir(const Rapport& rapport, const QString& cle, const QStringList& arguments = {}) {
    Messager(rapport.contexte(), Catalogue::de(QStringLiteral("MoteurRapport")))
        .afficher(cle,
                  cle == QLatin1String("msg.AucuneImprimante") ? IconeMessage::Avertissement
                                                               : IconeMessage::Erreur,
                  arguments);
}

// The report's title in the user's language where it has one.
QString titre(const Rapport& rapport) {
    for (const SectionRapport* s : rapport.definition().sections())
        if (const ControleRapport* c = s->controle(QStringLiteral("LblAFF_Titre"));
            c && !c->legende.isEmpty())
            return c->legende;
    return rapport.definition().nom;
}

// The modeless preview of each report, so that a second run replaces it.
QHash<QString, QPointer<QPrintPreviewDialog>>& apercusOuverts() {
    static QHash<QString, QPointer<QPrintPreviewDialog>> ouverts;
    return ouverts;
}

} // namespace

bool Imprimer(const Rapport& rapport, bool avecDialogue, QWidget* parent) {
    if (!imprimable(rapport)) return false;
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setDocName(rapport.definition().nom);
    PreparerPage(rapport, imprimante);
    if (avecDialogue) {
        QPrintDialog dialogue(&imprimante, parent);
        if (dialogue.exec() != QDialog::Accepted) return false;
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        avertir(rapport, QStringLiteral("msg.AucuneImprimante"));
        return false;
    }
    // All pages, whatever range the dialog was left with.
    imprimante.setPrintRange(QPrinter::AllPages);
    if (DessinerRapport(rapport, imprimante) > 0) return true;
    avertir(rapport, QStringLiteral("msg.ImpressionEchouee"), {imprimante.printerName()});
    return false;
}

QPrintPreviewDialog* Apercu(const Rapport& rapport, bool modal, QWidget* parent) {
    if (!imprimable(rapport)) return nullptr;
    // The window draws again whenever it is zoomed or resized: it keeps its own
    // copy of the report, rows included, and never reads the database again.
    auto copie = std::make_shared<const Rapport>(rapport);
    auto dialogue = new QPrintPreviewDialog(parent);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->setWindowTitle(titre(rapport));
    // Its own default shows a page too small to read and hides half its
    // toolbar; this size fits a 1366x768 screen.
    QSize taille(1000, 700);
    if (const QScreen* ecran = (parent ? parent->screen() : QGuiApplication::primaryScreen()))
        taille = taille.boundedTo(ecran->availableGeometry().size());
    dialogue->resize(taille);
    PreparerPage(rapport, *dialogue->printer());
    QObject::connect(dialogue, &QPrintPreviewDialog::paintRequested, dialogue,
                     [copie](QPrinter* imprimante) { DessinerRapport(*copie, *imprimante); });
    if (modal) {
        dialogue->exec();
        return nullptr;
    }
    QPointer<QPrintPreviewDialog>& ouvert = apercusOuverts()[rapport.definition().nom];
    if (ouvert) ouvert->close();
    ouvert = dialogue;
    dialogue->show();
    return dialogue;
}

void SortirSelonBouton(const Rapport& rapport, bool imprimer, const Contexte& contexte, QWidget* parent) {
    if (imprimer)
        Imprimer(rapport, contexte.ConfigPosteCourant.ImpressionAvecBoiteDialogue != 0, parent);
    else
        Apercu(rapport, false, parent);
}

int EcrirePdf(const Rapport& rapport, const QString& chemin, QList<TexteDebordant>* debordants) {
    if (!imprimable(rapport)) return 0;
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(chemin);
    imprimante.setDocName(rapport.definition().nom);
    PreparerPage(rapport, imprimante);
    return DessinerRapport(rapport, imprimante, debordants);
}
