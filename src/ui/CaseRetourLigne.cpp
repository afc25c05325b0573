/*
 * Draws a check box with a wrapping label and reports sizes to match. The text is measured with
 * the flags in Retour, and the style then adds the box and its margins. Painting and hit testing
 * reuse the same flags within the style's contents rectangle, so a change to the flags must stay
 * common to all three or the drawn lines will no longer fit the height asked for.
 */
#include "CaseRetourLigne.h"

#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int Retour = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

} // namespace

CaseRetourLigne::CaseRetourLigne(QWidget* parent) : QCheckBox(parent) {
    QSizePolicy politique(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politique.setHeightForWidth(true);
    setSizePolicy(politique);
}

// The box, its spacing and the style's margins around a text of that size.
QSize CaseRetourLigne::tailleAutourDuTexte(QSize texte) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_CheckBox, &option, texte, this);
}

QSize CaseRetourLigne::minimumSizeHint() const {
    const QFontMetrics mesures = fontMetrics();
    // The widest single word sets the minimum, since wrapping cannot go below it. The "&" of a
    // mnemonic is removed first because it is not drawn as a character.
    int mot = 0;
    const QString texte = QString(text()).remove(QLatin1Char('&'));
    for (const QString& m : texte.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        mot = qMax(mot, mesures.horizontalAdvance(m));
    return tailleAutourDuTexte(QSize(mot, mesures.height()));
}

int CaseRetourLigne::heightForWidth(int largeur) const {
    // Measuring an empty text leaves just what the style adds around it. If that is 20 pixels, a
    // width of 120 gives the text 100 to wrap in.
    const int marges = tailleAutourDuTexte(QSize(0, 0)).width();
    // The height of 1 << 20 is simply room for any number of lines, and the width stays at least 1
    // when the box is narrower than its own margins.
    const QRect lignes =
        fontMetrics().boundingRect(QRect(0, 0, qMax(1, largeur - marges), 1 << 20), Retour, text());
    // An empty text still gets the height of one line.
    return tailleAutourDuTexte(QSize(lignes.width(), qMax(lignes.height(), fontMetrics().height()))).height();
}

QRect CaseRetourLigne::rectangleTexte() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
}

void CaseRetourLigne::paintEvent(QPaintEvent*) {
    QStylePainter peintre(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton boite = option;
    boite.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    peintre.drawPrimitive(QStyle::PE_IndicatorCheckBox, boite);
    const QRect zone = rectangleTexte();
    peintre.drawItemText(zone, Retour, option.palette, isEnabled(), text(), QPalette::WindowText);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The frame sits one pixel outside the text and is clipped to the widget.
        focus.rect = fontMetrics().boundingRect(zone, Retour, text()).adjusted(-1, -1, 1, 1) & rect();
        peintre.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool CaseRetourLigne::hitButton(const QPoint& point) const {
    // Every line of the text toggles the box, not only the first.
    QStyleOptionButton option;
    // The text's own bounds are tested rather than the whole contents rectangle, so a click in the
    // blank space beside a short label does not toggle the box.
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this).contains(point) ||
           fontMetrics().boundingRect(rectangleTexte(), Retour, text()).contains(point);
}
