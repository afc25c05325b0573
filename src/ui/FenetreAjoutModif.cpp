#include "FenetreAjoutModif.h"
#include "ControleSaisie.h"
#include "EnTransaction.h"
#include "MessagesListe.h"
#include "RefusNomme.h"
#include "SaisieEntiere.h"
#include "TailleDialogue.h"
#include "TextesFenetre.h"
#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "core/FormatNombre.h"
#include "core/LecteurSql.h"
#include "core/Odometre.h"
#include "core/SqlLitteraux.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "settings/ReglesCompil.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <cmath>

namespace {

// Refusal of a save: another workstation changed (or deleted) the record
// after the dialog read it.
struct ChangeAilleurs {
    bool supprime = false;
};

// Refusal of a save: a record it refers to is gone; `boite` chose it (none
// for the record the saved one belongs to).
struct ReferenceDisparue {
    QWidget* boite = nullptr;
};

} // namespace

FenetreAjoutModif::FenetreAjoutModif(Contexte& contexte, const QString& nom, EtatOuverture etat,
                                     QWidget* parent)
    : QDialog(parent), contexte_(contexte), nom_(nom), etat_(std::move(etat)),
      saisies_(contexte, Catalogue::de(nom)) {
    // Every read from here to the end of the load counts: a refused one keeps
    // the dialog from opening, wherever it was caught.
    refusAvant_ = RefusSql(contexte_.ConnexionDBase());
    setObjectName(nom);
    setModal(true);
    GarderTailleDuContenu(this);
    // Before the dialog's own constructor shows a unit or a currency.
    RelireUnites(contexte_);
    // The check sees the value the save writes, not the text rounded for display.
    saisies_.lireValeursAvec([this](const QLineEdit* boite) -> std::optional<double> {
        const QVariant valeur = nombreSaisi(boite);
        return valeur.isNull() ? std::nullopt : std::optional<double>(valeur.toDouble());
    });
}

const Catalogue& FenetreAjoutModif::catalogue() const {
    return Catalogue::de(nom_);
}

bool FenetreAjoutModif::refuser(const QString& cle, QWidget* boite, const QStringList& arguments) const {
    Messager(contexte_, catalogue()).afficher(cle, IconeMessage::Avertissement, arguments);
    MontrerBoiteRefusee(boite);
    return false;
}

bool FenetreAjoutModif::estNombre(const QLineEdit* boite) const {
    return !nombreSaisi(boite).isNull();
}

QVariant FenetreAjoutModif::nombreSaisi(const QLineEdit* boite) const {
    if (const auto it = affiches_.constFind(boite); it != affiches_.constEnd() && it->texte == boite->text())
        return it->valeur;
    const std::optional<double> valeur = LireNombre(boite->text(), contexte_.reglagesNombres());
    return valeur ? QVariant(*valeur) : QVariant();
}

void FenetreAjoutModif::afficherNombre(QLineEdit* boite, const QVariant& valeur, bool formater) {
    affiches_.remove(boite);
    if (valeur.isNull()) {
        boite->clear();
        return;
    }
    // The plain number first, in a form LireNombre reads back: a format may
    // look at the box's text.
    boite->setText(NombreSimple(valeur.toDouble(), contexte_.reglagesNombres()));
    const auto it = nombres_.constFind(boite);
    if (formater && it != nombres_.constEnd())
        if (const std::optional<FormatNombreSaisi> format = it.value()())
            boite->setText(FormaterNombre(
                valeur.toDouble(),
                DecimalesAffichees(format->decimales, format->forcer, contexte_.reglagesNombres()),
                contexte_.reglagesNombres()));
    affiches_.insert(boite, {boite->text(), valeur});
}

void FenetreAjoutModif::declarerChamp(const QString& colonne, QWidget* controle) {
    champs_.insert(colonne.toLower(), controle);
}

void FenetreAjoutModif::declarerEnregistrement(const QString& table, const QString& colonneCle,
                                               const QStringList& colonnes) {
    surveille_ = {table, colonneCle, colonnes};
}

void FenetreAjoutModif::declarerReference(const QString& table, const QString& colonneCle,
                                          std::function<int()> cle, QWidget* boite) {
    references_.append({table, colonneCle, std::move(cle), boite});
}

void FenetreAjoutModif::declarerReference(const QString& table, const QString& colonneCle, QComboBox* choix) {
    declarerReference(
        table, colonneCle, [choix] { return choix->currentIndex() >= 0 ? choix->currentData().toInt() : 0; },
        choix);
}

