/*
 * Maps keys to rows and rows to keys through modele() and valeur() alone, for list sources that do
 * not override these.
 */
#include "SourceListe.h"

#include <QAbstractItemModel>
#include <QSet>

QHash<QString, int> SourceListe::lignesDesCles(int colonne, const QStringList& cles, bool) {
    QSet<QString> cherchees(cles.cbegin(), cles.cend());
    cherchees.remove(QString());
    QHash<QString, int> trouvees;
    const int lignes = modele()->rowCount();
    // Stops once each distinct key has its row; of two rows with the same key, the first is kept.
    for (int ligne = 0; ligne < lignes && trouvees.size() < cherchees.size(); ++ligne) {
        const QString cle = valeur(ligne, colonne).toString().trimmed();
        if (cherchees.contains(cle) && !trouvees.contains(cle)) trouvees.insert(cle, ligne);
    }
    return trouvees;
}

QStringList SourceListe::clesDesLignes(const QList<int>& lignes) {
    QStringList cles;
    cles.reserve(lignes.size());
    for (int ligne : lignes)
        cles << valeur(ligne, colonneCle_).toString().trimmed();
    return cles;
}
