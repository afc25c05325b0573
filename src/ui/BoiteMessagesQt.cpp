#include "BoiteMessagesQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

bool Separateur(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('_') ||
           c == QLatin1Char('-') || c == QLatin1Char('.');
}

// One word too long for a line, with its breaks.
QString MotCoupable(const QString& mot, int longueurMax) {
    const QChar coupure(0x200B);
    QString resultat;
    int depuisCoupure = 0;
    for (int i = 0; i < mot.size(); ++i) {
        const QChar c = mot.at(i);
        // Never between the two halves of a character outside the basic plane.
        if (depuisCoupure >= longueurMax && !c.isLowSurrogate()) {
            resultat += coupure;
            depuisCoupure = 0;
        }
        resultat += c;
        ++depuisCoupure;
        if (Separateur(c) && i + 1 < mot.size() && depuisCoupure > 1) {
            resultat += coupure;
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
