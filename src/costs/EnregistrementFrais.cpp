#include "EnregistrementFrais.h"

void EnregistrerDialoguesFrais() {}
