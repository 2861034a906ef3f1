/*
 * Keeps a view as large as its layer by watching the layer's resize events, and wraps the view in
 * a scene object.
 */
#include "scenes/BackgroundView.h"

#include "platform/Scene.h"
#include "platform/SceneWidget.h"

#include <QEvent>

BackgroundView::BackgroundView(QWidget* layer, const QString& name)
    : QWidget(layer) {
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    if (layer) {
        // A child gets no event of its own when its parent resizes, hence the filter on the layer.
        layer->installEventFilter(this);
        setGeometry(layer->rect());
    }
}

bool BackgroundView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void BackgroundView::addTo(platform::Scene& scene) {
    scene.add(new platform::SceneWidget(objectName(), this));
}
