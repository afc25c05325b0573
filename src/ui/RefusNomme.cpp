#include "RefusNomme.h"
#include "DateNullable.h"
#include "settings/Catalogue.h"
#include "settings/Langue.h"
#include "settings/Messager.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>

namespace {

// A caption as a name: mnemonic marks and closing colon removed.
QString nomDeTexte(QString texte) {
    texte.replace(QStringLiteral("&&"), QString(QChar(0xE000)));
    texte.remove(QLatin1Char('&'));
    texte.replace(QChar(0xE000), QLatin1Char('&'));
    texte = texte.trimmed();
    while (texte.endsWith(QLatin1Char(':')) || (!texte.isEmpty() && texte.back().isSpace()))
        texte.chop(1);
    return texte;
}

const QLabel* libelleCompagnon(const QWidget* w) {
    for (const QLabel* l : w->window()->findChildren<QLabel*>())
        if (l->buddy() == w) return l;
    return nullptr;
}

// The layout that holds `element` directly, among `disposition` and those
// nested in it, with the element's index there.
QLayout* dispositionDe(QLayout* disposition, const QLayoutItem* element, int* index) {
    for (int i = 0; i < disposition->count(); ++i) {
        QLayoutItem* dedans = disposition->itemAt(i);
        if (dedans == element) {
            *index = i;
            return disposition;
        }
        if (QLayout* sous = dedans->layout())
            if (QLayout* trouvee = dispositionDe(sous, element, index)) return trouvee;
    }
    return nullptr;
}

// What names a box from the place before it: a label's caption (not the
// label of another box), the caption of an option or a check box, or the name
// of the box it completes (an hour after its date).
QString nomVoisin(QLayoutItem* element, const QWidget* w) {
    const QWidget* voisin = element ? element->widget() : nullptr;
    if (!voisin || !voisin->isVisibleTo(w->parentWidget())) return {};
    if (const auto* libelle = qobject_cast<const QLabel*>(voisin)) {
        if (libelle->buddy() && libelle->buddy() != w) return {};
        return nomDeTexte(libelle->text());
    }
    if (const auto* bouton = qobject_cast<const QAbstractButton*>(voisin)) return nomDeTexte(bouton->text());
    return NomBoite(voisin);
}

// The name the control laid out just before `element` gives the box `w`: on
// its left in a grid's row, its row's label in a form, the control before it
// in a row of controls; for the first control of a row of controls, what is
// laid out before that row.
QString nomParPlace(QLayout* racine, const QLayoutItem* element, const QWidget* w) {
    int index = -1;
    QLayout* disposition = dispositionDe(racine, element, &index);
    if (auto* grille = qobject_cast<QGridLayout*>(disposition)) {
        int ligne = 0, colonne = 0, lignes = 0, colonnes = 0;
        grille->getItemPosition(index, &ligne, &colonne, &lignes, &colonnes);
        return colonne > 0 ? nomVoisin(grille->itemAtPosition(ligne, colonne - 1), w) : QString();
    }
    if (auto* formulaire = qobject_cast<QFormLayout*>(disposition)) {
        const auto* libelle = qobject_cast<const QLabel*>(formulaire->labelForField(const_cast<QWidget*>(w)));
        return libelle ? nomDeTexte(libelle->text()) : QString();
    }
    auto* rang = qobject_cast<QBoxLayout*>(disposition);
    if (!rang ||
        (rang->direction() != QBoxLayout::LeftToRight && rang->direction() != QBoxLayout::RightToLeft))
        return {};
    // Spacing and stretches between them do not part a box from its label.
    for (int i = index - 1; i >= 0; --i)
        if (!rang->itemAt(i)->spacerItem()) return nomVoisin(rang->itemAt(i), w);
    return rang == racine ? QString() : nomParPlace(racine, rang, w);
}

// The item that lays `w` out in `disposition` or a layout nested in it.
QLayoutItem* elementDe(QLayout* disposition, const QWidget* w) {
    for (int i = 0; i < disposition->count(); ++i) {
        QLayoutItem* element = disposition->itemAt(i);
        if (element->widget() == w) return element;
        if (QLayout* sous = element->layout())
            if (QLayoutItem* trouve = elementDe(sous, w)) return trouve;
    }
    return nullptr;
}

QString nomParPlace(const QWidget* w) {
    QWidget* parent = w->parentWidget();
    if (!parent || !parent->layout()) return {};
    const QLayoutItem* element = elementDe(parent->layout(), w);
    return element ? nomParPlace(parent->layout(), element, w) : QString();
}

} // namespace

QString NomBoite(const QWidget* boite) {
    for (const QWidget* w = boite; w; w = w->parentWidget()) {
        if (const QLabel* libelle = libelleCompagnon(w)) return nomDeTexte(libelle->text());
        if (!w->accessibleName().isEmpty()) return w->accessibleName();
        if (QString nom = nomParPlace(w); !nom.isEmpty()) return nom;
        // The line of a date, an hour or an editable list.
        const QWidget* parent = w->parentWidget();
        if (!parent ||
            !(qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent) ||
              qobject_cast<const DateNullable*>(parent)))
            break;
    }
    return {};
}

void MontrerRefus(const Contexte& contexte, const QWidget* boite, const Catalogue& catalogue,
                  const QString& cle, const QStringList& arguments) {
    const QString nom = NomBoite(boite);
    if (nom.isEmpty()) {
        Messager(contexte, catalogue).afficher(cle, IconeMessage::Avertissement, arguments);
        return;
    }
    if (!LangueAvecTextes(contexte.CodeLangue) || !contexte.Messages) return;
    // Filled apart: a "%1" typed in the box must not take the name's place.
    Message m;
    m.texte = Catalogue::de(QStringLiteral("FenetreListe"))
                  .texte(QStringLiteral("msg.BoiteRefusee"), contexte.CodeLangue, {nom}) +
              catalogue.texte(cle, contexte.CodeLangue, arguments);
    m.titre = Messager(contexte, catalogue).titre(cle, IconeMessage::Avertissement);
    m.icone = IconeMessage::Avertissement;
    contexte.Messages->montrer(m);
}
