#pragma once

#include "ui/style/MorselightLook.h"

#include <QProxyStyle>
#include <QSize>

class QPainter;
class QWidget;

// The trainer's own style: Fusion, with the panels, controls and type of MorselightLook drawn
// over it. A widget takes the look of the rules that match its class, object name, dynamic
// properties and place; it is looked up again whenever the widget is polished, so that a widget
// whose property changes is unpolished and polished to follow it.
//
// Unlike a style sheet, the style keeps nothing per widget: what it sets is the widget's own
// font, palette and margins, and the rest is drawn from the rules as the widget is painted.
class MorselightStyle : public QProxyStyle {
    Q_OBJECT

public:
    MorselightStyle();

    // Gives the whole program the style (once), and `window` type grown to its size, now and at
    // every resize.
    static void applyTo(QWidget* window);
    // How much larger than written the type of a window of that size is set.
    static double typeScaleFor(QSize window);
    // What the rules say of `widget`, as it is now.
    static MorselightLook::Look lookOf(const QWidget* widget);

    // Finishes the interface built inside `interfaceLayer`: the trees of it that are to be seen
    // are polished (the hidden ones wait until they are shown), and the hint of every check-log
    // entry follows the entry's text.
    static void finishInterface(QWidget* interfaceLayer);

    QPalette standardPalette() const override;
    void polish(QPalette& palette) override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // Sets the type of `widget` to its look at the scale of its window, and its least height,
    // where it has one, at the same scale.
    static void applyType(QWidget* widget);
    // The least height of `widget` in a window of 1280 x 720; a larger window's grows with its type.
    static void setLeastHeight(QWidget* widget, int pixels);

private:
    QPalette dialogPalette() const;
    void paintButton(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void paintButtonLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void paintScrollBar(const QStyleOptionComplex* option, QPainter* painter) const;
    QRect scrollBarPart(const QStyleOptionComplex* option, SubControl part) const;
};
