#pragma once

#include <QCheckBox>

// A check box whose text goes on to further lines when the layout gives it
// less width than the text on one line: it asks for the width of its longest
// word and the height of the lines at the width it gets, so that a narrow
// window shows the whole text rather than cutting it.
class CaseRetourLigne : public QCheckBox {
    Q_OBJECT
public:
    explicit CaseRetourLigne(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    bool hitButton(const QPoint& point) const override;

private:
    QSize tailleAutourDuTexte(QSize texte) const;
    QRect rectangleTexte() const;
};
