#pragma once

#include <functional>

class QWidget;
struct Contexte;

// The window of the users who may see a vehicle group belongs to user
// management, above this library: it registers how to show it when the
// application starts, and the group dialog's users button stays disabled
// while nothing is registered.
using FenetreUsagersDuGroupe = std::function<void(Contexte& contexte, int groupe, QWidget* parent)>;

void EnregistrerFenetreUsagersDuGroupe(FenetreUsagersDuGroupe fenetre);
const FenetreUsagersDuGroupe& FenetreUsagersDuGroupeEnregistree();