void FenetreAjoutModif::tenirReferences(const QSqlDatabase& db) const {
    for (const Reference& r : references_) {
        const int cle = r.cle();
        if (cle > 0 && !TenirEnregistrement(db, r.table, r.colonneCle, cle)) throw ReferenceDisparue{r.boite};
    }
}

std::optional<QVariantList> FenetreAjoutModif::lireEnregistrement(const QSqlDatabase& db, int cle) const {
    // The values, not the engine's record version: a save that refers to
    // this record locks it, which makes a new version of the same values.
    const QString lus =
        surveille_.colonnes.isEmpty() ? QStringLiteral("*") : surveille_.colonnes.join(QStringLiteral(", "));
    LecteurSql lecteur = LireSql(
        db,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(lus, surveille_.table, surveille_.colonneCle),
        {cle});
    if (!lecteur.suivante()) return std::nullopt;
    return lecteur.valeurs();
}

void FenetreAjoutModif::relireEnregistrement(const QSqlDatabase& db) {
    if (surveille_.table.isEmpty() || cle_ == 0) return;
    lu_ = lireEnregistrement(db, cle_);
    cleLue_ = cle_;
}

std::optional<QVariantList>
FenetreAjoutModif::suivreEcriturePropre(const QSqlDatabase& db, const std::function<void()>& ecrire) const {
    const bool suivi = lu_ && cle_ != 0 && cle_ == cleLue_;
    const bool commeLu = suivi && lireEnregistrement(db, cle_) == lu_;
    ecrire();
    return commeLu ? lireEnregistrement(db, cle_) : std::nullopt;
}

void FenetreAjoutModif::prendreEcriturePropre(const QVariantList& apres) {
    lu_ = apres;
    cleLue_ = cle_;
}

void FenetreAjoutModif::verifierEnregistrement(const QSqlDatabase& db) const {
    tenirReferences(db);
    // Only the record the dialog read (a dialog that stays open after an add
    // read the record it saved).
    if (!lu_ || cle_ == 0 || cle_ != cleLue_) return;
    const std::optional<QVariantList> actuel = lireEnregistrement(db, cle_);
    if (!actuel) throw ChangeAilleurs{true};
    if (*actuel != *lu_) throw ChangeAilleurs{false};
    // An update that changes nothing takes the row's lock: a change another
    // workstation commits after this transaction began is refused as a
    // conflict (-913), and the save's new run sees it above.
    ExecuterSql(
        db, QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %2 = ?").arg(surveille_.table, surveille_.colonneCle),
        {cle_});
}

void FenetreAjoutModif::declarerNombre(QLineEdit* boite,
                                       std::function<std::optional<FormatNombreSaisi>()> format) {
    // Room for the digits its column keeps, up to a dozen, however long the
    // labels that share its row: squeezed, a box would hide part of its value.
    const int chiffres = qMin(boite->maxLength(), 12);
    const int marges = boite->textMargins().left() + boite->textMargins().right() +
                       2 * boite->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, boite) + 4;
    boite->setMinimumWidth(
        qMax(boite->minimumWidth(),
             boite->fontMetrics().horizontalAdvance(QString(chiffres, QLatin1Char('0'))) + marges));
    LimiterNombreSansCouper(boite);
    nombres_.insert(boite, std::move(format));
}

void FenetreAjoutModif::declarerOdometre(QLineEdit* boite, const QComboBox* vehicule) {
    declarerOdometre(
        boite, [this, vehicule] { return TypeLectureOdometre(contexte_, vehicule->currentData().toInt()); });
}

void FenetreAjoutModif::declarerOdometre(QLineEdit* boite, std::function<int()> genreLecture) {
    declarerNombre(boite, [this, boite, genreLecture]() -> std::optional<FormatNombreSaisi> {
        if (boite->text().trimmed().isEmpty() || !LireNombre(boite->text(), contexte_.reglagesNombres()))
            return std::nullopt;
        switch (genreLecture()) {
        case 1:
            return FormatNombreSaisi{QStringLiteral("0"), false};
        case 2:
            return FormatNombreSaisi{QString(), true}; // two decimals in every edition
        default:
            return std::nullopt;
        }
    });
}

void FenetreAjoutModif::declarerEntier(QLineEdit* boite) {
    declarerNombre(boite, [this, boite]() -> std::optional<FormatNombreSaisi> {
        const std::optional<double> valeur = LireNombre(boite->text(), contexte_.reglagesNombres());
        if (!valeur || *valeur != std::floor(*valeur)) return std::nullopt;
        return FormatNombreSaisi{QStringLiteral("0")};
    });
}

