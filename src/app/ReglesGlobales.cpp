/*
 * Reads, saves and applies the database-wide units, currency and decimals setting held in
 * ReglesCompil. A save is given both the new values and those read earlier, and writes only if the
 * table still matches the earlier ones, so that one user does not silently overwrite another's
 * change. Reading normalises what is stored, and the comparison relies on both sides having gone
 * through that same reading. Applying the values to the running program is a separate step for the
 * caller.
 */
#include "ReglesGlobales.h"

#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "db/Connexion.h"
#include "ui/EnTransaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

const QStringList& DevisesProposees() {
    static const QStringList devises{QStringLiteral("$"),    QString(QChar(0x20AC)), QString(QChar(0x00A3)),
                                     QString(QChar(0x00A5)), QStringLiteral("SFr."), QStringLiteral("Rs."),
                                     QStringLiteral("R"),    QStringLiteral("FCFA"), QStringLiteral("Shs")};
    return devises;
}

// Turns a stored code into its display text. An unknown code gives an empty string, which the
// reading below also uses as its test for a valid code.
QString UniteVolumeAffichee(const QString& code) {
    if (code == QLatin1String("l") || code == QLatin1String("gal")) return code;
    if (code == QLatin1String("gim")) return QStringLiteral("Im.g");
    return {};
}

std::optional<ValeursReglesGlobales> LireValeursReglesGlobales(QSqlDatabase base, QSqlError* erreur) {
    QSqlError refus;
    QSqlQuery q = ExecuterRequete(base, QStringLiteral("SELECT * FROM ReglesCompil"), {}, refus);
    if (refus.isValid() || !q.next()) {
        *erreur = refus.isValid() ? refus : q.lastError();
        return std::nullopt;
    }
    const QSqlRecord r = q.record();
    auto texte = [&](const char* colonne) {
        // Trimming lets a padded value such as "km " match its code.
        return q.value(r.indexOf(QLatin1String(colonne))).toString().trimmed();
    };
    ValeursReglesGlobales v;
    // Anything other than "km", an empty value included, reads as miles.
    v.distance = texte("rcUniteDist") == QLatin1String("km") ? QStringLiteral("km") : QStringLiteral("mi");
    const QString volume = texte("rcUniteVol");
    // Keeps the stored code, not its display text: "gim" stays "gim", and an unknown code becomes
    // empty.
    v.volume = UniteVolumeAffichee(volume).isEmpty() ? QString() : volume;
    v.devise = texte("rcUniteDevise");
    const int decimales = r.indexOf(QStringLiteral("rcNePasAfficherDecimales"));
    // A table without this column reads as decimals shown.
    v.sansDecimales = decimales >= 0 && q.value(decimales).toInt() == 1;
    return v;
}

namespace {

bool memesValeurs(const ValeursReglesGlobales& a, const ValeursReglesGlobales& b, bool avecDecimales) {
    // When the decimals setting is not being saved, a difference in it does not count as a change
    // made elsewhere.
    return a.distance == b.distance && a.volume == b.volume && a.devise == b.devise &&
           (!avecDecimales || a.sansDecimales == b.sansDecimales);
}

} // namespace

IssueReglesGlobales EnregistrerValeursReglesGlobales(const Contexte& contexte,
                                                     const ValeursReglesGlobales& valeurs,
                                                     const ValeursReglesGlobales& lues, bool avecDecimales,
                                                     QString* erreur) {
    const QSqlDatabase base = contexte.ConnexionDBase();
    // Set afresh in each run of the transaction body, so the result returned is that of the last
    // run.
    bool modifiees = false;
    try {
        EnTransaction(contexte, [&] {
            // Read in the save's transaction: a change committed after it
            // began makes the update below a conflict, and the second run
            // reads that change here.
            QSqlError lecture;
            const std::optional<ValeursReglesGlobales> actuelles = LireValeursReglesGlobales(base, &lecture);
            if (!actuelles) throw ErreurSql(lecture);
            modifiees = !memesValeurs(*actuelles, lues, avecDecimales);
            // Leaves without writing: if the caller had read "km" and the table now says "mi", the
            // caller gets ModifieesAilleurs.
            if (modifiees) return;
            QVariantList liees;
            // The bound values must follow the order of the question marks, with the decimals
            // first when they are included.
            if (avecDecimales) liees << (valeurs.sansDecimales ? 1 : 0);
            liees << valeurs.distance << valeurs.volume << valeurs.devise;
            const QSqlQuery q = ExecuterSql(
                base,
                avecDecimales ? QStringLiteral("UPDATE ReglesCompil SET rcNePasAfficherDecimales = ?,"
                                               " rcUniteDist = ?, rcUniteVol = ?, rcUniteDevise = ?")
                              : QStringLiteral("UPDATE ReglesCompil SET rcUniteDist = ?, rcUniteVol = ?,"
                                               " rcUniteDevise = ?"),
                liees);
            // The row is the database's own: an update that reaches no row saved nothing.
            if (q.numRowsAffected() < 1)
                throw ErreurSql(QSqlError(QString(), QStringLiteral("ReglesCompil")));
        });
    } catch (const ErreurSql& e) {
        *erreur = TexteErreurSql(e.erreur, contexte.CodeLangue);
        return IssueReglesGlobales::Echec;
    }
    return modifiees ? IssueReglesGlobales::ModifieesAilleurs : IssueReglesGlobales::Enregistrees;
}

void AppliquerUnites(Contexte& contexte, const ValeursReglesGlobales& valeurs) {
    contexte.UniteDistance = valeurs.distance;
    // The context holds the display text, so a stored "gim" becomes "Im.g" here and must not be
    // compared with the codes. The decimals setting is not copied.
    contexte.UniteVolume = UniteVolumeAffichee(valeurs.volume);
    contexte.UniteDevise = valeurs.devise;
}
