#pragma once

#include "core/Contexte.h"

#include <QString>

// A number as the service history and the fuel journal show it: rounded to
// `decimales`, in the workstation's separators as every grid shows numbers.
QString TexteNombreGrille(double valeur, int decimales, const Contexte& contexte);
