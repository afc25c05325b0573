#include "ListeDeclaree.h"
#include "GrilleListe.h"
#include "MessagesListe.h"
#include "ModeleGrilleCode.h"
#include "ModeleListeSql.h"
#include "core/ExecutionSql.h"
#include "settings/Catalogue.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTimer>

namespace {

const Catalogue& textesCadre() {
    return Catalogue::de(QStringLiteral("FenetreListe"));
}

} // namespace

ListeDeclaree::ListeDeclaree(Contexte& contexte, DefinitionListe definition, Variante variante,
                             QWidget* parent)
    : QObject(parent), contexte_(contexte), definition_(std::move(definition)), variante_(variante),
      grille_(new GrilleListe(parent)), compteur_(new QLabel(parent)), cadre_(new QGroupBox(parent)),
      dispositionCadre_(new QGridLayout(cadre_)), delai_(new QTimer(this)), comptage_(new QTimer(this)),
      ordre_(definition_.ordreDefaut) {
    if (variante == Variante::Liee) {
        auto modele = std::make_unique<ModeleListeSql>();
        for (qsizetype c = 0; c < definition_.colonnes.size(); ++c)
            if (definition_.colonnes.at(c).texte) modele->setFormat(int(c), definition_.colonnes.at(c).texte);
        // Told after the scroll that asked for the rows has finished, not
        // from inside the view's fetch.
        connect(
            modele.get(), &ModeleListeSql::lectureEchouee, this,
            [this](const QString& erreur) { SignalerErreurLecture(contexte_, erreur); },
            Qt::QueuedConnection);
        source_ = std::move(modele);
    } else
        source_ = std::make_unique<ModeleGrilleCode>();
    for (qsizetype c = 0; c < definition_.colonnes.size(); ++c)
        source_->setAlignement(int(c), definition_.colonnes.at(c).alignement);
    grille_->setObjectName(QStringLiteral("fpSpread1"));
    grille_->setModel(source_->modele());
    compteur_->setObjectName(QStringLiteral("Lbl_RecCnt"));
    cadre_->setObjectName(QStringLiteral("FrameRech"));

    for (const RechercheListe& r : definition_.recherches) {
        auto* boite = new QLineEdit(cadre_);
        boite->setObjectName(r.objet);
        QLabel* libelle = nullptr;
        if (!r.libelle.isEmpty()) {
            libelle = new QLabel(cadre_);
            libelle->setObjectName(r.libelle);
            libelle->setBuddy(boite);
        }
        ajouterAuCadre(libelle, boite);
        bool visible = r.indicateurs.isEmpty();
        for (const QString& code : r.indicateurs)
            visible = visible || contexte_.indicateur(code);
        boite->setVisible(visible);
        if (libelle) libelle->setVisible(visible);
        boites_ << boite;
        connect(boite, &QLineEdit::textChanged, this, &ListeDeclaree::rechercheModifiee);
    }

    delai_->setSingleShot(true);
    connect(delai_, &QTimer::timeout, this, [this] { RefreshRequete(); });
    // A timer, not a queued call: the event loop paints the grid before it
    // runs timers.
    comptage_->setSingleShot(true);
    comptage_->setInterval(0);
    connect(comptage_, &QTimer::timeout, this, [this] {
        if (comptageEnAttente_) compterMaintenant(0);
    });
    connect(grille_, &GrilleListe::enteteClique, this, &ListeDeclaree::trier);
    // Whatever moves the current row (a click, a key, the focus coming back)
    // shows its record: what the window shows is the row it acts on. Moving
    // changes only the row the counter names: the total was counted by the
    // last query. A reading of the list shows its record itself, once.
    // A key held down shows only the row it stops on.
    const auto ligneChoisie = [this] {
        ecrireCompteur(0);
        emit afficher(0);
        emit ligneCouranteChangee();
    };
    connect(grille_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, ligneChoisie] {
        if (!rafraichissement_ && !grille_->enRepetition()) ligneChoisie();
    });
    connect(grille_, &GrilleListe::repetitionFinie, this, ligneChoisie);
}

ListeDeclaree::~ListeDeclaree() = default;

const Catalogue& ListeDeclaree::catalogue() const {
    return Catalogue::de(definition_.nom);
}

ModeleGrilleCode* ListeDeclaree::modeleCode() const {
    return variante_ == Variante::Code ? static_cast<ModeleGrilleCode*>(source_.get()) : nullptr;
}

void ListeDeclaree::ajouterAuCadre(QWidget* libelle, QWidget* champ) {
    // Three label-and-box pairs to a row.
    const int rang = dispositionCadre_->count() / 2;
    const int ligne = rang / 3;
    const int colonne = (rang % 3) * 2;
    if (libelle) {
        libelle->setParent(cadre_);
        dispositionCadre_->addWidget(libelle, ligne, colonne, Qt::AlignRight);
    } else {
        dispositionCadre_->addWidget(new QWidget(cadre_), ligne, colonne); // keeps the pairs aligned
    }
    champ->setParent(cadre_);
    dispositionCadre_->addWidget(champ, ligne, colonne + 1);
}

