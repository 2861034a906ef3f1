#include "platform/Stage.h"

#include <QResizeEvent>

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
    setMinimumSize(960, 540);
    resize(1280, 720);
}

void Stage::resizeEvent(QResizeEvent* event) {
    m_background->setGeometry(rect());
    m_interface->setGeometry(rect());
    QWidget::resizeEvent(event);
}

} // namespace platform
