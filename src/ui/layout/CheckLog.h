#pragma once

#include <QList>
#include <QString>
#include <optional>

class ExchangeLog;
class GradingNote;
class NextLevelOffer;
class TimingStrip;
struct KeyedWordTiming;
class QLabel;
class QPushButton;
class TextEntryField;

// One layout's check log, which both layouts build of the same controls: the entry for the
// copy with its placeholder, the message, the percentage and the check-log button. Taken
// afresh from the layout controller's controls at each use; a missing control is left alone.
class CheckLog {
public:
    // The standard layout's, then the touch layout's: the results show in both.
    static QList<CheckLog> ofBothLayouts();

    TextEntryField* entry = nullptr;
    QLabel* placeholder = nullptr;
    QLabel* message = nullptr;
    QLabel* percent = nullptr;
    QPushButton* checkButton = nullptr;
    NextLevelOffer* nextLevel = nullptr;
    TimingStrip* timingStrip = nullptr;
    ExchangeLog* exchangeLog = nullptr;
    GradingNote* grading = nullptr;
    // How far the caption of an unusable button fades: next to nothing, unless the layout wants
    // the caption read while the button waits.
    qreal fadedCaptionOpacity = 0.02;

    std::optional<QString> copyText() const;
    void clearCopy() const;
    void setCopy(const QString& text) const;
    void clearPercentage() const;
    void showMessage(const QString& text) const;
    void setEntryInteractive(bool interactive) const;
    // The placeholder shows while the entry takes input.
    void setInputOpen(bool open) const;
    // The button is usable while a copy may be checked; its caption fades with it.
    void setCheckButtonUsable(bool usable) const;
    void showGradedCopy(const QString& colouredCopy, const QString& percentText) const;
    void showGradingMethod(const QString& method, const QString& alignmentOffer) const;
    void offerNextLevel(const QString& notice, const QString& buttonCaption) const;
    void withdrawNextLevelOffer() const;
    void showKeyingTiming(const KeyedWordTiming& timing) const;
    void clearKeyingTiming() const;
    // A conversation's exchange, in place of a copy and a message.
    void showExchange(const QString& richText) const;
    void clearExchange() const;

private:
    void setMessageAndCopyShown(bool shown) const;
};
