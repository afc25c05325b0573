/*
 * Turns a language code into a branch by looking it up in one ordered list; whether a language has
 * texts follows from that branch.
 */
#include "Langue.h"

const QStringList& OrdreTestLangues() {
    static const QStringList ordre{QStringLiteral("FRA"), QStringLiteral("SER"), QStringLiteral("LA2"),
                                   QStringLiteral("ESP"), QStringLiteral("ALB"), QStringLiteral("VIE"),
                                   QStringLiteral("ANG")};
    return ordre;
}

Langue BrancheLangue(const QString& codeLangue) {
    // Runs parallel to OrdreTestLangues: "ESP" is at index 3 in both, so a code added or moved
    // there must change here too.
    static const Langue branches[] = {Langue::FRA, Langue::SER, Langue::LA2, Langue::ESP,
                                      Langue::ALB, Langue::VIE, Langue::ANG};
    const QString code = codeLangue.trimmed();
    const QStringList& ordre = OrdreTestLangues();
    for (qsizetype i = 0; i < ordre.size(); ++i)
        if (code == ordre.at(i)) return branches[i];
    return Langue::Autre;
}

bool LangueAvecTextes(const QString& codeLangue) {
    const Langue l = BrancheLangue(codeLangue);
    return l != Langue::LA2 && l != Langue::Autre;
}
