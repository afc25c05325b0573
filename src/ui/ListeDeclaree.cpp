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
#include <cmath>
#include <utility>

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
      preparation_(new QTimer(this)), ordre_(definition_.ordreDefaut) {
    if (variante == Variante::Liee) {
        auto modele = std::make_unique<ModeleListeSql>();
        // The default order has its index; the others are sorted once per query.
        modele->setOrdreParPages(definition_.ordreDefaut.expression);
        for (qsizetype c = 0; c < definition_.colonnes.size(); ++c)
            if (definition_.colonnes.at(c).texte) modele->setFormat(int(c), definition_.colonnes.at(c).texte);
        // Told after the scroll that asked for the rows has finished, not
        // from inside the view's fetch.
        // The rows left are counted: the counter counts the rows shown.
        connect(modele.get(), &ModeleListeSql::lectureEchouee, this, [this](const QString& erreur) {
            signalerEchec(erreur);
            compterMaintenant(0);
        });
        // Another workstation wrote while the user pages: the list is read
        // again and counted anew, the view kept on the rows he scrolled to,
        // the record he stands on kept current wherever it now stands; one
        // who went to the last row (Ctrl+End) and stays there stands on the
        // last row.
        connect(modele.get(), &ModeleListeSql::ecritureAilleurs, this, [this] {
            const int total = source_->modele()->rowCount();
            const int active = grille_->ligneActive();
            const bool derniere = total > 0 && active == total - 1 && grille_->ligneEnVue(active);
            relireListe(false, true);
            const int lignes = source_->modele()->rowCount();
            if (derniere && lignes > 0 && grille_->ligneActive() != lignes - 1)
                grille_->activerLigne(lignes - 1);
        });
        // Numbers widen their columns as their pages are read.
        grille_->setMesureParPages(true);
        connect(modele.get(), &ModeleListeSql::pageLue, grille_, &GrilleListe::mesurerNombres);
        source_ = std::move(modele);
    } else
        source_ = std::make_unique<ModeleGrilleCode>();
    source_->setCle(definition_.cle, definition_.colonneCle());
    source_->declarerColonnes(int(definition_.colonnes.size()));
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
    connect(comptage_, &QTimer::timeout, this, [this] { compterMaintenant(0); });
    preparation_->setSingleShot(true);
    preparation_->setInterval(DelaiPreparationComptes);
    connect(preparation_, &QTimer::timeout, this, &ListeDeclaree::preparerComptes);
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
    // A click in a grid its last reading left unread reads it again: the
    // user looks at it, and the server may be back. On the release, so that
    // a box it raises comes after the mouse is let go: one box a click while
    // the failure lasts.
    connect(grille_, &GrilleListe::relachee, this, &ListeDeclaree::signalerSiIllisible);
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
    preparation_->stop();
    requete_ = RequeteListe(definition_, contexte_, textesRecherche(), ordre_,
                            conditionsFenetre ? conditionsFenetre() : QList<ConditionSql>{});
    choisirLecture();
    // The record sought is likely to stand near where the user stood.
    const bool versLaFin = grille_->ligneActive() > total_ / 2;
    // Never read yet, the grid has its headers, in the language and at their
    // widths, before it is: a box that says it could not be stands in front
    // of them, not of a blank grid.
    if (!lue_) SpreadVisual(true);
    rafraichissement_ = true;
    bool lu = lire();
    if (!lu && source_->enPanne()) {
        rafraichissement_ = false;
        garderLignesEnPanne();
        return;
    }
    SpreadVisual(false);
    int ligne = 0;
    if (lu && NoSeqAPointer != 0) {
        const QString cle = QString::number(NoSeqAPointer);
        ligne = source_->lignesDesCles(definition_.colonneCle(), {cle}, versLaFin).value(cle, -1);
    } else if (NoRowAPointer > 0) {
        // A row past the first page is there only once the list is counted;
        // past the end (the last rows deleted), the last row.
        if (lu && source_->comptageEnAttente()) lu = source_->compterLignes();
        ligne = qMin(NoRowAPointer, source_->modele()->rowCount()) - 1;
    }
    lu = lu && lireAutour(qMax(ligne, 0));
    grille_->activerLigne(ligne);
    rafraichissement_ = false;
    if (!lu) signalerEchec(source_->erreur());
    emit afficher(NoSeqAPointer != 0 && ligne >= 0 ? NoSeqAPointer : 0);
    // A long list is counted once its first rows are on screen.
    if (lu && source_->comptageEnAttente())
        comptage_->start();
    else
        compterMaintenant(0);
}

