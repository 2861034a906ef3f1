/*
 * Times three presses of the space key and turns them into a calibrated length for the dot or the
 * dash. The mode picks the element, a click on the button resets the run, and frameTick then
 * measures each press by the frame loop's clock. Each length is stored by its press number, and
 * the third leads to finishCalibration, which hands the spread and the average to CurrentExercise.
 */
#include "keying/CalibrateScreen.h"

#include "keying/CalibrateScreenDefinition.h"
#include "keying/CalibrationScreenWidgets.h"
#include "keying/CurrentExercise.h"
#include "morse/LayoutView.h"
#include "platform/FrameLoop.h"
#include "platform/LogCategories.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <algorithm>

namespace {

const QString kDotMode = QStringLiteral("Dot");

void setButtonColour(QPushButton* button, const QColor& colour) {
    if (!button)
        return;
    // The colour is changed in a copy that is set back, so the palette's other roles stay as they
    // are.
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour);
    button->setPalette(palette);
}

void tick(QCheckBox* step, bool ticked) {
    if (step)
        step->setChecked(ticked);
}

} // namespace

CalibrateScreen::CalibrateScreen(const CalibrationScreenWidgets& widgets)
    : SceneObject(QStringLiteral("CalibrateScreen"))
    , screenText(widgets.screenText)
    , calibrateBtn(widgets.calibrateBtn)
    , closeButton(widgets.closeButton)
    , currentCalibrationTime(widgets.currentCalibrationTime)
    , step1(widgets.step1)
    , step2(widgets.step2)
    , step3(widgets.step3)
    , dotText(CalibrateScreenDefinition::standard().dotText)
    , dashText(CalibrateScreenDefinition::standard().dashText) {
    connect(calibrateBtn, &QPushButton::clicked, this, &CalibrateScreen::CalibrateBtnClicked);
    connect(closeButton, &QPushButton::clicked, this, &CalibrateScreen::CloseScreen);
}

void CalibrateScreen::setCalibrationMode(const QString& mode) {
    _calibrationMode = mode;
    SetButtonNormal(calibrateBtn);
    const CalibrateScreenDefinition& definition = CalibrateScreenDefinition::standard();
    if (screenText)
        screenText->setText(calibratesDot() ? dotText : dashText);
    setCaption(calibratesDot() ? definition.dotCaption : definition.dashCaption);
    // Without a calibrated time for this element the label keeps the text it had.
    if (const std::optional<float> calibrated = CurrentExercise::calibratedTime(calibratesDot()))
        showTime(*calibrated);
}

// A click in the middle of a run starts it over: the count, the times and the ticks are cleared,
// so presses already made no longer count.
void CalibrateScreen::CalibrateBtnClicked() {
    inCalibration = true;
    SetButtonCalibrating(calibrateBtn);
    timer = 0.0f;
    downTime = 0.0f;
    count = 0;
    time1 = 0.0f;
    time2 = 0.0f;
    time3 = 0.0f;
    clearSteps();
}

void CalibrateScreen::CloseScreen() {
    LayoutView::current().closeCalibration();
}

void CalibrateScreen::SetButtonCalibrating(QPushButton* button) {
    setButtonColour(button, CalibrateScreenDefinition::standard().calibratingColour);
}

void CalibrateScreen::SetButtonNormal(QPushButton* button) {
    setButtonColour(button, CalibrateScreenDefinition::standard().normalColour);
}

// A key already held when the calibration started has no key-down of its own, so its press is
// measured from time 0.
void CalibrateScreen::frameTick() {
    if (!inCalibration)
        return;
    platform::FrameLoop& loop = *platform::FrameLoop::current();
    const float now = float(loop.time());
    // Key-down is read before key-up, so a press with both in one frame measures 0 s instead of
    // running from an older downTime.
    if (loop.keyboard().wentDown(Qt::Key_Space))
        downTime = now;
    if (!loop.keyboard().cameUp(Qt::Key_Space))
        return;
    // Raised before recordPress, which reads it as the number of this press, from 1 to 3.
    ++count;
    timer = now - downTime;
    qCInfo(lcKeying).noquote() << "Timer: " + QString::number(double(timer));
    if (!recordPress(timer))
        return;
    downTime = 0.0f;
    if (count == 3)
        finishCalibration();
}

bool CalibrateScreen::calibratesDot() const {
    // Every mode text other than "Dot" selects the dash, an empty one too.
    return _calibrationMode == kDotMode;
}

bool CalibrateScreen::recordPress(float held) {
    switch (count) {
    case 1:
        tick(step1, true);
        time1 = held;
        return true;
    case 2:
        tick(step2, true);
        time2 = held;
        return true;
    case 3:
        tick(step3, true);
        time3 = held;
        return true;
    default:
        return false;
    }
}

// The spread becomes the one tolerance of the dot window, whichever element was calibrated.
void CalibrateScreen::finishCalibration() {
    SetButtonNormal(calibrateBtn);
    // From here frameTick returns early, so further presses are ignored until the button is
    // clicked again.
    inCalibration = false;
    // Presses of 0.10, 0.12 and 0.08 s give a spread of 0.04 s and an average of 0.10 s.
    const float spread = std::max(time1, std::max(time2, time3)) - std::min(time1, std::min(time2, time3));
    const float average = ((time1 + time2) + time3) / 3.0f;
    // The average is kept only if the spread was accepted first; the label shows it either way.
    if (CurrentExercise::keepCalibrationSpread(spread)) {
        qCInfo(lcKeying).noquote() << "Offset:" + QString::number(double(spread));
        CurrentExercise::keepCalibratedTime(calibratesDot(), average);
    }
    showTime(average);
}

void CalibrateScreen::showTime(float seconds) {
    if (currentCalibrationTime)
        currentCalibrationTime->setText(timeText(seconds));
}

QString CalibrateScreen::timeText(float seconds) {
    // Two decimals with the thousands grouped, whatever the student's own locale.
    static const QLocale numbers(QLocale::English, QLocale::UnitedStates);
    // 1234.5 becomes "1,234.50(s)".
    return numbers.toString(double(seconds), 'f', 2) + QStringLiteral("(s)");
}

void CalibrateScreen::setCaption(const QString& caption) {
    if (!calibrateBtn)
        return;
    // The caption is a label placed directly inside the button, not the button's own text; deeper
    // labels are not searched.
    if (auto* label = calibrateBtn->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        label->setText(caption);
}

void CalibrateScreen::clearSteps() {
    for (QCheckBox* step : {step1.data(), step2.data(), step3.data()})
        tick(step, false);
}
