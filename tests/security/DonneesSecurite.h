#pragma once

#include <QMap>
#include <QString>

struct Contexte;

// An access level with every right at 1 but those given.
int AjouterNiveau(const Contexte& contexte, const QString& description,
                  const QMap<QString, int>& droits = {});
// A user of that level whose password is stored as its hash.
int AjouterUsager(const Contexte& contexte, const QString& nom, const QString& motPasse, int niveau,
                  int accesGroupes = 1);
// Sets the administrator's password (as its hash) and turns user management on.
void ActiverSecurite(Contexte& contexte, const QString& motPasseAdmin);
