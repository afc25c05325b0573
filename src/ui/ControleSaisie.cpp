#include "ControleSaisie.h"
#include "FenetreListe.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QValidator>

namespace {

class LongueurSaisie : public QValidator {
public:
    LongueurSaisie(int maximum, QLineEdit* boite) : QValidator(boite), maximum_(maximum), boite_(boite) {}
    State validate(QString& saisie, int&) const override {
        return saisie.size() <= maximum_ || saisie.size() <= boite_->text().size() ? Acceptable : Invalid;
    }

private:
    int maximum_;
    QLineEdit* boite_;
};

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
    case RefusSaisie::Aucun:
        break;
    }
    return {};
}

} // namespace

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

QString ControleSaisie::texteDe(const QWidget* boite) {
    if (auto* l = qobject_cast<const QLineEdit*>(boite)) return l->text();
    if (auto* n = qobject_cast<const QPlainTextEdit*>(boite)) return n->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(boite)) return t->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(boite)) return c->currentText();
    return {};
}

void LimiterNombreSansCouper(QLineEdit* boite) {
    const int sansLimite = QLineEdit().maxLength();
    if (boite->maxLength() < sansLimite) {
        boite->setValidator(new LongueurSaisie(boite->maxLength(), boite));
        boite->setMaxLength(sansLimite);
    }
}

void ControleSaisie::nombre(QLineEdit* boite, RegleNombre regle) {
    LimiterNombreSansCouper(boite);
    regles_.append({boite, std::move(regle), 0, {}});
}

void ControleSaisie::texte(QWidget* boite, int longueur, const QString& cleMessage) {
    QLineEdit* ligne = qobject_cast<QLineEdit*>(boite);
    if (auto* liste = qobject_cast<QComboBox*>(boite)) ligne = liste->lineEdit();
    if (ligne) ligne->setMaxLength(QLineEdit().maxLength());
    regles_.append({boite, std::nullopt, longueur, cleMessage});
}

bool ControleSaisie::verifier() const {
    const ReglagesNombres reglages = contexte_.reglagesNombres();
    for (const Regle& regle : regles_) {
        // A disabled box holds what the window put there, which the user cannot correct.
        if (!regle.boite || !regle.boite->isEnabled()) continue;
        const QString texte = texteDe(regle.boite);
        const RefusSaisie refus = regle.nombre ? VerifierNombreSaisi(texte, *regle.nombre, reglages)
                                               : VerifierLongueur(texte, regle.longueur);
        if (refus != RefusSaisie::Aucun) return refuser(regle, refus);
    }
    return true;
}

bool ControleSaisie::refuser(const Regle& regle, RefusSaisie refus) const {
    const QString texte = texteDe(regle.boite);
    const QStringList arguments =
        refus == RefusSaisie::TropLong
            ? QStringList{QString::number(regle.longueur), QString::number(LongueurEnCaracteres(texte))}
            : QStringList{texte.trimmed()};
    // A window's own wording of the refusal, else the framework's.
    const QString propre = regle.nombre ? regle.nombre->cleMessage : regle.cleMessage;
    if (!propre.isEmpty())
        Messager(contexte_, fenetre_).afficher(propre, IconeMessage::Avertissement, arguments);
    else
        MessagerListe(contexte_).afficher(cleRefus(refus), IconeMessage::Avertissement, arguments);
    MontrerBoiteRefusee(regle.boite);
    return false;
}
