#pragma once

// Registers the repair detail report and the tyre list with the expense list
// windows, which cannot reach this library themselves. Called at start-up.
void EnregistrerImpressionsListesFrais();
