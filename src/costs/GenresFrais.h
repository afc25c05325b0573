#pragma once

#include "ui/DefinitionListe.h"

#include <QList>
#include <QString>

// What makes one kind of expense's list window its own, written once as data:
// the list (table, joins, columns with their sorts and focus fields, search
// boxes, rights, key), the note, what Add needs first and how the search
// frame is laid out. The window (FenetreFrais) does the same for every kind.
struct GenreFrais {
    QString code; // PE, CH, RE, PA, AF: its dialog's code and its readings' origin
    DefinitionListe liste;
    int colonneNote = 0;              // grid column (from 0) that holds the note
    QString champNote;                // field the dialog focuses after a double-click on the note
    bool fournisseurRequis = false;   // Add needs a supplier first (fuel)
    QList<QList<int>> rangsRecherche; // the search boxes, row by row
};

// The kind of code `code` for the context's language, units and switches; an
// unknown code gives a kind without columns.
GenreFrais DecrireGenreFrais(const QString& code, const Contexte& contexte);

// The codes DecrireGenreFrais knows, in menu order.
QStringList CodesGenresFrais();
