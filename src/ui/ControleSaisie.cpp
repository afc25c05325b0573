/*
 * Turns the rules declared for a window's boxes into one check with a single answer. nombre and
 * texte append to regles_, and verifier walks that list, stopping at the first refusal. It tests
 * the typed text first, then, for a number tied to a column, the value behind it against limits
 * read from the database and kept in the rule. refuser and refuserCapacite show the message, bring
 * the box forward and hand back the false that verifier returns.
 */
#include "ControleSaisie.h"
#include "MessagesListe.h"
#include "RefusNomme.h"
#include "core/CapaciteColonne.h"
#include "core/ExecutionSql.h"
#include "core/FormatNombre.h"
#include "core/SqlLitteraux.h"
#include "settings/Catalogue.h"
#include "settings/Langue.h"
#include "settings/Messager.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QValidator>

namespace {

class LongueurSaisie : public QValidator {
public:
    // The box is also the parent, so the validator is destroyed with it.
    LongueurSaisie(int maximum, QLineEdit* boite) : QValidator(boite), maximum_(maximum), boite_(boite) {}
    State validate(QString& saisie, int&) const override {
        return saisie.size() <= maximum_ || saisie.size() <= boite_->text().size() ? Acceptable : Invalid;
    }

private:
    int maximum_;
    QLineEdit* boite_;
};

// Aucun gives an empty key; verifier calls the refusal methods only with a real refusal.
QString cleRefus(RefusSaisie refus) {
    switch (refus) {
    case RefusSaisie::Vide:
        return QStringLiteral("msg.SaisieVide");
    case RefusSaisie::PasUnNombre:
        return QStringLiteral("msg.SaisiePasUnNombre");
    case RefusSaisie::PasEntier:
        return QStringLiteral("msg.SaisiePasEntier");
    case RefusSaisie::PasUneAnnee:
        return QStringLiteral("msg.SaisieAnnee");
    case RefusSaisie::Negatif:
        return QStringLiteral("msg.SaisieNegative");
    case RefusSaisie::TropLong:
        return QStringLiteral("msg.TexteTropLong");
    case RefusSaisie::TropGrand:
        return QStringLiteral("msg.SaisieTropGrande");
    case RefusSaisie::TropDeDecimales:
        return QStringLiteral("msg.SaisieTropDeDecimales");
    case RefusSaisie::TropDeChiffres:
        return QStringLiteral("msg.SaisieTropDeChiffres");
    case RefusSaisie::Aucun:
        break;
    }
    return {};
}

// Any setting other than a comma gives a point.
QString separateurDecimal(const ReglagesNombres& reglages) {
    // As FormaterNombre writes it.
    return reglages.SeparateurDecimal == QLatin1String(",") ? QStringLiteral(",") : QStringLiteral(".");
}

// A number plainly, as typed: every digit it has, the locale's decimal mark.
QString texteSimple(double valeur, const ReglagesNombres& reglages) {
    // The shortest digits that read back as the same double, without exponent or grouping: 1234.5
    // gives "1234,5" when the setting is a comma.
    return QString::number(valeur, 'f', QLocale::FloatingPointShortest)
        .replace(QLatin1Char('.'), separateurDecimal(reglages));
}

// A refusal of the framework's wording, led by the name of the box it
// refuses (RefusNomme.h).
void montrerRefus(const Contexte& contexte, const QWidget* boite, const QString& cle,
                  const QStringList& arguments) {
    // The wording comes from the shared FenetreListe catalogue, not from the window's own.
    MontrerRefus(contexte, boite, Catalogue::de(QStringLiteral("FenetreListe")), cle, arguments);
}

} // namespace

