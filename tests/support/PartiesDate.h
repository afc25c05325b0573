#pragma once

// Puts the cursor of a date or hour box in one of its parts (day, month,
// year, hours, minutes) the ways a user does, with real mouse and key events.
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>

// "double-clic" on the part, "clic" at its start, "fleches" from the box
// entered with Tab (Home, then Right up to the part).
inline void AllerALaPartie(QDateTimeEdit* boite, int partie, const QString& chemin) {
    QLineEdit* ligne = boite->findChild<QLineEdit*>();
    const QString texte = ligne->text();
    // The parts are the runs of letters or digits of the text shown.
    int debut = -1;
    for (int i = 0, n = -1; i < texte.size(); ++i)
        if (texte.at(i).isLetterOrNumber() && (i == 0 || !texte.at(i - 1).isLetterOrNumber()) &&
            ++n == partie) {
            debut = i;
            break;
        }
    QVERIFY2(debut >= 0, "no such part");
    if (chemin == QLatin1String("fleches")) {
        boite->setFocus(Qt::TabFocusReason);
        QTest::keyClick(boite, Qt::Key_Home);
        for (int i = 0; i < debut; ++i)
            QTest::keyClick(boite, Qt::Key_Right);
        return;
    }
    const auto x = [&](int position) {
        ligne->setCursorPosition(position);
        return ligne->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    };
    const QPoint gauche = x(debut), droite = x(debut + 1);
    if (chemin == QLatin1String("double-clic")) {
        QTest::mouseDClick(ligne, Qt::LeftButton, {}, (gauche + droite) / 2);
    } else {
        // A quarter into the first character: the cursor goes before it.
        QTest::mouseClick(ligne, Qt::LeftButton, {},
                          QPoint(gauche.x() + (droite.x() - gauche.x()) / 4, gauche.y()));
    }
}
