#pragma once

#include "EditeurDate.h"

#include <QDate>
#include <QWidget>

class QCheckBox;

// A date box (EditeurDate) with a check box in front: unticked, the date is
// empty (NULL in the database) and the picker is greyed but keeps the last
// date for when the box is ticked again. Pickers that always hold a date hide
// the box.
class DateNullable : public QWidget {
    Q_OBJECT
public:
    explicit DateNullable(QWidget* parent = nullptr);

    // The date shown, or a null date when the box is unticked.
    QDate date() const;
    // A null date unticks the box; any other ticks it and shows the date.
    void setDate(const QDate& date);

    void setAvecCase(bool avecCase);
    bool avecCase() const { return avecCase_; }

    QDateEdit* editeur() const { return editeur_; }
    QCheckBox* caseACocher() const { return case_; }

signals:
    void dateModifiee(const QDate& date);

private:
    void signaler();

    QCheckBox* case_;
    QDateEdit* editeur_;
    bool avecCase_ = true;
};