// The climb goes on past the first tab widget found, so a box inside nested tabs has each level
// switched to its page.
void MontrerBoiteRefusee(QWidget* boite) {
    if (!boite) return;
    // A box on a tab that is not shown cannot take the focus: show its tab first.
    for (QWidget* w = boite->parentWidget(); w; w = w->parentWidget())
        if (auto* onglets = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < onglets->count(); ++i)
                if (onglets->widget(i)->isAncestorOf(boite)) onglets->setCurrentIndex(i);
    boite->setFocus(Qt::OtherFocusReason);
    if (auto* ligne = qobject_cast<QLineEdit*>(boite)) ligne->selectAll();
}

// Any other kind of widget, or a null pointer, reads as an empty text.
QString ControleSaisie::texteDe(const QWidget* boite) {
    if (auto* l = qobject_cast<const QLineEdit*>(boite)) return l->text();
    if (auto* n = qobject_cast<const QPlainTextEdit*>(boite)) return n->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(boite)) return t->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(boite)) return c->currentText();
    return {};
}

// Must run after the box has received its length limit, since that limit is read here. A second
// call changes nothing: the limit is by then the default one.
void LimiterNombreSansCouper(QLineEdit* boite) {
    // A fresh line edit tells Qt's default limit.
    const int sansLimite = QLineEdit().maxLength();
    if (boite->maxLength() < sansLimite) {
        // The limit is handed to the validator before the next line overwrites it.
        boite->setValidator(new LongueurSaisie(boite->maxLength(), boite));
        boite->setMaxLength(sansLimite);
    }
}

void ControleSaisie::nombre(QLineEdit* boite, RegleNombre regle, const QString& colonne) {
    LimiterNombreSansCouper(boite);
    // The last field stays empty until verifierCapacite has read the column's limits.
    regles_.append({boite, std::move(regle), 0, {}, colonne, std::nullopt});
}

// Leaving the number rule empty is what makes verifier measure the length instead. A combo that is
// not editable has no line edit, so there is no limit to lift.
void ControleSaisie::texte(QWidget* boite, int longueur, const QString& cleMessage) {
    QLineEdit* ligne = qobject_cast<QLineEdit*>(boite);
    if (auto* liste = qobject_cast<QComboBox*>(boite)) ligne = liste->lineEdit();
    if (ligne) ligne->setMaxLength(QLineEdit().maxLength());
    regles_.append({boite, std::nullopt, longueur, cleMessage, {}, std::nullopt});
}

bool ControleSaisie::verifier() const {
    const ReglagesNombres reglages = contexte_.reglagesNombres();
    for (const Regle& regle : regles_) {
        // A disabled box holds what the window put there, which the user cannot correct.
        if (!regle.boite || !regle.boite->isEnabled()) continue;
        // The text test comes before the capacity test, so a text that is no number is refused as
        // such before its column is looked at.
        const QString texte = texteDe(regle.boite);
        const RefusSaisie refus = regle.nombre ? VerifierNombreSaisi(texte, *regle.nombre, reglages)
                                               : VerifierLongueur(texte, regle.longueur);
        if (refus != RefusSaisie::Aucun) return refuser(regle, refus);
        if (const RefusSaisie excede = verifierCapacite(regle); excede != RefusSaisie::Aucun)
            return refuserCapacite(regle, excede);
    }
    return true;
}

std::optional<double> ControleSaisie::valeurDe(const QLineEdit* boite) const {
    // A reader given by the dialog replaces the text entirely: when it gives no value, the
    // capacity check lets the box through.
    if (lecteur_) return lecteur_(boite);
    return LireNombre(boite->text(), contexte_.reglagesNombres());
}

