#pragma once

#include "core/ConfigPoste.h"

#include <QByteArray>
#include <QString>

// The workstation record on disk: record 1 of ConfigPoste.cfg, 648 bytes,
// text fields in Windows-1252 padded with spaces, 16-bit fields little-endian.
constexpr int TailleConfigPoste = 648;

QByteArray EncoderConfigPoste(const ConfigPoste& config);
// Missing bytes (a short or empty file) read as zero bytes.
ConfigPoste DecoderConfigPoste(const QByteArray& octets);

// True when the first five bytes of the server name are zero bytes.
bool EstNouvelEnregistrement(const ConfigPoste& config);

// What the defaults of a new or damaged record depend on.
struct EnvironnementPoste {
    QString CheminApplication;
    QString DossierPersonnel;     // stands for the "C:\" of a desktop that has drives
    QString LangueLocaleAnglaise; // English name of the user locale's language
    bool EDN04 = false;
    bool EDN07 = false;
    bool EDN08 = false;
};

// Applies the new-record defaults (when the record is new) and the normalisation
// rules, in their order. Writes nothing.
void NormaliserConfigPoste(ConfigPoste& config, const EnvironnementPoste& environnement);

// True when the bytes cannot be a record this program wrote (control bytes in
// a text field); such a record would show its garbage as settings.
bool EstConfigPosteEndommagee(const QByteArray& octets);

struct LectureConfigPoste {
    ConfigPoste config;
    bool ok = false;
    bool endommagee = false; // the file is there but cannot be a record: nothing read
    QString erreur;
};

// Reads the record (creating an empty file when there is none) and normalises it.
LectureConfigPoste LireConfigPoste(const QString& chemin, const EnvironnementPoste& environnement);

// A free name beside the record for a damaged one: "ConfigPoste.cfg.endommage", then "-2", "-3"...
QString NomConfigPosteDeCote(const QString& chemin);
// Moves a damaged record to `cible`. False, with the reason, when it cannot be moved.
bool MettreConfigPosteDeCote(const QString& chemin, const QString& cible, QString* erreur = nullptr);

// Rewrites record 1 whole, through a temporary file renamed over the old one.
// False, with the reason, when the file cannot be written.
bool EcrireConfigPoste(const QString& chemin, const ConfigPoste& config, QString* erreur = nullptr);

QString CheminConfigPoste(const QString& cheminApplication);
