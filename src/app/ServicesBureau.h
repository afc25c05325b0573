#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>

class QProcess;
class QWidget;

// The desktop operations that backup, restore, update check and help need, each
// behind a small interface so that tests run them without a screen or a network.

// The main window's one file dialog. Its filter (in the "description|pattern"
// form of the message catalogues) stays set from one use to the next.
class DialogueFichiers {
public:
    virtual ~DialogueFichiers() = default;
    void fixerFiltre(const QString& filtre) { filtre_ = filtre; }
    const QString& filtre() const { return filtre_; }
    // The chosen path, or an empty text when the user cancels.
    virtual QString enregistrerSous(const QString& nomPropose) = 0;
    virtual QString ouvrir() = 0;

protected:
    QString filtre_;
};

struct ResultatProcessus {
    bool demarre = false;
    int codeSortie = -1;
    QString sortie; // what the program wrote, both channels
    bool reussi() const { return demarre && codeSortie == 0; }
};

// Runs a program with an argument list (never a command line) and waits for it.
// The real one gives the program the end signals unblocked and at their default,
// and nothing of this program but its standard input, output and error.
class LanceurProcessus {
public:
    virtual ~LanceurProcessus() = default;
    virtual ResultatProcessus executer(const QString& programme, const QStringList& arguments,
                                       const QProcessEnvironment& environnement) = 0;
};

// Opens a web address, a mailto: address or a local file with the desktop's
// program for it. False when no program took it (OuvrirSurBureau says so).
class OuvreurUrl {
public:
    virtual ~OuvreurUrl() = default;
    virtual bool ouvrir(const QUrl& url) = 0;
};

struct ResultatTelechargement {
    bool reussi = false;
    QByteArray contenu;
    QString erreur;
};

// Fetches a small file from the network, never from a cache.
class Telechargeur {
public:
    virtual ~Telechargeur() = default;
    virtual ResultatTelechargement telecharger(const QUrl& url) = 0;
};

// Real implementations.

class DialogueFichiersQt : public DialogueFichiers {
public:
    explicit DialogueFichiersQt(QWidget* parent = nullptr) : parent_(parent) {}
    QString enregistrerSous(const QString& nomPropose) override;
    QString ouvrir() override;

private:
    QString choisir(bool enregistrer, const QString& nomPropose);

    QWidget* parent_;
    QString dossier_; // the folder of the last choice, proposed again next time
};

class LanceurProcessusQt : public LanceurProcessus {
public:
    explicit LanceurProcessusQt(int delaiMs = 10 * 60 * 1000) : delaiMs_(delaiMs) {}
    ResultatProcessus executer(const QString& programme, const QStringList& arguments,
                               const QProcessEnvironment& environnement) override;

    // A program that runs for more than a moment (gfix can read a badly damaged
    // file for many minutes) gets a window over `parent` saying `texte`, whose
    // button `annuler` stops it; the result then has not started and gives
    // `arrete` as its output. Without this the caller simply waits.
    void attendreAvecFenetre(QWidget* parent, const QString& texte, const QString& annuler,
                             const QString& arrete);

private:
    bool attendre(QProcess& processus, bool& arrete);

    int delaiMs_;
    struct {
        bool active = false;
        QWidget* parent = nullptr;
        QString texte, annuler, arrete;
    } attente_;
};

class OuvreurUrlBureau : public OuvreurUrl {
public:
    bool ouvrir(const QUrl& url) override;
};

class TelechargeurReseau : public Telechargeur {
public:
    explicit TelechargeurReseau(int delaiMs = 30000) : delaiMs_(delaiMs) {}
    ResultatTelechargement telecharger(const QUrl& url) override;

private:
    int delaiMs_;
};

// "Copie de bases de données(*.gbk)|*.gbk" -> "Copie de bases de données(*.gbk)":
// the description carries the pattern that Qt's dialogs read.
QString FiltreQt(const QString& filtre);
