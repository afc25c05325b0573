#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>

class QCheckBox;
struct Contexte;

// The getting-started window: five first steps and a switch that hides it for
// good. Shown after the start-up, in French and English only.
class Frm_GrandesLignes : public QDialog {
    Q_OBJECT
public:
    using OuvrirUrl = std::function<bool(const QUrl&)>;

    // `hoteFabricant`: the maker's web site, which holds the news page.
    Frm_GrandesLignes(Contexte& contexte, const QString& hoteFabricant, OuvrirUrl ouvrirUrl,
                      QWidget* parent = nullptr);
    void AffLanguage(const QString& langue);

    // Whether the start-up shows it: not hidden for good, French or English,
    // and not the EDN13 edition.
    static bool DoitAfficher(const Contexte& contexte);

public slots:
    // Keeps the "do not show again" choice in the workstation record, then closes.
    bool continuer();

private:
    Contexte& contexte_;
    QCheckBox* nePlusAfficher_;
};
