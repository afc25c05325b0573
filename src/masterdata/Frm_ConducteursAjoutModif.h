#pragma once

#include "DonneesConducteurs.h"
#include "ui/FenetreAjoutModif.h"

#include <functional>

class DateNullable;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// Adds or changes one driver: names, dates (each may stay empty), licence and
// medical examination, contact details and the path of its photo, shown as
// it is typed or chosen.
class Frm_ConducteursAjoutModif : public FenetreAjoutModif {
    Q_OBJECT
public:
    Frm_ConducteursAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent = nullptr);

    void UpdateData() override;
    void AffLanguage(const QString& langue) override;
    // Loads and fits the picture the path box names.
    PhotoConducteur::Etat RefreshImage();

    QLineEdit* boite(const QString& nom) const;
    DateNullable* date(const QString& nom) const;
    QPlainTextEdit* Txt_Note() const { return note_; }
    QPlainTextEdit* Txt_PhotoCO() const { return photo_; }
    QLabel* imgImage() const { return image_; }
    QSize sizeHint() const override;

    // The file dialog of the browse button; tests answer it.
    std::function<QString()> choisirImage;

protected:
    void ecrire(const QSqlDatabase& db) override;

private:
    void parcourir();

    QPlainTextEdit* note_;
    QPlainTextEdit* photo_;
    QGroupBox* cadrePhoto_;
    QLabel* image_;
};