QStringList ListeDeclaree::textesRecherche() const {
    QStringList textes;
    for (const QLineEdit* boite : boites_)
        textes << boite->text();
    return textes;
}

void ListeDeclaree::rechercheModifiee() {
    if (rafraichissement_) return;
    if (definition_.delaiRecherche > 0)
        delai_->start(definition_.delaiRecherche);
    else
        RefreshRequete();
}

void ListeDeclaree::RefreshRequete(int NoSeqAPointer, int NoRowAPointer) {
    delai_->stop();
    requete_ = RequeteListe(definition_, contexte_, textesRecherche(), ordre_,
                            conditionsFenetre ? conditionsFenetre() : QList<ConditionSql>{});
    rafraichissement_ = true;
    const bool lu = lire();
    SpreadVisual(false);
    int ligne = 0;
    if (NoSeqAPointer != 0)
        ligne = source_->ligneDeValeur(definition_.colonneCle(), NoSeqAPointer);
    else if (NoRowAPointer > 0)
        ligne = NoRowAPointer - 1;
    grille_->activerLigne(ligne);
    rafraichissement_ = false;
    if (!lu) SignalerErreurLecture(contexte_, source_->erreur());
    emit afficher(NoSeqAPointer != 0 && ligne >= 0 ? NoSeqAPointer : 0);
    compterApresLecture();
}

void ListeDeclaree::compterApresLecture() {
    if (variante_ == Variante::Liee && requeteLue_) {
        comptageEnAttente_ = true;
        comptage_->start();
    } else {
        compterMaintenant(0);
    }
}

void ListeDeclaree::relire(bool montrer) {
    // The picked rows outlive the reading, kept by their records' keys: a
    // window shown again reads its rows anew, other workstations may have
    // added or deleted rows before them meanwhile, and a report or graph works
    // on what is picked. A picked record that is gone is no longer picked.
    const int active = grille_->ligneActive();
    QList<int> lignes = grille_->lignesSelectionnees();
    // With none picked, the active row is picked alone, as after a query.
    if (lignes.isEmpty() && active >= 0) lignes << active;
    QStringList cles;
    for (int ligne : lignes)
        cles << cleLigne(ligne);
    const QString cleActive = active >= 0 ? cleLigne(active) : QString();
    rafraichissement_ = true;
    const bool lu = lire();
    SpreadVisual(false);

    const QHash<QString, int> trouvees = lignesDesCles(cles + QStringList{cleActive});
    QList<int> nouvelles;
    for (const QString& cle : cles)
        if (trouvees.contains(cle)) nouvelles << trouvees.value(cle);
    int ligne = cleActive.isEmpty() ? -1 : trouvees.value(cleActive, -1);
    if (ligne < 0) {
        // The active record is gone: the nearest picked record left becomes
        // active, the one below it first; with none left, no row is active
        // rather than another record standing in for it.
        for (qsizetype i = 0; i < lignes.size() && ligne < 0; ++i)
            if (lignes.at(i) > active) ligne = trouvees.value(cles.at(i), -1);
        for (qsizetype i = lignes.size() - 1; i >= 0 && ligne < 0; --i)
            if (lignes.at(i) < active) ligne = trouvees.value(cles.at(i), -1);
    }
    grille_->retablirSelection(nouvelles, ligne);
    rafraichissement_ = false;
    if (!lu) SignalerErreurLecture(contexte_, source_->erreur());
    // Another record now current (or none) is shown; the same one only when asked.
    const int nouvelle = grille_->ligneActive();
    if (montrer || (nouvelle >= 0 ? cleLigne(nouvelle) : QString()) != cleActive) emit afficher(0);
    compterApresLecture();
}

QHash<QString, int> ListeDeclaree::lignesDesCles(const QStringList& cles) {
    QSet<QString> cherchees(cles.cbegin(), cles.cend());
    cherchees.remove(QString());
    // A bound list holds only the rows the grid has shown: a key the query no
    // longer gives is left out first, so that looking for it does not read
    // every row of a long list.
    if (variante_ == Variante::Liee && !cherchees.isEmpty()) cherchees = clesPresentes(cherchees);
    QHash<QString, int> trouvees;
    QAbstractItemModel* modele = source_->modele();
    for (int ligne = 0; trouvees.size() < cherchees.size(); ++ligne) {
        while (ligne >= modele->rowCount() && modele->canFetchMore(QModelIndex()))
            modele->fetchMore(QModelIndex());
        if (ligne >= modele->rowCount()) break;
        const QString cle = cleLigne(ligne);
        if (cherchees.contains(cle) && !trouvees.contains(cle)) trouvees.insert(cle, ligne);
    }
    return trouvees;
}

