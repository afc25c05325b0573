#include "ModeleListeSql.h"
#include "DateNullable.h"
#include "core/ExecutionSql.h"

#include <QDate>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

QString TexteCellule(const QVariant& valeur) {
    if (valeur.isNull()) return {};
    if (valeur.typeId() == QMetaType::QDate) return QLocale().toString(valeur.toDate(), FormatDateCourt());
    if (valeur.typeId() == QMetaType::QDateTime)
        return QLocale().toString(valeur.toDateTime(), FormatDateCourt() + QStringLiteral(" HH:mm"));
    return valeur.toString();
}

ModeleListeSql::ModeleListeSql(QObject* parent) : QAbstractTableModel(parent) {}

void ModeleListeSql::setCle(const QString& expression, int colonne) {
    cle_ = expression;
    colonneCle_ = colonne;
}

void ModeleListeSql::declarerColonnes(int colonnes) {
    beginResetModel();
    colonnes_ = colonnes;
    endResetModel();
}

bool ModeleListeSql::charger(const RequeteSql& requete, const QSqlDatabase& db) {
    // The mark before the rows: a write committed while they are read
    // shows as a change the next time the mark is compared. Asked first, it
    // also finds the server away before anything read is let go: the rows
    // read stay shown, as while scrolling, and nothing more is asked of the
    // database until the next load.
    MarqueEcriture marque;
    try {
        marque = MarqueEcritureApres(db, marque_);
    } catch (const ErreurSql& e) {
        if (EstConnexionPerdue(e.erreur)) {
            db_ = db;
            panne_ = true;
            erreurPanne_ = TexteRefus(e.erreur);
            comptageEnAttente_ = false;
            return false;
        }
    }
    // The same list read again is put to the database first, asked for no
    // row: refused now (a column another workstation renamed), its rows read
    // before stay shown, as for a server away, rather than a list that
    // passes for empty. The columns are read after the keys, once the rows
    // read are let go.
    if (marque_.lue() && erreur_.isEmpty() && lignes_ > 0 && requete.texte() == requete_.texte() &&
        requete.valeurs() == requete_.valeurs()) {
        try {
            RequeteSql r = requete;
            r.ordre = {};
            ExecuterSql(db, r.texte() + QStringLiteral(" ROWS 0"), r.valeurs());
        } catch (const ErreurSql& e) {
            db_ = db;
            panne_ = true;
            erreurPanne_ = TexteRefus(e.erreur);
            return false;
        }
    }
    beginResetModel();
    requete_ = requete;
    db_ = db;
    pages_.clear();
    instantane_.clear();
    rangs_.clear();
    champs_ = {};
    erreur_.clear();
    panne_ = false;
    erreurPanne_.clear();
    ecritAilleurs_ = false;
    colonnes_ = int(requete.selection.size());
    // What a row's columns depend on: its select list and FROM.
    signature_ = requete.selection.join(QChar(0x1F)) + QChar(0x1E) + requete.depuis;
    for (const JointureFacultative& j : requete.jointures)
        signature_ += QChar(0x1E) + j.texte;
    enMemoire_ = parCles() && !ordreLuParPages();
    // The first page first: a list shorter than a page is counted by it, and
    // a longer one shows its first rows before it is counted (compterLignes).
    lignes_ = LignesParPage;
    try {
        marque_ = marque.lue() ? marque : MarqueEcritureApres(db_, marque_);
        if (enMemoire_) {
            lireInstantane(marque_);
            lignes_ = int(instantane_.size());
        } else {
            Page p;
            lirePage(0, p, false);
            pages_.insert(0, p);
            lignes_ = int(p.cles.size());
        }
    } catch (const ErreurSql& e) {
        erreur_ = TexteRefus(e.erreur);
        marque_ = {};
        lignes_ = 0;
    }
    comptageEnAttente_ = !enMemoire_ && lignes_ == LignesParPage;
    endResetModel();
    return erreur_.isEmpty();
}

bool ModeleListeSql::ordreLuParPages() const {
    const OrdreTri& ordre = requete_.ordre;
    return !requete_.ordreSurValeur(cle_) ||
           ordre.expression.compare(ordreParPages_, Qt::CaseInsensitive) == 0;
}

