#include "ModeleGrilleCode.h"
#include "CouleursGrille.h"
#include "ModeleListeSql.h"
#include "core/ExecutionSql.h"
#include "core/RequeteSql.h"

#include <QSqlQuery>
#include <utility>

ModeleGrilleCode::ModeleGrilleCode(QObject* parent) : QAbstractTableModel(parent) {}

bool ModeleGrilleCode::charger(const RequeteSql& requete, const QSqlDatabase& db) {
    db_ = db;
    // Run before the rows in hand are let go: a server that cannot be
    // reached leaves them shown, as a bound list does, and its caller says
    // why. So does a refusal of the list read again: its rows read before
    // are the database's still, and the list does not pass for empty.
    const QString texte = requete.texte();
    const bool relecture = lue_ && texte == texteLu_ && requete.valeurs() == valeursLues_;
    QSqlQuery q;
    QString refus;
    try {
        q = ExecuterSql(db, texte, requete.valeurs());
    } catch (const ErreurSql& e) {
        if (EstConnexionPerdue(e.erreur) || relecture) {
            panne_ = true;
            erreur_ = TexteRefus(e.erreur);
            return false;
        }
        refus = TexteRefus(e.erreur);
    }
    panne_ = false;
    beginResetModel();
    // The reset redraws every row at its end: a signal per coloured row
    // would only have the view work out thousands of rectangles first.
    enChargement_ = true;
    const QList<Ligne> avant = std::exchange(lignes_, {});
    erreur_ = refus;
    if (erreur_.isEmpty()) {
        try {
            lireLignes(q);
        } catch (const ErreurSql& e) {
            // A grid that shows part of a list would pass for the whole of it.
            lignes_ = relecture ? avant : QList<Ligne>{};
            panne_ = relecture;
            erreur_ = TexteRefus(e.erreur);
        }
    }
    enChargement_ = false;
    endResetModel();
    if (panne_) return false;
    lue_ = erreur_.isEmpty();
    texteLu_ = texte;
    valeursLues_ = requete.valeurs();
    return lue_;
}

void ModeleGrilleCode::lireLignes(QSqlQuery& q) {
    // Asked once: the Firebird driver reads the field list from the
    // database at every call.
    QSqlRecord champs = q.record();
    colonnes_ = champs.count();
    while (q.next()) {
        Ligne ligne;
        for (int c = 0; c < colonnes_; ++c) {
            ligne.cellules << q.value(c);
            champs.setValue(c, ligne.cellules.last());
        }
        lignes_.append(ligne);
        // Coloured from the record in hand rather than from a copy of
        // every record kept until the end.
        if (coloriage_) coloriage_(*this, int(lignes_.size() - 1), champs);
    }
    VerifierFinLecture(q);
}

SourceListe::Changement ModeleGrilleCode::changementDepuisLecture(const RequeteSql&) {
    // Every row is read again each time (their colours follow more than the
    // rows); while the server stays away, once said, the rows read stay.
    if (!panne_) return Changement::Possible;
    try {
        ValeurSql(db_, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    } catch (const ErreurSql& e) {
        if (EstConnexionPerdue(e.erreur)) {
            erreur_ = TexteRefus(e.erreur); // said by the caller
            return Changement::ServeurAbsent;
        }
    }
    return Changement::Possible;
}

QVariant ModeleGrilleCode::valeur(int ligne, int colonne) {
    if (ligne < 0 || ligne >= lignes_.size()) return {};
    return lignes_.at(ligne).cellules.value(colonne);
}

int ModeleGrilleCode::ligneDeValeur(int colonne, const QVariant& valeur) {
    const QString cherche = valeur.toString().trimmed();
    for (qsizetype i = 0; i < lignes_.size(); ++i)
        if (lignes_.at(i).cellules.value(colonne).toString().trimmed() == cherche) return int(i);
    return -1;
}

void ModeleGrilleCode::vider(int colonnes) {
    lue_ = false; // filled by hand, not by a load
    beginResetModel();
    lignes_.clear();
    colonnes_ = colonnes;
    endResetModel();
}

int ModeleGrilleCode::ajouterLigne(const QVariantList& cellules) {
    const int ligne = int(lignes_.size());
    beginInsertRows({}, ligne, ligne);
    lignes_.append({cellules, std::nullopt, {}});
    endInsertRows();
    return ligne;
}

void ModeleGrilleCode::setCellule(int ligne, int colonne, const QVariant& valeur) {
    if (ligne < 0 || ligne >= lignes_.size() || colonne < 0 || colonne >= colonnes_) return;
    QVariantList& cellules = lignes_[ligne].cellules;
    while (cellules.size() <= colonne)
        cellules.append(QVariant());
    cellules[colonne] = valeur;
    if (!enChargement_) emit dataChanged(index(ligne, colonne), index(ligne, colonne));
}

QString ModeleGrilleCode::texte(int ligne, int colonne) const {
    if (ligne < 0 || ligne >= lignes_.size()) return {};
    return TexteCellule(lignes_.at(ligne).cellules.value(colonne));
}

void ModeleGrilleCode::setCouleurLigne(int ligne, quint32 bgr) {
    if (ligne < 0 || ligne >= lignes_.size()) return;
    lignes_[ligne].couleur = bgr;
    lignes_[ligne].couleursCellules.clear(); // a row colour paints the whole row, as the later rule wins
    if (!enChargement_) emit dataChanged(index(ligne, 0), index(ligne, colonnes_ - 1), {Qt::BackgroundRole});
}

void ModeleGrilleCode::setCouleurCellule(int ligne, int colonne, quint32 bgr) {
    if (ligne < 0 || ligne >= lignes_.size()) return;
    lignes_[ligne].couleursCellules.insert(colonne, bgr);
    if (!enChargement_) emit dataChanged(index(ligne, colonne), index(ligne, colonne), {Qt::BackgroundRole});
}

std::optional<quint32> ModeleGrilleCode::couleur(int ligne, int colonne) const {
    if (ligne < 0 || ligne >= lignes_.size()) return std::nullopt;
    const Ligne& l = lignes_.at(ligne);
    if (l.couleursCellules.contains(colonne)) return l.couleursCellules.value(colonne);
    return l.couleur;
}

int ModeleGrilleCode::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(lignes_.size());
}

int ModeleGrilleCode::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colonnes_;
}

QVariant ModeleGrilleCode::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return texte(index.row(), index.column());
    case Qt::BackgroundRole: {
        const auto bgr = couleur(index.row(), index.column());
        return bgr ? QVariant(CouleurBGR(*bgr)) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignements_.value(index.column(), Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::EditRole:
        return lignes_.at(index.row()).cellules.value(index.column());
    default:
        return {};
    }
}

QVariant ModeleGrilleCode::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && entetes_.contains(section))
        return entetes_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ModeleGrilleCode::setHeaderData(int section, Qt::Orientation orientation, const QVariant& valeur,
                                     int role) {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole)) return false;
    setEntete(section, valeur.toString());
    return true;
}

void ModeleGrilleCode::setEntete(int colonne, const QString& texte) {
    entetes_.insert(colonne, texte);
    emit headerDataChanged(Qt::Horizontal, colonne, colonne);
}
