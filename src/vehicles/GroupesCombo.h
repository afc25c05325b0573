#pragma once

#include "core/ConditionSql.h"
#include "core/Contexte.h"

#include <QList>
#include <QSqlError>
#include <QString>
#include <optional>

// What the vehicle window's group combo offers the logged user, decided once
// when the window loads. Every item carries a group key: the list is filtered
// by that key, never by the code shown, so a group that happens to be called
// "All groups" lifts no restriction.
struct ChoixGroupes {
    struct Element {
        QString code;
        int cle = 0; // 0 = all groups; -1 = no group granted (matches no vehicle)
    };
    QList<Element> elements;
    int affiche = -1; // index shown at load; -1 = none
    // For a user limited to his groups, the limit itself, added to every query
    // whatever the combo shows; empty for a user who sees every group.
    ConditionSql restriction;
    // Set when the groups could not be read: `elements` then holds at most
    // "all groups", never the "no group granted" item a failure is not.
    std::optional<QSqlError> erreur;
};

ChoixGroupes ChoixGroupesUsager(const Contexte& contexte);
