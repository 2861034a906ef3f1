#include "ui/style/MorselightStyle.h"

#include "platform/LogCategories.h"
#include "platform/Stage.h"
#include "ui/style/MorselightStyleQueries.h"
#include "ui/style/PolishWhenShown.h"
#include "ui/widgets/SlidingPanel.h"
#include "ui/widgets/TextEntryField.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>

using namespace MorselightLook;
using namespace MorselightStyleQueries;

namespace {

// The window size for which the look's type sizes are written.
constexpr double kBaseWidth = 1280.0;
constexpr double kBaseHeight = 720.0;
// Smaller windows keep the base sizes: below them text would no longer be read with ease.
constexpr double kSmallestScale = 1.0;
constexpr double kGrowthExponent = 0.75;
// Type grows in steps, so that a window dragged larger is not set anew at every pixel.
constexpr double kScaleStep = 0.05;
// The window property that holds the type scale for every widget inside.
const char* const kTypeScaleProperty = "morselightTypeScale";
const char* const kLeastHeightProperty = "morselightLeastHeight";
// Has to be the same word as the parentProperty in the placeholder's rule of the look; otherwise
// the label's ink would never turn clear.
const char* const kHoldsTextProperty = "holdsText";
const QString kPlaceholderName = QStringLiteral("checkLogInputPlaceholder");

// An unset field leaves the earlier rule's value standing. A field set to false or to a
// transparent colour is still set, so it does override.
template <typename T> void take(std::optional<T>& into, const std::optional<T>& from) {
    if (from)
        into = from;
}

void merge(Look& into, const Look& from) {
    take(into.family, from.family);
    take(into.pixelSize, from.pixelSize);
    take(into.weight, from.weight);
    take(into.italic, from.italic);
    take(into.text, from.text);
    take(into.disabledText, from.disabledText);
    take(into.fill, from.fill);
    take(into.ground, from.ground);
    take(into.hoverFill, from.hoverFill);
    take(into.pressedFill, from.pressedFill);
    take(into.disabledFill, from.disabledFill);
    take(into.border, from.border);
    take(into.hoverBorder, from.hoverBorder);
    take(into.pressedBorder, from.pressedBorder);
    take(into.focusBorder, from.focusBorder);
    take(into.disabledBorder, from.disabledBorder);
    take(into.borderWidth, from.borderWidth);
    take(into.focusBorderWidth, from.focusBorderWidth);
    take(into.borderEdges, from.borderEdges);
    take(into.radius, from.radius);
    take(into.roundedCorners, from.roundedCorners);
    take(into.padding, from.padding);
    take(into.margin, from.margin);
    take(into.minContentHeight, from.minContentHeight);
    take(into.minContentWidth, from.minContentWidth);
    take(into.alignment, from.alignment);
    take(into.fillFromPalette, from.fillFromPalette);
    take(into.noBox, from.noBox);
}

} // namespace

