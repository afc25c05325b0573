/*
 * Runs autre_poste as a child process and steers it through its pipes: its first line of output
 * tells whether the connections are open, and closing its input makes it end.
 */
#include "AutrePosteDeTest.h"

#include <QProcessEnvironment>
#include <QtDebug>

AutrePosteDeTest::~AutrePosteDeTest() {
    arreter();
}

QString AutrePosteDeTest::programme() {
    return QStringLiteral(ROVANTIS_PROGRAMME_AUTRE_POSTE);
}

bool AutrePosteDeTest::demarrer(const QString& hote, const QString& fichier, const QString& motPasse,
                                int connexions) {
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("ISC_PASSWORD"), motPasse);
    processus_.setProcessEnvironment(environnement);
    processus_.setProcessChannelMode(QProcess::MergedChannels);
    processus_.start(programme(), {hote, fichier, QString::number(connexions)});
    if (!processus_.waitForStarted(30000)) return false;
    QByteArray lu;
    // Output can arrive in pieces, so it is gathered up to the first newline; the 30 s limit
    // counts anew for each wait. With the channels merged, an error text lands here too and fails
    // the comparison below.
    while (!lu.contains('\n') && processus_.waitForReadyRead(30000))
        lu += processus_.readAll();
    if (lu.trimmed() == "pret") return true;
    qWarning() << "autre_poste:" << lu;
    return false;
}

void AutrePosteDeTest::arreter() {
    if (processus_.state() == QProcess::NotRunning) return;
    processus_.closeWriteChannel();
    if (!processus_.waitForFinished(30000)) {
        processus_.kill();
        processus_.waitForFinished(10000);
    }
}
