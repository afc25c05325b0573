#pragma once

#include "ServicesPlanifies.h"
#include "ui/FenetreAjoutModif.h"

#include <optional>

class DateNullable;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The small window in which the user says when, at which meter reading and
// with which note the selected planned services were done. It writes nothing
// itself: it hands the three values back, and Annuler or the window's close
// box hands back nothing.
class Frm_EntretienEffectue : public FenetreAjoutModif {
    Q_OBJECT
public:
    Frm_EntretienEffectue(Contexte& contexte, int cleVehicule, QWidget* parent = nullptr);

    void UpdateData() override;
    // What Enregistrer handed back; nothing until then.
    const std::optional<EntretienEffectue>& resultat() const { return resultat_; }

    DateNullable* DTPick() const { return date_; }
    QLineEdit* Txt_LectureODO() const { return lecture_; }
    QLabel* Lbl_UnDistance() const { return unite_; }
    QPlainTextEdit* Txt_Note() const { return note_; }

protected:
    bool verifierSaisie() override;
    void ecrire(const QSqlDatabase& db) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // The reading as it is handed back: whole for a distance meter, two
    // decimals for an hour meter; nothing when the text is not a reading.
    std::optional<double> lecture() const;
    // A reading as the box shows it: in full, by the locale's separators, with
    // two decimals on an hour meter.
    QString texteLecture(double valeur) const;

    DateNullable* date_;
    QLineEdit* lecture_;
    QLabel* unite_;
    QPlainTextEdit* note_;
    int vehicule_;
    bool heures_;
    std::optional<EntretienEffectue> resultat_;
};
