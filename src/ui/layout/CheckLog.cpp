/*
 * Passes results and input states on to the widgets of one layout's check log, testing each
 * pointer first so that a control the layout lacks is skipped. Callers take the logs from
 * ofBothLayouts and make the same call on each. The methods can be const because they change the
 * widgets pointed to, not the pointers. A graded copy closes the entry and the button together,
 * while an exchange hides the message and the entry until it is cleared.
 */
#include "ui/layout/CheckLog.h"

#include "ui/layout/GradingNote.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ExchangeLog.h"
#include "ui/widgets/Fader.h"
#include "ui/widgets/NextLevelOffer.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/TimingStrip.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr double kCheckButtonFadeSeconds = 0.01;

void setLabel(QLabel* label, const QString& text) {
    if (label)
        label->setText(text);
}

// The label that is the button's caption, its first child widget.
QWidget* captionOf(QPushButton* button) {
    // The button's layout is its child too but no QWidget, so it is not found here; a button
    // without child widgets gives null.
    return button->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// The list has two elements even when a manager is absent: its place is taken by a log of null
// controls, on which each call does nothing.
QList<CheckLog> CheckLog::ofBothLayouts() {
    QList<CheckLog> both;
    both.append(UIManager::instance ? UIManager::instance->checkLog() : CheckLog());
    both.append(MobileManager::instance ? MobileManager::instance->checkLog() : CheckLog());
    return both;
}

std::optional<QString> CheckLog::copyText() const {
    if (!entry)
        return std::nullopt;
    return entry->text();
}

void CheckLog::clearCopy() const {
    if (entry)
        entry->clear();
}

void CheckLog::setCopy(const QString& text) const {
    if (entry)
        entry->setText(text);
}

void CheckLog::clearPercentage() const {
    setLabel(percent, QString());
    if (grading)
        grading->clear();
}

void CheckLog::showMessage(const QString& text) const {
    setLabel(message, text);
}

void CheckLog::setEntryInteractive(bool interactive) const {
    if (entry)
        entry->setInteractive(interactive);
}

void CheckLog::setInputOpen(bool open) const {
    if (placeholder)
        placeholder->setVisible(open);
    setEntryInteractive(open);
}

void CheckLog::setCheckButtonUsable(bool usable) const {
    if (!checkButton)
        return;
    checkButton->setEnabled(usable);
    Fader::fade(captionOf(checkButton), usable ? 1.0 : fadedCaptionOpacity, kCheckButtonFadeSeconds);
}

// The coloured copy replaces what the student typed, so the text to grade has to be read with
// copyText before this call.
void CheckLog::showGradedCopy(const QString& colouredCopy, const QString& percentText) const {
    setEntryInteractive(false);
    setCheckButtonUsable(false);
    setLabel(percent, percentText);
    setCopy(colouredCopy);
}

void CheckLog::showGradingMethod(const QString& method, const QString& alignmentOffer) const {
    if (grading)
        grading->showGrading(method, alignmentOffer);
}

void CheckLog::offerNextLevel(const QString& notice, const QString& buttonCaption) const {
    if (nextLevel)
        nextLevel->offer(notice, buttonCaption);
}

void CheckLog::withdrawNextLevelOffer() const {
    if (nextLevel)
        nextLevel->withdraw();
}

void CheckLog::showKeyingTiming(const KeyedWordTiming& timing) const {
    if (timingStrip)
        timingStrip->showTiming(timing);
}

void CheckLog::clearKeyingTiming() const {
    if (timingStrip)
        timingStrip->clear();
}

// A conversation has no message to show nor copy to grade: the exchange takes their room.
void CheckLog::showExchange(const QString& richText) const {
    if (!exchangeLog)
        return;
    exchangeLog->showText(richText);
    setMessageAndCopyShown(false);
}

void CheckLog::clearExchange() const {
    // isHidden tells of the widget's own state, not of a closed panel around it. With no exchange
    // up, the message and the entry keep the visibility they have.
    if (!exchangeLog || exchangeLog->isHidden())
        return;
    exchangeLog->clear();
    setMessageAndCopyShown(true);
}

void CheckLog::setMessageAndCopyShown(bool shown) const {
    // The casts give both pointers one type, without which the braced list would not compile.
    for (QWidget* widget : {static_cast<QWidget*>(message), static_cast<QWidget*>(entry)}) {
        if (widget)
            widget->setVisible(shown);
    }
}