void ListeDeclaree::preparerComptes() {
    preparation_->stop();
    auto* modele = dynamic_cast<ModeleListeSql*>(source_.get());
    if (!modele || !requeteLue_) return;
    try {
        modele->preparerComptes(requete_.sansRecherchesPropres(), contexte_.ConnexionDBase());
    } catch (const ErreurSql&) {
        // Only a saving, run by a timer while the user looks: the next search
        // counts as it can, and says why if it cannot.
    }
}

void ListeDeclaree::choisirLecture() {
    auto* modele = dynamic_cast<ModeleListeSql*>(source_.get());
    if (!modele) return;
    // A search on a joined table that leaves few rows (one vehicle's
    // readings) reads them from that table and sorts them: walking the
    // order's index would look at every row of the list for the few it
    // keeps. One that leaves many finds its first page early on that walk.
    const QSqlDatabase db = contexte_.ConnexionDBase();
    // Searches on the list's own columns are left out of the counts by
    // vehicle: the rows the joined tables' conditions keep then bound the
    // list's rows.
    const RequeteSql jointe = requete_.sansRecherchesPropres();
    const bool recherchesPropres = jointe.conditions.size() != requete_.conditions.size();
    const ComptageParGroupes parGroupes = jointe.parGroupes();
    const ConditionSql borne = requete_.comptageBorne(LignesFiltreSelectif + 1);
    try {
        // Counted from the counts of the list's own rows by vehicle (or
        // supplier, client) where they are kept.
        const std::optional<qint64> n =
            parGroupes.cles.isEmpty() ? std::nullopt : modele->compteParGroupes(jointe, db, false);
        if (n) {
            // The walk finds a page sooner than sorting every row the search
            // keeps where they are many of the list (one row in sixteen of a
            // hundred thousand is a page after four thousand rows), the sort
            // sooner where they are few.
            const double total = double(modele->totalDesGroupes().value_or(0));
            if (double(*n) > qMin<double>(LignesFiltreSelectif, 16 * std::sqrt(total))) {
                // Many rows by the joined tables alone: a search on the
                // list's own columns that leaves few is what narrows it, and
                // is counted from its own index.
                if (recherchesPropres) {
                    const ConditionSql propre = requete_.comptagePropreBorne(LignesFiltreSelectif + 1);
                    requete_.planParJointure =
                        ValeurSql(db, propre.texte, propre.valeurs).toInt() > LignesFiltreSelectif;
                }
                return choisirPages();
            }
            if (borne.estVide()) {
                // Several joined tables filtered: read from the one whose
                // rows leave the fewest rows of the list, each of them looked
                // up in the other tables. Where that is more rows than the
                // walk reads for a page (twice, for the lookups), the walk.
                qint64 moins = -1;
                for (int f = 0; f < parGroupes.cles.size(); ++f) {
                    const JointureFacultative& j = requete_.jointures.at(parGroupes.colonnes.at(f));
                    if (j.planComptage.isEmpty()) continue;
                    const qint64 lignes = modele->compteDuFiltre(jointe, db, f);
                    if (lignes >= 0 && (moins < 0 || lignes < moins)) {
                        moins = lignes;
                        requete_.depart = j.prefixe;
                    }
                }
                const double marche = *n > 0 ? ModeleListeSql::LignesParPage * total / double(*n) : total;
                if (2.0 * double(moins) > marche) {
                    requete_.depart.clear();
                    return choisirPages();
                }
            }
            // Without a table to start from, the engine would sort every row.
            requete_.filtreSelectif = !borne.estVide() || !requete_.depart.isEmpty();
        } else if (!borne.estVide()) {
            // Counted no further than the bound, from the joined table; a
            // search that leaves many has its list counted by vehicle once
            // (see ModeleListeSql::compterLignes), for the next keys.
            requete_.filtreSelectif =
                ValeurSql(db, borne.texte, borne.valeurs).toInt() <= LignesFiltreSelectif;
        }
    } catch (const ErreurSql&) {
        // A database without the index the plan names: the list is read along
        // the order's index. A server away is told by that reading, once.
        requete_.filtreSelectif = false;
        requete_.depart.clear();
    }
    choisirPages();
}

