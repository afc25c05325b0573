#pragma once

#include "Contexte.h"

#include <QString>

// What a box must hold to be saved, checked on the text as typed: a number
// read by LireNombre, whole, a four-digit year or not negative; a text that
// fits its column.

struct RegleNombre {
    enum class Genre { Decimal, Entier, Annee };
    Genre genre = Genre::Decimal;
    bool positif = false; // a negative number is refused
    bool requis = false;  // an empty box is refused (otherwise it reads as 0, or no year)
    // The window's own message for a text that is not the number asked for
    // (empty, not a number, not whole, not a year); empty for the shared ones.
    QString cleMessage;
    // The window's own message for a negative number; empty for the shared
    // one, which names the number refused.
    QString cleNegatif;
};

enum class RefusSaisie {
    Aucun,
    Vide,
    PasUnNombre,
    PasEntier,
    PasUneAnnee,
    Negatif,
    TropLong,
    TropGrand,       // beyond the digits or the range of the column
    TropDeDecimales, // more decimals than the column keeps
    TropDeChiffres,  // a single-precision column would keep another number
};

// What the column behind a number box keeps (CapaciteColonne.h reads it).
struct CapaciteNombre {
    bool flottante = false; // FLOAT: any number its single precision keeps as typed
    // Otherwise an exact number: |value| below `limite`, at most `decimales`.
    double limite = 0;
    int decimales = 0;
    QString plusGrand; // the largest value kept, "." as decimal point
};

RefusSaisie VerifierNombreSaisi(const QString& texte, const RegleNombre& regle,
                                const ReglagesNombres& reglages);

// Whether the column keeps `valeur` as it is, rather than rounding it or
// refusing it with the database's own error.
RefusSaisie VerifierCapacite(double valeur, const CapaciteNombre& capacite);

// The length of a text as a UTF8 column counts it: characters (code points),
// so that an emoji counts once and is never split in two.
qsizetype LongueurEnCaracteres(const QString& texte);

RefusSaisie VerifierLongueur(const QString& texte, qsizetype longueur);
