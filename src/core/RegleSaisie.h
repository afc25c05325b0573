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
    // The window's own message for any refusal; empty for the shared ones.
    QString cleMessage;
};

enum class RefusSaisie { Aucun, Vide, PasUnNombre, PasEntier, PasUneAnnee, Negatif, TropLong };

RefusSaisie VerifierNombreSaisi(const QString& texte, const RegleNombre& regle,
                                const ReglagesNombres& reglages);

// The length of a text as a UTF8 column counts it: characters (code points),
// so that an emoji counts once and is never split in two.
qsizetype LongueurEnCaracteres(const QString& texte);

RefusSaisie VerifierLongueur(const QString& texte, qsizetype longueur);
