#pragma once

#include "DefinitionRapport.h"

#include <QList>
#include <QString>
#include <QVariant>

class QPagedPaintDevice;
class Rapport;
struct ReglagesNombres;

// Gives the device the report's page: orientation and margins.
void PreparerPage(const Rapport& rapport, QPagedPaintDevice& appareil);

// A text wider than its control's box. A number (or date, time, reading with
// its unit) is still drawn whole, running past the box, since a cut number
// reads as another number; any other text wraps at its words when its box is
// tall enough for two lines or more, and is cut short with "…" where it still
// does not fit. Either way the box is too narrow for what its column holds.
struct TexteDebordant {
    QString section;
    QString controle;
    QString texte;
    GenreControle genre = GenreControle::Texte;
    bool nombre = false;
    int largeurTexte = 0; // twips
    int largeurBoite = 0; // twips
};

// Draws the report page by page onto `appareil` (a printer, the preview's
// printer, a PDF file): the report header once at the top, the page header
// and footer on every page, groups with their headers and footers, the
// detail, the report footer once at the end. A group header that would be
// left alone at the bottom of a page goes to the next page with the first
// line under it. Pages go to the device as they are drawn, so no page is kept
// in memory. Gives the number of pages, 0 when the device could not be
// painted on. Every text wider than its box goes into `debordants` when given.
int DessinerRapport(const Rapport& rapport, QPagedPaintDevice& appareil,
                    QList<TexteDebordant>* debordants = nullptr);

// A value as a text box shows it with its format (see ControleRapport).
QString TexteValeur(const QVariant& valeur, const QString& format, const ReglagesNombres& reglages);
