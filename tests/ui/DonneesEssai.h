#pragma once

#include "core/Contexte.h"
#include "core/ServiceMessages.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

// One copy of the test database opened as a context's connection, with the
// messages scripted: what a window test starts from.
struct BaseEssai {
    QTemporaryDir dossier;
    Contexte contexte;
    MessagesScriptes messages;

    BaseEssai();
    ~BaseEssai();
    bool ouverte() const { return ouverte_; }
    QStringList textesMontres() const;

private:
    bool ouverte_ = false;
};

struct VehiculeEssai {
    QString numero;
    QString fabricant;
    QString modele;
    QString annee;
    int genre = 1;
};

int AjouterVehicule(const Contexte& contexte, const VehiculeEssai& vehicule);
int AjouterReleve(const Contexte& contexte, int vehicule, const QDate& date, double valeur);
// The key column's values of every grid row of a list, in grid order, read to the end.
QVariantList ClesDeLaGrille(class ListeDeclaree* liste);
int Compter(const Contexte& contexte, const QString& sql, const QVariantList& valeurs = {});

// The sentence each language puts before the engine's text when the database
// server cannot be reached.
const QMap<QString, QString>& PhrasesServeurInjoignable();
// The message says the server cannot be reached in `langue`, with an engine
// text about the connection on the line right after that sentence.
void VerifierMessageServeur(const Message& m, const QString& langue);