SourceListe::Changement ModeleListeSql::changementDepuisLecture(const RequeteSql& requete) {
    try {
        const MarqueEcriture maintenant = LireMarqueEcriture(db_, marque_.plancher);
        const bool meme = marque_.lue() && maintenant == marque_ && erreur_.isEmpty() && !panne_ &&
                          requete.texte() == requete_.texte() && requete.valeurs() == requete_.valeurs();
        return meme ? Changement::Aucun : Changement::Possible;
    } catch (const ErreurSql& e) {
        if (!EstConnexionPerdue(e.erreur)) return Changement::Possible; // the reading will say why
        // Said by the caller, however often the list met it before.
        panne_ = true;
        erreurPanne_ = TexteRefus(e.erreur);
        return Changement::ServeurAbsent;
    }
}

void ModeleListeSql::verifierEcrituresAilleurs() const {
    // Rows added or gone since the list was counted: the count, and the
    // pages read before, are no longer the database's.
    if (ecritAilleurs_ || !parCles() || !marque_.lue()) return;
    if (LireMarqueEcriture(db_, marque_.plancher) == marque_) return;
    ecritAilleurs_ = true;
    auto* modele = const_cast<ModeleListeSql*>(this);
    QMetaObject::invokeMethod(
        modele, [modele] { emit modele->ecritureAilleurs(); }, Qt::QueuedConnection);
}

void ModeleListeSql::panne(const QString& erreur) const {
    if (panne_) return;
    panne_ = true;
    erreurPanne_ = erreur;
    auto* modele = const_cast<ModeleListeSql*>(this);
    QMetaObject::invokeMethod(
        modele, [modele, erreur] { emit modele->lectureEchouee(erreur); }, Qt::QueuedConnection);
}

void ModeleListeSql::lireInstantane(const MarqueEcriture& marque) const {
    marqueInstantane_ = marque;
    rangs_.clear();
    QList<int> cles;
    QSqlQuery q = ExecuterSql(db_, requete_.texteCles(cle_), requete_.valeurs());
    while (q.next())
        cles << q.value(0).toInt();
    VerifierFinLecture(q);
    instantane_ = std::move(cles);
}

int ModeleListeSql::rangEnMemoire(int cle) const {
    if (rangs_.isEmpty() && !instantane_.isEmpty()) {
        rangs_.reserve(instantane_.size());
        for (qsizetype i = 0; i < instantane_.size(); ++i)
            rangs_.insert(instantane_.at(i), int(i));
    }
    return rangs_.value(cle, -1);
}

void ModeleListeSql::clesEnMemoire(int numero, int ligne, Page& p, bool verifier) const {
    if (verifier) {
        const MarqueEcriture maintenant = LireMarqueEcriture(db_, marqueInstantane_.plancher);
        if (!(maintenant == marqueInstantane_)) lireInstantane(MarqueEcritureApres(db_, marqueInstantane_));
    }
    const int debut = numero * LignesParPage;
    const int lignes = qMin(LignesParPage, lignes_ - debut);
    p.cles.clear();
    p.lue = true;
    if (lignes <= 0) return;
    // Where the page starts among the keys: after the last row of the page
    // above, or before the first of the page below, when one is read; the
    // keys may have been read again since, with rows added or gone above.
    int depart = debut;
    const auto apresLeDessus = [&] {
        const auto dessus = pages_.constFind(numero - 1);
        if (dessus == pages_.cend() || !dessus->lue || dessus->cles.size() != LignesParPage) return false;
        const int rang = rangEnMemoire(dessus->cles.last().toInt());
        if (rang < 0) return false;
        depart = rang + 1;
        return true;
    };
    const auto avantLeDessous = [&] {
        const auto dessous = pages_.constFind(numero + 1);
        if (dessous == pages_.cend() || !dessous->lue || dessous->cles.isEmpty() || lignes != LignesParPage)
            return false;
        const int rang = rangEnMemoire(dessous->cles.first().toInt());
        if (rang < LignesParPage) return false;
        depart = rang - LignesParPage;
        return true;
    };
    const bool parLeBas = ligne >= debut + LignesParPage / 2;
    if (parLeBas ? !avantLeDessous() && !apresLeDessus() : !apresLeDessus() && !avantLeDessous())
        depart = debut;
    for (qsizetype i = depart; i < qMin<qsizetype>(depart + lignes, instantane_.size()); ++i)
        p.cles << instantane_.at(i);
}

