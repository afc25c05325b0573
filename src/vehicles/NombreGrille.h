#pragma once

#include "core/Contexte.h"

#include <QString>

// A number as the service history and the fuel journal show it: rounded to
// `decimales`, its thousands grouped with "." when the currency thousands
// separator is ".", else with a space; the decimal mark is then "," or the
// locale's one.
QString TexteNombreGrille(double valeur, int decimales, const Contexte& contexte);