void FenetreAjoutModif::reformater(QLineEdit* boite) {
    const auto it = nombres_.constFind(boite);
    if (it == nombres_.constEnd()) return;
    // Untouched since the dialog showed it: its value stays the exact one.
    if (const auto affiche = affiches_.constFind(boite);
        affiche != affiches_.constEnd() && affiche->texte == boite->text())
        return;
    // Read as typed, before any reformatting: text that is not a number stays
    // as it is, for the save to refuse it rather than save another number.
    const ReglagesNombres reglages = contexte_.reglagesNombres();
    const std::optional<double> valeur = LireNombre(boite->text(), reglages);
    if (!valeur) return;
    const std::optional<FormatNombreSaisi> format = it.value()();
    if (!format) return;
    const QString texte =
        FormaterNombre(*valeur, DecimalesAffichees(format->decimales, format->forcer, reglages), reglages);
    // The box may now show fewer decimals than were typed; the save keeps them.
    affiches_.insert(boite, {texte, *valeur});
    boite->setText(texte);
}

void FenetreAjoutModif::AffLanguage(const QString& langue) {
    AppliquerTextes(this, catalogue(), langue);
}

void FenetreAjoutModif::setVisible(bool visible) {
    if (visible && !ouvrable()) return;
    QDialog::setVisible(visible);
}

int FenetreAjoutModif::exec() {
    if (!ouvrable()) {
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

bool FenetreAjoutModif::ouvrable() {
    if (!charge_) charger();
    return chargement_ == Chargement::Reussi;
}

void FenetreAjoutModif::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement); // loaded by setVisible() just before
    // After the dialog's own focus handling, which would otherwise win.
    QTimer::singleShot(0, this, [this] { focaliserChamp(); });
    focaliserChamp();
}

void FenetreAjoutModif::charger() {
    charge_ = true;
    if (!etat_.NoRef.isEmpty()) cle_ = etat_.NoRef.trimmed().toInt();
    const QSqlDatabase db = contexte_.ConnexionDBase();
    QSqlError erreur;
    // Read before the controls are filled: a change made between the two
    // reads refuses the save rather than being written over.
    if (!estAjout() && !surveille_.table.isEmpty()) {
        try {
            relireEnregistrement(db);
            if (!lu_) chargement_ = Chargement::Disparu;
        } catch (const ErreurSql& e) {
            chargement_ = Chargement::Illisible;
            erreur = e.erreur;
        }
    }
    if (chargement_ == Chargement::Reussi) {
        try {
            AppliquerTextes(this, catalogue(), QString());
            UpdateData();
            AffLanguage(contexte_.CodeLangue.trimmed());
            surveillerSaisies();
        } catch (const ErreurSql& e) {
            // A dialog's own read that throws: the dialog does not open.
            chargement_ = Chargement::Illisible;
            erreur = e.erreur;
        }
        // A read the dialog caught on the way left a box empty or a list
        // short: saved, it would write that over the record.
        if (chargement_ == Chargement::Reussi && RefusSql(db) != refusAvant_) {
            chargement_ = Chargement::Illisible;
            erreur = DernierRefusSql(db);
        }
    }
    if (chargement_ != Chargement::Reussi) signalerChargement(erreur);
}

void FenetreAjoutModif::signalerChargement(const QSqlError& erreur) const {
    if (chargement_ == Chargement::Disparu)
        MessagerListe(contexte_).afficher(QStringLiteral("msg.EnregistrementDisparu"),
                                          IconeMessage::Avertissement);
    else
        MessagerListe(contexte_).afficher(QStringLiteral("msg.DialogueIllisible"), IconeMessage::Erreur,
                                          {TexteErreurSql(erreur, contexte_.CodeLangue)});
}

void FenetreAjoutModif::surveillerSaisies() {
    // Enter saves from a text box only: no button takes Enter for itself.
    for (QPushButton* bouton : findChildren<QPushButton*>()) {
        bouton->setAutoDefault(false);
        bouton->setDefault(false);
    }
    for (QLineEdit* boite : findChildren<QLineEdit*>())
        boite->installEventFilter(this);
    for (QPlainTextEdit* note : findChildren<QPlainTextEdit*>())
        note->installEventFilter(this);
    for (QTextEdit* note : findChildren<QTextEdit*>())
        note->installEventFilter(this);
}

