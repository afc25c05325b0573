/*
 * Test doubles for the file dialog, process launcher, URL opener and downloader. Each call is
 * appended to a public list, then answered from a public field that the test sets beforehand, so a
 * test prepares the answer, runs the code and reads the lists.
 */
#pragma once

#include "app/ServicesBureau.h"

#include <QList>

// Stand-ins for the desktop: they record what they were asked and answer as told.

class DialogueScripte : public DialogueFichiers {
public:
    QString enregistrerSous(const QString& nomPropose) override {
        nomsProposes << nomPropose;
        // Both methods add to the same list, so the filters stand in call order whether the dialog
        // was for saving or opening.
        filtresVus << filtre_;
        return reponse;
    }
    QString ouvrir() override {
        filtresVus << filtre_;
        return reponse;
    }

    QString reponse; // empty = cancelled
    QStringList nomsProposes;
    QStringList filtresVus;
};

class LanceurEnregistreur : public LanceurProcessus {
public:
    struct Appel {
        QString programme;
        QStringList arguments;
        QProcessEnvironment environnement;
    };
    ResultatProcessus executer(const QString& programme, const QStringList& arguments,
                               const QProcessEnvironment& environnement) override {
        appels << Appel{programme, arguments, environnement};
        // Scripted answers are used up one per call; once they run out the call goes to `reel`, or
        // succeeds with exit code 0 when that is null.
        if (!reponses.isEmpty()) return reponses.takeFirst();
        if (reel) return reel->executer(programme, arguments, environnement);
        ResultatProcessus r;
        r.demarre = true;
        r.codeSortie = 0;
        return r;
    }

    QList<Appel> appels;
    QList<ResultatProcessus> reponses; // given first, in order
    // Not deleted here: the test keeps it alive while calls may reach it.
    LanceurProcessus* reel = nullptr;  // then the real program, when set
};

class OuvreurEnregistreur : public OuvreurUrl {
public:
    bool ouvrir(const QUrl& url) override {
        ouvertes << url;
        return reussit;
    }
    QList<QUrl> ouvertes;
    bool reussit = true;
};

class TelechargeurFaux : public Telechargeur {
public:
    ResultatTelechargement telecharger(const QUrl& url) override {
        demandes << url;
        return resultat;
    }
    QList<QUrl> demandes;
    ResultatTelechargement resultat;
};
