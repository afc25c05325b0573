#pragma once

#include <QString>
#include <QVariant>

class QPagedPaintDevice;
class Rapport;
struct ReglagesNombres;

// Gives the device the report's page: orientation and margins.
void PreparerPage(const Rapport& rapport, QPagedPaintDevice& appareil);

// Draws the report page by page onto `appareil` (a printer, the preview's
// printer, a PDF file): the report header once at the top, the page header
// and footer on every page, groups with their headers and footers, the
// detail, the report footer once at the end. A group header that would be
// left alone at the bottom of a page goes to the next page with the first
// line under it. Pages go to the device as they are drawn, so no page is kept
// in memory. Gives the number of pages, 0 when the device could not be
// painted on.
int DessinerRapport(const Rapport& rapport, QPagedPaintDevice& appareil);

// A value as a text box shows it with its format (see ControleRapport).
QString TexteValeur(const QVariant& valeur, const QString& format, const ReglagesNombres& reglages);
