#pragma once

// A report statement with the values bound to its marks, and the words a
// statement shows per code of a column (supplier types, fuels), bound too.

#include <QString>
#include <QStringList>
#include <QVariantList>

class Catalogue;

struct InstructionRapport {
    QString texte;
    QVariantList valeurs; // in the order of the "?" marks
};

// "CASE colonne WHEN 1 THEN ? ... END" with `mots` for the codes 1, 2, ...,
// each word appended to `valeurs`. A code without a word (an empty one, or
// past the list) gives NULL, shown empty.
QString CasMots(const QString& colonne, const QStringList& mots, QVariantList& valeurs);

// The words "<prefixe>.1" to "<prefixe>.<nombre>" of a report's catalogue in
// `codeLangue`. A code without texts takes the design words: a report never
// shows words left from an earlier run.
QStringList MotsLangue(const Catalogue& catalogue, const QString& prefixe, int nombre,
                       const QString& codeLangue);

// The language a report's computed texts follow: `codeLangue`, or French for
// a code without texts, the language the design captions are written in.
QString LangueTextesRapport(const QString& codeLangue);
