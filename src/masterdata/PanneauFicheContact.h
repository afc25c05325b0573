#pragma once

#include "FenetreFicheContact.h"

#include <QGroupBox>
#include <QHash>
#include <QList>
#include <QPair>

class QLabel;
class QSqlQuery;

// The detail of one contact card beside a grid (suppliers, clients): every
// field as a bordered label, the phones under their headings. A kind adds
// its own fields above the phones and reads them with the card.
class PanneauFicheContact : public QGroupBox {
    Q_OBJECT
public:
    // `propres`: the kind's own fields (code, label name) above the phones;
    // `largeur`: the least width of a value, in digits.
    PanneauFicheContact(Contexte& contexte, TableFicheContact table, bool avecProvince,
                        const QList<QPair<QString, QString>>& propres, int largeur,
                        QWidget* parent = nullptr);

    // Shows record `cle`; 0 or a record no longer there empties the labels.
    // A record that cannot be read empties them too, and the user is told
    // unless `signaler` is false (the list beside it has just said that the
    // server cannot be reached); false then, the card standing blank for a
    // record that was not read.
    bool afficher(int cle, bool signaler = true);
    // The value label of a field by its code ("Nom", "Ville", "Tel1", ...).
    QLabel* etiquette(const QString& code) const { return etiquettes_.value(code); }
    const QHash<QString, QLabel*>& etiquettes() const { return etiquettes_; }

protected:
    // The kind's own columns, read after the card's; shown from column `premier`.
    virtual QStringList colonnesPropres() const { return {}; }
    virtual void afficherPropres(const QSqlQuery& /*enregistrement*/, int /*premier*/) {}
    Contexte& contexte_;

private:
    TableFicheContact table_;
    QHash<QString, QLabel*> etiquettes_;
};
