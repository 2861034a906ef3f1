#pragma once

#include <QWidget>

class QScreen;

namespace platform {

// The program's window: the background scene's view at the bottom, the interface above it.
// Both layers fill the window.
class Stage : public QWidget {
    Q_OBJECT
public:
    explicit Stage(QWidget* parent = nullptr);

    QWidget* backgroundLayer() const { return m_background; }
    // Shows the window on that screen, centred in its free area and no larger than it.
    void openOn(QScreen* screen);
    // A new size for the window, centred again on its display when it is open already.
    void resizeCentred(const QSize& size, const QSize& smallest);
    QWidget* interfaceLayer() const { return m_interface; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void centreOn(QScreen* screen, const QSize& wanted);

    QWidget* m_background;
    QWidget* m_interface;
};

} // namespace platform
