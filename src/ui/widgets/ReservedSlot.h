#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;

// Whether `widget`, hidden, keeps its room in its layout, so that what lies around it stays put.
void keepRoomWhileHidden(QWidget* widget, bool keep = true);

// One place in a layout for widgets that come and go there: it keeps the room of the largest of
// them whether they are shown or hidden, so that nothing around it moves as they come and go.
// Each held widget fills the whole place, from its top; the last one held lies uppermost.
class ReservedSlot : public QWidget {
    Q_OBJECT
public:
    explicit ReservedSlot(QWidget* parent = nullptr);
    ~ReservedSlot() override;

    // Takes `widget` into the place; it keeps showing and hiding itself as before.
    void hold(QWidget* widget);
    // Keeps room for `text` as `label` would wrap it, for a label whose text is set only when it
    // is shown.
    void reserveText(QLabel* label, const QString& text);
    // `resting` shows whenever nothing else held shows, and gives way to whatever shows; one
    // held widget shows at a time.
    void holdResting(QWidget* resting);
    // Not reserving, the place is as large as what it shows, and nothing when it shows nothing:
    // for where the room below is empty anyway.
    void setReserving(bool reserving);
    // Reserves only while `other` is hidden: for a place that shares its room with it.
    void reserveWhileHidden(QWidget* other);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct ReservedText {
        QPointer<QLabel> like;
        std::unique_ptr<QLabel> measure;
    };
    // The reserved texts measured in the font their labels have now.
    QList<const QLabel*> measuredTexts() const;
    bool counts(const QWidget* widget) const;
    void giveWayTo(QWidget* came);
    void placeHeld();

    QList<QPointer<QWidget>> m_held;
    std::vector<ReservedText> m_texts;
    bool m_reserving = true;
    QPointer<QWidget> m_resting;
    QPointer<QWidget> m_sharesRoom;
};
