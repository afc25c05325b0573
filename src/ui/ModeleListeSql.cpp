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

bool ModeleListeSql::charger(const RequeteSql& requete, const QSqlDatabase& db) {
    beginResetModel();
    requete_ = requete;
    db_ = db;
    pages_.clear();
    champs_ = {};
    erreur_.clear();
    colonnes_ = int(requete.selection.size());
    // The first page first: a list shorter than a page is counted by it, and
    // a longer one shows its first rows before it is counted (compterLignes).
    lignes_ = LignesParPage;
    try {
        Page p;
        lirePage(0, p, false);
        pages_.insert(0, p);
        lignes_ = int(p.cles.size());
    } catch (const ErreurSql& e) {
        erreur_ = e.erreur.text();
        lignes_ = 0;
    }
    comptageEnAttente_ = lignes_ == LignesParPage;
    endResetModel();
    return erreur_.isEmpty();
}

bool ModeleListeSql::compterLignes() {
    if (!comptageEnAttente_) return true;
    comptageEnAttente_ = false;
    if (!erreur_.isEmpty()) return true; // a page refused has told why
    int total = lignes_;
    // The count leaves out the joins nothing needs, and names a plan for a
    // search on a joined table; a database that lacks an index the plan
    // names counts without it.
    try {
        total = ValeurSql(db_, requete_.texteComptage(true), requete_.valeurs()).toInt();
    } catch (const ErreurSql&) {
        try {
            total = ValeurSql(db_, requete_.texteComptage(false), requete_.valeurs()).toInt();
        } catch (const ErreurSql& e) {
            erreur_ = e.erreur.text();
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
                RequeteSql r = requete_;
                r.conditions << ConditionSql{QStringLiteral("1 = 0"), {}};
                r.ordre = {};
                lireLignes(r.texte(), r.valeurs());
            } else {
                const int numero = qBound(0, ligne, lignes_ - 1) / LignesParPage;
                Page p = pages_.value(numero);
                lirePage(numero, p, true, ligne);
                pages_.insert(numero, p);
            }
        } catch (const ErreurSql& e) {
            erreur_ = e.erreur.text();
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
    Page& p = pages_[numero];
    try {
        lirePage(numero, p, avecColonnes, ligne);
    } catch (const ErreurSql& e) {
        pages_.remove(numero);
        echec(numero, e.erreur.text());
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
    if (!p.lue && !lirePageVoisine(numero, ligne, p)) {
        QSqlQuery q = ExecuterSql(db_, requete_.texteCles(cle_) + rangs, requete_.valeurs() + bornes);
        while (q.next())
            p.cles << q.value(0);
        VerifierFinLecture(q);
        p.lue = true;
    }
    if (!avecColonnes || !p.lignes.isEmpty() || p.cles.isEmpty()) return;
    // The columns of the page's records, by their keys, in the page's order.
    QList<int> cles;
    for (const QVariant& c : std::as_const(p.cles))
        cles << c.toInt();
    RequeteSql r = requete_;
    r.conditions = {ConditionListeCles(cle_, cles)};
    r.ordre = {};
    QHash<QString, QVariantList> parCle;
    for (const QVariantList& l : lireLignes(r.texte(), r.valeurs()))
        parCle.insert(l.value(colonneCle_).toString().trimmed(), l);
    for (const QVariant& c : std::as_const(p.cles)) {
        // A record deleted between the two reads keeps its row, empty, until
        // the list is read again.
        QVariantList vide(colonnes_);
        if (colonneCle_ >= 0 && colonneCle_ < colonnes_) vide[colonneCle_] = c;
        p.lignes << parCle.value(c.toString().trimmed(), vide);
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

void ModeleListeSql::lireToutesLesCles() const {
    QSqlQuery q = ExecuterSql(db_, requete_.texteCles(cle_), requete_.valeurs());
    QHash<int, QVariantList> cles;
    for (int ligne = 0; ligne < lignes_ && q.next(); ++ligne)
        cles[ligne / LignesParPage] << q.value(0);
    VerifierFinLecture(q);
    for (auto it = cles.cbegin(); it != cles.cend(); ++it) {
        Page& p = pages_[it.key()];
        if (p.lue) continue;
        p.cles = it.value();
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
    for (const QString& cle : cles) {
        bool ok = false;
        const int n = cle.toInt(&ok);
        if (ok) nombres << n;
    }
    QHash<QString, int> trouvees;
    // Where a record stands is told from either end of the whole list.
    if (nombres.isEmpty() || !compterLignes() || !erreur_.isEmpty() || lignes_ == 0) return trouvees;
    try {
        // Which of them the list still holds, then where the first of those
        // stands, worked out by the database: no row above it is read. The
        // others are sought in the page it falls in, and one by one beyond.
        RequeteSql presence = requete_;
        presence.selection = {cle_};
        presence.conditions << ConditionListeCles(cle_, nombres);
        presence.ordre = {};
        QSet<int> presentes;
        QSqlQuery q = ExecuterSql(db_, presence.texte(), presence.valeurs());
        while (q.next())
            presentes << q.value(0).toInt();
        VerifierFinLecture(q);
        QList<int> restantes;
        for (int n : std::as_const(nombres))
            if (presentes.contains(n) && !restantes.contains(n)) restantes << n;
        while (!restantes.isEmpty()) {
            // Records picked over many pages (the whole list) are found in
            // one reading of every key rather than page by page.
            if (restantes.size() > LignesParPage) lireToutesLesCles();
            const auto cherche = [&](const Page& p, int debut) {
                for (qsizetype i = 0; i < p.cles.size(); ++i)
                    if (const int cle = p.cles.at(i).toInt(); restantes.removeOne(cle))
                        trouvees.insert(QString::number(cle), debut + int(i));
            };
            for (auto it = pages_.cbegin(); it != pages_.cend(); ++it)
                if (it->lue) cherche(*it, it.key() * LignesParPage);
            if (restantes.isEmpty()) break;
            const int n = restantes.takeFirst();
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
            versLaFin = false;
            if (ligne < 0) continue;
            if (ligne >= lignes_) continue; // rows added since the count
            trouvees.insert(QString::number(n), ligne);
            // The keys of its page tell where the others of that page stand.
            const int numero = ligne / LignesParPage;
            Page p = pages_.value(numero);
            if (!p.lue && !a.isEmpty()) lirePageAutour(numero, ligne, a, p);
            if (!p.lue) lirePage(numero, p, false);
            pages_.insert(numero, p);
        }
    } catch (const ErreurSql& e) {
        erreur_ = e.erreur.text(); // told by the reading that follows (lireAutour)
        return {};
    }
    return trouvees;
}

QVariant ModeleListeSql::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto valeurCellule = [&]() -> QVariant {
        const Page* p = page(index.row(), true);
        const int i = index.row() % LignesParPage;
        return p && i < p->lignes.size() ? p->lignes.at(i).value(index.column()) : QVariant();
    };
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const QVariant valeur = valeurCellule();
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
