#include "BureauExport.h"
#include "core/OuvrirBureau.h"
#include "ui/TailleDialogueFichiers.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace {

// "Classeur Excel (*.xlsx)|*.xlsx" -> the description Qt's dialog reads, and the pattern.
std::pair<QString, QString> partiesFiltre(const QString& filtre) {
    const qsizetype barre = filtre.indexOf(QLatin1Char('|'));
    if (barre < 0) return {filtre, QString()};
    return {filtre.left(barre), filtre.mid(barre + 1)};
}

} // namespace

BureauExport BureauExportReel(QWidget* parent) {
    BureauExport bureau;
    bureau.choisirFichier = [parent](const QString& nomPropose, const QString& filtre) {
        const auto [description, motif] = partiesFiltre(filtre);
        QFileDialog dialogue(parent);
        dialogue.setAcceptMode(QFileDialog::AcceptSave);
        dialogue.setFileMode(QFileDialog::AnyFile);
        dialogue.setNameFilter(description);
        // A name typed without its extension still gives a workbook the
        // spreadsheet program recognises.
        if (motif.startsWith(QStringLiteral("*."))) dialogue.setDefaultSuffix(motif.mid(2));
        const QFileInfo propose(nomPropose);
        // Without a remembered folder the dialog opens in the user's home.
        dialogue.setDirectory(propose.isAbsolute() ? propose.absolutePath() : QDir::homePath());
        dialogue.selectFile(propose.fileName());
        AjusterDialogueFichiers(dialogue);
        if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return QString();
        return dialogue.selectedFiles().constFirst();
    };
    bureau.ouvrirFichier = [](const QString& chemin) {
        return RemettreAuBureau(QUrl::fromLocalFile(chemin));
    };
    return bureau;
}
