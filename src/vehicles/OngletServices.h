#pragma once

#include "OngletVehicule.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The vehicle window's planned-services tab (code SV): what is due, how
// often, when it was last done and when or at which meter value it is next
// due, the rows coloured yellow when due within the warning days and red when
// overdue by date or meter. Add opens the service picker, Modify the
// planned-service dialog (without the vehicle-window flag: that dialog has one
// opener), Delete removes the selected planned services.
class OngletServices : public OngletVehicule {
    Q_OBJECT
public:
    explicit OngletServices(QWidget* parent = nullptr);

    // Takes the context; the tab describes its own columns.
    void decrire(Contexte& contexte, const DescriptionOnglet& description) override;
    // Hands the key of the active row to the dialog registered for SV, asked
    // to modify and shown without the vehicle-window flag; the tab's
    // EtatEnreg stays as the last Add left it.
    void Modifier() override;
    void supprimerEnregistrements(const QList<int>& cles) override;

    // The day the colours are reckoned from.
    std::function<QDate()> aujourdhui = [] { return QDate::currentDate(); };

protected:
    // The cells the plain tab formats cannot show, and the row's colour.
    void completerLigne(int ligne, const QSqlRecord& service) override;

private:
    // What every row of one load is shown and coloured against, read with
    // its first row.
    struct Reperes {
        QString unite;
        int dernierOdometre = 0;
        bool odometreLu = true; // false when the meter could not be read
        QDate jour;
        QDate avertissement;
        quint32 rouge = 0;
        QString groupe;
    };
    Reperes reperes_;
};

// The tab's columns and query for the language, units and switches of now.
DescriptionOnglet DecrireOngletServices(const Contexte& contexte);

// The CASE expression of a planned service's frequency in the interface
// language (French for a code without texts), without its alias: "Every 3
// months or every 5000 " for 3 months or 5000; the grid adds the meter unit.
QString ExpressionFrequenceService(const Contexte& contexte);

// SQL that concatenates the text `modele` with the columns that stand for its
// %1, %2, ...: "Every %1 days" with svFreqNB gives 'Every ' || svFreqNB || ' days'.
QString ConcatenationSql(const QString& modele, const QStringList& colonnes);

// Deletes planned services of vehicle `cleVehicule` by key, in one
// transaction; keys of another vehicle's services are passed over. Throws
// ErreurSql.
void SupprimerServicesPlanifies(const Contexte& contexte, int cleVehicule, const QList<int>& cles);
