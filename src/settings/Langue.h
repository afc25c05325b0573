#pragma once

#include <QString>
#include <QStringList>

// The branch a language code selects. LA2 and any unknown code set no text and
// show no message: the design texts stay.
enum class Langue { FRA, SER, LA2, ESP, ALB, VIE, ANG, Autre };

// The order in which every window and message tests the code.
const QStringList& OrdreTestLangues();

Langue BrancheLangue(const QString& codeLangue);

// True for the six codes that have texts of their own.
bool LangueAvecTextes(const QString& codeLangue);
