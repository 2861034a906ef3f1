#include "platform/Stage.h"

#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QWindow>

namespace platform {

Stage::Stage(QWidget* parent)
    : QWidget(parent)
    , m_background(new QWidget(this))
    , m_interface(new QWidget(this)) {
    setObjectName(QStringLiteral("stage"));
    m_background->setObjectName(QStringLiteral("backgroundLayer"));
    m_interface->setObjectName(QStringLiteral("interfaceLayer"));
    // Clicks on empty parts of the interface fall through to the background's view.
    m_interface->setAttribute(Qt::WA_TranslucentBackground);
    // A click on the scene, or anywhere else that takes no focus of its own, takes the focus from
    // the field being typed in, so that what was typed there counts.
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(800, 600);
    resize(1280, 720);
}

void Stage::openOn(QScreen* screen, const QRect& freeArea, const std::optional<WindowPlace>& last) {
    if (!windowHandle())
        create();
    if (screen)
        windowHandle()->setScreen(screen);
    const bool maximised = last && !m_sizedByLayout && last->maximised;
    if (last && !m_sizedByLayout)
        setGeometry(last->geometry);
    else if (freeArea.isValid())
        centreIn(freeArea,
                 m_sizedByLayout ? size() : WindowPlace::openingSize(freeArea.size(), minimumSize()));
    m_opened = true;
    if (maximised)
        showMaximized();
    else
        show();
}

void Stage::resizeCentred(const QSize& size, const QSize& smallest) {
    m_sizedByLayout = true;
    setMinimumSize(smallest);
    QScreen* screen = windowHandle() ? windowHandle()->screen() : nullptr;
    if (isVisible() && screen)
        centreIn(screen->availableGeometry(), size);
    else
        resize(size);
}

std::optional<WindowPlace> Stage::place() const {
    if (!m_opened)
        return std::nullopt;
    const bool maximised = isMaximized();
    return WindowPlace{maximised ? normalGeometry() : geometry(), maximised};
}

void Stage::centreIn(const QRect& freeArea, const QSize& wanted) {
    // The window's frame, where the platform knows it, belongs inside the free area too.
    const QRect area = freeArea.marginsRemoved(windowHandle()->frameMargins());
    const QSize size = wanted.boundedTo(area.size()).expandedTo(minimumSize());
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
}

void Stage::resizeEvent(QResizeEvent* event) {
    m_background->setGeometry(rect());
    m_interface->setGeometry(rect());
    QWidget::resizeEvent(event);
}

} // namespace platform
