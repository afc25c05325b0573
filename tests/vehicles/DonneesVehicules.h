#pragma once

#include "core/Contexte.h"
#include "core/ServiceMessages.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

// One copy of the test database opened as a context's connection, in French,
// with three warning days and the messages scripted.
struct BaseVehicules {
    QTemporaryDir dossier;
    Contexte contexte;
    MessagesScriptes messages;

    BaseVehicules();
    ~BaseVehicules();
    bool ouverte() const { return ouverte_; }
    QStringList textesMontres() const;

private:
    bool ouverte_ = false;
};

// Inserts a row into `table` from column values and gives its key.
int Inserer(const Contexte& contexte, const QString& table, const QVariantMap& colonnes, const QString& cle);
int AjouterVehicule(const Contexte& contexte, const QVariantMap& colonnes);
int Compter(const Contexte& contexte, const QString& sql, const QVariantList& valeurs = {});
QVariant Valeur(const Contexte& contexte, const QString& sql, const QVariantList& valeurs = {});