void FenetreAjoutModif::focaliserChamp() {
    if (QWidget* controle = champ(etat_.ChampsAModifier); controle && controle->isEnabled())
        controle->setFocus(Qt::OtherFocusReason);
}

bool FenetreAjoutModif::eventFilter(QObject* objet, QEvent* evenement) {
    auto* boite = qobject_cast<QLineEdit*>(objet);
    switch (evenement->type()) {
    case QEvent::FocusIn:
        // Deferred: the click that gave the focus would clear the selection.
        if (boite) QTimer::singleShot(0, boite, [boite] { boite->selectAll(); });
        break;
    case QEvent::FocusOut:
        if (boite) reformater(boite);
        break;
    case QEvent::KeyPress: {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            if (boite) reformater(boite);
            Cmd_Enreg_Click();
            return true; // a note never receives the line break
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(objet, evenement);
}

bool FenetreAjoutModif::Enreg(bool bNePasSortir) {
    // Nothing is written from a read that failed, nor over a record the
    // dialog never read.
    if (charge_ && chargement_ != Chargement::Reussi) {
        signalerChargement(QSqlError());
        return false;
    }
    if (!estAjout() && !surveille_.table.isEmpty() && !lu_) {
        MessagerListe(contexte_).afficher(QStringLiteral("msg.EnregistrementDisparu"),
                                          IconeMessage::Avertissement);
        return false;
    }
    // A date or time still being typed counts as typed, or is refused.
    if (!TerminerSaisiesEntieres(this)) return false;
    for (auto it = nombres_.constBegin(); it != nombres_.constEnd(); ++it)
        reformater(it.key());
    if (!saisies_.verifier() || !verifierSaisie()) return false;
    // The rights may have changed since the dialog opened (another login, the
    // user deleted): the save asks them again, not the button that opened it.
    // A right that cannot be read is a failed save, not a refusal.
    if (VerifierDroit(contexte_, droitEnreg_, QStringLiteral("msg.EchecEnregistrement")) != Droit::Accorde)
        return false;

    const int cleAvant = cle_;
    std::optional<QVariantList> ecrit;
    try {
        const QSqlDatabase db = contexte_.ConnexionDBase();
        // A second run after another workstation's conflicting change starts
        // from the key the dialog was opened with, as the first did.
        EnTransaction(contexte_, [&] {
            cle_ = cleAvant;
            verifierEnregistrement(db);
            ecrire(db);
            // What this save wrote is what a next save from this dialog
            // must find, read before any other workstation can change it.
            ecrit = surveille_.table.isEmpty() || cle_ == 0 ? std::nullopt : lireEnregistrement(db, cle_);
        });
    } catch (const ChangeAilleurs& change) {
        cle_ = cleAvant;
        MessagerListe(contexte_).afficher(change.supprime ? QStringLiteral("msg.EnregistrementSupprime")
                                                          : QStringLiteral("msg.EnregistrementModifie"),
                                          IconeMessage::Avertissement);
        return false;
    } catch (const ReferenceDisparue& reference) {
        cle_ = cleAvant;
        if (reference.boite) {
            MontrerRefus(contexte_, reference.boite, Catalogue::de(QStringLiteral("FenetreListe")),
                         QStringLiteral("msg.ReferenceSupprimee"), {});
            MontrerBoiteRefusee(reference.boite);
        } else {
            MessagerListe(contexte_).afficher(QStringLiteral("msg.ParentSupprime"),
                                              IconeMessage::Avertissement);
        }
        return false;
    } catch (const RefusEnregistrement& refus) {
        cle_ = cleAvant;
        return refuser(refus.cle, findChild<QWidget*>(refus.boite), refus.arguments);
    } catch (const ErreurSql& e) {
        cle_ = cleAvant; // an add that was undone created no record
        MessagerListe(contexte_).afficher(QStringLiteral("msg.EchecEnregistrement"), IconeMessage::Erreur,
                                          {e.erreur.text()});
        return false;
    }

    lu_ = ecrit;
    cleLue_ = cle_;
    if (cle_ != 0 && etat_.rappel) etat_.rappel(cle_);
    // A dialog that stays open now holds a stored record: its next save
    // changes that record instead of adding it a second time.
    if (bNePasSortir && estAjout() && cle_ != 0) {
        etat_.EtatEnreg = 1;
        etat_.NoRef = QString::number(cle_);
    }
    if (!bNePasSortir) accept();
    return true;
}