QSet<QString> ListeDeclaree::clesPresentes(const QSet<QString>& cles) const {
    // A grouped query, or keys that are not numbers, are sought row by row.
    if (!requeteLue_ || !requete_.groupement.isEmpty()) return cles;
    QList<int> nombres;
    for (const QString& cle : cles) {
        bool ok = false;
        nombres << cle.toInt(&ok);
        if (!ok) return cles;
    }
    RequeteSql r = requete_;
    r.selection = {definition_.cle};
    r.ordre = {};
    r.conditions << ConditionListeCles(definition_.cle, nombres);
    QSet<int> lues;
    try {
        QSqlQuery q = ExecuterSql(contexte_.ConnexionDBase(), r.texte(), r.valeurs());
        while (q.next())
            lues << q.value(0).toInt();
        VerifierFinLecture(q);
    } catch (const ErreurSql&) {
        return cles; // the rows themselves say which keys are left
    }
    QSet<QString> presentes;
    for (const QString& cle : cles)
        if (lues.contains(cle.toInt())) presentes << cle;
    return presentes;
}

bool ListeDeclaree::lire() {
    requeteLue_ = source_->charger(requete_, contexte_.ConnexionDBase());
    return requeteLue_;
}

QLabel* ListeDeclaree::compteur() const {
    if (comptageEnAttente_) compterMaintenant(0);
    return compteur_;
}

int ListeDeclaree::lTotalRecords() const {
    if (comptageEnAttente_) compterMaintenant(0);
    return total_;
}

void ListeDeclaree::compterMaintenant(int ligne) const {
    comptageEnAttente_ = false;
    // A refused list shows no row, whatever a count that leaves out the
    // select list or a join would find; its refusal has been told.
    total_ = 0;
    if (requeteLue_ && variante_ == Variante::Code) {
        // A code-filled grid holds every row of the query: counting them again
        // would run the whole query a second time.
        total_ = source_->modele()->rowCount();
    } else if (requeteLue_) {
        try {
            total_ = compter(true);
        } catch (const ErreurSql&) {
            // A plan the database refuses is tried once more without it.
            try {
                total_ = compter(false);
            } catch (const ErreurSql& e) {
                SignalerErreurLecture(contexte_, e.erreur.text());
            }
        }
    }
    ecrireCompteur(ligne);
}

int ListeDeclaree::compter(bool avecPlan) const {
    return ValeurSql(contexte_.ConnexionDBase(), requete_.texteComptage(avecPlan), requete_.valeurs())
        .toInt();
}

void ListeDeclaree::ecrireCompteur(int ligne) const {
    if (comptageEnAttente_) {
        compterMaintenant(ligne);
        return;
    }
    const int n = ligne >= 1 ? ligne : grille_->ligneActive() + 1;
    std::optional<QString> texte;
    if (total_ == 0)
        texte = textesCadre().texteLangue(QStringLiteral("compteur.aucun"), contexte_.CodeLangue);
    else if (n >= 1)
        texte = textesCadre().texteLangue(QStringLiteral("compteur.enreg"), contexte_.CodeLangue,
                                          {QString::number(n), QString::number(total_)});
    if (texte) compteur_->setText(*texte);
}

void ListeDeclaree::SpreadVisual(bool SetLargeur) {
    QAbstractItemModel* modele = source_->modele();
    grille_->setUpdatesEnabled(false);
    for (qsizetype c = 0; c < definition_.colonnes.size(); ++c) {
        const ColonneListe& colonne = definition_.colonnes.at(c);
        const QString cle = QStringLiteral("fpSpread1.col%1").arg(c + 1);
        modele->setHeaderData(int(c), Qt::Horizontal,
                              catalogue().texte(cle, contexte_.CodeLangue, definition_.argumentsEntetes));
        grille_->setColumnHidden(int(c), colonne.largeur <= 0);
        if (SetLargeur && colonne.largeur > 0) grille_->setLargeurCaracteres(int(c), colonne.largeur);
    }
    grille_->setUpdatesEnabled(true);
}

void ListeDeclaree::trier(int colonne) {
    if (colonne < 0 || colonne >= definition_.colonnes.size()) return;
    const QString expression = definition_.colonnes.at(colonne).tri;
    if (expression.isEmpty()) return;
    ordre_ = BasculerTri(ordre_, expression);
    RefreshRequete();
}

QString ListeDeclaree::cleLigne(int ligne) const {
    return source_->valeur(ligne, definition_.colonneCle()).toString().trimmed();
}

QVariantList ListeDeclaree::clesSelectionnees() const {
    QVariantList cles;
    for (int ligne : grille_->lignesSelectionnees())
        cles << cleLigne(ligne);
    return cles;
}

QList<int> ListeDeclaree::clesChoisies(const QString& messageAucune) const {
    QList<int> cles;
    for (const QVariant& cle : clesSelectionnees())
        cles << cle.toInt();
    if (cles.isEmpty()) Messager(contexte_, catalogue()).afficher(messageAucune, IconeMessage::Avertissement);
    return cles;
}
