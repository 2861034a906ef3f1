#pragma once

#include "platform/WindowPlace.h"

#include <QWidget>
#include <optional>

class QScreen;

namespace platform {

// The program's window: the background scene's view at the bottom, the interface above it.
// Both layers fill the window.
class Stage : public QWidget {
    Q_OBJECT
public:
    explicit Stage(QWidget* parent = nullptr);

    QWidget* backgroundLayer() const { return m_background; }
    // Shows the window on that screen: where the student left it last (when given), else centred
    // in the screen's free area at a size suited to it, or at the size the layout asked for.
    void openOn(QScreen* screen, const QRect& freeArea, const std::optional<WindowPlace>& last = {});
    // The size the layout needs, kept at every opening in place of one suited to the screen;
    // the window is centred again on its display when it is open already.
    void resizeCentred(const QSize& size, const QSize& smallest);
    bool sizedByLayout() const { return m_sizedByLayout; }
    // Where the window is now, as the next run is to open it: its size and place before it was
    // maximised, and whether it is. None before it was first shown.
    std::optional<WindowPlace> place() const;
    QWidget* interfaceLayer() const { return m_interface; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void centreIn(const QRect& freeArea, const QSize& wanted);

    QWidget* m_background;
    QWidget* m_interface;
    bool m_sizedByLayout = false;
    bool m_opened = false;
};

} // namespace platform