std::optional<qint64> ModeleListeSql::compteParGroupes(const RequeteSql& requete, const QSqlDatabase& db,
                                                       bool lire) {
    const ComptageParGroupes plan = requete.parGroupes();
    if (plan.estVide()) return std::nullopt;
    return groupes_.compter(db, plan, lire);
}

bool ModeleListeSql::compterLignes() {
    if (!comptageEnAttente_) return true;
    comptageEnAttente_ = false;
    if (!erreur_.isEmpty() || panne_) return true; // a page refused, or the server away, has told why
    int total = lignes_;
    // The count leaves out the joins nothing needs, and names a plan for a
    // search on a joined table; a database that lacks an index the plan
    // names counts without it.
    try {
        // Counted from the counts of the list's own rows by the keys its
        // joins follow while they are kept. A search on joined tables that no
        // count plan starts from reads them first (it would group the rows
        // just as well to count them once), unless a box on the list's own
        // columns is filled: those counts would serve this text alone, and
        // would put out the ones the next keys use.
        const bool recherchesPropres =
            requete_.sansRecherchesPropres().conditions.size() != requete_.conditions.size();
        const bool lire = !recherchesPropres && !requete_.parGroupes().cles.isEmpty() &&
                          requete_.comptageBorne(1).estVide();
        if (const std::optional<qint64> n = compteParGroupes(requete_, db_, lire)) {
            total = int(*n);
        } else {
            const ConditionSql comptage = requete_.comptage(true);
            total = ValeurSql(db_, comptage.texte, comptage.valeurs).toInt();
        }
    } catch (const ErreurSql&) {
        try {
            total = ValeurSql(db_, requete_.texteComptage(false), requete_.valeurs()).toInt();
        } catch (const ErreurSql& e) {
            // The server away: the rows read stay, counted as they are.
            if (EstConnexionPerdue(e.erreur)) {
                panne_ = true;
                erreurPanne_ = TexteRefus(e.erreur);
            } else {
                erreur_ = TexteRefus(e.erreur);
            }
            return false;
        }
    }
    if (total > lignes_) {
        beginInsertRows({}, lignes_, total - 1);
        lignes_ = total;
        endInsertRows();
    } else if (total < lignes_) { // rows deleted since the first page
        beginRemoveRows({}, total, lignes_ - 1);
        lignes_ = total;
        endRemoveRows();
    }
    return true;
}

bool ModeleListeSql::lireAutour(int ligne) {
    if (erreur_.isEmpty()) {
        try {
            if (lignes_ == 0) {
                // No row to read: the select list is still put to the database,
                // so that a list it refuses is told as refused, not as empty.
                // Asked for none: a condition that holds for no row would
                // still have the engine walk the list to find that out.
                RequeteSql r = requete_;
                r.ordre = {};
                lireLignes(r.texte() + QStringLiteral(" ROWS 0"), r.valeurs());
            } else {
                const int numero = qBound(0, ligne, lignes_ - 1) / LignesParPage;
                Page p = pages_.value(numero);
                lirePage(numero, p, true, ligne);
                pages_.insert(numero, p);
            }
        } catch (const ErreurSql& e) {
            if (!EstConnexionPerdue(e.erreur)) {
                erreur_ = TexteRefus(e.erreur);
            } else {
                // The rows read stay; the caller tells why the others are blank.
                panne_ = true;
                erreurPanne_ = TexteRefus(e.erreur);
                return false;
            }
        }
    }
    if (erreur_.isEmpty()) return true;
    // A grid that shows part of a list would pass for the whole of it.
    beginResetModel();
    comptageEnAttente_ = false;
    lignes_ = 0;
    pages_.clear();
    endResetModel();
    return false;
}

int ModeleListeSql::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : lignes_;
}

int ModeleListeSql::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colonnes_;
}

int ModeleListeSql::lignesLues() const {
    int lues = 0;
    for (const Page& p : pages_)
        lues += int(p.lignes.isEmpty() ? p.cles.size() : p.lignes.size());
    return lues;
}

