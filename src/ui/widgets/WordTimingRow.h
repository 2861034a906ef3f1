#pragma once

#include "morse/KeyedWordTiming.h"
#include "ui/widgets/TimingStripLook.h"

#include <QList>
#include <QRectF>
#include <QWidget>

class QLabel;

// The timing of one keyed word: its presses as bars on one row, under the bars of the same word
// at the speed set, both rows on one time scale from the first press, and the line of its
// figures below. A press far off its length is drawn in a colour of its own. Painted from the
// plain lengths alone.
class WordTimingRow : public QWidget {
    Q_OBJECT
public:
    WordTimingRow(const TimingStripLook& look, const KeyedWordTiming& timing, QWidget* parent = nullptr);

    const KeyedWordTiming& timing() const { return m_timing; }
    QLabel* wordLabel() const { return m_word; }
    QLabel* figuresLabel() const { return m_figures; }

    // The bars as they are painted, in the widget's coordinates.
    struct Bar {
        QRectF rect;
        bool strayed = false;
    };
    QList<Bar> idealBars() const;
    QList<Bar> keyedBars() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF rowRect(int row) const;
    double secondsToPixels() const;
    QList<Bar> barsOf(const QList<double>& stretches, int row) const;
    bool strayed(int press) const;
    int barsHeight() const;

    TimingStripLook m_look;
    KeyedWordTiming m_timing;
    QLabel* m_word;
    QLabel* m_figures;
};
