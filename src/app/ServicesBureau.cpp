/*
 * Runs file dialogs, outside programs and downloads as calls that return only once there is a
 * result, so a caller can go on step by step. A failure or a cancel comes back as an empty path or
 * in the fields of the result. A program is waited for plainly or, once a waiting window has been
 * asked for, in a local event loop that keeps the interface alive. A download spins such a loop
 * too, so other events of the application can be handled before it returns.
 */
#include "ServicesBureau.h"
#include "core/OuvrirBureau.h"
#include "ui/TailleDialogueFichiers.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>

// A description without a parenthesis gets the pattern added: "Base|*.gbk" gives "Base (*.gbk)". A
// text without a bar is returned as it is.
QString FiltreQt(const QString& filtre) {
    const qsizetype barre = filtre.indexOf(QLatin1Char('|'));
    if (barre < 0) return filtre;
    const QString description = filtre.left(barre);
    const QString motif = filtre.mid(barre + 1);
    return description.contains(QLatin1Char('('))
               ? description
               : description + QStringLiteral(" (") + motif + QLatin1Char(')');
}

QString DialogueFichiersQt::choisir(bool enregistrer, const QString& nomPropose) {
    const QString depart = dossier_.isEmpty() ? QDir::homePath() : dossier_;
    QFileDialog dialogue(parent_, QString(), depart, FiltreQt(filtre_));
    dialogue.setAcceptMode(enregistrer ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogue.setFileMode(enregistrer ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (enregistrer) dialogue.selectFile(nomPropose);
    AjusterDialogueFichiers(dialogue);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return QString();
    const QString choix = dialogue.selectedFiles().constFirst();
    // Reached only after a choice: a cancel leaves the remembered folder as it was.
    dossier_ = QFileInfo(choix).absolutePath();
    return choix;
}

QString DialogueFichiersQt::enregistrerSous(const QString& nomPropose) {
    return choisir(true, nomPropose);
}

QString DialogueFichiersQt::ouvrir() {
    return choisir(false, QString());
}

ResultatProcessus LanceurProcessusQt::executer(const QString& programme, const QStringList& arguments,
                                               const QProcessEnvironment& environnement) {
    ResultatProcessus r;
    QProcess processus;
    processus.setProcessEnvironment(environnement);
    processus.setProcessChannelMode(QProcess::MergedChannels);
    // The program inherits the signal mask of this thread, which keeps the end
    // signals blocked (a plain kill could not stop nbackup or gfix), and every
    // descriptor the engine holds without close-on-exec.
    processus.setChildProcessModifier(PreparerProgrammeLance);
    processus.start(programme, arguments);
    // On a failed start `demarre` stays false and the output carries the system's reason instead
    // of the program's words.
    if (!processus.waitForStarted()) {
        r.sortie = processus.errorString();
        return r;
    }
    r.demarre = true;
    bool arrete = false;
    const bool fini = attente_.active ? attendre(processus, arrete) : processus.waitForFinished(delaiMs_);
    if (!fini) {
        processus.kill();
        // kill() only sends the signal; this waits for the process to end before `processus` is
        // destroyed.
        processus.waitForFinished();
        if (arrete) {
            // Stopped before it could say anything: no verdict on its input.
            r.demarre = false;
            r.sortie = attente_.arrete;
        } else {
            // `demarre` stays true and the code stays -1, so reussi() is false. The default 600000
            // ms reads "600 s".
            r.sortie = QStringLiteral("%1: no answer after %2 s").arg(programme).arg(delaiMs_ / 1000);
        }
        return r;
    }
    r.sortie = QString::fromLocal8Bit(processus.readAll()).trimmed();
    // After a crash the exit code means nothing; -1 keeps reussi() false.
    r.codeSortie = processus.exitStatus() == QProcess::NormalExit ? processus.exitCode() : -1;
    return r;
}

void LanceurProcessusQt::attendreAvecFenetre(QWidget* parent, const QString& texte, const QString& annuler,
                                             const QString& arrete) {
    // Stays in force for every later run of this launcher.
    attente_ = {true, parent, texte, annuler, arrete};
}

bool LanceurProcessusQt::attendre(QProcess& processus, bool& arrete) {
    constexpr int moment = 1000;
    // Most runs end at once: no window flashes for them.
    if (processus.waitForFinished(qMin(moment, delaiMs_))) return true;
    // A range of 0 to 0 shows a busy bar, since the length of the run is unknown.
    QProgressDialog fenetre(attente_.texte, attente_.annuler, 0, 0, attente_.parent);
    // Modal for the whole application: nothing else may act while the program runs.
    fenetre.setWindowModality(Qt::ApplicationModal);
    fenetre.setMinimumDuration(0);
    QEventLoop boucle;
    QObject::connect(&processus, &QProcess::finished, &boucle, &QEventLoop::quit);
    const auto arreter = [&] {
        arrete = true;
        boucle.quit();
    };
    // Its button, and Escape or the frame's close, all stop the program.
    QObject::connect(&fenetre, &QProgressDialog::canceled, &boucle, arreter);
    QObject::connect(&fenetre, &QDialog::rejected, &boucle, arreter);
    // The first wait counts in the limit: 600000 ms leaves 599000 here, and a limit under 1000
    // leaves 0. `arrete` stays false, which lets executer tell a timeout from a stop by the user.
    QTimer::singleShot(qMax(0, delaiMs_ - moment), &boucle, &QEventLoop::quit);
    fenetre.show();
    // The program may have ended before the loop starts; its finished signal would then be past,
    // and the loop would run until the timer.
    if (processus.state() != QProcess::NotRunning) boucle.exec();
    return !arrete && processus.state() == QProcess::NotRunning;
}

bool OuvreurUrlBureau::ouvrir(const QUrl& url) {
    return OuvrirUrlBureau(url);
}

ResultatTelechargement TelechargeurReseau::telecharger(const QUrl& url) {
    ResultatTelechargement r;
    if (!url.isValid() || url.isRelative()) {
        r.erreur = QStringLiteral("invalid address: %1").arg(url.toString());
        return r;
    }
    QNetworkAccessManager reseau;
    QNetworkRequest requete(url);
    requete.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Redirects are followed, except from https to http.
    requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // A stalled transfer is aborted, which also ends the reply and so the loop below.
    requete.setTransferTimeout(delaiMs_);
    QNetworkReply* reponse = reseau.get(requete);
    QEventLoop boucle;
    QObject::connect(reponse, &QNetworkReply::finished, &boucle, &QEventLoop::quit);
    boucle.exec();
    if (reponse->error() == QNetworkReply::NoError) {
        r.reussi = true;
        r.contenu = reponse->readAll();
    } else
        r.erreur = reponse->errorString();
    reponse->deleteLater();
    return r;
}
