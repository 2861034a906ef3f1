/*
 * Draws and measures the controls from the rules that lookOf finds for a widget, and passes to the
 * base style whatever has no box in those rules. Boxes go through paintBox, which takes a BoxPaint
 * filled either by controlBox, from the rules and the state in the option, or straight from the
 * constants for dropdown lists, check boxes, tooltips and scroll bars. The size and rectangle
 * functions reckon with the same margins, borders and paddings as the drawing ones, so a change to
 * one side has to be made on the other, or text, arrows and clicks land beside what is painted.
 * Nothing is kept here between calls.
 */
#include "ui/style/MorselightStyle.h"
#include "ui/style/MorselightStyleQueries.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

using namespace MorselightLook;
using namespace MorselightStyleQueries;

namespace {

// A rectangle with the given corners rounded.
QPainterPath roundedPath(const QRectF& rect, qreal radius, unsigned corners) {
    // The outline runs clockwise from the top left. The radius is cut to half the shorter side so
    // that two arcs on one side cannot overlap: a 40 x 10 box with radius 8 gets min(8, 20, 5) =
    // 5.
    QPainterPath path;
    radius = std::min({radius, rect.width() / 2.0, rect.height() / 2.0});
    if (radius <= 0.0) {
        path.addRect(rect);
        return path;
    }
    // arcTo takes the square around the whole circle, hence the diameter. Its angles count
    // counter-clockwise from three o'clock, so a start of 90 and a sweep of -90 runs from the top
    // of the circle to its right. It also joins the current point to the start of the arc, which
    // is why no straight side is added before a rounded corner.
    const qreal diameter = 2.0 * radius;
    const auto rounded = [corners](unsigned corner) { return (corners & corner) != 0; };
    path.moveTo(rect.left() + (rounded(TopLeft) ? radius : 0.0), rect.top());
    if (rounded(TopRight))
        path.arcTo(QRectF(rect.right() - diameter, rect.top(), diameter, diameter), 90.0, -90.0);
    else
        path.lineTo(rect.topRight());
    if (rounded(BottomRight))
        path.arcTo(QRectF(rect.right() - diameter, rect.bottom() - diameter, diameter, diameter), 0.0, -90.0);
    else
        path.lineTo(rect.bottomRight());
    if (rounded(BottomLeft))
        path.arcTo(QRectF(rect.left(), rect.bottom() - diameter, diameter, diameter), 270.0, -90.0);
    else
        path.lineTo(rect.bottomLeft());
    if (rounded(TopLeft))
        path.arcTo(QRectF(rect.left(), rect.top(), diameter, diameter), 180.0, -90.0);
    else
        path.lineTo(rect.topLeft());
    path.closeSubpath();
    return path;
}

// What one call of paintBox needs. The defaults draw nothing: an invalid colour skips its layer,
// and a border needs a colour, a width and at least one edge together. A radius likewise has no
// effect on a corner missing from `corners`, so a rounded box must set both.
struct BoxPaint {
    QColor ground = {};
    QColor fill = {};
    QColor border = {};
    int borderWidth = 0;
    Qt::Edges edges = {};
    int radius = 0;
    unsigned corners = 0;
};

constexpr Qt::Edges kAllEdges = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;

// The ground fills the whole box, the border lies over its edge, as a style sheet draws them.
void paintBox(QPainter* painter, const QRect& rect, const BoxPaint& box) {
    // Taking the margin off a very small widget can leave nothing to paint.
    if (rect.isEmpty())
        return;
    painter->save();
    // Square boxes lie on whole pixels and stay sharp without smoothing; it is needed for the arcs
    // alone.
    painter->setRenderHint(QPainter::Antialiasing, box.radius > 0);
    painter->setPen(Qt::NoPen);
    const QRectF outer(rect);
    const QPainterPath outerPath = roundedPath(outer, box.radius, box.corners);
    // An opaque fill hides the ground, so the ground is left out then. Painting both would also
    // let the ground's colour show in the half-covered pixels of a rounded corner.
    const bool seeThroughFill = !box.fill.isValid() || box.fill.alpha() < 255;
    if (box.ground.isValid() && box.ground.alpha() > 0 && seeThroughFill)
        painter->fillPath(outerPath, box.ground);
    if (box.fill.isValid() && box.fill.alpha() > 0)
        painter->fillPath(outerPath, box.fill);
    if (box.borderWidth > 0 && box.border.isValid() && box.border.alpha() > 0 && box.edges) {
        const qreal w = box.borderWidth;
        // Just the edges that carry a border are moved inwards. With a 100 x 30 box, a width of 2
        // and the bottom edge alone, the inner box is 100 x 28, and what remains between the two
        // is a strip 2 high along the bottom.
        const QRectF inner = outer.adjusted(
            box.edges.testFlag(Qt::LeftEdge) ? w : 0.0, box.edges.testFlag(Qt::TopEdge) ? w : 0.0,
            box.edges.testFlag(Qt::RightEdge) ? -w : 0.0, box.edges.testFlag(Qt::BottomEdge) ? -w : 0.0);
        // The inner corner is rounded by the border's width less, which keeps the ring equally
        // thick around the bend: radius 6 with border 2 gives 4 inside. A border wider than the
        // radius gives a square inner corner.
        const QPainterPath innerPath = roundedPath(inner, std::max(0.0, box.radius - w), box.corners);
        // The fill already covers the whole outer box, so a translucent border blends with the
        // fill beneath it and not with what lies behind the widget.
        painter->fillPath(outerPath.subtracted(innerPath), box.border);
    }
    painter->restore();
}

// The margin is part of the widget's rectangle but not of its visible box. A look without one
// leaves the rectangle as it is.
QRect withoutMargin(const QRect& rect, const Look& look) {
    return rect.marginsRemoved(look.margin.value_or(QMargins()));
}

// The box of a control in the state its option tells; the later states in the list win, as they
// do in the look's rules: under the pointer, pressed, unusable, with the focus.
BoxPaint controlBox(const Look& look, const QStyleOption* option, const QWidget* widget) {
    // A disabled widget ignores pointer, press and focus, so its disabled colours meet the plain
    // ones alone. State_On counts as pressed, so a button that is checked keeps the pressed
    // colours after it is let go.
    const QStyle::State state = option->state;
    const bool enabled = state.testFlag(QStyle::State_Enabled);
    const bool hovered = enabled && state.testFlag(QStyle::State_MouseOver);
    const bool pressed =
        enabled && (state.testFlag(QStyle::State_Sunken) || state.testFlag(QStyle::State_On));
    const bool focused = enabled && state.testFlag(QStyle::State_HasFocus);
    BoxPaint box;
    box.ground = look.ground.value_or(QColor());
    box.fill = look.fill.value_or(QColor());
    box.border = look.border.value_or(QColor());
    if (hovered) {
        // Falling back to the value already in the box, not to the plain rule, lets the states
        // build on each other: with a hover fill but no pressed fill, a button pressed under the
        // pointer keeps its hover fill.
        box.fill = look.hoverFill.value_or(box.fill);
        box.border = look.hoverBorder.value_or(box.border);
    }
    if (pressed) {
        box.fill = look.pressedFill.value_or(box.fill);
        box.border = look.pressedBorder.value_or(box.border);
    }
    if (!enabled) {
        box.fill = look.disabledFill.value_or(box.fill);
        box.border = look.disabledBorder.value_or(box.border);
    }
    box.borderWidth = look.borderWidth.value_or(0);
    // Focus changes the border alone and leaves the fill of the other states. A wider focus border
    // grows inwards, since paintBox insets from the outer edge, so the box does not change its
    // size.
    if (focused) {
        box.border = look.focusBorder.value_or(box.border);
        box.borderWidth = look.focusBorderWidth.value_or(box.borderWidth);
    }
    // This comes after the states on purpose: the palette's button colour replaces the fill of
    // each of them, so a colour set on the widget itself at run time is the one seen.
    if (look.fillFromPalette.value_or(false) && widget)
        box.fill = widget->palette().color(QPalette::Button);
    // A look that names no edges has its border on all four, and one that names no corners rounds
    // all four, though without a radius they stay square.
    box.edges = look.borderEdges.value_or(kAllEdges);
    box.radius = look.radius.value_or(0);
    box.corners = look.roundedCorners.value_or(kAllCorners);
    return box;
}
// The panel behind a widget that is not a control the style paints whole: the dropdown's list,
// or the widget's own box. False where Fusion paints it.
bool paintWidgetPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) {
    // The list is tested before any look is fetched, as its colours come from the dropdown
    // constants and not from the rules.
    if (isDropdownList(widget)) {
        paintBox(painter, option->rect,
                 {.fill = kDropdown.listFill,
                  .border = kDropdown.listBorder,
                  .borderWidth = 1,
                  .edges = kAllEdges});
        return true;
    }
    const Look look = MorselightStyle::lookOf(widget);
    // A look with a focus border but no box is taken over as well, with or without the focus, so
    // the base style does not paint behind it. Widgets that draw their own control are left out,
    // or their box would be painted here too.
    if (widget && !drawsOwnControl(widget) && (hasBox(look) || look.focusBorder)) {
        paintBox(painter, withoutMargin(option->rect, look), controlBox(look, option, widget));
        return true;
    }
    return false;
}