namespace MorselightStyleQueries {

// The search starts at the parent, so a widget that bears the name is not inside its own scope:
// the panel named checkLogPanel gets the rules for that name, its descendants those of the
// CheckLogPanel scope.
bool hasAncestorNamed(const QWidget* widget, QLatin1StringView name) {
    for (const QWidget* ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (ancestor->objectName() == name)
            return true;
    }
    return false;
}

// Reads the parents as they are at the moment of the call, so a widget moved to another parent can
// fall under other rules from then on.
bool inScope(const QWidget* widget, Scope scope) {
    switch (scope) {
    case Scope::Anywhere:
        return true;
    case Scope::TouchLayout:
        return hasAncestorNamed(widget, QLatin1StringView("mobileCanvas"));
    case Scope::MenuContent:
        return hasAncestorNamed(widget, QLatin1StringView("menuContent"));
    case Scope::CheckLogPanel:
        return hasAncestorNamed(widget, QLatin1StringView("checkLogPanel"));
    case Scope::TransmitBody:
        return hasAncestorNamed(widget, QLatin1StringView("transScreenBodyGO"));
    case Scope::ProgressScreen:
        return hasAncestorNamed(widget, QLatin1StringView("progressScreen"));
    // Only the direct parent counts. Its class is private to Qt and can't be named in a cast,
    // hence the test by class name.
    case Scope::ComboBoxPopup:
        return widget->parentWidget() && widget->parentWidget()->inherits("QComboBoxPrivateContainer");
    }
    // Reached only by a value outside the enumeration. As the switch has no default, a compiler
    // can warn when a new Scope lacks its case.
    return false;
}

// Decides whether this style draws a widget or leaves it to Fusion. A transparent fill or border
// still counts as a box, because it is set; a radius or a border width alone does not. noBox beats
// all of them, as with the check log inside the transmit body, whose fill comes from an earlier
// rule.
bool hasBox(const Look& look) {
    return !look.noBox.value_or(false) && (look.fill || look.border || look.fillFromPalette);
}

// The scale is kept on the window.
double typeScaleOf(const QWidget* widget) {
    while (widget->parentWidget())
        widget = widget->parentWidget();
    const QVariant scale = widget->property(kTypeScaleProperty);
    return scale.isValid() ? scale.toDouble() : 1.0;
}

// Without a disabledText the ink stays the same when the widget is disabled, so plain labels don't
// dim with their panel.
QColor inkOf(const Look& look, bool enabled) {
    const QColor ink = look.text.value_or(kText);
    return enabled ? ink : look.disabledText.value_or(ink);
}

// The room between a control's outer edge and its contents: margin, border and padding.
QMargins frameOf(const Look& look) {
    // Takes the resting border width even while the control has the focus and a thicker ring, so
    // the text doesn't jump as the focus comes and goes. Measuring and drawing both use this sum
    // and have to go on agreeing.
    const int border = look.borderWidth.value_or(0);
    return look.margin.value_or(QMargins()) + QMargins(border, border, border, border) +
           look.padding.value_or(QMargins());
}

// The padding and least content of a box are those of a 1280 x 720 window's type; the box of
// larger type grows them by as much, so that its text keeps the room around it.
QSize boxedSize(const Look& look, QSize contents, double typeScale) {
    const auto grown = [typeScale](int pixels) { return int(std::lround(pixels * typeScale)); };
    contents.setHeight(std::max(contents.height(), grown(look.minContentHeight.value_or(0))));
    contents.setWidth(std::max(contents.width(), grown(look.minContentWidth.value_or(0))));
    const QMargins frame = frameOf(look);
    return contents + QSize(grown(frame.left() + frame.right()), grown(frame.top() + frame.bottom()));
}

// These three draw their box through their own control elements. PE_Widget has to pass them over,
// and polish() treats them apart from plain panels.
bool drawsOwnControl(const QWidget* widget) {
    return qobject_cast<const QPushButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget);
}

// Accepts null. A list that stands in a panel of its own is no dropdown list: its parent has to be
// the popup container.
bool isDropdownList(const QWidget* widget) {
    return widget && qobject_cast<const QAbstractItemView*>(widget) && inScope(widget, Scope::ComboBoxPopup);
}

} // namespace MorselightStyleQueries

namespace {

// A null object and a property never set both count as not holding, since an invalid QVariant
// converts to false. property() reads declared Qt properties as well as dynamic ones, which lets a
// rule ask for QLineEdit's readOnly.
bool propertyHolds(const QObject* object, const char* name) {
    return object && object->property(name).toBool();
}

// Conditions left unset are skipped, so an empty selector matches every widget. The scope comes
// last because it may walk the whole parent chain, and so does it only for widgets that met all
// other conditions.
bool matches(const Selector& selector, const QWidget* widget) {
    if (!selector.name.isEmpty() && widget->objectName() != selector.name)
        return false;
    if (selector.className && !widget->inherits(selector.className))
        return false;
    if (selector.property && !propertyHolds(widget, selector.property))
        return false;
    // A property never set must not pass as false, so validity is tested as well: the rule applies
    // only where the program has set the property and it reads false.
    if (selector.falseProperty) {
        const QVariant value = widget->property(selector.falseProperty);
        if (!value.isValid() || value.toBool())
            return false;
    }
    if (selector.parentProperty && !propertyHolds(widget->parentWidget(), selector.parentProperty))
        return false;
    return inScope(widget, selector.scope);
}

// Tables and lists are left out, so their viewports keep the ground they have.
bool isScrollAreaViewport(const QWidget* widget) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget && !qobject_cast<const QAbstractItemView*>(area);
}

