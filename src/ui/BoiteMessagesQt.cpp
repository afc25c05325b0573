#include "BoiteMessagesQt.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>

namespace {

const QChar Coupure(0x200B);

// The breaks of TexteCoupable serve the display only: whatever the box puts in
// the clipboard or the mouse selection (the label's Ctrl+C or Copy, a text
// selected with the mouse, the box's own Ctrl+C) is the message's own text.
class CopieSansCoupures : public QObject {
public:
    CopieSansCoupures(QMessageBox& boite, const QString& texte)
        : QObject(&boite), texte_(texte),
          label_(boite.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        boite.installEventFilter(this);
        connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &CopieSansCoupures::nettoyer);
    }

    bool eventFilter(QObject* objet, QEvent* evenement) override {
        // Ctrl+C that reaches the box itself, its focus on a button: the text
        // selected in the label, or else the whole message.
        if (evenement->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(evenement)->matches(QKeySequence::Copy)) {
            const QString choisi = texteChoisi();
            QGuiApplication::clipboard()->setText(choisi.isEmpty() ? texte_ : choisi);
            return true;
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    // The text selected in the label, as the message has it.
    QString texteChoisi() const {
        if (!label_ || !label_->hasSelectedText()) return {};
        return label_->selectedText()
            .replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
            .replace(QChar::LineSeparator, QLatin1Char('\n'))
            .remove(Coupure);
    }

    // The label's copy of its selection, breaks included, is replaced by the
    // selection as the message has it (the label's copy also turns no-break
    // spaces into spaces). Text that another program put in the clipboard
    // meanwhile is left alone.
    void nettoyer(QClipboard::Mode mode) {
        QClipboard* pressePapiers = QGuiApplication::clipboard();
        const QMimeData* donnees = pressePapiers->mimeData(mode);
        if (!donnees || !donnees->hasText()) return;
        const QString copie = donnees->text();
        if (!copie.contains(Coupure)) return;
        const QString choisi = texteChoisi();
        const auto comparable = [](QString t) {
            return t.remove(Coupure).replace(QChar::Nbsp, QLatin1Char(' '));
        };
        if (choisi.isEmpty() || comparable(copie) != comparable(choisi)) return;
        pressePapiers->setText(choisi, mode);
    }

    QString texte_;
    QLabel* label_;
};

bool Separateur(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('_') ||
           c == QLatin1Char('-') || c == QLatin1Char('.');
}

// One word too long for a line, with its breaks.
QString MotCoupable(const QString& mot, int longueurMax) {
    QString resultat;
    int depuisCoupure = 0;
    for (int i = 0; i < mot.size(); ++i) {
        const QChar c = mot.at(i);
        // Never between the two halves of a character outside the basic plane.
        if (depuisCoupure >= longueurMax && !c.isLowSurrogate()) {
            resultat += Coupure;
            depuisCoupure = 0;
        }
        resultat += c;
        ++depuisCoupure;
        if (Separateur(c) && i + 1 < mot.size() && depuisCoupure > 1) {
            resultat += Coupure;
            depuisCoupure = 0;
        }
    }
    return resultat;
}

} // namespace

QString TexteCoupable(const QString& texte, int longueurMax) {
    QString resultat;
    int debut = 0;
    while (debut < texte.size()) {
        int fin = debut;
        const bool espace = texte.at(debut).isSpace();
        while (fin < texte.size() && texte.at(fin).isSpace() == espace)
            ++fin;
        const QString morceau = texte.mid(debut, fin - debut);
        resultat += !espace && morceau.size() > longueurMax ? MotCoupable(morceau, longueurMax) : morceau;
        debut = fin;
    }
    return resultat;
}

ReponseMessage BoiteMessagesQt::montrer(const Message& message) {
    QMessageBox boite(QApplication::activeWindow());
    // Plain text: an engine's message or a file name is shown as it is, never
    // read as markup.
    boite.setTextFormat(Qt::PlainText);
    boite.setText(TexteCoupable(message.texte));
    new CopieSansCoupures(boite, message.texte);
    boite.setWindowTitle(message.titre);
    switch (message.icone) {
    case IconeMessage::Information:
        boite.setIcon(QMessageBox::Information);
        break;
    case IconeMessage::Avertissement:
        boite.setIcon(QMessageBox::Warning);
        break;
    case IconeMessage::Erreur:
        boite.setIcon(QMessageBox::Critical);
        break;
    case IconeMessage::Question:
        boite.setIcon(QMessageBox::Question);
        break;
    }
    switch (message.boutons) {
    case BoutonsMessage::Ok:
        boite.setStandardButtons(QMessageBox::Ok);
        break;
    case BoutonsMessage::OuiNon:
        boite.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case BoutonsMessage::OuiNonAnnuler:
        boite.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case BoutonsMessage::OkAnnuler:
        boite.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    }
    if (message.parDefaut) {
        const QMessageBox::StandardButton bouton =
            *message.parDefaut == ReponseMessage::Oui       ? QMessageBox::Yes
            : *message.parDefaut == ReponseMessage::Non     ? QMessageBox::No
            : *message.parDefaut == ReponseMessage::Annuler ? QMessageBox::Cancel
                                                            : QMessageBox::Ok;
        if (QAbstractButton* b = boite.button(bouton)) boite.setDefaultButton(qobject_cast<QPushButton*>(b));
    }
    const int reponse = boite.exec();
    if (!boite.clickedButton()) {
        // Closed without a button (Escape, or the program ending): the answer
        // that changes nothing.
        if (boite.button(QMessageBox::Cancel)) return ReponseMessage::Annuler;
        if (boite.button(QMessageBox::No)) return ReponseMessage::Non;
        return ReponseMessage::Ok;
    }
    switch (reponse) {
    case QMessageBox::Yes:
        return ReponseMessage::Oui;
    case QMessageBox::No:
        return ReponseMessage::Non;
    case QMessageBox::Cancel:
        return ReponseMessage::Annuler;
    default:
        return ReponseMessage::Ok;
    }
}
