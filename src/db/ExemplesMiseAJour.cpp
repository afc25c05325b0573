/*
 * Builds the sample rows of the upgrade steps as plain data: the functions return LigneExemple
 * entries holding an INSERT, the values it binds and the keys of the rows it depends on, and none
 * of them touches the database. Values are bound by position, so a statement's columns, marks and
 * values have to change together. Fixed keys tie the lists to each other: repair details name
 * parts and users name access levels, so parts have to go in before details and levels before
 * users. References to suppliers and repairs lead to rows that none of these lists holds.
 */
#include "ExemplesMiseAJour.h"

#include <QDate>
#include <QRandomGenerator>

namespace {

// Joining puts the separator between the marks and not after the last one: 3 gives "?, ?, ?". Zero
// gives an empty string. The number passed has to equal both the columns named in the statement
// and the values bound to it.
QString marques(int nombre) {
    QStringList m;
    for (int i = 0; i < nombre; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// A password nobody knows: a sample account must not open the application
// with a password written in the program.
QString motPasseInconnu() {
    // 57 characters: I, O, l, 0 and 1 are left out, as they look alike in many fonts.
    static const QString alphabet =
        QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString mot;
    // bounded(n) gives 0 to n - 1, here 0 to 56, so at() stays in range if the alphabet is
    // lengthened or shortened, as long as it is not empty. The cast selects the int overload,
    // since size() is a wider type in Qt 6. system() draws on the operating system's generator, so
    // no seed kept in the program can reproduce the result. Twenty draws among 57 characters make
    // about 116 bits.
    for (int i = 0; i < 20; ++i)
        mot += alphabet.at(QRandomGenerator::system()->bounded(static_cast<int>(alphabet.size())));
    return mot;
}

} // namespace

// ExemplesNiveauxAcces reads this list twice, for the column names of its INSERT and for the
// values in the same order, so the order itself is free. Each name does have to be a column of
// NiveauxAcces when the statement runs. The list is built at the first call and kept until the
// program ends, which is why a reference can be returned.
const QStringList& DroitsNiveauxAccesU2() {
    static const QStringList droits{"naCanSeeExpenses",
                                    "naCanCreateExpenses",
                                    "naCanSeeVehiclesData",
                                    "naCanSeeServicesData",
                                    "naCanSeeParts",
                                    "naCanSeeSecurityFeatures",
                                    "naCanCreateVehiclesData",
                                    "naCanCreateServicesData",
                                    "naCanCreateParts",
                                    "naCanCreateSecurityFeatures",
                                    "naCanEditExpenses",
                                    "naCanEditVehiclesData",
                                    "naCanEditServicesData",
                                    "naCanEditParts",
                                    "naCanEditSecurityFeatures",
                                    "naCanDeleteExpenses",
                                    "naCanDeleteVehiclesData",
                                    "naCanDeleteServicesData",
                                    "naCanDeleteParts",
                                    "naCanDeleteSecurityFeatures",
                                    "naCanEditParameters",
                                    "naCanSeeParameters",
                                    "naCanCreateSuppliers",
                                    "naCanEditSuppliers",
                                    "naCanSeeSuppliers",
                                    "naCanDeleteSuppliers",
                                    "naCanSeeOdometers",
                                    "naCanCreateOdometers",
                                    "naCanEditOdometers",
                                    "naCanDeleteOdometers",
                                    "naCanSeeReports",
                                    "naCanCreateReports"};
    return droits;
}

// Keys are explicit because ExemplesDetailReparation refers to parts 15, 16 and 18 by number.
// Renumbering one of them here alone would leave its detail pointing at a part that was not
// inserted, and the detail would stay out.
QList<LigneExemple> ExemplesPieces() {
    struct Piece {
        qint64 cle;
        const char* numero;
        const char* description;
        double cout;
        qint64 fournisseur;
        const char* manufacturier;
    };
    // Values follow the order of the struct's fields, so the number after the cost is the
    // supplier's key, 9 or 6. The texts are read as Latin-1 below: an accented letter saved as
    // UTF-8 would come out as two characters.
    const Piece pieces[] = {{9, "PBR930083K", "WHEEL BEARING", 155, 9, "SKF"},
                            {10, "101115795", "COOLANT HOSE", 77.82, 9, ""},
                            {11, "A786111", "ALTERNATOR", 259.95, 9, ""},
                            {12, "1-1458", "TRANSMISSION FILTER", 34.95, 9, "NAPA"},
                            {13, "T-OIL", "TRANSMISSION OIL (LITER)", 5.95, 9, "CASTROL"},
                            {14, "DW8526BN", "WINDSHIELD", 159.95, 6, "Mercedes"},
                            {15, "360563", "MUFFLER", 104.2, 6, "Mercedes"},
                            {16, "105010", "FRONT DISC BRAKE", 103.95, 9, "NAPA"},
                            {17, "M-OIL", "MOTOR OIL (LITER)", 5.5, 9, "CASTROL"},
                            {18, "SHK-654813", "REAR SHOCK", 188.95, 9, "Mercedes"}};
    QList<LigneExemple> lignes;
    // The supplier is given twice, as a bound value and as a reference that the row depends on. If
    // supplier 6 was not inserted by this run, parts 14 and 15 stay out, and detail 29, which
    // names part 15, stays out with them. An absent manufacturer is an empty string while the note
    // is a null one; Qt tells the two apart.
    for (const Piece& p : pieces)
        lignes << LigneExemple{"PIECES",
                               "piNoSeq",
                               p.cle,
                               "INSERT INTO PIECES (PINOSEQ, PINUMERO, PIDESCRIPTION, PICOUT, PINOFOURN, "
                               "PIMANUFACTURIER, PINOTE) VALUES (" +
                                   marques(7) + ")",
                               {p.cle, QString::fromLatin1(p.numero), QString::fromLatin1(p.description),
                                p.cout, p.fournisseur, QString::fromLatin1(p.manufacturier), QString()},
                               {{"FOURNISSEURS", p.fournisseur}}};
    return lignes;
}

// Each detail depends on its repair and, where it has one, on its part, so both have to be in the
// database as sample rows before it.
QList<LigneExemple> ExemplesDetailReparation() {
    struct Ligne {
        qint64 cle;
        int type;
        qint64 piece;
        double qte;
        double coutUn;
        qint64 reparation;
    };
    // Type 1 lines name a part and type 2 lines have 0 in its place. The unit costs of type 1
    // lines are copies of the costs in ExemplesPieces and do not follow a change made there.
    // Repair 79, for instance, adds up to 1 x 104.20 + 0.75 x 35 = 130.45.
    const Ligne details[] = {{25, 1, 16, 2, 103.95, 77}, {26, 2, 0, 1, 35, 77},
                             {27, 1, 18, 2, 188.95, 78}, {28, 2, 0, 2, 35, 78},
                             {29, 1, 15, 1, 104.2, 79},  {30, 2, 0, 0.75, 35, 79}};
    QList<LigneExemple> lignes;
    for (const Ligne& d : details) {
        QList<QPair<QString, qint64>> references{{"REPARATIONS", d.reparation}};
        // 0 means no part. Listed as a reference, it would point at a PIECES row that no run
        // inserts, and details 26, 28 and 30 would be held back.
        if (d.piece != 0) references << qMakePair(QStringLiteral("PIECES"), d.piece);
        // The value built from the QDate metatype is a null that still has the date type, so the
        // expiry date is bound as a missing date and not as a text or a number.
        lignes << LigneExemple{
            "DETAILREPARATION",
            "drNoSeq",
            d.cle,
            "INSERT INTO DetailReparation (drNoSeq, drTypeFrais, drNoPiece, drNoEmpl, drQte, "
            "drCoutUn, drDescrAutres, drNoReparation, drPieceGarantie, drRefGarantie, "
            "drDateExpirationGarantie) VALUES (" +
                marques(11) + ")",
            {d.cle, d.type, d.piece, 0, d.qte, d.coutUn, QString(), d.reparation, 0, QString(),
             QVariant(QMetaType(QMetaType::QDate))},
            references};
    }
    return lignes;
}

// A level is described by what it refuses; a right that is not listed is granted. A right added to
// DroitsNiveauxAccesU2 is therefore granted to all three levels until it is also named here.
QList<LigneExemple> ExemplesNiveauxAcces() {
    struct Niveau {
        qint64 cle;
        const char* description;
        QStringList refuses;
    };
    // Keys 2, 3 and 4 are those that ExemplesUsagers refers to. Out of 32 rights, level 2 gets 32
    // ones, level 3 refuses 13 and gets 19, and level 4 refuses 7 and gets 25.
    const Niveau niveaux[] = {
        {2, "1- Full acces", {}},
        {3,
         "2 - Very limited acces",
         {"naCanCreateExpenses", "naCanCreateVehiclesData", "naCanCreateServicesData", "naCanCreateParts",
          "naCanEditExpenses", "naCanEditVehiclesData", "naCanEditServicesData", "naCanEditParts",
          "naCanEditSecurityFeatures", "naCanDeleteExpenses", "naCanDeleteVehiclesData",
          "naCanDeleteServicesData", "naCanDeleteParts"}},
        {4,
         "3 - Medium access",
         {"naCanCreateVehiclesData", "naCanEditVehiclesData", "naCanEditSecurityFeatures",
          "naCanDeleteExpenses", "naCanDeleteVehiclesData", "naCanDeleteServicesData", "naCanDeleteParts"}}};
    const QStringList& droits = DroitsNiveauxAccesU2();
    QList<LigneExemple> lignes;
    for (const Niveau& n : niveaux) {
        // The key comes first, the rights next and the description last, as in the column list of
        // the INSERT below.
        QVariantList valeurs{n.cle};
        // The comparison is exact, case included: a misspelt name in the refusals matches nothing
        // and the right is granted without any error.
        for (const QString& droit : droits)
            valeurs << (n.refuses.contains(droit) ? 0 : 1);
        valeurs << QString::fromLatin1(n.description);
        // The mark count follows the list of rights: 32 rights plus the key and the description
        // make 34. Columns and values both come from that list, so adding a right needs no change
        // here.
        lignes << LigneExemple{"NIVEAUXACCES",
                               "naNoSeq",
                               n.cle,
                               "INSERT INTO NiveauxAcces (naNoSeq, " + droits.join(QStringLiteral(", ")) +
                                   ", naDescription) VALUES (" +
                                   marques(static_cast<int>(droits.size()) + 2) + ")",
                               valeurs,
                               {}};
    }
    return lignes;
}

// Passwords are drawn while the list is built, one for each user, so two calls return different
// values for the same account.
QList<LigneExemple> ExemplesUsagers() {
    struct Usager {
        qint64 cle;
        const char* prenom;
        const char* nom;
        const char* username;
        qint64 niveau;
    };
    // The last number is the access level, a key of ExemplesNiveauxAcces. Each user also lists it
    // as a reference, so an account is not created when its level was not inserted by this run,
    // for example because that key was already taken.
    const Usager usagers[] = {{4, "Pierre", "Lavoie", "plavoie", 3},
                              {5, "Julie", "Gagnon", "jgagnon", 2},
                              {6, "Marc", "Tremblay", "mtremblay", 4}};
    QList<LigneExemple> lignes;
    for (const Usager& u : usagers)
        lignes << LigneExemple{
            "USAGERS",
            "usNoSeq",
            u.cle,
            "INSERT INTO USAGERS (USNOSEQ, USPRENOM, USNOM, USUSERNAME, USPASSWORD, USNIVEAUACCES, "
            "USNOUSAGER) VALUES (" +
                marques(7) + ")",
            {u.cle, QString::fromLatin1(u.prenom), QString::fromLatin1(u.nom),
             QString::fromLatin1(u.username), motPasseInconnu(), u.niveau, QString()},
            {{"NIVEAUXACCES", u.niveau}}};
    return lignes;
}

QList<LigneExemple> ExemplesGroupesVehicules() {
    QList<LigneExemple> lignes;
    const QList<QPair<qint64, QString>> groupes{{2, "Pierre Lavoie"}, {3, "Julie Gagnon"}};
    // The number in the code is one less than the key: key 2 gives "GROUP #1" and key 3 gives
    // "GROUP #2". A group refers to no other row, so its reference list is empty.
    for (const auto& [cle, responsable] : groupes)
        lignes << LigneExemple{
            "GROUPEVEHICULES",
            "gvNoSeq",
            cle,
            "INSERT INTO GROUPEVEHICULES (GVNOSEQ, GVCODE, GVDESCRIPTION, GVNOTE) VALUES (?, ?, ?, ?)",
            {cle, QStringLiteral("GROUP #%1").arg(cle - 1), "Group of " + responsable,
             "This group is managed " + responsable},
            {}};
    return lignes;
}

// The name is written in the statement itself, so there is nothing to bind. With -1 the generator
// gives the key, which is not known in advance, so no other sample row can list this client among
// its references.
QList<LigneExemple> ExempleClient() {
    return {
        LigneExemple{"CLIENTS", "clNoSeq", -1, "INSERT INTO Clients (clNom) VALUES('Demo Client')", {}, {}}};
}

// Drivers take their keys from the generator as well, so the order of the table below is not tied
// to any key and no other list refers to a driver by number.
QList<LigneExemple> ExemplesConducteurs(const QString& cheminApplication) {
    struct Conducteur {
        QDate embauche;
        QDate naissance;
        // Number in the picture's file name: 5 leads to images/EMPID5.BMP under the application's
        // folder. It is not the driver's key.
        int photo;
        const char *prenom, *nom, *permis, *adresse, *ville, *etat, *codePostal, *courriel, *tel1, *tel2,
            *ref;
    };
    // The strings have to keep the order of the struct's fields. As they are all of one type, two
    // swapped entries would still compile and would end up in each other's column. An entry that
    // is not known is "" and not a null pointer.
    const Conducteur conducteurs[] = {{{2004, 3, 15},
                                       {1971, 7, 22},
                                       5,
                                       "John",
                                       "Carter",
                                       "C553-1771-2044",
                                       "1450 Maple Avenue",
                                       "Springfield",
                                       "IL",
                                       "62704",
                                       "jcarter@example.com",
                                       "217-555-0143",
                                       "217-555-0178",
                                       "65"},
                                      {{2007, 9, 4},
                                       {1983, 1, 9},
                                       6,
                                       "Linda",
                                       "Moreno",
                                       "M640-2219-3851",
                                       "88 Lakeview Drive",
                                       "Madison",
                                       "WI",
                                       "53703",
                                       "",
                                       "608-555-0112",
                                       "",
                                       "91"},
                                      {{2001, 5, 28},
                                       {1965, 11, 30},
                                       2,
                                       "Robert",
                                       "Hayes",
                                       "H200-5187-6620",
                                       "3021 Oak Street",
                                       "Columbus",
                                       "OH",
                                       "43215",
                                       "rhayes@example.com",
                                       "614-555-0190",
                                       "614-555-0121",
                                       "25"},
                                      {{2010, 2, 1},
                                       {1988, 4, 17},
                                       7,
                                       "Susan",
                                       "Whitfield",
                                       "W314-9902-1175",
                                       "17 Birch Lane",
                                       "Albany",
                                       "NY",
                                       "12207",
                                       "",
                                       "518-555-0166",
                                       "518-555-0104",
                                       "45"},
                                      {{2005, 8, 19},
                                       {1976, 6, 3},
                                       3,
                                       "David",
                                       "Nguyen",
                                       "N250-4418-0937",
                                       "905 Pine Road",
                                       "Austin",
                                       "TX",
                                       "78701",
                                       "dnguyen@example.com",
                                       "512-555-0185",
                                       "",
                                       "43"}};
    QList<LigneExemple> lignes;
    for (const Conducteur& c : conducteurs) {
        const QString tel2 = QString::fromLatin1(c.tel2);
        // The 19 marks match 19 columns and 19 values. The licence's expiry date is bound as a
        // null date. The picture is stored as a full path, fixed from cheminApplication when the
        // list is built. The second telephone gets the label "Cell" when there is a number and a
        // null string when there is none, while the first is labelled "Home" for every driver.
        lignes << LigneExemple{
            "CONDUCTEURS",
            "coNoSeq",
            -1,
            "INSERT INTO Conducteurs (coDateEmbauche , coDateNaissance , coDateExpirePermis, coPhoto , "
            "coPrenom , "
            "coNom , coNoPermis, coAdresse, coVille, coEtatProvince, coPays, coCodePostal, coEmail, coTel1 , "
            "coTel2 , coDescrTel1 ,  coDescrTel2, coNote, coREF1) VALUES(" +
                marques(19) + ")",
            {c.embauche, c.naissance, QVariant(QMetaType(QMetaType::QDate)),
             QStringLiteral("%1/images/EMPID%2.BMP").arg(cheminApplication).arg(c.photo),
             QString::fromLatin1(c.prenom), QString::fromLatin1(c.nom), QString::fromLatin1(c.permis),
             QString::fromLatin1(c.adresse), QString::fromLatin1(c.ville), QString::fromLatin1(c.etat),
             QStringLiteral("USA"), QString::fromLatin1(c.codePostal), QString::fromLatin1(c.courriel),
             QString::fromLatin1(c.tel1), tel2, QStringLiteral("Home"),
             tel2.isEmpty() ? QString() : QStringLiteral("Cell"), QString(), QString::fromLatin1(c.ref)},
            {}};
    }
    return lignes;
}
