#pragma once

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;
struct Contexte;

// The About box: product title, program version and the rights or distribution
// notice. Modal, fixed size, closed with its button, its close box or Escape.
class Frm_About : public QDialog {
    Q_OBJECT
public:
    // `aujourdhui` gives the year of the rights notice.
    explicit Frm_About(Contexte& contexte, QWidget* parent = nullptr,
                       const QDate& aujourdhui = QDate::currentDate());

    void AffLanguage(const QString& langue);

private:
    Contexte& contexte_;
    QDate aujourdhui_;
    QLabel* lblTitre_;
    QLabel* lblAffVersion_;
    QLabel* lblVersion_;
    QLabel* lblAvis_;
    QLabel* lblAvertissement_;
    QPushButton* cmdFermer_;
};

// The notice line: the distribution line of a distributor's edition, the
// maker's rights notice otherwise; the design (English) text for silent codes.
QString LigneAvis(const QString& codeLangue, const QString& nomDistributeur, const QString& paysDistributeur,
                  bool editionDistributeur, int annee);
