#pragma once

#include <QString>
#include <QWidget>

namespace platform {
class Scene;
}

// A view of a background scene: it fills the stage's background layer and follows its size, and
// paints every pixel itself, so nothing is cleared before it paints. A view shows itself at the
// end of its own constructor, so that its own show handling takes part.
class BackgroundView : public QWidget {
    Q_OBJECT
public:
    BackgroundView(QWidget* layer, const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Makes the view part of the scene, which then shows, hides and removes it with the scene.
    void addTo(platform::Scene& scene);
};
