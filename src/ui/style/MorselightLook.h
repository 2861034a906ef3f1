#pragma once

#include <QColor>
#include <QFont>
#include <QLatin1StringView>
#include <QList>
#include <QMargins>
#include <QSize>
#include <QString>
#include <Qt>
#include <optional>

// The trainer's look as data: its colours, its type by role and the boxes of its panels and
// controls, which MorselightStyle draws.
//
// The lamp is the brightest and largest thing in the window; everything else sits on calm,
// dark, slightly see-through panels around it. One accent colour, signal blue, marks what can be
// pressed or is switched on. What the student reads and types, the flashed message and the copy,
// is set large in a monospaced face, so that characters line up and none can be mistaken for
// another; the message takes the lamp's warm white.
//
// Type sizes are those of a 1280 x 720 window; larger windows grow them (see typeScaleFor).
namespace MorselightLook {

// ---- The palette ----
inline const QColor kText(0xe3, 0xea, 0xf4);
inline const QColor kQuietText(0x9a, 0xab, 0xc2);
inline const QColor kAccent(0x1f, 0x6f, 0xeb);
inline const QColor kAccentHover(0x3d, 0x84, 0xf5);
inline const QColor kAccentPressed(0x1a, 0x5b, 0xc4);
inline const QColor kFocusRing(0x6c, 0xb0, 0xff);
inline const QColor kMessage(0xff, 0xe6, 0xb5);
inline const QColor kScore(0xff, 0xd2, 0x7a);
inline const QColor kPanelEdge(0x29, 0x40, 0x63);
inline const QColor kSolidPanel(12, 18, 34);

inline const QLatin1StringView kFamily("DejaVu Sans");
inline const QLatin1StringView kMonospacedFamily("DejaVu Sans Mono");

// The corners of a box that are rounded.
enum Corner : unsigned { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8 };
inline constexpr unsigned kAllCorners = TopLeft | TopRight | BottomLeft | BottomRight;

// Where a rule applies, beyond its own selector.
enum class Scope {
    Anywhere,
    TouchLayout,    // inside the touch layout's canvas
    MenuContent,    // inside the desktop menu's content
    CheckLogPanel,  // inside a check log
    TransmitBody,   // inside the body of the touch layout's transmit screen
    ComboBoxPopup,  // the list that drops down from a dropdown
    ProgressScreen, // inside a progress screen
};

// Which widgets a rule is for: all the conditions given must hold.
struct Selector {
    QLatin1StringView name = {};          // the object name
    const char* className = nullptr;      // the class, or one it inherits from
    const char* property = nullptr;       // a dynamic property that is true
    const char* falseProperty = nullptr;  // a dynamic property that is set and false
    const char* parentProperty = nullptr; // a dynamic property of the parent that is true
    Scope scope = Scope::Anywhere;
};

// What a rule sets; a later rule overrides what an earlier one set.
struct Look {
    // Type
    std::optional<QString> family = std::nullopt;
    std::optional<int> pixelSize = std::nullopt; // at 1280 x 720
    std::optional<QFont::Weight> weight = std::nullopt;
    std::optional<bool> italic = std::nullopt;
    // Ink
    std::optional<QColor> text = std::nullopt;
    std::optional<QColor> disabledText = std::nullopt;
    // The box: ground, edge and corners, and the room inside and outside it
    std::optional<QColor> fill = std::nullopt;
    // An opaque colour laid under a see-through fill: the panel's own colour, so that a control
    // keeps its look whatever the scene behind its panel shows (the moon, glints on the sea).
    std::optional<QColor> ground = std::nullopt;
    std::optional<QColor> hoverFill = std::nullopt;
    std::optional<QColor> pressedFill = std::nullopt;
    std::optional<QColor> disabledFill = std::nullopt;
    std::optional<QColor> border = std::nullopt;
    std::optional<QColor> hoverBorder = std::nullopt;
    std::optional<QColor> pressedBorder = std::nullopt;
    std::optional<QColor> focusBorder = std::nullopt;
    std::optional<QColor> disabledBorder = std::nullopt;
    std::optional<int> borderWidth = std::nullopt;
    std::optional<int> focusBorderWidth = std::nullopt;
    std::optional<Qt::Edges> borderEdges = std::nullopt;
    std::optional<int> radius = std::nullopt;
    std::optional<unsigned> roundedCorners = std::nullopt;
    std::optional<QMargins> padding = std::nullopt;
    std::optional<QMargins> margin = std::nullopt;
    std::optional<int> minContentHeight = std::nullopt;
    std::optional<int> minContentWidth = std::nullopt;
    std::optional<Qt::Alignment> alignment = std::nullopt;
    // The ground is the colour the program gives the widget's palette (QPalette::Button), which
    // tells a state.
    std::optional<bool> fillFromPalette = std::nullopt;
    // A box drawn clear: whatever an earlier rule drew is taken away.
    std::optional<bool> noBox = std::nullopt;
};

struct Rule {
    Selector selector = {};
    Look look = {};
};

// Every rule of the look, the general before the particular.
const QList<Rule>& rules();

// The small style sheet of the progress screen, which is built only when first opened: its table
// and list sit in the calm boxes of the summary.
QString progressScreenSheet();

// ---- Parts drawn the same everywhere ----
struct ScrollBarLook {
    int extent = 10;
    int margin = 2;
    int radius = 3;
    int minHandle = 28;
    QColor handle{200, 220, 255, 71};
    QColor hoverHandle{108, 176, 255, 153};
};
inline const ScrollBarLook kScrollBar{};

struct CheckBoxLook {
    int side = 18; // with its border
    int spacing = 8;
    int radius = 4;
    QColor fill{0, 0, 0, 77};
    QColor border{0x4f, 0x80, 0xbc};
    QColor checkedFill{0x1f, 0x6f, 0xeb};
    QColor checkedBorder{0x6c, 0xb0, 0xff};
    QColor disabledBorder{0x23, 0x28, 0x3b};
};
inline const CheckBoxLook kCheckBox{};

struct DropdownLook {
    int arrowAreaWidth = 20;
    QSize arrow{12, 8};
    QColor listFill{0x0f, 0x18, 0x29};
    QColor listBorder{0x3d, 0x5a, 0x80};
    int listPadding = 2;
    int itemMinHeight = 22;
    int touchItemMinHeight = 48;
    int itemPadding = 4;
    QColor selection{0x1f, 0x6f, 0xeb};
    QColor selectedText{0xff, 0xff, 0xff};
};
inline const DropdownLook kDropdown{};

struct ToolTipLook {
    QColor fill{0x10, 0x1a, 0x2e};
    QColor border{0x3d, 0x5a, 0x80};
    int padding = 5;
};
inline const ToolTipLook kToolTip{};

inline const QLatin1StringView kDownArrow(":/morselight/style/down-arrow.png");
inline const QLatin1StringView kDownArrowDisabled(":/morselight/style/down-arrow-disabled.png");
inline const QLatin1StringView kTick(":/morselight/style/tick.png");

} // namespace MorselightLook
