// Another workstation for the tests of the server form: a program of its own,
// so that the server tells it apart from the test by its process, holding
// connections to a database until its input closes.
//
//     autre_poste SERVER FILE CONNECTIONS     (SYSDBA's password in ISC_PASSWORD)
//
// It writes "pret" once every connection is open, or the error and ends with 1.
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream sortie(stdout);
    if (arguments.size() != 4) {
        sortie << "usage: autre_poste SERVER FILE CONNECTIONS\n";
        return 2;
    }
    const int nombre = arguments.at(3).toInt();
    for (int n = 0; n < nombre; ++n) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QString::number(n));
        db.setHostName(arguments.at(1));
        db.setDatabaseName(arguments.at(2));
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setPassword(qEnvironmentVariable("ISC_PASSWORD"));
        if (!db.open()) {
            sortie << db.lastError().text() << "\n";
            return 1;
        }
    }
    sortie << "pret\n";
    sortie.flush();
    // Holds its connections until the test closes its input.
    while (std::getchar() != EOF) {
    }
    return 0;
}
