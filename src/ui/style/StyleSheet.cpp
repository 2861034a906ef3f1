#include "ui/style/StyleSheet.h"

#include "platform/LogCategories.h"
#include "platform/Stage.h"
#include "ui/style/PolishWhenShown.h"
#include "ui/widgets/SlidingPanel.h"
#include "ui/widgets/TextEntryField.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

const QString kResource = QStringLiteral(":/morselight/style/Morselight.qss");

// The names the style sheet's selectors use.
const char* const kHoldsTextProperty = "holdsText";
const QString kPlaceholderName = QStringLiteral("checkLogInputPlaceholder");
// Buttons whose colour the program sets in their palette to tell a state.
const QStringList kPaletteColouredButtons = {QStringLiteral("calibrateBtn")};

// The window size for which the style sheet's type sizes are written.
constexpr double kBaseWidth = 1280.0;
constexpr double kBaseHeight = 720.0;
// Smaller windows keep the base sizes: below them text would no longer be read with ease.
constexpr double kSmallestScale = 1.0;
constexpr double kGrowthExponent = 0.75;
// Type grows in steps, so that a window dragged larger is not restyled at every pixel.
constexpr double kScaleStep = 0.05;

// Gives the window the style sheet with its type grown for the window's size. Each time the
// grown sizes change, the sheet is given again, so that every widget inside is polished anew.
class TypeScale : public QObject {
public:
    TypeScale(QWidget* window, QString sheet)
        : QObject(window)
        , m_window(window)
        , m_sheet(std::move(sheet)) {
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
        const double scale = StyleSheet::typeScaleFor(m_window->size());
        if (scale == m_scale)
            return;
        m_scale = scale;
        m_window->setStyleSheet(StyleSheet::scaled(m_sheet, scale));
    }

    QWidget* m_window;
    QString m_sheet;
    double m_scale = 0.0;
};

// A check-log entry carries its placeholder as a label of its own, which the layouts show and
// hide with the entry's interactivity. Like any placeholder, it is seen only while the field is
// empty: the entry's `holdsText` property tells the style sheet to draw the label clear while
// there is text. The label fills the field, so its text sits where the typed text will.
class PlaceholderFollower : public QObject {
public:
    PlaceholderFollower(TextEntryField* entry, QLabel* placeholder)
        : QObject(entry)
        , m_entry(entry)
        , m_placeholder(placeholder) {
        connect(entry, &QLineEdit::textChanged, this, &PlaceholderFollower::followText);
        entry->installEventFilter(this);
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
        if (m_entry->property(kHoldsTextProperty).isValid() &&
            m_entry->property(kHoldsTextProperty).toBool() == holdsText)
            return;
        m_entry->setProperty(kHoldsTextProperty, holdsText);
        QStyle* style = m_placeholder->style();
        style->unpolish(m_placeholder);
        style->polish(m_placeholder);
        m_placeholder->update();
    }

    TextEntryField* m_entry;
    QLabel* m_placeholder;
};

// A style sheet draws a button in the colour it gives, whatever the button's palette says. A
// button whose palette colour tells a state (the calibration button turns green while it
// measures) keeps that colour: each change of it is written into the button's own sheet, which
// is preferred over the window's.
class PaletteColourFollower : public QObject {
public:
    explicit PaletteColourFollower(QPushButton* button)
        : QObject(button)
        , m_button(button) {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_button && event->type() == QEvent::PaletteChange)
            follow();
        return QObject::eventFilter(watched, event);
    }

private:
    void follow() {
        // Giving the sheet changes the palette on the way (the style puts back the palette it
        // found first, then writes the sheet's colour); those changes are the style's own.
        if (m_applying)
            return;
        const QColor colour = m_button->palette().color(QPalette::Button);
        if (colour == m_shown)
            return;
        m_shown = colour;
        m_applying = true;
        m_button->setStyleSheet(QStringLiteral("#%1 { background-color: %2; }")
                                    .arg(m_button->objectName(), colour.name(QColor::HexArgb)));
        m_applying = false;
    }

    QPushButton* m_button;
    QColor m_shown;
    bool m_applying = false;
};

} // namespace

QString StyleSheet::text() {
    QFile file(kResource);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

bool StyleSheet::applyTo(QWidget* window) {
    const QString sheet = text();
    if (sheet.isEmpty()) {
        qCWarning(lcUi) << "The style sheet" << kResource << "is missing; the trainer keeps Qt's own look";
        return false;
    }
    new TypeScale(window, sheet);
    // Both layouts are built at start and one is shown; the other is styled only if it ever is.
    if (auto* stage = qobject_cast<platform::Stage*>(window))
        PolishWhenShown::holdEveryTreeAddedTo(stage->interfaceLayer());
    return true;
}

// Type grows a little slower than the window against the base size, since a large screen is
// looked at from further away: 1.36 times at 1920 x 1080, 2.28 times at 3840 x 2160.
double StyleSheet::typeScaleFor(QSize window) {
    const double side = std::min(window.width() / kBaseWidth, window.height() / kBaseHeight);
    const double scale = std::max(kSmallestScale, std::pow(std::max(side, 0.0), kGrowthExponent));
    return std::round(scale / kScaleStep) * kScaleStep;
}

QString StyleSheet::scaled(const QString& sheet, double scale) {
    static const QRegularExpression fontSize(QStringLiteral("font-size:\\s*(\\d+)px"));
    QString result;
    result.reserve(sheet.size());
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : fontSize.globalMatch(sheet)) {
        const int grown = int(std::lround(match.captured(1).toInt() * scale));
        result += QStringView(sheet).mid(copied, match.capturedStart() - copied);
        result += QStringLiteral("font-size: %1px").arg(grown);
        copied = match.capturedEnd();
    }
    result += QStringView(sheet).mid(copied);
    return result;
}

void StyleSheet::finishInterface(QWidget* interfaceLayer) {
    if (!interfaceLayer)
        return;
    PolishWhenShown::polishTreesShownIn(interfaceLayer);
    for (TextEntryField* entry : interfaceLayer->findChildren<TextEntryField*>()) {
        if (auto* placeholder = entry->findChild<QLabel*>(kPlaceholderName, Qt::FindDirectChildrenOnly))
            new PlaceholderFollower(entry, placeholder);
    }
    for (const QString& name : kPaletteColouredButtons) {
        for (QPushButton* button : interfaceLayer->findChildren<QPushButton*>(name))
            new PaletteColourFollower(button);
    }
    // The style sheet draws a widget's own background only when the widget asks for it; Qt's
    // plain QWidget does, a class of ours has to say so.
    for (SlidingPanel* panel : interfaceLayer->findChildren<SlidingPanel*>())
        panel->setAttribute(Qt::WA_StyledBackground);
}
