#include "DialogueFraisDetaille.h"
#include "FenetreLignesFrais.h"
#include "core/ExecutionSql.h"
#include "db/Connexion.h"
#include "settings/Messager.h"
#include "ui/BoutonsDialogue.h"
#include "ui/EnTransaction.h"
#include "ui/FenetreListe.h"
#include "ui/Sablier.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

DialogueFraisDetaille::DialogueFraisDetaille(Contexte& contexte, GenreDialogueFrais genre, GenreLignes lignes,
                                             const QString& nomBouton, OuvreurFrais ouvreur, QWidget* parent)
    : DialogueFrais(contexte, std::move(genre), std::move(ouvreur), parent), lignes_(std::move(lignes)),
      details_(BoutonNomme(nomBouton, this)) {
    connect(details_, &QPushButton::clicked, this, [this] { Cmd_Details_Click(); });
}

void DialogueFraisDetaille::placerDetails(QHBoxLayout* boutons) {
    boutons->insertWidget(1, details_); // after the room, before Enregistrer
}

void DialogueFraisDetaille::Cmd_Details_Click() {
    // A new record is saved only when the user agrees; a code without texts
    // asks nothing and so saves nothing: lines need a stored record.
    if (estAjout() && !Messager(contexte_, catalogue()).question(QStringLiteral("msg.Details"))) return;
    {
        const Sablier sablier;
        // A refused save opens no lines: they would belong to no record.
        if (!Enreg(true) || cle_ == 0) return;
    }
    coutEnAttente_.reset(); // that save wrote the cost the lines give
    const QSqlDatabase db = contexte_.ConnexionDBase();
    // The record as this save left it, but for the cost its lines keep.
    std::optional<QVariantList> avant;
    try {
        avant = lireHorsCout(db);
    } catch (const ErreurSql& e) {
        // The record is saved; unread, the lines would open on a window that
        // cannot read them either, and the next save would take the outage
        // for another workstation's change.
        SignalerOuvertureImpossible(contexte_, e.erreur);
        return;
    }
    // Each change of the lines writes their sum into the record: a change of
    // this dialog's own, which the next save must not take for another
    // workstation's, once it is committed, and only when nothing else had
    // changed the record before it.
    SuiviParent suivi;
    suivi.autour = [this](const QSqlDatabase& base, const std::function<void()>& ecrire) {
        laisseParLignes_.reset();
        laisseParLignes_ = suivreEcriturePropre(base, ecrire);
    };
    suivi.validee = [this] {
        if (laisseParLignes_) prendreEcriturePropre(*laisseParLignes_);
        laisseParLignes_.reset();
    };
    const SortieLignes sortie = MontrerLignesFrais(contexte_, lignes_, cle_, this, std::move(suivi));
    // A Quitter that could not read the lines has told it: their sum is
    // unknown, so nothing is written from it, and the boxes keep what the
    // user typed; the next save reads it. However else the window closed,
    // the cost follows the lines.
    if (sortie.sommeIllisible || !alignerCout(avant)) coutEnAttente_ = Txt_Cout()->text();
    // From a list window the cost box gets the focus, as its opener would ask.
    if (!ouvreur().depuisVehicule()) Txt_Cout()->setFocus(Qt::OtherFocusReason);
}

QVariant DialogueFraisDetaille::coutEnregistre(const QSqlDatabase& db) const {
    // The box still shows the cost from before the lines changed it, which
    // the user did not type: the record costs what Quitter would have shown,
    // the sum of its lines, or without lines the cost they left. A cost
    // typed since is saved as typed.
    if (!coutEnAttente_ || Txt_Cout()->text() != *coutEnAttente_ || cle_ == 0)
        return DialogueFrais::coutEnregistre(db);
    QVariant cout = SommeLignesFrais(db, lignes_, cle_);
    if (!cout.isValid()) cout = coutStocke(db);
    return cout.isValid() && !cout.isNull() ? cout : DialogueFrais::coutEnregistre(db);
}

QVariant DialogueFraisDetaille::coutStocke(const QSqlDatabase& db) const {
    return ValeurSql(db,
                     QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                         .arg(lignes_.coutParent, lignes_.tableParent, lignes_.cleParent),
                     {cle_});
}

bool DialogueFraisDetaille::alignerCout(const std::optional<QVariantList>& avant) {
    // A record with lines costs their sum: the save before the lines window
    // may have stored a cost typed in the box. Without lines the record
    // keeps what that save stored.
    const QSqlDatabase db = contexte_.ConnexionDBase();
    QVariant cout;
    try {
        EnTransaction(contexte_, [&] {
            AlignerCoutSurLignes(db, lignes_, cle_);
            // The lines changed this record's cost, which the next save must
            // not refuse. Any other change was made elsewhere while the lines
            // were open, over values these boxes still show: the record stays
            // as the dialog read it, and the save refuses to write over it.
            if (avant && lireHorsCout(db) == avant) relireEnregistrement(db);
        });
        cout = coutStocke(db);
    } catch (const ErreurSql& e) {
        MessagerListe(contexte_).afficher(QStringLiteral("msg.EchecEnregistrement"), IconeMessage::Erreur,
                                          {TexteErreurSql(e.erreur, contexte_.CodeLangue)});
        return false;
    }
    // The box shows what is stored, so that a later save writes it back unchanged.
    if (cout.isValid() && !cout.isNull()) afficherNombre(Txt_Cout(), cout);
    return true;
}

std::optional<QVariantList> DialogueFraisDetaille::lireHorsCout(const QSqlDatabase& db) const {
    QSqlQuery q = ExecuterSql(
        db, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(lignes_.tableParent, lignes_.cleParent),
        {cle_});
    if (!q.next()) {
        VerifierFinLecture(q);
        return std::nullopt;
    }
    const QSqlRecord champs = q.record();
    QVariantList valeurs;
    for (int i = 0; i < champs.count(); ++i)
        if (champs.fieldName(i).compare(lignes_.coutParent, Qt::CaseInsensitive) != 0) valeurs << q.value(i);
    return valeurs;
}