void ListeDeclaree::choisirPages() {
    auto* modele = dynamic_cast<ModeleListeSql*>(source_.get());
    if (!modele) return;
    // The rows of a selective search are sorted once and their keys kept.
    modele->setOrdreParPages(requete_.filtreSelectif ? QString() : definition_.ordreDefaut.expression);
}

void ListeDeclaree::relire(bool montrer) {
    relireListe(montrer, false);
}

void ListeDeclaree::relireListe(bool montrer, bool vueGardee) {
    // Nothing written since the list was read: the rows are the database's.
    // The server away: the rows read stay, and the list has said so once.
    const SourceListe::Changement changement =
        requeteLue_ ? source_->changementDepuisLecture(requete_) : SourceListe::Changement::Possible;
    if (changement == SourceListe::Changement::ServeurAbsent) {
        // Said as any reading that meets it says it, however often the list
        // met it before; the detail is not read again either: it would only
        // meet the server away again.
        garderLignesEnPanne();
        return;
    }
    if (changement == SourceListe::Changement::Aucun) {
        if (montrer) emit afficher(0);
        compterMaintenant(0);
        return;
    }
    // The picked rows outlive the reading, kept by their records' keys: a
    // window shown again reads its rows anew, other workstations may have
    // added or deleted rows before them meanwhile, and a report or graph works
    // on what is picked. A picked record that is gone is no longer picked.
    const int active = grille_->ligneActive();
    // Every row picked (Ctrl+A) stays every row picked, rows added meanwhile
    // included: the whole list is what the user picked.
    const QList<GrilleListe::Bloc> blocs = grille_->blocsSelectionnes();
    const int total = source_->modele()->rowCount();
    const bool toutChoisi = total > 0 && blocs == QList<GrilleListe::Bloc>{{0, total - 1}};
    QList<int> lignes = toutChoisi ? QList<int>{} : grille_->lignesSelectionnees();
    // With none picked, the active row is picked alone, as after a query.
    if (lignes.isEmpty() && active >= 0) lignes << active;
    const QStringList cles = source_->clesDesLignes(lignes);
    const QString cleActive = active >= 0 ? cleLigne(active) : QString();
    // Where the active row stood in the view, to stand there again; or the
    // record at the top of the view, from the page on screen.
    const int haut = grille_->premiereLigneVisible();
    const int decalage = active - haut;
    const QString cleHaut = vueGardee && haut < total ? cleLigne(haut) : QString();
    rafraichissement_ = true;
    // The same list read again: refused, its rows read before stay, as they
    // do for a server away (SourceListe::enPanne).
    bool lu = lire();
    if (!lu && source_->enPanne()) {
        rafraichissement_ = false;
        garderLignesEnPanne();
        return;
    }

    // The top record is looked up on its own: a lookup has the database
    // place its first record and reads the page around it, but finds any
    // other beyond that page by reading every key of the list.
    int nouveauHaut = -1;
    if (vueGardee && lu && !cleHaut.isEmpty())
        nouveauHaut =
            source_->lignesDesCles(definition_.colonneCle(), {cleHaut}, haut > total_ / 2).value(cleHaut, -1);
    const QHash<QString, int> trouvees =
        lu ? source_->lignesDesCles(definition_.colonneCle(), QStringList{cleActive} + cles,
                                    active > total_ / 2)
           : QHash<QString, int>{};
    QList<int> nouvelles;
    for (const QString& cle : cles)
        if (trouvees.contains(cle)) nouvelles << trouvees.value(cle);
    int ligne = cleActive.isEmpty() ? -1 : trouvees.value(cleActive, -1);
    if (ligne < 0) {
        // The active record is gone: the nearest picked record left becomes
        // active, the one below it first.
        for (qsizetype i = 0; i < lignes.size() && ligne < 0; ++i)
            if (lignes.at(i) > active) ligne = trouvees.value(cles.at(i), -1);
        for (qsizetype i = lignes.size() - 1; i >= 0 && ligne < 0; --i)
            if (lignes.at(i) < active) ligne = trouvees.value(cles.at(i), -1);
    }
    if (ligne < 0 && active >= 0 && lu && (!choixSansRemplacant_ || toutChoisi)) {
        // None left, or the row stood on was never read (the server was
        // away): the row now in its place, or the last one, is current and
        // picked, as after a Delete; the user always stands on a record.
        if (source_->comptageEnAttente()) lu = source_->compterLignes();
        const int restantes = source_->modele()->rowCount();
        if (lu && restantes > 0) {
            ligne = qMin(active, restantes - 1);
            if (nouvelles.isEmpty()) nouvelles = {ligne};
        }
    }
    if (vueGardee && lu && nouveauHaut < 0) {
        // The top record gone: the row now in its place, or the last one.
        if (source_->comptageEnAttente()) lu = source_->compterLignes();
        nouveauHaut = qMin(haut, source_->modele()->rowCount() - 1);
    }
    // The rows read now are those the view is to show.
    const int enVue = vueGardee && nouveauHaut >= 0 ? nouveauHaut : ligne >= 0 ? ligne : qMax(active, 0);
    lu = lu && lireAutour(enVue);
    // With no record current before (a list read empty), the first row
    // becomes current, as after a query.
    if (lu && active < 0 && lignes.isEmpty() && source_->modele()->rowCount() > 0) {
        ligne = 0;
        nouvelles = {0};
    }
    SpreadVisual(false);
    grille_->retablirSelection(nouvelles, ligne, !vueGardee);
    if (toutChoisi) grille_->selectAll();
    if (vueGardee) {
        if (nouveauHaut >= 0) grille_->placerLigne(nouveauHaut, 0);
    } else if (ligne >= 0 && trouvees.contains(cleActive)) {
        grille_->placerLigne(ligne, decalage);
    }
    rafraichissement_ = false;
    if (!lu) signalerEchec(source_->erreur());
    // Another record now current (or none) is shown; the same one only when asked.
    const int nouvelle = grille_->ligneActive();
    if (montrer || (nouvelle >= 0 ? cleLigne(nouvelle) : QString()) != cleActive) emit afficher(0);
    compterMaintenant(0);
}

