#include "ui/style/MorselightLook.h"

#include <cmath>

namespace MorselightLook {

namespace {

// A colour with a share of opacity in percent.
QColor seeThrough(int red, int green, int blue, double percent) {
    return {red, green, blue, int(std::lround(percent * 255.0 / 100.0))};
}

const QColor kPanel = seeThrough(9, 14, 28, 88);
const QColor kFieldEdge(0x3d, 0x45, 0x5a);
const QColor kHoverEdge(0x4f, 0x80, 0xbc);
const QColor kAccentEdge(0x55, 0x96, 0xf5);
const QColor kDimmedText = seeThrough(227, 234, 244, 32);
const QColor kDimmedEdge(0x1f, 0x24, 0x36);
const QColor kDimmedGround = seeThrough(255, 255, 255, 3);
const QColor kShownOnlyEdge(0x26, 0x2d, 0x3f);
const QColor kPopupEdge(0x41, 0x68, 0x9b);
const QColor kProblem(0xff, 0x8a, 0x80);
const QColor kCell(0x16, 0x22, 0x3a);
const QColor kScreenButtonEdge(0x2b, 0x41, 0x66);

constexpr Qt::Edges kAllEdges = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;

Selector named(const char* name, Scope scope = Scope::Anywhere) {
    return {.name = QLatin1StringView(name), .scope = scope};
}
Selector ofClass(const char* className, Scope scope = Scope::Anywhere) {
    return {.className = className, .scope = scope};
}
Selector marked(const char* property, Scope scope = Scope::Anywhere) {
    return {.property = property, .scope = scope};
}

// The one action each panel is for (start an exercise, check the copy) is blue; unusable, it
// looks like any unusable button, so that nothing there invites a press.
Look accentButton() {
    return {.weight = QFont::Bold,
            .text = QColor(Qt::white),
            .disabledText = kDimmedText,
            .fill = kAccent,
            .hoverFill = kAccentHover,
            .pressedFill = kAccentPressed,
            .disabledFill = kDimmedGround,
            .border = kAccentEdge,
            .hoverBorder = QColor(0x8e, 0xc2, 0xff),
            .pressedBorder = kFocusRing,
            .focusBorder = QColor(Qt::white),
            .disabledBorder = kDimmedEdge};
}

// The touch layout's actions stay blue in every state but pressed.
Look touchAccentButton() {
    return {.weight = QFont::Bold,
            .text = QColor(Qt::white),
            .disabledText = QColor(Qt::white),
            .fill = kAccent,
            .hoverFill = kAccent,
            .pressedFill = kAccentPressed,
            .disabledFill = kAccent,
            .border = kAccentEdge,
            .hoverBorder = kAccentEdge,
            .pressedBorder = kAccentEdge,
            .focusBorder = kAccentEdge,
            .disabledBorder = kAccentEdge,
            .focusBorderWidth = 1};
}

// A quiet answer beside the reset, which cannot be undone: warm, and warmer under the pointer.
Look quietAnswerButton() {
    const QColor ground = seeThrough(228, 87, 46, 22);
    const QColor underPointer = seeThrough(228, 87, 46, 38);
    const QColor edge(0xac, 0x60, 0x4c);
    return {.fill = ground,
            .hoverFill = underPointer,
            .pressedFill = underPointer,
            .disabledFill = ground,
            .border = edge,
            .hoverBorder = edge,
            .pressedBorder = edge,
            .focusBorder = edge,
            .disabledBorder = edge};
}

// The keys of the on-screen keyboard keep a light face of their own in every state.
Look keyboardKey(int margin) {
    const QColor face(0xf4, 0xf7, 0xfa);
    const QColor edge(0x35, 0x50, 0x6b);
    return {.fill = face,
            .hoverFill = QColor(0xdd, 0xe9, 0xf5),
            .pressedFill = QColor(0xb9, 0xd3, 0xee),
            .disabledFill = face,
            .border = edge,
            .hoverBorder = edge,
            .pressedBorder = edge,
            .focusBorder = edge,
            .disabledBorder = edge,
            .borderWidth = 2,
            .focusBorderWidth = 2,
            .radius = 8,
            .margin = QMargins(margin, margin, margin, margin)};
}

QList<Rule> everyRule() {
    return {
        // ---- Type and text everywhere ----
        {ofClass("QWidget"), {.family = QString(kFamily), .pixelSize = 13, .text = kText}},

        // ---- Panels over the scene ----
        {named("menuPanel"),
         {.fill = kPanel, .border = kPanelEdge, .borderWidth = 1, .borderEdges = Qt::RightEdge}},
        {named("keyboardPanel"),
         {.fill = kPanel, .border = kPanelEdge, .borderWidth = 1, .borderEdges = Qt::RightEdge}},
        // Opened over the menu, which must not show through.
        {named("calibrationScreen"),
         {.fill = kSolidPanel, .border = kPanelEdge, .borderWidth = 1, .borderEdges = Qt::RightEdge}},
        {named("checkLogPanel"),
         {.fill = kPanel,
          .border = kPanelEdge,
          .borderWidth = 1,
          .borderEdges = Qt::TopEdge | Qt::LeftEdge,
          .radius = 16,
          .roundedCorners = TopLeft}},
        {named("conversationPanel"),
         {.fill = kPanel, .border = kPanelEdge, .borderWidth = 1, .borderEdges = kAllEdges, .radius = 16}},
        // Opaque: the menu beneath must not show through the question.
        {named("popupPanel"),
         {.fill = QColor(16, 25, 46),
          .border = kPopupEdge,
          .borderWidth = 1,
          .borderEdges = kAllEdges,
          .radius = 16}},
        // A failure the student must hear of, across the top of the window in either layout.
        {named("noticeBar"),
         {.fill = QColor(0x3a, 0x16, 0x1a),
          .border = kProblem,
          .borderWidth = 1,
          .borderEdges = Qt::BottomEdge}},
        {named("noticeText"), {.pixelSize = 14, .text = kText}},
        {named("mobileMenuPanel"), {.fill = seeThrough(9, 14, 28, 90)}},
        // The lamp beside a conversation, lit while the station sends.
        {named("conversationLamp"), {.fill = QColor(0xff, 0xf3, 0xb0), .radius = 24}},

        // The progress screen: a solid panel over the menu; its charts draw on the same ground.
        {named("progressScreen"), {.fill = kSolidPanel}},
        {marked("screenTitle", Scope::ProgressScreen), {.pixelSize = 20, .weight = QFont::Bold}},
        {named("progressEmptyState"), {.text = kQuietText}},
        {named("progressSummary"), {.text = kQuietText}},
        {named("progressConfusionsBoxCaption"), {.text = kQuietText}},
        {{.name = QLatin1StringView("progressDrillResult"), .property = "problem"}, {.text = kProblem}},
        {{.name = QLatin1StringView("progressExportResult"), .property = "problem"}, {.text = kProblem}},

        // ---- Captions and texts ----
        {named("proSignsCaption"),
         {.pixelSize = 12, .weight = QFont::Bold, .text = kQuietText, .padding = QMargins(0, 6, 0, 0)}},
        {named("gradingCaption"),
         {.pixelSize = 12, .weight = QFont::Bold, .text = kQuietText, .padding = QMargins(0, 6, 0, 0)}},
        {named("lastAssessmentCaption"),
         {.pixelSize = 12, .weight = QFont::Bold, .text = kQuietText, .padding = QMargins(0, 6, 0, 0)}},
        {named("keyingHint"), {.text = kQuietText}},
        {named("screenText"), {.text = kQuietText}},
        {named("popupText"), {.pixelSize = 17}},
        {named("popupNote"), {.text = QColor(0xb4, 0xc2, 0xd6)}},
        // Below the speed: the speed of running text at the spacing in force, on one line.
        {named("effectiveSpeedText", Scope::MenuContent), {.pixelSize = 11, .text = kQuietText}},
        // Beside the Transmit button: at most two lines within the button's height.
        {named("firstStartHint"), {.pixelSize = 12}},
        // The accepted range of a refused speed or delay.
        {named("WPMRangeHint"), {.pixelSize = 12, .text = kScore}},
        {named("tcDelayRangeHint"), {.pixelSize = 12, .text = kScore}},
        {named("VersionTxt"),
         {.pixelSize = 11, .text = seeThrough(227, 234, 244, 45), .padding = QMargins(0, 0, 10, 2)}},

        // ---- Buttons ----
        {ofClass("QPushButton"),
         {.disabledText = kDimmedText,
          .fill = seeThrough(255, 255, 255, 7),
          .ground = kSolidPanel,
          .hoverFill = seeThrough(108, 176, 255, 16),
          .pressedFill = seeThrough(31, 111, 235, 45),
          .disabledFill = kDimmedGround,
          .border = kFieldEdge,
          .hoverBorder = kHoverEdge,
          .pressedBorder = kFocusRing,
          .focusBorder = kFocusRing,
          .disabledBorder = kDimmedEdge,
          .borderWidth = 1,
          .focusBorderWidth = 2,
          .radius = 7,
          .padding = QMargins(8, 4, 8, 4),
          .minContentHeight = 20}},
        {named("transmit"), accentButton()},
        {named("CheckLogBtn"), accentButton()},
        {named("CheckLogBtnText"),
         {.weight = QFont::Bold, .text = QColor(Qt::white), .disabledText = kDimmedText}},
        // The calibration screen colours its button itself, light while waiting and green while
        // calibrating; its caption has a dark ink that reads on both.
        {named("calibrateBtn"),
         {.border = kAccentEdge,
          .hoverBorder = QColor(0x8e, 0xc2, 0xff),
          .pressedBorder = kAccentEdge,
          .focusBorder = kAccentEdge,
          .disabledBorder = kAccentEdge,
          .focusBorderWidth = 1,
          .minContentHeight = 30,
          .fillFromPalette = true}},
        {named("calibrateBtnText"), {.weight = QFont::Bold, .text = QColor(0x0b, 0x12, 0x20)}},
        // A quiet answer beside the reset, which cannot be undone.
        {named("popupConfirmBtn"), quietAnswerButton()},
        {named("exitBtn"), {.minContentWidth = 18}},
        {named("minimizeBtn"), {.minContentWidth = 18}},
        {named("closeButton"), {.minContentWidth = 18}},

        // ---- Fields and dropdowns ----
        {ofClass("QLineEdit"),
         {.disabledText = seeThrough(227, 234, 244, 38),
          .fill = seeThrough(0, 0, 0, 30),
          .ground = kSolidPanel,
          .disabledFill = seeThrough(0, 0, 0, 14),
          .border = kFieldEdge,
          .hoverBorder = kHoverEdge,
          .focusBorder = kFocusRing,
          .disabledBorder = QColor(0x23, 0x28, 0x3b),
          .borderWidth = 1,
          .focusBorderWidth = 2,
          .radius = 6,
          .padding = QMargins(6, 2, 6, 2),
          .minContentHeight = 20}},
        {ofClass("QComboBox"),
         {.disabledText = seeThrough(227, 234, 244, 38),
          .fill = seeThrough(0, 0, 0, 30),
          .ground = kSolidPanel,
          .disabledFill = seeThrough(0, 0, 0, 14),
          .border = kFieldEdge,
          .hoverBorder = kHoverEdge,
          .focusBorder = kFocusRing,
          .disabledBorder = QColor(0x23, 0x28, 0x3b),
          .borderWidth = 1,
          .focusBorderWidth = 2,
          .radius = 6,
          .padding = QMargins(6, 2, 22, 2),
          .minContentHeight = 20}},
        // Shown only, not typed in.
        {{.className = "QLineEdit", .property = "readOnly"},
         {.text = kQuietText,
          .disabledText = kQuietText,
          .fill = QColor(Qt::transparent),
          .disabledFill = QColor(Qt::transparent),
          .border = kShownOnlyEdge,
          .hoverBorder = kShownOnlyEdge,
          .disabledBorder = kShownOnlyEdge}},

        // ---- The check log: the message, the copy and its score ----
        {named("morseCodeMessage"),
         {.family = QString(kMonospacedFamily),
          .pixelSize = 30,
          .weight = QFont::Bold,
          .text = kMessage,
          .padding = QMargins(6, 2, 6, 2)}},
        {named("checkLogEntryInput"),
         {.family = QString(kMonospacedFamily),
          .pixelSize = 32,
          .weight = QFont::Bold,
          .text = QColor(0xf4, 0xf7, 0xfb),
          // A graded copy is shown, no longer typed: the colours of its characters stay as they are.
          .disabledText = QColor(0xc6, 0xd0, 0xde),
          .fill = seeThrough(0, 0, 0, 42),
          .disabledFill = seeThrough(0, 0, 0, 34),
          .border = QColor(0x44, 0x4d, 0x63),
          .hoverBorder = kHoverEdge,
          .focusBorder = kFocusRing,
          .disabledBorder = QColor(0x2e, 0x35, 0x48),
          .borderWidth = 2,
          .focusBorderWidth = 2,
          .radius = 10,
          .padding = QMargins(12, 4, 12, 4),
          .minContentHeight = 58}},
        // The hint inside the empty entry, where the copy will be typed; clear once it holds text.
        {named("checkLogInputPlaceholder"),
         {.family = QString(kFamily),
          .pixelSize = 20,
          .weight = QFont::Normal,
          .italic = true,
          .text = seeThrough(227, 234, 244, 42),
          .padding = QMargins(16, 0, 0, 0),
          .alignment = Qt::AlignLeft | Qt::AlignVCenter}},
        {{.name = QLatin1StringView("checkLogInputPlaceholder"), .parentProperty = "holdsText"},
         {.text = QColor(Qt::transparent)}},
        {named("checkLogPercent"),
         {.pixelSize = 24, .weight = QFont::Bold, .text = kScore, .padding = QMargins(6, 0, 6, 0)}},
        {ofClass("QPushButton", Scope::CheckLogPanel),
         {.padding = QMargins(14, 4, 14, 4), .minContentHeight = 30}},

        // ---- The on-screen keyboard's keys keep their own light look; their captions stay large ----
        {named("letterBtnText"), {.pixelSize = 40, .weight = QFont::Bold, .text = QColor(0x10, 0x20, 0x30)}},

        // A switch keeps a clear margin around its track for the focus ring.
        {ofClass("ToggleSwitch"),
         {.border = QColor(Qt::transparent),
          .focusBorder = kFocusRing,
          .borderWidth = 2,
          .focusBorderWidth = 2,
          .radius = 9}},

        // ---- The touch layout ----
        // Made for fingers on a phone: every control at least 48 pixels square, text no smaller
        // than 16 pixels, and calm full-screen screens, one at a time, over the light.
        {ofClass("QWidget", Scope::TouchLayout), {.pixelSize = 17}},
        {marked("mobileScreen", Scope::TouchLayout), {.fill = kSolidPanel}},
        {named("transmitBtn"), touchAccentButton()},
        {named("resetConfirmBtn"), touchAccentButton()},
        {ofClass("QPushButton", Scope::TouchLayout),
         {.pixelSize = 18, .radius = 12, .padding = QMargins(14, 4, 14, 4), .minContentHeight = 42}},
        {named("letterBtn"), keyboardKey(3)},
        {{.name = QLatin1StringView("letterBtn"), .property = "spacedKey"}, keyboardKey(0)},
        {ofClass("QComboBox", Scope::TouchLayout),
         {.pixelSize = 18, .radius = 12, .padding = QMargins(12, 2, 12, 2), .minContentHeight = 42}},
        {ofClass("QLineEdit", Scope::TouchLayout),
         {.pixelSize = 18, .radius = 12, .padding = QMargins(12, 2, 12, 2), .minContentHeight = 42}},
        {marked("screenTitle", Scope::TouchLayout), {.pixelSize = 24, .weight = QFont::Bold}},
        {marked("settingCaption", Scope::TouchLayout), {.pixelSize = 16, .text = kQuietText}},
        {marked("summaryCaption", Scope::TouchLayout), {.pixelSize = 16, .text = kQuietText}},
        {marked("summaryValue", Scope::TouchLayout), {.pixelSize = 19, .weight = QFont::Bold}},
        {marked("summaryCell", Scope::TouchLayout),
         {.fill = kCell,
          .border = QColor(0x24, 0x3a, 0x5e),
          .borderWidth = 1,
          .borderEdges = kAllEdges,
          .radius = 14}},
        {marked("screenButton", Scope::TouchLayout),
         {.fill = kCell,
          .hoverFill = kCell,
          .pressedFill = seeThrough(31, 111, 235, 45),
          .disabledFill = kCell,
          .border = kScreenButtonEdge,
          .hoverBorder = kScreenButtonEdge,
          .pressedBorder = kScreenButtonEdge,
          .focusBorder = kScreenButtonEdge,
          .disabledBorder = kScreenButtonEdge,
          .focusBorderWidth = 1,
          .padding = QMargins(18, 4, 14, 4),
          .alignment = Qt::AlignLeft | Qt::AlignVCenter}},
        // The transmit screen: a light veil over the scene, a frame round the window onto the
        // light and a solid body below it. Over a flashlight all three are off and the scene
        // shows whole.
        {{.name = QLatin1StringView("transScreenGO"), .property = "imageShown"},
         {.fill = seeThrough(9, 14, 28, 30)}},
        {{.name = QLatin1StringView("transScreenWindowGO"), .property = "imageShown"},
         {.border = QColor(0x3d, 0x5a, 0x80),
          .borderWidth = 3,
          .borderEdges = kAllEdges,
          .radius = 24,
          .margin = QMargins(12, 4, 12, 4)}},
        {{.name = QLatin1StringView("transScreenBodyGO"), .property = "imageShown"},
         {.fill = seeThrough(9, 14, 28, 92),
          .border = kPanelEdge,
          .borderWidth = 1,
          .borderEdges = Qt::TopEdge,
          .radius = 20,
          .roundedCorners = TopLeft | TopRight}},
        {named("checkLogPanel", Scope::TransmitBody), {.noBox = true}},
        {named("morseCodeMessage", Scope::TouchLayout), {.pixelSize = 26}},
        {named("checkLogEntryInput", Scope::TouchLayout), {.pixelSize = 26, .minContentHeight = 48}},
        {named("checkLogInputPlaceholder", Scope::TouchLayout), {.pixelSize = 17}},
        {named("checkLogPercent", Scope::TouchLayout), {.pixelSize = 22}},
        {named("resetConfirmPanel"), {.fill = seeThrough(0, 0, 0, 62)}},
        {named("resetConfirmCard"),
         {.fill = QColor(16, 26, 46),
          .border = kPopupEdge,
          .borderWidth = 1,
          .borderEdges = kAllEdges,
          .radius = 16}},
        {named("letterBtnText", Scope::TouchLayout), {.pixelSize = 26}},
        // The notice over the touch layout: type to read at arm's length, a button for a finger.
        {{.name = QLatin1StringView("noticeText"), .parentProperty = "touchSized"}, {.pixelSize = 16}},
        {{.name = QLatin1StringView("noticeDismiss"), .parentProperty = "touchSized"},
         {.pixelSize = 16, .minContentHeight = 40, .minContentWidth = 40}},
    };
}

} // namespace

QString progressScreenSheet() {
    return QStringLiteral("QTableWidget, QListWidget { background-color: #16223a; border: 1px solid #243a5e;"
                          " border-radius: 8px; gridline-color: #243a5e; }"
                          "QHeaderView::section { background-color: #1b2a47; color: #9aabc2; border: none;"
                          " padding: 4px; }");
}

const QList<Rule>& rules() {
    static const QList<Rule> all = everyRule();
    return all;
}

} // namespace MorselightLook
