#include "DixMilliemes.h"

#include <charconv>
#include <cmath>

namespace {

using Entier = __int128;

Entier puissanceDix(int n) {
    Entier p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Far beyond every cost and stock column (about 10^14), yet small enough that
// a bounded amount times the nine digits of a single-precision number still
// fits in 128 bits.
const Entier borne = puissanceDix(28);

Entier borner(Entier v) {
    return v > borne ? borne : v < -borne ? -borne : v;
}

// chiffres x 10^exposant, exactly.
struct Decimal {
    Entier chiffres = 0;
    int exposant = 0;
};

// The shortest decimal that reads back as `valeur` in its own type: to_chars
// gives it, in the form "-1.2345e+03".
template <typename Nombre> Decimal plusCourt(Nombre valeur) {
    if (std::isnan(valeur)) return {};
    if (std::isinf(valeur)) return {valeur < 0 ? -borne : borne, 0};
    char texte[64];
    const std::to_chars_result fin =
        std::to_chars(texte, texte + sizeof texte, valeur, std::chars_format::scientific);
    Decimal d;
    bool negatif = false;
    int decimales = 0;
    bool apresPoint = false;
    const char* c = texte;
    for (; c < fin.ptr && *c != 'e'; ++c) {
        if (*c == '-') {
            negatif = true;
        } else if (*c == '.') {
            apresPoint = true;
        } else {
            d.chiffres = d.chiffres * 10 + (*c - '0');
            if (apresPoint) ++decimales;
        }
    }
    // The exponent as far as to_chars wrote it: the text has no terminator.
    int exposant = 0;
    if (c < fin.ptr) {
        const char* e = c + 1;
        if (e < fin.ptr && *e == '+') ++e;
        std::from_chars(e, fin.ptr, exposant);
    }
    d.exposant = exposant - decimales;
    if (negatif) d.chiffres = -d.chiffres;
    return d;
}

// `d` as a whole number of 10^-decimales, rounded half away from zero.
Entier arrondi(const Decimal& d, int decimales) {
    const int decalage = d.exposant + decimales;
    if (decalage >= 0) {
        Entier v = d.chiffres;
        for (int i = 0; i < decalage; ++i) {
            if (v > borne || v < -borne) break;
            v *= 10;
        }
        return borner(v);
    }
    if (-decalage > 38) return 0;
    const Entier diviseur = puissanceDix(-decalage);
    const Entier absolu = d.chiffres < 0 ? -d.chiffres : d.chiffres;
    Entier quotient = absolu / diviseur;
    if ((absolu % diviseur) * 2 >= diviseur) ++quotient;
    return borner(d.chiffres < 0 ? -quotient : quotient);
}

Decimal quantiteSaisie(double quantite) {
    return plusCourt(static_cast<float>(quantite));
}

} // namespace

DixMilliemes DixMilliemes::quantite(double quantite) {
    return DixMilliemes(arrondi(quantiteSaisie(quantite), 4));
}

DixMilliemes DixMilliemes::coutLigne(double coutUnitaire, double quantite) {
    const Entier centimes = arrondi(plusCourt(coutUnitaire), 2);
    const Decimal qte = quantiteSaisie(quantite);
    if (centimes == 0 || qte.chiffres == 0) return {};
    // A unit cost far beyond every column costs beyond them too.
    const Entier absolu = (centimes < 0 ? -centimes : centimes);
    if (absolu > borne / (qte.chiffres < 0 ? -qte.chiffres : qte.chiffres))
        return DixMilliemes((centimes < 0) != (qte.chiffres < 0) ? -borne : borne);
    return DixMilliemes(arrondi({centimes * qte.chiffres, qte.exposant - 2}, 4));
}

DixMilliemes DixMilliemes::operator+(const DixMilliemes& autre) const {
    return DixMilliemes(borner(valeur_ + autre.valeur_));
}

DixMilliemes DixMilliemes::operator-(const DixMilliemes& autre) const {
    return DixMilliemes(borner(valeur_ - autre.valeur_));
}

QString DixMilliemes::texte() const {
    Entier absolu = valeur_ < 0 ? -valeur_ : valeur_;
    QString chiffres;
    do {
        chiffres.prepend(QLatin1Char(char('0' + int(absolu % 10))));
        absolu /= 10;
    } while (absolu > 0);
    if (chiffres.size() < 5) chiffres.prepend(QString(5 - chiffres.size(), QLatin1Char('0')));
    chiffres.insert(chiffres.size() - 4, QLatin1Char('.'));
    return valeur_ < 0 ? QLatin1Char('-') + chiffres : chiffres;
}

double DixMilliemes::nombre() const {
    return texte().toDouble();
}