void ListeDeclaree::lireSansEchecDit(const std::function<void()>& lecture) {
    const bool avant = tus_;
    tus_ = true;
    try {
        lecture();
    } catch (const ErreurSql& e) {
        // A step of the window's own (its units, its detail) that stopped the reading.
        signalerEchec(TexteRefus(e.erreur));
    }
    if (avant) return;
    // Posted after the failures this reading has queued (a bound list tells
    // them from the event loop), which thus come first and are weighed too.
    QMetaObject::invokeMethod(this, &ListeDeclaree::finLectureTue, Qt::QueuedConnection);
}

void ListeDeclaree::finLectureTue() {
    tus_ = false;
    // Once, however many of the reading's steps met a failure. The server
    // away: the connection is now known to be away, and the next return
    // reads nothing.
    if (const std::optional<QString> echec = std::exchange(echecTu_, std::nullopt))
        SignalerErreurLecture(contexte_, *echec);
}

void ListeDeclaree::signalerEchecLecture(const QSqlError& erreur) const {
    signalerEchec(TexteRefus(erreur));
}

void ListeDeclaree::signalerEchec(const QString& erreur) const {
    if (!tus_)
        SignalerErreurLecture(contexte_, erreur);
    else if (!echecTu_ || (EstConnexionPerdue(erreur) && !EstConnexionPerdue(*echecTu_)))
        // The server away rather than what it kept from being read.
        echecTu_ = erreur;
}

bool ListeDeclaree::lireAutour(int ligne) {
    requeteLue_ = requeteLue_ && source_->lireAutour(ligne);
    return requeteLue_;
}