const ModeleListeSql::Page* ModeleListeSql::page(int ligne, bool avecColonnes) const {
    if (ligne < 0 || ligne >= lignes_ || !erreur_.isEmpty()) return nullptr;
    const int numero = ligne / LignesParPage;
    if (panne_) {
        // Only what was read before the server went away.
        const auto lue = pages_.constFind(numero);
        return lue != pages_.cend() && lue->lue && (!avecColonnes || !lue->lignes.isEmpty()) ? &*lue
                                                                                             : nullptr;
    }
    Page& p = pages_[numero];
    try {
        if (!p.lue) verifierEcrituresAilleurs();
        lirePage(numero, p, avecColonnes, ligne);
    } catch (const ErreurSql& e) {
        if (EstConnexionPerdue(e.erreur)) {
            // The keys of the page may have been read without its columns.
            if (!p.lue) pages_.remove(numero);
            panne(TexteRefus(e.erreur));
        } else {
            pages_.remove(numero);
            echec(numero, TexteRefus(e.erreur));
        }
        return nullptr;
    }
    return &p;
}

void ModeleListeSql::lirePage(int numero, Page& p, bool avecColonnes, int ligne) const {
    const QVariantList bornes{numero * LignesParPage + 1, (numero + 1) * LignesParPage};
    const QString rangs = QStringLiteral(" ROWS ? TO ?");
    if (!parCles()) {
        if (p.lue) return;
        p.lignes = lireLignes(requete_.texte() + rangs, requete_.valeurs() + bornes);
        for (const QVariantList& l : std::as_const(p.lignes))
            p.cles << l.value(colonneCle_);
        p.lue = true;
        signalerPage(numero, int(p.lignes.size()));
        return;
    }
    if (!p.lue && enMemoire_) clesEnMemoire(numero, ligne, p, true);
    if (!p.lue && !lirePageVoisine(numero, ligne, p)) {
        QSqlQuery q = ExecuterSql(db_, requete_.texteCles(cle_) + rangs, requete_.valeurs() + bornes);
        while (q.next())
            p.cles << q.value(0);
        VerifierFinLecture(q);
        p.lue = true;
    }
    if (!avecColonnes || !p.lignes.isEmpty() || p.cles.isEmpty()) return;
    // The columns of the page's records, by their keys, in the page's order.
    // Those read since the mark this load started from are the database's
    // still (a search that keeps the rows shown reads none of them again);
    // the others are read.
    if (!marque_.lue() || marqueLignes_ != marque_ || signatureLignes_ != signature_ ||
        lignesConnues_.size() > MaxLignesConnues) {
        lignesConnues_.clear();
        marqueLignes_ = marque_;
        signatureLignes_ = signature_;
    }
    QList<int> cles;
    for (const QVariant& c : std::as_const(p.cles))
        if (!lignesConnues_.contains(c.toString().trimmed())) cles << c.toInt();
    if (!cles.isEmpty()) {
        RequeteSql r = requete_;
        r.conditions = {ConditionListeCles(cle_, cles)};
        r.ordre = {};
        for (const QVariantList& l : lireLignes(r.texte(), r.valeurs()))
            lignesConnues_.insert(l.value(colonneCle_).toString().trimmed(), l);
    }
    for (const QVariant& c : std::as_const(p.cles)) {
        // A record deleted between the two reads keeps its row, empty, until
        // the list is read again.
        QVariantList vide(colonnes_);
        if (colonneCle_ >= 0 && colonneCle_ < colonnes_) vide[colonneCle_] = c;
        p.lignes << lignesConnues_.value(c.toString().trimmed(), vide);
    }
    signalerPage(numero, int(p.lignes.size()));
}

void ModeleListeSql::signalerPage(int numero, int lignes) const {
    if (lignes == 0) return;
    const int premiere = numero * LignesParPage;
    QMetaObject::invokeMethod(
        const_cast<ModeleListeSql*>(this),
        [modele = const_cast<ModeleListeSql*>(this), premiere, lignes] {
            const int derniere = qMin(premiere + lignes, modele->lignes_) - 1;
            if (derniere >= premiere) emit modele->pageLue(premiere, derniere);
        },
        Qt::QueuedConnection);
}

QVariantList ModeleListeSql::ancre(int cle) const {
    if (!requete_.ordreSurValeur(cle_)) return {cle};
    RequeteSql r = requete_;
    r.selection = {requete_.expressionOrdre()};
    r.conditions = {ConditionListeCles(cle_, {cle})};
    r.ordre = {};
    const QVariant valeur = ValeurSql(db_, r.texte(), r.valeurs());
    if (valeur.isNull()) return {}; // gone, or NULL: only the database compares it
    return {valeur, valeur, cle};
}