// The viewport of a scroll area, and what it scrolls, let the panel behind show through.
bool letsPanelShowThrough(const QWidget* widget) {
    if (isScrollAreaViewport(widget))
        return true;
    // The scrolled contents are a child of the viewport, so the scroll area is their grandparent.
    // Asking for QScrollArea there leaves out children of other viewports, such as that of a text
    // editor.
    const QWidget* parent = widget->parentWidget();
    return parent && isScrollAreaViewport(parent) && qobject_cast<const QScrollArea*>(parent->parentWidget());
}

// Active and Inactive get the same colour, so text doesn't change when the window loses the focus.
void setColour(QPalette& palette, QPalette::ColorRole role, const QColor& enabled, const QColor& disabled) {
    palette.setColor(QPalette::Active, role, enabled);
    palette.setColor(QPalette::Inactive, role, enabled);
    palette.setColor(QPalette::Disabled, role, disabled);
}

// Writes the look's ink into the widget's palette where it differs from what the widget has.
void applyInk(QWidget* widget, const Look& look) {
    const QColor enabled = inkOf(look, true);
    const QColor disabled = inkOf(look, false);
    QPalette palette = widget->palette();
    const QPalette::ColorRole roles[] = {QPalette::WindowText, QPalette::Text, QPalette::ButtonText};
    bool changed = false;
    // Labels draw with WindowText, fields with Text and buttons with ButtonText; setting all three
    // makes the ink hold whichever the widget uses. The palette is written back only after a real
    // difference, because setPalette sends change events and reaches the children too.
    for (QPalette::ColorRole role : roles) {
        if (palette.color(QPalette::Active, role) != enabled ||
            palette.color(QPalette::Inactive, role) != enabled ||
            palette.color(QPalette::Disabled, role) != disabled) {
            setColour(palette, role, enabled, disabled);
            changed = true;
        }
    }
    if (changed)
        widget->setPalette(palette);
}

// backgroundRole() tells which role this widget really fills with, which may come from its parent,
// so no fixed role is named here.
void clearBackgroundRole(QWidget* widget) {
    QPalette palette = widget->palette();
    if (palette.color(widget->backgroundRole()) == QColor(Qt::transparent))
        return;
    palette.setColor(widget->backgroundRole(), Qt::transparent);
    widget->setPalette(palette);
}

// The list that drops down from a dropdown: dark, with the selection in the accent colour.
void applyDropdownList(QWidget* widget) {
    QPalette palette = widget->palette();
    // Base is the ground of the list and Window that of the container round it; both get one
    // colour, so that no other shade shows between them.
    palette.setColor(QPalette::Base, kDropdown.listFill);
    palette.setColor(QPalette::Window, kDropdown.listFill);
    palette.setColor(QPalette::Highlight, kDropdown.selection);
    palette.setColor(QPalette::HighlightedText, kDropdown.selectedText);
    widget->setPalette(palette);
}