bool ListeDeclaree::lire() {
    bool lu = source_->charger(requete_, contexte_.ConnexionDBase());
    // A selective reading names indexes in its plan: a database that lacks
    // one refuses it, and the list is walked along its order instead.
    if (!lu && !source_->enPanne() && requete_.filtreSelectif) {
        requete_.filtreSelectif = false;
        requete_.depart.clear();
        choisirPages();
        lu = source_->charger(requete_, contexte_.ConnexionDBase());
    }
    // The server away leaves the rows of the last reading, as they were.
    requeteLue_ = lu || (source_->enPanne() && requeteLue_);
    lue_ = lue_ || lu;
    return lu;
}

void ListeDeclaree::garderLignesEnPanne() {
    // Said once for this action; the rows read, the current row and the
    // detail stay as they were, and the list is read again on coming back
    // once the server is there again.
    signalerEchec(source_->erreur());
    compterMaintenant(0);
}

QLabel* ListeDeclaree::compteur() const {
    if (source_->comptageEnAttente()) compterMaintenant(0);
    return compteur_;
}

int ListeDeclaree::lTotalRecords() const {
    if (source_->comptageEnAttente()) compterMaintenant(0);
    return total_;
}

void ListeDeclaree::compterMaintenant(int ligne) const {
    comptage_->stop();
    if (requeteLue_ && !source_->compterLignes()) signalerEchec(source_->erreur());
    // The rows the grid shows; a refused list shows none, and its refusal
    // has been told.
    total_ = requeteLue_ ? source_->modele()->rowCount() : 0;
    ecrireCompteur(ligne);
    if (total_ > LignesPreparationComptes && dynamic_cast<ModeleListeSql*>(source_.get()))
        preparation_->start();
}

void ListeDeclaree::ecrireCompteur(int ligne) const {
    if (source_->comptageEnAttente()) {
        compterMaintenant(ligne);
        return;
    }
    const int n = ligne >= 1 ? ligne : grille_->ligneActive() + 1;
    std::optional<QString> texte;
    if (!requeteLue_ || (!lue_ && source_->enPanne()))
        // Refused, or never read with the server away: no count is known,
        // and "no records" would be an answer the database never gave. The
        // failure was told.
        texte = QString();
    else if (total_ == 0)
        texte = textesCadre().texteLangue(QStringLiteral("compteur.aucun"), contexte_.CodeLangue);
    else
        // Rows with none current (its record gone) still count the rows shown.
        texte = textesCadre().texteLangue(
            QStringLiteral("compteur.enreg"), contexte_.CodeLangue,
            {n >= 1 ? QString::number(n) : QStringLiteral("-"), QString::number(total_)});
    if (texte) compteur_->setText(*texte);
}

void ListeDeclaree::SpreadVisual(bool SetLargeur) {
    QAbstractItemModel* modele = source_->modele();
    QStringList arguments;
    for (const QString& a : definition_.argumentsEntetes)
        arguments << (a == EnteteUniteDevise   ? contexte_.UniteDevise
                      : a == EnteteUniteVolume ? contexte_.UniteVolume
                                               : a);
    grille_->setUpdatesEnabled(false);
    for (qsizetype c = 0; c < definition_.colonnes.size(); ++c) {
        const ColonneListe& colonne = definition_.colonnes.at(c);
        const QString cle = QStringLiteral("fpSpread1.col%1").arg(c + 1);
        modele->setHeaderData(int(c), Qt::Horizontal,
                              catalogue().texte(cle, contexte_.CodeLangue, arguments));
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

QList<int> ListeDeclaree::clesChoisies(const QString& messageAucune) {
    QList<int> cles;
    for (const QVariant& cle : clesSelectionnees())
        cles << cle.toInt();
    // A list never read has nothing to pick: its failure is told, not "pick one".
    if (cles.isEmpty() && !signalerSiIllisible())
        Messager(contexte_, catalogue()).afficher(messageAucune, IconeMessage::Avertissement);
    return cles;
}

bool ListeDeclaree::illisible() const {
    return !lue() && !source_->erreur().isEmpty();
}

bool ListeDeclaree::signalerSiIllisible() {
    if (!illisible()) return false;
    // Its last failure told again would be stale once the server is back.
    // No row of its own to keep: its query is run anew, as when it opened.
    RefreshRequete();
    return true;
}