RefusSaisie ControleSaisie::verifierCapacite(const Regle& regle) const {
    auto* boite = qobject_cast<const QLineEdit*>(regle.boite.data());
    if (!regle.nombre || regle.colonne.isEmpty() || !boite || boite->text().trimmed().isEmpty())
        return RefusSaisie::Aucun;
    // Two levels of optional: the outer one empty means not read yet, the inner one empty means
    // that the read found no limit to apply. Both outcomes of a successful read are kept, so the
    // database is not asked again.
    if (!regle.capacite) {
        const QSqlDatabase db = contexte_.ConnexionDBase();
        // The count of refused reads is compared before and after, which tells a failed read from
        // a column without limits.
        const quint64 refus = RefusSql(db);
        std::optional<CapaciteNombre> capacite = LireCapaciteColonne(db, regle.colonne);
        // Unread (the server away), the box is let through: the save that
        // follows meets the same server and says that nothing was saved. It
        // is asked again at the next check rather than kept unknown.
        if (RefusSql(db) != refus) return RefusSaisie::Aucun;
        regle.capacite = capacite;
    }
    const std::optional<double> valeur = valeurDe(boite);
    if (!*regle.capacite || !valeur) return RefusSaisie::Aucun;
    return VerifierCapacite(*valeur, **regle.capacite);
}

// Called only after verifierCapacite has refused, so the box is a line edit and both levels of the
// capacity are filled.
bool ControleSaisie::refuserCapacite(const Regle& regle, RefusSaisie refus) const {
    // The box may show the value rounded for display: it shows again the
    // number that was refused, every digit of it, for the user to correct.
    auto* boite = qobject_cast<QLineEdit*>(regle.boite.data());
    const ReglagesNombres reglages = contexte_.reglagesNombres();
    const QString valeur = texteSimple(valeurDe(boite).value_or(0), reglages);
    // nombre lifted the box's length limit, so the full number is not cut here.
    boite->setText(valeur);
    const CapaciteNombre& capacite = **regle.capacite;
    // From the column's own digits: 9 999 999 999 999 999.99 has no double.
    const QString plusGrand = FormaterTexteNombre(capacite.plusGrand, reglages);
    // The refused value comes first, then what the message needs. With a greatest value of 999.99,
    // 1000 is given with the bounds -999.99 and 999.99, or 0 and 999.99 under a positive rule. For
    // 12.345 in a column of two decimals, the second argument is 2.
    QStringList arguments{valeur};
    if (refus == RefusSaisie::TropGrand)
        arguments << (regle.nombre->positif ? QStringLiteral("0") : QLatin1Char('-') + plusGrand)
                  << plusGrand;
    else if (refus == RefusSaisie::TropDeDecimales)
        arguments << QString::number(capacite.decimales);
    montrerRefus(contexte_, boite, cleRefus(refus), arguments);
    MontrerBoiteRefusee(boite);
    return false;
}

bool RefuserTexteTropLong(const Contexte& contexte, QWidget* boite, int longueur) {
    // The limit comes first and the actual length second, the order refuser uses for the same
    // message.
    montrerRefus(
        contexte, boite, cleRefus(RefusSaisie::TropLong),
        {QString::number(longueur), QString::number(LongueurEnCaracteres(ControleSaisie::texteDe(boite)))});
    MontrerBoiteRefusee(boite);
    return false;
}

bool ControleSaisie::refuser(const Regle& regle, RefusSaisie refus) const {
    const QString texte = texteDe(regle.boite);
    // A text of 63 characters under a limit of 50 gives "50" and "63"; other refusals quote what
    // was typed, without its outer blanks.
    const QStringList arguments =
        refus == RefusSaisie::TropLong
            ? QStringList{QString::number(regle.longueur), QString::number(LongueurEnCaracteres(texte))}
            : QStringList{texte.trimmed()};
    // A window's own wording of the refusal, else the framework's.
    const QString propre = !regle.nombre                   ? regle.cleMessage
                           : refus == RefusSaisie::Negatif ? regle.nombre->cleNegatif
                                                           : regle.nombre->cleMessage;
    if (!propre.isEmpty())
        Messager(contexte_, fenetre_).afficher(propre, IconeMessage::Avertissement, arguments);
    else
        montrerRefus(contexte_, regle.boite, cleRefus(refus), arguments);
    MontrerBoiteRefusee(regle.boite);
    return false;
}