QVariantList ModeleListeSql::clesDepuis(const QVariantList& ancre, bool apres, int combien) const {
    QVariantList lues;
    if (combien <= 0 || ancre.isEmpty()) return lues;
    QSqlQuery q = ExecuterSql(db_, requete_.texteClesDepuis(cle_, apres) + QStringLiteral(" ROWS 1 TO ?"),
                              requete_.valeurs() + ancre + QVariantList{combien});
    while (q.next())
        lues << q.value(0);
    VerifierFinLecture(q);
    return lues;
}

void ModeleListeSql::lirePageAutour(int numero, int ligne, const QVariantList& ancre, Page& p) const {
    // The page is read from the record on either side, along the order's
    // index where there is one, instead of counting every row above it.
    const int debut = numero * LignesParPage;
    const int fin = qMin(debut + LignesParPage, lignes_);
    const QVariantList apres = clesDepuis(ancre, true, fin - ligne);
    QVariantList avant = clesDepuis(ancre, false, ligne - debut);
    // A record whose value is NULL, or rows changed since the count: the
    // page is read by its place in the list.
    if (apres.size() != fin - ligne || apres.first() != ancre.last() || avant.size() != ligne - debut) {
        lirePage(numero, p, false);
        return;
    }
    std::reverse(avant.begin(), avant.end());
    p.cles = avant + apres;
    p.lue = true;
}

bool ModeleListeSql::lirePageVoisine(int numero, int ligne, Page& p) const {
    const int debut = numero * LignesParPage;
    const int lignes = qMin(LignesParPage, lignes_ - debut);
    if (lignes <= 0) return false;
    // The keys from the neighbour's record on (`apres`: that record first)
    // or back (without it); fewer than `combien` besides it: NULLs beyond it,
    // which no range reaches, or rows gone since the count.
    const auto depuis = [&](int cle, bool apres, int combien) {
        const QVariantList a = ancre(cle);
        const int elle = apres ? 1 : 0;
        QVariantList lues = clesDepuis(a, apres, combien + elle);
        if (lues.size() != combien + elle || (apres && lues.first() != a.last())) return QVariantList{};
        if (apres) lues.removeFirst();
        return lues;
    };
    const auto apresLeDessus = [&] {
        const auto dessus = pages_.constFind(numero - 1);
        if (dessus == pages_.cend() || !dessus->lue || dessus->cles.size() != LignesParPage) return false;
        p.cles = depuis(dessus->cles.last().toInt(), true, lignes);
        return !p.cles.isEmpty();
    };
    const auto avantLeDessous = [&] {
        const auto dessous = pages_.constFind(numero + 1);
        if (dessous == pages_.cend() || !dessous->lue || dessous->cles.isEmpty() || lignes != LignesParPage)
            return false;
        p.cles = depuis(dessous->cles.first().toInt(), false, LignesParPage);
        std::reverse(p.cles.begin(), p.cles.end());
        return !p.cles.isEmpty();
    };
    const bool parLeBas = ligne >= debut + LignesParPage / 2;
    p.lue = parLeBas ? avantLeDessous() || apresLeDessus() : apresLeDessus() || avantLeDessous();
    return p.lue;
}

QList<QVariantList> ModeleListeSql::lireLignes(const QString& texte, const QVariantList& valeurs) const {
    QSqlQuery q = ExecuterSql(db_, texte, valeurs);
    // Asked once: the Firebird driver reads the field list from the database
    // at every call.
    if (champs_.isEmpty()) champs_ = q.record();
    QList<QVariantList> lignes;
    while (q.next()) {
        QVariantList l;
        l.reserve(colonnes_);
        // A number as its column keeps it: every grid shows, sorts its text
        // and hands on the digits the database holds, not the driver's noise.
        for (int c = 0; c < colonnes_; ++c)
            l << ValeurColonne(champs_.field(c), q.value(c));
        lignes << l;
    }
    VerifierFinLecture(q);
    return lignes;
}

QList<int> ModeleListeSql::lireCles() const {
    if (enMemoire_) return instantane_;
    QList<int> cles;
    QSqlQuery q = ExecuterSql(db_, requete_.texteCles(cle_), requete_.valeurs());
    while (q.next())
        cles << q.value(0).toInt();
    VerifierFinLecture(q);
    return cles;
}

