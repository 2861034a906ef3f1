#include "ui/widgets/ToggleSwitch.h"

#include "platform/FrameAnimationDriver.h"

#include <QFontInfo>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>
#include <QStyle>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {
// The switch keeps the size of a settings row; a margin around its track leaves room for the
// focus frame that the style draws.
const QSize kSwitchSize(52, 28);
constexpr int kFocusMargin = 3;
const QMargins kAroundTrack(kFocusMargin, kFocusMargin, kFocusMargin, kFocusMargin);
const QSize kTrackSize = kSwitchSize.shrunkBy(kAroundTrack);
// The knob is a square as tall as the track; the inset makes it a circle inside the track.
constexpr int kKnobInset = 3;
// The sizes above are those beside the type of a 1280 x 720 window; larger type grows them.
constexpr double kBaseTypePixels = 13.0;

const QColor kOnTrack(0x1f, 0x6f, 0xeb);
const QColor kOffTrack(0x8c, 0x95, 0x9f);
const QColor kKnobWhenOn(0xff, 0xff, 0xff);
const QColor kKnobWhenOff(0xf2, 0xf3, 0xf5);
} // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent, Sound sound)
    : QWidget(parent)
    , onColor(kOnTrack)
    , onColorToggleIndicator(kKnobWhenOff)
    , offColor(kOffTrack)
    , offColorToggleIndicator(kKnobWhenOn) {
    setFixedSize(kSwitchSize);
    m_fittedSize = kSwitchSize;
    m_givenSize = kSwitchSize;
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab and by a click, and framed by the style while it has the focus.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_StyledBackground);
    buildTrackAndKnob();
    offX = float(toggleIndicator->x());
    onX = float(backgroundImage->width() - toggleIndicator->width());
    m_clicks = sound == Sound::Click;
    // A switch is enabled as it is created, before anyone can have subscribed.
    whenEnabled();
}

QString ToggleSwitch::clickSoundUrl() {
    return QStringLiteral("qrc:/morselight/widgets/sounds/switch_click.wav");
}

void ToggleSwitch::buildTrackAndKnob() {
    backgroundImage = new PillShape(this);
    backgroundImage->setGeometry(QRect(QPoint(kFocusMargin, kFocusMargin), kTrackSize));
    backgroundImage->setColor(offColor);

    toggleIndicator = new PillShape(backgroundImage);
    toggleIndicator->setGeometry(0, 0, kTrackSize.height(), kTrackSize.height());
    toggleIndicator->setInset(kKnobInset);
    toggleIndicator->setShadow(true);
    toggleIndicator->setColor(onColorToggleIndicator);

    for (QVariantAnimation* tween : {&m_trackColour, &m_knobColour, &m_knobSlide})
        platform::FrameAnimationDriver::watchTween(tween);
    connect(&m_trackColour, &QVariantAnimation::valueChanged, this, [this](const QVariant& colour) {
        if (backgroundImage)
            backgroundImage->setColor(colour.value<QColor>());
    });
    connect(&m_knobColour, &QVariantAnimation::valueChanged, this, [this](const QVariant& colour) {
        if (toggleIndicator)
            toggleIndicator->setColor(colour.value<QColor>());
    });
    connect(&m_knobSlide, &QVariantAnimation::valueChanged, this, [this](const QVariant& position) {
        if (toggleIndicator)
            toggleIndicator->move(position.toPointF().toPoint());
    });
}

// One sound serves every switch, and the sound output loads it at the first click: the sound
// system and its threads are not needed by a program that is never clicked. A click heard
// over speech is never loud.
void ToggleSwitch::playClick() {
    if (!m_clicks)
        return;
    audioSource = &platform::AudioOutput::current();
    audioSource->playSound(QUrl(clickSoundUrl()), kClickVolume);
}

void ToggleSwitch::setIsOn(bool value) {
    _isOn = value;
    Toggle(value, false);
}

void ToggleSwitch::Toggle(bool value, bool playSFX) {
    _isOn = value;
    animateColours(value);
    slideKnob(value);
    if (playSFX)
        playClick();
    valueChanged.raise(value);
}

// The knob takes the "off" indicator colour when on, and the "on" one when off.
void ToggleSwitch::animateColours(bool on) {
    if (backgroundImage)
        tween(m_trackColour, backgroundImage->color(), on ? onColor : offColor);
    if (toggleIndicator)
        tween(m_knobColour, toggleIndicator->color(), on ? offColorToggleIndicator : onColorToggleIndicator);
}

// The style gives a larger window larger type; the switch grows with it, in its own shape, so
// that it stays in proportion with the label beside it. A layout that gave the switch a larger
// target (a fingertip's) keeps it, with the track in its middle.
void ToggleSwitch::fitToType() {
    if (size() != m_fittedSize)
        m_givenSize = size();
    const double scale = std::max(1.0, QFontInfo(font()).pixelSize() / kBaseTypePixels);
    const auto grown = [scale](int pixels) { return int(std::lround(pixels * scale)); };
    const QSize drawn(grown(kSwitchSize.width()), grown(kSwitchSize.height()));
    const int margin = grown(kFocusMargin);
    const QSize track = drawn.shrunkBy(QMargins(margin, margin, margin, margin));
    m_fittedSize = drawn.expandedTo(m_givenSize);
    setFixedSize(m_fittedSize);
    backgroundImage->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, track, rect()));
    toggleIndicator->resize(track.height(), track.height());
    toggleIndicator->setInset(grown(kKnobInset));
    offX = 0.0f;
    onX = float(track.width() - track.height());
    m_knobSlide.stop();
    toggleIndicator->move(int(isOn() ? onX : offX), 0);
}

void ToggleSwitch::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && backgroundImage && toggleIndicator)
        fitToType();
    QWidget::changeEvent(event);
}

void ToggleSwitch::slideKnob(bool on) {
    if (toggleIndicator)
        tween(m_knobSlide, QPointF(toggleIndicator->pos()), QPointF(on ? onX : offX, 0.0));
}

// A new state takes over from a tween still under way, from where that one has got to.
void ToggleSwitch::tween(QVariantAnimation& animation, const QVariant& from, const QVariant& to) {
    animation.stop();
    animation.setStartValue(from);
    animation.setEndValue(to);
    animation.setDuration(std::max(0, int(std::lround(double(tweenTime) * 1000.0))));
    animation.setEasingCurve(QEasingCurve::InOutQuad);
    animation.start();
}

void ToggleSwitch::SetLabelText(const QString& lblText) {
    if (lblTextField)
        lblTextField->setText(lblText);
}

QString ToggleSwitch::GetLabelText() const {
    return lblTextField ? lblTextField->text() : QString();
}

void ToggleSwitch::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    Toggle(!isOn(), true);
}

// Space and Enter flip a switch that has the focus, as a click does; a held key flips it once.
void ToggleSwitch::keyPressEvent(QKeyEvent* event) {
    if (!isToggleKey(event->key())) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat())
        Toggle(!isOn(), true);
}

bool ToggleSwitch::isToggleKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

void ToggleSwitch::whenEnabled() {
    Toggle(isOn(), false);
}

// Shown again after being hidden is enabled again; the window system's own hiding and showing
// of the window (minimising it) is not.
void ToggleSwitch::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous() || !m_hiddenSinceShown)
        return;
    m_hiddenSinceShown = false;
    whenEnabled();
}

void ToggleSwitch::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_hiddenSinceShown = true;
}
