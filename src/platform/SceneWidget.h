#pragma once

#include "platform/SceneObject.h"

#include <QPointer>
#include <QWidget>

namespace platform {

// Ties a widget tree to a scene: the widgets go when the scene object does.
class SceneWidget : public SceneObject {
    Q_OBJECT
public:
    SceneWidget(const QString& name, QWidget* widget, SceneObject* parent = nullptr)
        : SceneObject(name, parent)
        , m_widget(widget) {}
    ~SceneWidget() override { delete m_widget.data(); }

    QWidget* widget() const { return m_widget; }

private:
    QPointer<QWidget> m_widget;
};

} // namespace platform
