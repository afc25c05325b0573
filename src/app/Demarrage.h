#pragma once

struct Contexte;

// Runs the application: start-up in its fixed order, then the event loop.
int LancerRovantis(int argc, char** argv);

// Start-up step 1: the program's folders. CheminApplication is the folder named
// by ROVANTIS_HOME when it is set, else the folder of the program.
void InitialiserChemins(Contexte& contexte);