// Follows the window's size with the type of every widget inside it.
class TypeScale : public QObject {
public:
    explicit TypeScale(QWidget* window)
        : QObject(window)
        , m_window(window) {
        // The first call finds no scale and so always writes one. applyTo relies on that property
        // to see that the window already has a follower.
        follow();
        m_window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window's size reaches it as it is shown, and with every resize while it is shown.
        if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            follow();
        return QObject::eventFilter(watched, event);
    }

private:
    void follow() {
        const double scale = MorselightStyle::typeScaleFor(m_window->size());
        // The scale comes in whole steps computed the same way each time, so comparing doubles
        // exactly is enough, and a drag that stays within one step ends here without touching a
        // widget.
        const QVariant shown = m_window->property(kTypeScaleProperty);
        if (shown.isValid() && shown.toDouble() == scale)
            return;
        // Has to be written before the loop below: applyType reads the scale back from the window
        // through typeScaleOf.
        m_window->setProperty(kTypeScaleProperty, scale);
        QList<QWidget*> widgets{m_window};
        widgets += m_window->findChildren<QWidget*>();
        // Parents before children, as Qt lists them.
        for (QWidget* widget : std::as_const(widgets)) {
            // A widget not polished yet is passed over; polish() will give it its type from the
            // scale just written.
            if (widget->testAttribute(Qt::WA_WState_Polished))
                MorselightStyle::applyType(widget);
        }
        // The hidden panels are measured again too, so that each opens at the size of its new
        // type rather than at the old one.
        for (QWidget* widget : std::as_const(widgets)) {
            if (QLayout* layout = widget->layout()) {
                // Without invalidate() the layout would keep its cached size hints, and activate()
                // would find nothing to do.
                layout->invalidate();
                layout->activate();
            }
        }
    }

    QWidget* m_window;
};

// A check-log entry carries its placeholder as a label of its own, which the layouts show and
// hide with the entry's interactivity. Like any placeholder, it is seen only while the field is
// empty: the entry's `holdsText` property makes the label's ink clear while there is text. The
// label fills the field, so its text sits where the typed text will.
class PlaceholderFollower : public QObject {
public:
    PlaceholderFollower(TextEntryField* entry, QLabel* placeholder)
        : QObject(entry)
        , m_entry(entry)
        , m_placeholder(placeholder) {
        // The entry owns this object, so the connection and the event filter end with the entry
        // and need no clearing up.
        connect(entry, &QLineEdit::textChanged, this, &PlaceholderFollower::followText);
        entry->installEventFilter(this);
        // The filter reports only later resizes, so the present size is set by hand. The label is
        // a child of the entry, so the entry's rect() is already in the label's parent
        // coordinates.
        m_placeholder->setGeometry(m_entry->rect());
        followText();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_entry && event->type() == QEvent::Resize)
            m_placeholder->setGeometry(m_entry->rect());
        return QObject::eventFilter(watched, event);
    }

private:
    void followText() {
        const bool holdsText = !m_entry->text().isEmpty();
        // Text changes with each keystroke, the ink only between empty and filled, so the second
        // letter typed ends here. The validity test lets the first call through for an empty entry
        // too, since an unset property would also read as false.
        if (m_entry->property(kHoldsTextProperty).isValid() &&
            m_entry->property(kHoldsTextProperty).toBool() == holdsText)
            return;
        // Set before the ink is worked out: lookOf finds the placeholder's clearing rule through
        // this very property on its parent.
        m_entry->setProperty(kHoldsTextProperty, holdsText);
        // A label still unpolished is left alone; polish() will read the property when its turn
        // comes.
        if (m_placeholder->testAttribute(Qt::WA_WState_Polished))
            applyInk(m_placeholder, MorselightStyle::lookOf(m_placeholder));
        m_placeholder->update();
    }

    TextEntryField* m_entry;
    QLabel* m_placeholder;
};

} // namespace

// The proxy takes ownership of the Fusion style, which handles whatever the overrides below pass
// on.
MorselightStyle::MorselightStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {
    setObjectName(QStringLiteral("Morselight"));
}

// The window must not be null. The style is installed once for the whole application, which takes
// ownership of it, and each window gets one TypeScale, which it owns as parent; repeated calls add
// neither again.
void MorselightStyle::applyTo(QWidget* window) {
    if (!qobject_cast<MorselightStyle*>(QApplication::style()))
        QApplication::setStyle(new MorselightStyle);
    if (!window->property(kTypeScaleProperty).isValid())
        new TypeScale(window);
    // Both layouts are built at start and one is shown; the other is polished only if it ever is.
    if (auto* stage = qobject_cast<platform::Stage*>(window))
        PolishWhenShown::holdEveryTreeAddedTo(stage->interfaceLayer());
}

