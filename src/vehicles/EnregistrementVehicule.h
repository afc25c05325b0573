#pragma once

#include "core/Contexte.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The save of a vehicle, apart from its dialog: what the dialog's controls
// hold, the checks that refuse it, and the statements that write it.

// The controls' contents: texts as typed; numbers as the dialog read them
// (the exact stored value of a box left untouched), null for an empty box.
struct SaisieVehicule {
    QString numero;
    QString numero2;
    QString noSerie;
    QString fabricant;
    QString modele;
    QString type;
    int carburant = 1;
    QString anneeFabrication;
    QString immatriculation;
    int lectureOdometreEn = 1; // 1 distance, 2 hours
    bool inactif = false;
    QString note;
    QDate dateAchat;
    QVariant coutAchat;
    QVariant odoAchat;
    QString noteAchat;
    QVariant opt04Mois;
    QVariant opt04Km;
    int achatLocation = 1;        // 1 bought, 2 leased
    int ajoutAutoTransactLoc = 0; // 1 automatic, 0 manual
    QVariant nbreJoursEntreTransactLoc;
    QDate transactLocAPartirDe;
    QDate transactLocJusqua;
    QVariant transactLocMontantDefaut;
    QString transactLocRefDefaut;
    QString transactLocNoteDefaut;
    QString assureur;
    QString cieAssurance;
    QString noteAssurance;
    QDate dateAssurance; // a null date is an unset picker
    QDate dateExpireAssurance;
    QVariant depR;
    QVariant depN;
    QVariant depDPN; // null ("N/A") stores 0
    int conducteur = 0;
    QVariant tauxHoraireFacturation;
    QStringList photos; // ten paths
    QString visiteTechnique;
    QDate dateVisiteTechnique;
    QDate dateExpireVisiteTechnique;
};

// A vehicle number is a whole number (in the user's locale) that a 32-bit
// column holds; an empty text is not one.
bool NumeroVehiculeValide(const QString& texte, const ReglagesNombres& reglages);

enum class RefusVehicule { Aucun, NumeroExistant, SerieExistante };

// The uniqueness rules. An added vehicle may take no number and no serial
// number of any vehicle, inactive ones included; a changed vehicle whose
// number or serial number was changed may not take those of another active
// vehicle. An empty serial number, or one of blanks, is never looked up.
// Throws ErreurSql when a lookup fails. Made before the save so that the
// dialog can point at the box; the write checks again (EcrireVehicule).
RefusVehicule VerifierUnicite(const Contexte& contexte, const SaisieVehicule& saisie, bool ajout, int cle,
                              const QString& numeroCharge, const QString& serieCharge);

// The key of the supplier of exactly this name (the first one); nothing when
// none has it. Throws ErreurSql when the lookup fails.
std::optional<int> TrouverFournisseur(const Contexte& contexte, const QString& nom);

// How the write goes: the vehicle's key when it is changed, the supplier
// (an existing key, or a name to create), the driver assigned when the dialog
// was filled, and the group a new vehicle joins (0 none).
struct EcritureVehicule {
    bool ajout = false;
    int cle = 0;
    int fournisseur = 0;
    QString fournisseurACreer; // created first when not empty
    int conducteurInitial = 0;
    int groupe = 0;
    QDateTime moment; // start and end of driving periods
};

// Writes the vehicle and what goes with it, in the caller's transaction: a
// lock that makes concurrent vehicle saves take turns, the uniqueness rules
// checked again under it (a refusal throws RefusEnregistrement with the
// dialog's "already exists" message and the box to correct), the new supplier, the UPDATE or the INSERT (the
// new key from RETURNING), the group of a new vehicle, the reading of origin "VE", the meter kind of its
// planned services, its driving periods, and the coherence marks of its readings. Gives the vehicle's key.
// Throws ErreurSql; a changed vehicle that no longer exists is refused too.
int EcrireVehicule(const Contexte& contexte, const SaisieVehicule& saisie, const EcritureVehicule& ecriture);

// The moment driving periods start and end at: today, with the hour and the
// minutes under OPT07 or OPT08.
QDateTime MomentConduite(const Contexte& contexte, const QDateTime& maintenant);