// A boxed entry is painted as its panel, border and all, so that its frame draws nothing.
bool paintLineEditPart(QStyle::PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) {
    const Look look = MorselightStyle::lookOf(widget);
    if (!widget || !hasBox(look))
        return false;
    if (element == QStyle::PE_PanelLineEdit)
        paintBox(painter, withoutMargin(option->rect, look), controlBox(look, option, widget));
    return true;
}

// The square is placed at the top left of the given rectangle with its own fixed side, whatever
// the size of that rectangle. A disabled box that is checked keeps its checked fill and tick; its
// border alone tells that it is disabled.
void paintCheckBoxIndicator(const QStyleOption* option, QPainter* painter) {
    const bool enabled = option->state.testFlag(QStyle::State_Enabled);
    const bool checked = option->state.testFlag(QStyle::State_On);
    const BoxPaint box{.fill = checked ? kCheckBox.checkedFill : kCheckBox.fill,
                       .border = !enabled ? kCheckBox.disabledBorder
                                          : (checked ? kCheckBox.checkedBorder : kCheckBox.border),
                       .borderWidth = 1,
                       .edges = kAllEdges,
                       .radius = kCheckBox.radius,
                       .corners = kAllCorners};
    const QRect square(option->rect.topLeft(), QSize(kCheckBox.side, kCheckBox.side));
    paintBox(painter, square, box);
    if (checked) {
        const QPixmap tick{QString(kTick)};
        // The tick is centred by moving its middle onto the square's. For a square of 16 and a
        // tick of 10 the integer centres are 7 and 4, so the tick moves by 3 and leaves 3 pixels
        // on either side.
        painter->drawPixmap(QRect(QPoint(), tick.size()).translated(square.center() - tick.rect().center()),
                            tick);
    }
}

} // namespace