void ModeleListeSql::lireToutesLesCles() const {
    if (enMemoire_) {
        for (int numero = 0; numero * LignesParPage < lignes_; ++numero) {
            Page& p = pages_[numero];
            if (!p.lue) clesEnMemoire(numero, -1, p, false);
        }
        return;
    }
    const QList<int> toutes = lireCles();
    for (int numero = 0; numero * LignesParPage < qMin<qsizetype>(lignes_, toutes.size()); ++numero) {
        Page& p = pages_[numero];
        if (p.lue) continue;
        const qsizetype debut = qsizetype(numero) * LignesParPage;
        for (qsizetype i = debut; i < std::min<qsizetype>({debut + LignesParPage, toutes.size(), lignes_});
             ++i)
            p.cles << toutes.at(i);
        p.lue = true;
    }
}

void ModeleListeSql::echec(int numero, const QString& erreur) const {
    if (!erreur_.isEmpty()) return;
    erreur_ = erreur;
    auto* modele = const_cast<ModeleListeSql*>(this);
    QMetaObject::invokeMethod(
        modele,
        [modele, numero] {
            const int debut = numero * LignesParPage;
            if (debut < modele->lignes_) {
                modele->beginRemoveRows({}, debut, modele->lignes_ - 1);
                modele->lignes_ = debut;
                for (auto it = modele->pages_.begin(); it != modele->pages_.end();)
                    it = it.key() >= numero ? modele->pages_.erase(it) : std::next(it);
                modele->endRemoveRows();
            }
            emit modele->lectureEchouee(modele->erreur_);
        },
        Qt::QueuedConnection);
}

QVariant ModeleListeSql::valeur(int ligne, int colonne) {
    const int i = ligne % LignesParPage;
    if (colonne == colonneCle_ && parCles()) {
        const Page* p = page(ligne, false);
        return p && i < p->cles.size() ? p->cles.at(i) : QVariant();
    }
    const Page* p = page(ligne, true);
    return p && i < p->lignes.size() ? p->lignes.at(i).value(colonne) : QVariant();
}

int ModeleListeSql::ligneDeValeur(int colonne, const QVariant& cherchee) {
    const QString cherche = cherchee.toString().trimmed();
    if (colonne == colonneCle_ && parCles()) return lignesDesCles(colonne, {cherche}).value(cherche, -1);
    for (int ligne = 0; ligne < lignes_; ++ligne)
        if (valeur(ligne, colonne).toString().trimmed() == cherche) return ligne;
    return -1;
}

