#pragma once

#include "morse/KeyedWordTiming.h"
#include "ui/widgets/TimingStripLook.h"

#include <QList>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;
class WordTimingRow;

// The timing of every word the student has keyed of the message, one row a word, newest last,
// in a list that scrolls and keeps the newest word in sight as each arrives. Hidden until a word
// is shown.
class TimingStrip : public QWidget {
    Q_OBJECT
public:
    explicit TimingStrip(const TimingStripLook& look, QWidget* parent = nullptr);

    // Adds the word below the ones before it.
    void showTiming(const KeyedWordTiming& timing);
    // Forgets every word and hides the strip.
    void clear();
    // While held, the strip keeps the room of one word whether it shows a word or not, so that
    // the first word keyed moves nothing around it; a word that needs more scrolls in that room.
    void holdRoomForAWord(bool held);
    bool holdsRoom() const { return m_heldRoom != nullptr; }

    // The words' rows, in the order they were keyed.
    QList<WordTimingRow*> rows() const;
    // The newest word's row; none while no word is shown.
    WordTimingRow* latest() const;
    QScrollArea* scrollArea() const { return m_scroll; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int rowsHeight(qsizetype count) const;
    int listWidth() const;
    int heldHeight(int width) const;
    void keepNewestInSight();
    void leaveRoomBelowNewest();

    TimingStripLook m_look;
    QScrollArea* m_scroll;
    QWidget* m_list;
    QVBoxLayout* m_column;
    // Never shown: a word with the longest figures, whose height is the room held.
    WordTimingRow* m_heldRoom = nullptr;
};