// A case that has painted its element returns; one that breaks out of the switch leaves the
// element to the base style. Painting and then breaking would draw the base style's version on
// top.
void MorselightStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
    switch (element) {
    case PE_Widget:
        if (paintWidgetPanel(option, painter, widget))
            return;
        break;
    case PE_PanelLineEdit:
    case PE_FrameLineEdit:
        if (paintLineEditPart(element, option, painter, widget))
            return;
        break;
    case PE_FrameFocusRect:
        // A boxed control shows its focus in its own border.
        if (widget && hasBox(lookOf(widget)))
            return;
        break;
    case PE_IndicatorCheckBox:
        paintCheckBoxIndicator(option, painter);
        return;
    case PE_PanelTipLabel:
        paintBox(painter, option->rect,
                 {.fill = kToolTip.fill, .border = kToolTip.border, .borderWidth = 1, .edges = kAllEdges});
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void MorselightStyle::paintButton(const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    const Look look = lookOf(widget);
    paintBox(painter, withoutMargin(option->rect, look), controlBox(look, option, widget));
}

void MorselightStyle::paintButtonLabel(const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const {
    // The caption exists in the button's own option type alone, so any other option draws no text.
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!button)
        return;
    const Look look = lookOf(widget);
    // The same frame is taken off here as for the text of a line edit, so a caption stays inside
    // the box that paintButton draws.
    const QRect inside = option->rect.marginsRemoved(frameOf(look));
    painter->save();
    painter->setPen(inkOf(look, option->state.testFlag(State_Enabled)));
    // With TextShowMnemonic an ampersand in the caption is shown as an underline below the next
    // letter and not as a character.
    painter->drawText(inside, int(look.alignment.value_or(Qt::AlignCenter)) | Qt::TextShowMnemonic,
                      button->text);
    painter->restore();
}

void MorselightStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    const bool ours = widget && hasBox(lookOf(widget));
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    // paintButtonLabel draws text alone, so a button with an icon or a menu arrow is not plain.
    // Its CE_PushButton goes to the base style, which asks this style again for the bevel and the
    // label: the bevel is then painted here from the look, and the label, icon included, by the
    // base style.
    const bool plainButton =
        button && button->icon.isNull() && !button->features.testFlag(QStyleOptionButton::HasMenu);
    switch (element) {
    case CE_PushButton:
        if (ours && plainButton) {
            paintButton(option, painter, widget);
            paintButtonLabel(option, painter, widget);
            return;
        }
        break;
    case CE_PushButtonBevel:
        if (ours) {
            paintButton(option, painter, widget);
            return;
        }
        break;
    case CE_PushButtonLabel:
        if (ours && plainButton) {
            paintButtonLabel(option, painter, widget);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void MorselightStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    // Scroll bars are painted this way for every widget, without asking for a look.
    if (control == CC_ScrollBar) {
        paintScrollBar(option, painter);
        return;
    }
    if (control == CC_ComboBox) {
        const Look look = lookOf(widget);
        if (widget && hasBox(look)) {
            // This paints the box and the arrow but not the caption. QComboBox asks for that
            // separately as CE_ComboBoxLabel, which drawControl leaves to the base style.
            paintBox(painter, withoutMargin(option->rect, look), controlBox(look, option, widget));
            const bool enabled = option->state.testFlag(State_Enabled);
            const QPixmap arrow{QString(enabled ? kDownArrow : kDownArrowDisabled)};
            const QRect area = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
            const QRect place(QPoint(), kDropdown.arrow);
            // The pixmap is scaled to the arrow size of the constants, then centred in the same
            // area that subControlRect reports for the arrow.
            painter->drawPixmap(place.translated(area.center() - place.center()), arrow);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void MorselightStyle::paintScrollBar(const QStyleOptionComplex* option, QPainter* painter) const {
    // The groove is not painted, so what lies behind the bar shows around the handle.
    const QRect handle = scrollBarPart(option, SC_ScrollBarSlider);
    if (handle.isEmpty())
        return;
    // The pointer over the groove does not light the handle; it has to be on the handle itself, or
    // over the bar while a part of it is held down.
    const bool hovered =
        option->state.testFlag(State_MouseOver) &&
        (option->activeSubControls.testFlag(SC_ScrollBarSlider) || option->state.testFlag(State_Sunken));
    // The corners have to be named here, as a BoxPaint without them is square whatever its radius.
    paintBox(painter, handle,
             {.fill = hovered ? kScrollBar.hoverHandle : kScrollBar.handle,
              .radius = kScrollBar.radius,
              .corners = kAllCorners});
}

// A slim handle in a groove inside the bar's margin, with no arrows at its ends.
QRect MorselightStyle::scrollBarPart(const QStyleOptionComplex* option, SubControl part) const {
    // Painting and the mouse both rely on these rectangles, the mouse through subControlRect, so
    // the handle is grabbed exactly where it is drawn.
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar)
        return {};
    const int m = kScrollBar.margin;
    const QRect groove = bar->rect.adjusted(m, m, -m, -m);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? groove.width() : groove.height();
    const int range = bar->maximum - bar->minimum;
    int handleLength = length;
    if (range > 0) {
        // The handle takes the share of the groove that one page has of the whole content: a
        // length of 200, a range of 300 and a page of 100 give 200 * 100 / 400 = 50. The product
        // is reckoned in 64 bits because long content could overflow an int. With no range there
        // is nothing to scroll, and the handle fills the groove.
        const qint64 proportional = qint64(length) * bar->pageStep / (range + bar->pageStep);
        // The lower bound is cut to the groove's length because std::clamp needs its bounds in
        // order, and a very short bar can be smaller than the least handle.
        handleLength = std::clamp(int(proportional), std::min(kScrollBar.minHandle, length), length);
    }
    // The handle travels over what it leaves free of the groove. With length 200 and handle 50
    // that is 150, so position 150 in a range of 0 to 300 starts it at 75.
    const int start = QStyle::sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                      length - handleLength, bar->upsideDown);
    // Turns a distance and a size along the bar into a rectangle for either orientation, so that
    // the reckoning above is written once.
    const auto along = [&](int from, int size) {
        return horizontal ? QRect(groove.left() + from, groove.top(), size, groove.height())
                          : QRect(groove.left(), groove.top() + from, groove.width(), size);
    };
    switch (part) {
    case SC_ScrollBarSlider:
        return along(start, handleLength);
    case SC_ScrollBarGroove:
        return groove;
    // The two page areas and the handle fill the groove without gap or overlap: 75 before, 50 for
    // the handle and 200 - 75 - 50 = 75 after. The arrow parts get an empty rectangle and so
    // cannot be hit.
    case SC_ScrollBarSubPage:
        return along(0, start);
    case SC_ScrollBarAddPage:
        return along(start + handleLength, length - start - handleLength);
    default:
        return {};
    }
}

QRect MorselightStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                      SubControl subControl, const QWidget* widget) const {
    if (control == CC_ScrollBar)
        return scrollBarPart(option, subControl);
    if (control == CC_ComboBox) {
        const Look look = lookOf(widget);
        if (widget && hasBox(look)) {
            // The same outer box as drawComplexControl paints, so the parts stay inside the
            // visible border. The list is given this box too, and so lines up with what is seen
            // and not with the margin.
            const QRect outer = withoutMargin(option->rect, look);
            const int border = look.borderWidth.value_or(0);
            const QRect insideBorder = outer.adjusted(border, border, -border, -border);
            switch (subControl) {
            case SC_ComboBoxFrame:
            case SC_ComboBoxListBoxPopup:
                return outer;
            case SC_ComboBoxEditField:
                // The caption is drawn a pixel inside this field on either side.
                return insideBorder.marginsRemoved(look.padding.value_or(QMargins())).adjusted(-1, 0, 1, 0);
            case SC_ComboBoxArrow:
                // QRect::right() is the last column inside the rectangle, hence the + 1. If the
                // inside runs from 1 to 98 and the area is 20 wide, it starts at 98 - 20 + 1 = 79
                // and ends at 98.
                return {insideBorder.right() - kDropdown.arrowAreaWidth + 1, insideBorder.top(),
                        kDropdown.arrowAreaWidth, insideBorder.height()};
            default:
                return {};
            }
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QRect MorselightStyle::subElementRect(SubElement element, const QStyleOption* option,
                                      const QWidget* widget) const {
    if (element == SE_ShapedFrameContents && isDropdownList(widget)) {
        // The 1 is the border that paintWidgetPanel draws around the list; without it the items
        // would cover that border.
        const int room = 1 + kDropdown.listPadding;
        return option->rect.adjusted(room, room, -room, -room);
    }
    if (element == SE_ShapedFrameContents && qobject_cast<const QLabel*>(widget)) {
        // Padding alone decides here, whether or not the label has a box. A label without it keeps
        // the contents rectangle of the base style.
        const Look look = lookOf(widget);
        if (look.padding)
            return option->rect.marginsRemoved(*look.padding);
    }
    if (element == SE_LineEditContents) {
        const Look look = lookOf(widget);
        if (widget && hasBox(look))
            return option->rect.marginsRemoved(frameOf(look));
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

QSize MorselightStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                        const QWidget* widget) const {
    switch (type) {
    case CT_PushButton:
    case CT_LineEdit:
    case CT_ComboBox: {
        const Look look = lookOf(widget);
        if (widget && hasBox(look)) {
            QSize size = boxedSize(look, contents, typeScaleOf(widget));
            // A dropdown keeps room for its arrow beside the room its padding leaves.
            if (type == CT_ComboBox)
                size.rwidth() += kDropdown.arrowAreaWidth + 2;
            return size;
        }
        // A plain button's padding grows with its type as a boxed one's does.
        if (widget && type == CT_PushButton) {
            // The padding is found as the difference between the base style's size and the
            // contents. Contents of 60 x 16 that the base style makes 80 x 24 have a padding of 20
            // x 8; at a scale of 1.5 that becomes 30 x 12, and the button 90 x 28. The contents
            // are not scaled, because they were measured in type that has already grown.
            const double scale = typeScaleOf(widget);
            const QSize padding = QProxyStyle::sizeFromContents(type, option, contents, widget) - contents;
            return contents + QSize(int(std::lround(padding.width() * scale)),
                                    int(std::lround(padding.height() * scale)));
        }
        break;
    }
    // Built from the same side and spacing that pixelMetric reports, so the indicator and its
    // label fit the size exactly. The taller of the two sets the height.
    case CT_CheckBox:
        return {kCheckBox.side + kCheckBox.spacing + contents.width(),
                std::max(kCheckBox.side, contents.height())};
    case CT_ItemViewItem:
        // An item belongs to a dropdown when its view sits in Qt's private popup container, which
        // can be recognised by its class name alone. Items of other views keep the size of the
        // base style.
        if (widget && widget->parentWidget() &&
            widget->parentWidget()->inherits("QComboBoxPrivateContainer")) {
            QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
            const bool touch = inScope(widget->parentWidget(), Scope::TouchLayout) ||
                               hasAncestorNamed(widget, QLatin1StringView("mobileCanvas"));
            // The least height only raises the row; an item that is already taller, through its
            // font for instance, keeps its height.
            size.setHeight(
                std::max(size.height(), touch ? kDropdown.touchItemMinHeight : kDropdown.itemMinHeight));
            return size + QSize(2 * kDropdown.itemPadding, 0);
        }
        break;
    default:
        break;
    }
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

int MorselightStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const {
    // These figures are the ones the drawing code uses, given without regard to the widget or its
    // type scale. Changing one here alone would leave layouts reserving a different room from what
    // is painted.
    switch (metric) {
    case PM_ScrollBarExtent:
        return kScrollBar.extent;
    case PM_ScrollBarSliderMin:
        return kScrollBar.minHandle;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        return kCheckBox.side;
    case PM_CheckBoxLabelSpacing:
        return kCheckBox.spacing;
    case PM_ToolTipLabelFrameWidth:
        // Qt's tooltip label adds one pixel of its own to this width, so the text ends up the full
        // padding away from the edge.
        return kToolTip.padding - 1;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int MorselightStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
    // The list drops down below its control, with a scroll bar where it is long, rather than over
    // the control.
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