// Type grows a little slower than the window against the base size, since a large screen is
// looked at from further away: 1.36 times at 1920 x 1080, 2.28 times at 3840 x 2160.
double MorselightStyle::typeScaleFor(QSize window) {
    // The tighter direction decides, so a window that only gets wider keeps its type: 2560 x 720
    // gives min(2, 1) = 1.
    const double side = std::min(window.width() / kBaseWidth, window.height() / kBaseHeight);
    // A window without a valid size has negative sides, and a negative number raised to a fraction
    // is not a number; taking at least 0 first lets the smallest scale win instead.
    const double scale = std::max(kSmallestScale, std::pow(std::max(side, 0.0), kGrowthExponent));
    // At 1920 x 1080 the power is 1.355, or 27.1 steps, so the scale used is 27 x 0.05 = 1.35.
    return std::round(scale / kScaleStep) * kScaleStep;
}

// Goes through the whole list at each call and keeps nothing, so a new name, property or parent
// counts from the next call. Later rules win field by field: resetConfirmBtn, a push button on the
// touch canvas, gets its blue from the rule for its name, while the touch rule after it turns the
// class's radius of 7 into 12. A null widget gets an empty Look, for which hasBox is false.
Look MorselightStyle::lookOf(const QWidget* widget) {
    Look look;
    if (!widget)
        return look;
    for (const Rule& rule : rules()) {
        if (matches(rule.selector, widget))
            merge(look, rule.look);
    }
    return look;
}

// Works on the widgets that exist at the time of the call, so it belongs after the interface is
// built, and only once: another call would give every entry with a placeholder a second follower.
void MorselightStyle::finishInterface(QWidget* interfaceLayer) {
    if (!interfaceLayer)
        return;
    PolishWhenShown::polishTreesShownIn(interfaceLayer);
    for (TextEntryField* entry : interfaceLayer->findChildren<TextEntryField*>()) {
        if (auto* placeholder = entry->findChild<QLabel*>(kPlaceholderName, Qt::FindDirectChildrenOnly))
            new PlaceholderFollower(entry, placeholder);
    }
    // A panel's background is drawn by the style only when the widget asks for it; Qt's plain
    // QWidget is told so as it is polished, a class of ours has to say so.
    for (SlidingPanel* panel : interfaceLayer->findChildren<SlidingPanel*>())
        panel->setAttribute(Qt::WA_StyledBackground);
}

void MorselightStyle::setLeastHeight(QWidget* widget, int pixels) {
    widget->setProperty(kLeastHeightProperty, pixels);
    widget->setMinimumHeight(int(std::lround(pixels * typeScaleOf(widget))));
}

void MorselightStyle::applyType(QWidget* widget) {
    const Look look = lookOf(widget);
    QFont type = widget->font();
    type.setFamilies({look.family.value_or(QString(kFamily))});
    type.setPixelSize(int(std::lround(look.pixelSize.value_or(13) * typeScaleOf(widget))));
    if (look.weight)
        type.setWeight(*look.weight);
    if (look.italic)
        type.setItalic(*look.italic);
    const QVariant leastHeight = widget->property(kLeastHeightProperty);
    if (leastHeight.isValid())
        widget->setMinimumHeight(int(std::lround(leastHeight.toInt() * typeScaleOf(widget))));
    if (type == widget->font() && widget->testAttribute(Qt::WA_SetFont))
        return;
    widget->setFont(type);
    // A label made without text measures itself again only when told to.
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setIndent(label->indent());
}

// Disabled text gets the same ink as enabled text here; dimming is up to applyInk, widget by
// widget. Roles not named keep Fusion's colours.
QPalette MorselightStyle::standardPalette() const {
    QPalette palette = baseStyle()->standardPalette();
    setColour(palette, QPalette::WindowText, kText, kText);
    setColour(palette, QPalette::Text, kText, kText);
    setColour(palette, QPalette::ButtonText, kText, kText);
    palette.setColor(QPalette::ToolTipBase, kToolTip.fill);
    palette.setColor(QPalette::ToolTipText, kText);
    return palette;
}

