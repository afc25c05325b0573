#pragma once

#include "SourceListe.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>
#include <functional>
#include <optional>

// The model of a code-filled grid: the window reads every row itself (or fills
// cells by hand), then colours rows or single cells. Colours are Windows BGR
// values (CouleursGrille.h). The view redraws once per load.
class ModeleGrilleCode : public QAbstractTableModel, public SourceListe {
    Q_OBJECT
public:
    // Called for each row read by charger(), as it is read, to colour it from
    // its record.
    using Coloriage =
        std::function<void(ModeleGrilleCode& modele, int ligne, const QSqlRecord& enregistrement)>;

    explicit ModeleGrilleCode(QObject* parent = nullptr);

    void setColoriage(Coloriage coloriage) { coloriage_ = std::move(coloriage); }

    QAbstractItemModel* modele() override { return this; }
    void declarerColonnes(int colonnes) override { vider(colonnes); }
    bool charger(const RequeteSql& requete, const QSqlDatabase& db) override;
    QString erreur() const override { return erreur_; }
    bool enPanne() const override { return panne_; }
    Changement changementDepuisLecture(const RequeteSql& requete) override;
    QVariant valeur(int ligne, int colonne) override;
    int ligneDeValeur(int colonne, const QVariant& valeur) override;

    // Filling by hand: empty the grid to `colonnes` columns, then add rows.
    void vider(int colonnes);
    int ajouterLigne(const QVariantList& cellules);
    void setCellule(int ligne, int colonne, const QVariant& valeur);
    QString texte(int ligne, int colonne) const;

    void setCouleurLigne(int ligne, quint32 bgr);
    void setCouleurCellule(int ligne, int colonne, quint32 bgr);
    // The colour a cell shows: its own, else its row's; nothing when neither is set.
    std::optional<quint32> couleur(int ligne, int colonne) const;

    void setEntete(int colonne, const QString& texte);
    void setAlignement(int colonne, Qt::Alignment alignement) override {
        alignements_.insert(colonne, alignement);
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& valeur,
                       int role = Qt::EditRole) override;

private:
    // The rows of `q`, coloured as they come. Throws ErreurSql.
    void lireLignes(QSqlQuery& q);

    struct Ligne {
        QVariantList cellules;
        std::optional<quint32> couleur;
        QHash<int, quint32> couleursCellules;
    };
    QList<Ligne> lignes_;
    int colonnes_ = 0;
    QHash<int, QString> entetes_;
    QHash<int, Qt::Alignment> alignements_;
    Coloriage coloriage_;
    QString erreur_;
    QSqlDatabase db_;
    bool panne_ = false;        // the last load failed and kept the rows read before
    bool lue_ = false;          // the last load read its rows
    QString texteLu_;           // its statement
    QVariantList valeursLues_;  // and what it bound
    bool enChargement_ = false; // between the reset's beginning and end
};
