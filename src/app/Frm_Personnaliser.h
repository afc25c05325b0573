#pragma once

#include "ui/ControleSaisie.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
struct Contexte;

// This workstation's settings: language, database server and folder, print
// dialog and warning days. A save rewrites ConfigPoste.cfg whole; the language,
// print dialog and warning days take effect at once for the windows opened
// afterwards, the server and folder at the next start.
class Frm_Personnaliser : public QWidget {
    Q_OBJECT
public:
    explicit Frm_Personnaliser(Contexte& contexte, QWidget* parent = nullptr);
    void AffLanguage(const QString& langue);

    // The codes of the language options, in their order.
    static const QStringList& CodesLangues();

public slots:
    // False when nothing was saved (refused or failed, with a message).
    bool enregistrer();

private:
    Contexte& contexte_;
    QButtonGroup* langues_;
    QLineEdit* serveur_;
    QLineEdit* dossier_;
    QCheckBox* impression_;
    QLineEdit* jours_;
    ControleSaisie saisies_;
};