// The palette handed in is replaced as a whole, not amended.
void MorselightStyle::polish(QPalette& palette) {
    palette = standardPalette();
}

// A dialog that Qt draws itself (the export's file dialog, a question) takes the trainer's
// night colours whole, ground and ink together: with the trainer's light ink on Qt's light
// ground its labels, buttons and file names could not be read.
QPalette MorselightStyle::dialogPalette() const {
    QPalette palette = standardPalette();
    const QColor disabledText(0x7d, 0x8a, 0x9e);
    const auto both = [&palette](QPalette::ColorRole role, const QColor& colour) {
        palette.setColor(QPalette::Active, role, colour);
        palette.setColor(QPalette::Inactive, role, colour);
        palette.setColor(QPalette::Disabled, role, colour);
    };
    both(QPalette::Window, kSolidPanel);
    both(QPalette::Base, QColor(0x16, 0x22, 0x3a));
    both(QPalette::AlternateBase, QColor(0x1c, 0x2a, 0x46));
    both(QPalette::Button, QColor(0x22, 0x33, 0x55));
    both(QPalette::Light, QColor(0x3d, 0x55, 0x80));
    both(QPalette::Midlight, QColor(0x2f, 0x44, 0x6a));
    both(QPalette::Mid, QColor(0x1d, 0x2c, 0x48));
    both(QPalette::Dark, QColor(0x0a, 0x10, 0x1e));
    both(QPalette::Shadow, QColor(0x03, 0x05, 0x0a));
    both(QPalette::Highlight, kAccent);
    both(QPalette::HighlightedText, QColor(Qt::white));
    both(QPalette::PlaceholderText, kQuietText);
    both(QPalette::Link, kFocusRing);
    both(QPalette::BrightText, QColor(Qt::white));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        setColour(palette, role, kText, disabledText);
    }
    return palette;
}

void MorselightStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (qobject_cast<QDialog*>(widget) && widget->isWindow())
        widget->setPalette(dialogPalette());
    const Look look = lookOf(widget);
    applyType(widget);
    applyInk(widget, look);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (look.alignment)
            label->setAlignment(*look.alignment);
        // The room around a label's text is its frame, which the label measures as its style
        // changes; with a frame, a label also sets its text in by half an x.
        label->setFrameStyle(label->frameStyle());
    }
    if (drawsOwnControl(widget) || qobject_cast<QScrollBar*>(widget) || widget->inherits("ToggleSwitch"))
        widget->setAttribute(Qt::WA_Hover);
    if (drawsOwnControl(widget)) {
        if (hasBox(look))
            widget->setAutoFillBackground(false);
        const QSize least = boxedSize(look, QSize(0, 0), 1.0);
        if (look.minContentHeight)
            widget->setMinimumHeight(least.height());
        if (look.minContentWidth)
            widget->setMinimumWidth(least.width());
    } else if (hasBox(look)) {
        widget->setAttribute(Qt::WA_StyledBackground);
        // The box is the whole background; a filled background beneath would square its corners.
        widget->setAutoFillBackground(false);
    }
    if (letsPanelShowThrough(widget))
        clearBackgroundRole(widget);
    if (inScope(widget, Scope::ComboBoxPopup) || widget->inherits("QComboBoxPrivateContainer"))
        applyDropdownList(widget);
    // The list's own box, inside the popup that holds it, draws its edge and the room inside it.
    if (widget->inherits("QComboBoxPrivateContainer"))
        static_cast<QFrame*>(widget)->setFrameShape(QFrame::NoFrame);
    if (isDropdownList(widget)) {
        static_cast<QFrame*>(widget)->setFrameShape(QFrame::NoFrame);
        widget->setAttribute(Qt::WA_StyledBackground);
    }
}
