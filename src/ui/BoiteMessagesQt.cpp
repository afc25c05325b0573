#include "BoiteMessagesQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

ReponseMessage BoiteMessagesQt::montrer(const Message& message) {
    QMessageBox boite(QApplication::activeWindow());
    boite.setText(message.texte);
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
