/*
 * Formats grid numbers with the number settings of the context.
 */
#include "NombreGrille.h"
#include "core/FormatNombre.h"

QString TexteNombreGrille(double valeur, int decimales, const Contexte& contexte) {
    return FormaterNombre(valeur, decimales, contexte.reglagesNombres());
}
