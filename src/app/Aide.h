#pragma once

#include "ServicesBureau.h"
#include "core/Indicateurs.h"

#include <QString>
#include <QUrl>

struct Contexte;

// Help and technical support. The maker's own branding sends both to the maker's
// web pages; a distributor's edition opens the help files installed beside the
// program and writes to the distributor's support address.

// The firm name of the maker's own branding.
QString NomFabricant();
bool EditionDistributeur(const CoordonneesDistributeur& coordonnees);

// The help file of the program folder for a language; empty for "LA2" and others.
QString FichierAide(const QString& codeLangue);
// AideFR / SupportFR in French, AideAN / SupportAN in the other five; empty otherwise.
QString AdresseAide(const CoordonneesDistributeur& coordonnees, const QString& codeLangue);
QString AdresseSupport(const CoordonneesDistributeur& coordonnees, const QString& codeLangue);

// A mailto: address in which every character of `courriel` stays part of the
// address (a "?" or "&" cannot add headers to the message).
QUrl UrlCourrielSupport(const QString& courriel);

// The help command (F1). Shows a message when the desktop cannot open what it is given.
void OuvrirAide(const Contexte& contexte, OuvreurUrl& ouvreur);

// The "contact technical support" command.
void SignalerProbleme(const Contexte& contexte, OuvreurUrl& ouvreur);
