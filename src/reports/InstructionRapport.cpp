/*
 * Builds the SQL that turns numeric codes into words, with the words bound as values. MotsLangue
 * lists the words so that position plus one is the code, which is the numbering CasMots relies on.
 */
#include "InstructionRapport.h"

#include "settings/Catalogue.h"
#include "settings/Langue.h"

QString CasMots(const QString& colonne, const QStringList& mots, QVariantList& valeurs) {
    QString cas = QStringLiteral("CASE ") + colonne;
    bool un = false;
    for (int i = 0; i < mots.size(); ++i) {
        // Skipped words keep their number: "A", "", "C" gives WHEN 1 and WHEN 3, with two values
        // bound.
        if (mots.at(i).isEmpty()) continue;
        // A bare mark has no type the engine can infer inside a CASE.
        cas += QStringLiteral(" WHEN %1 THEN CAST(? AS VARCHAR(100))").arg(i + 1);
        valeurs << mots.at(i);
        un = true;
    }
    // SQL requires at least one WHEN in a CASE.
    if (!un) return QStringLiteral("CAST(NULL AS VARCHAR(100))");
    return cas + QStringLiteral(" END");
}

QStringList MotsLangue(const Catalogue& catalogue, const QString& prefixe, int nombre,
                       const QString& codeLangue) {
    QStringList mots;
    for (int i = 1; i <= nombre; ++i)
        mots << catalogue.texte(QStringLiteral("%1.%2").arg(prefixe).arg(i), codeLangue);
    return mots;
}

QString LangueTextesRapport(const QString& codeLangue) {
    const QString code = codeLangue.trimmed();
    return LangueAvecTextes(code) ? code : QStringLiteral("FRA");
}
