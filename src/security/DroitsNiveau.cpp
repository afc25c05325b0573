/*
 * Holds the table that ties each right of an access level to its label, its database column and
 * its kind, grouped by frame. Windows walk this one table to build their labels and to read the
 * columns, so a right added here reaches both.
 */
#include "DroitsNiveau.h"

#include <QStringList>

namespace {

// The create, edit and delete rights of one kind of record.
QList<DroitNiveau> trio(const QString& libelle, const QString& colonne) {
    using G = DroitNiveau::Genre;
    // Label and column suffixes are separate because they can differ: trio("SupplierData",
    // "Suppliers") pairs Lbl_CanCreateSupplierData with naCanCreateSuppliers.
    return {{"Lbl_CanCreate" + libelle, "naCanCreate" + colonne, G::Ajout},
            {"Lbl_CanEdit" + libelle, "naCanEdit" + colonne, G::Modification},
            {"Lbl_CanDelete" + libelle, "naCanDelete" + colonne, G::Suppression}};
}

} // namespace

const QList<CadreDroits>& CadresDroitsNiveau() {
    using G = DroitNiveau::Genre;
    // Built on the first call and kept, so the returned reference stays valid. Seven trios and two
    // single rights make the 23.
    static const QList<CadreDroits> cadres{
        {"Frame_VehiclesData", "Frame_VehiclesData", trio("VehiclesData", "VehiclesData")},
        {"Frame_Conducteurs", "Frame_Conducteurs", trio("Conducteurs", "Conducteurs")},
        {"Frame_Rapports", "Frame_Rapports", {{"Lbl_CanSeeRapports", "naCanSeeRapports", G::Modification}}},
        {"Frame_Parts", "Frame_Parts", trio("Parts", "Parts")},
        {"Frame_ServicesData", "Frame_ServicesData", trio("ServicesData", "ServicesData")},
        {"Frame_Expenses", "Frame_Expenses", trio("Expenses", "Expenses")},
        {"Frame_SupplierData", "Frame_Suppliers", trio("SupplierData", "Suppliers")},
        {"Frame_GroupesVehicules", "Frame_GroupesVehicules", trio("GroupesVehicules", "GroupesVehicules")},
        {"Frame_SecurityFeatures",
         "Frame_SecurityFeatures",
         {{"Lbl_CanEditSecurityFeatures", "naCanEditSecurityFeatures", G::Modification}}}};
    return cadres;
}

// The order is that of the table, so a query built from this list can be read back by position.
QStringList ColonnesDroitsNiveau() {
    QStringList colonnes;
    for (const CadreDroits& c : CadresDroitsNiveau())
        for (const DroitNiveau& d : c.droits)
            colonnes << d.colonne;
    return colonnes;
}
