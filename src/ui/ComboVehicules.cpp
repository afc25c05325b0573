#include "ComboVehicules.h"
#include "core/ExecutionSql.h"
#include "core/FiltreGroupes.h"
#include "core/TitreVehicule.h"

#include <QComboBox>
#include <QSqlQuery>

void RemplirComboVehicules(QComboBox* combo, const Contexte& contexte, bool avecND) {
    combo->clear();
    if (avecND) combo->addItem(QStringLiteral("N/D"), 0);
    const ConditionSql filtre = FiltreGroupesUsager(contexte);
    QString sql =
        QStringLiteral("SELECT veNumero, veFabricant, veModele, veAnneeFabrication, veImmatriculation,"
                       " veNoSeq FROM Vehicules");
    if (!filtre.estVide()) sql += QStringLiteral(" WHERE ") + filtre.texte;
    sql += QStringLiteral(" ORDER BY veNumero");
    try {
        QSqlQuery q = ExecuterSql(contexte.ConnexionDBase(), sql, filtre.valeurs);
        while (q.next()) {
            QStringList parties;
            for (int i = 0; i < 5; ++i)
                parties << q.value(i).toString();
            combo->addItem(TitreVehicule(parties), q.value(5).toInt());
        }
    } catch (const ErreurSql&) {
        // Every caller fills it while its dialog loads, which counts refused
        // reads (RefusSql): the dialog then says it could not read what it
        // shows and does not open, rather than offering an empty list.
    }
}

void SelectionnerDonnee(QComboBox* combo, int donnee) {
    combo->setCurrentIndex(combo->findData(donnee));
}