QHash<QString, int> ModeleListeSql::lignesDesCles(int colonne, const QStringList& cles, bool versLaFin) {
    if (colonne != colonneCle_ || !parCles()) return SourceListe::lignesDesCles(colonne, cles, versLaFin);
    QList<int> nombres;
    QSet<int> restantes;
    nombres.reserve(cles.size());
    for (const QString& cle : cles) {
        bool ok = false;
        const int n = cle.toInt(&ok);
        if (ok && !restantes.contains(n)) {
            nombres << n;
            restantes.insert(n);
        }
    }
    QHash<QString, int> trouvees;
    // Where a record stands is told from either end of the whole list.
    if (nombres.isEmpty() || !compterLignes() || !erreur_.isEmpty() || lignes_ == 0) return trouvees;
    // A record stands where a page read shows it; one not found in the keys
    // of the whole list is gone. No statement names a record it looks for,
    // but the first one: however many were picked, they are found in memory.
    const auto chercherDansLesPages = [&] {
        for (auto it = pages_.cbegin(); it != pages_.cend() && !restantes.isEmpty(); ++it) {
            if (!it->lue) continue;
            const int debut = it.key() * LignesParPage;
            for (qsizetype i = 0; i < it->cles.size(); ++i)
                if (const int cle = it->cles.at(i).toInt(); restantes.remove(cle))
                    trouvees.insert(QString::number(cle), debut + int(i));
        }
    };
    try {
        chercherDansLesPages();
        if (enMemoire_) {
            for (int n : std::as_const(nombres))
                if (const int rang = rangEnMemoire(n); restantes.contains(n) && rang >= 0 && rang < lignes_) {
                    trouvees.insert(QString::number(n), rang);
                    restantes.remove(n);
                }
            return trouvees;
        }
        if (restantes.isEmpty()) return trouvees;
        // The first record asked for (the one the user stands on): where it
        // stands is worked out by the database, and the page around it read;
        // no row above it is read. Records picked over many pages (the whole
        // list) are all found in the one reading of every key below.
        if (restantes.size() <= LignesParPage) {
            const int n =
                *std::find_if(nombres.cbegin(), nombres.cend(), [&](int c) { return restantes.contains(c); });
            // Counted from the nearer end: the rows after it in this order
            // are those before it in the other.
            RequeteSql sens = requete_;
            sens.ordre.descendant = requete_.ordre.descendant != versLaFin;
            // Its value bound, the database counts along the order's index.
            const QVariantList a = ancre(n);
            const ConditionSql compte =
                a.isEmpty() ? ConditionSql{sens.texteAvant(cle_), QVariantList{n} + sens.valeurs()}
                            : sens.comptageAvant(cle_, a);
            const int comptees = ValeurSql(db_, compte.texte, compte.valeurs).toInt();
            const int ligne = versLaFin ? lignes_ - 1 - comptees : comptees;
            // A record gone is counted somewhere all the same: it is taken
            // as found only where the page read there shows it.
            if (ligne >= 0 && ligne < lignes_) {
                const int numero = ligne / LignesParPage;
                Page p = pages_.value(numero);
                if (!p.lue && !a.isEmpty()) lirePageAutour(numero, ligne, a, p);
                if (!p.lue) lirePage(numero, p, false);
                pages_.insert(numero, p);
                chercherDansLesPages();
            }
        }
        // The others beyond that page, or a record gone: every key, once,
        // looked up in memory (the rows they stand on are read when shown).
        if (!restantes.isEmpty()) {
            const QList<int> toutes = lireCles();
            for (qsizetype i = 0; i < qMin<qsizetype>(toutes.size(), lignes_) && !restantes.isEmpty(); ++i)
                if (const int cle = toutes.at(i); restantes.remove(cle))
                    trouvees.insert(QString::number(cle), int(i));
        }
    } catch (const ErreurSql& e) {
        erreur_ = TexteRefus(e.erreur); // told by the reading that follows (lireAutour)
        return {};
    }
    return trouvees;
}

QStringList ModeleListeSql::clesDesLignes(const QList<int>& lignes) {
    if (!parCles()) return SourceListe::clesDesLignes(lignes);
    // Rows over more than one page not read yet: every key in one reading,
    // rather than a reading per page.
    QSet<int> aLire;
    for (int ligne : lignes)
        if (const int numero = ligne / LignesParPage; !pages_.value(numero).lue) aLire.insert(numero);
    if (aLire.size() > 1 && erreur_.isEmpty() && !panne_) {
        try {
            lireToutesLesCles();
        } catch (const ErreurSql& e) {
            // A refusal is told by the page reading that meets it.
            if (EstConnexionPerdue(e.erreur)) panne(TexteRefus(e.erreur));
        }
    }
    return SourceListe::clesDesLignes(lignes);
}

QVariant ModeleListeSql::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // The row's values; none for a row not read (the server away).
    const auto ligneLue = [&]() -> const QVariantList* {
        const Page* p = page(index.row(), true);
        const int i = index.row() % LignesParPage;
        return p && i < p->lignes.size() ? &p->lignes.at(i) : nullptr;
    };
    const auto valeurCellule = [&]() -> QVariant {
        const QVariantList* ligne = ligneLue();
        return ligne ? ligne->value(index.column()) : QVariant();
    };
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        // A row not read is blank in every column: a column's format would
        // show a text for the missing value, and the row would pass for a
        // record.
        const QVariantList* ligne = ligneLue();
        if (!ligne) return {};
        const QVariant valeur = ligne->value(index.column());
        const auto format = formats_.constFind(index.column());
        return format != formats_.cend() ? (*format)(valeur) : TexteCellule(valeur);
    }
    case Qt::EditRole:
        return valeurCellule();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignements_.value(index.column(), Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant ModeleListeSql::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole) &&
        entetes_.contains(section))
        return entetes_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ModeleListeSql::setHeaderData(int section, Qt::Orientation orientation, const QVariant& valeur,
                                   int role) {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole)) return false;
    entetes_.insert(section, valeur);
    emit headerDataChanged(orientation, section, section);
    return true;
}
