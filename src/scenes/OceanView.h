#pragma once

#include "scenes/BackgroundView.h"
#include "scenes/OceanSprites.h"
#include "scenes/OceanViewDefinition.h"

#include <QPointer>
#include <QRectF>
#include <QRegion>
#include <QTransform>
#include <QVector3D>
#include <QWidget>
#include <functional>
#include <optional>

namespace platform {
class FrameLoop;
class Scene;
} // namespace platform

class OceanSceneDetails;

// The ocean scenes' view: fills the stage's background layer with the sky and the moving sea,
// and draws the loaded ship riding the swell with the signal lamp at its mount point. Scene
// positions are projected through the scene's camera, which stays level and keeps the ship in
// the middle of its view, so that a ship or camera moved away makes the ship and its lamp
// smaller. A switch of the light, or a change of the ship or the camera, is painted at the end
// of the frame that made it; the moving sea is painted at a steadier, lower rate, and only
// where the interface's panels leave it in sight. The ship and its lamp are kept as pictures
// drawn once for the scale they are seen at, and a switch of the light repaints the lamp's area
// alone, over the swell as last shown.
class OceanView : public BackgroundView {
    Q_OBJECT
public:
    OceanView(QWidget* layer, OceanSceneDetails* details, bool night, platform::FrameLoop& loop,
              const OceanViewDefinition& definition = OceanViewDefinition::standard());

    static OceanView* addToScene(platform::Scene& scene, OceanSceneDetails* details, bool night,
                                 QWidget* layer, platform::FrameLoop& loop);

    // Where the lamp's lens is drawn at this moment; empty while no ship is loaded.
    QRectF lensRect() const;

    // What the interface lays over the view, in the view's coordinates: the moving sea is not
    // painted there, where a panel keeps it out of plain sight.
    void setCoveredArea(std::function<QRegion()> covered);

    // How many times larger than in the normal view everything in sight is drawn: more than
    // once through the binoculars, about the middle of the view, where the camera looks.
    double magnification() const;

    // Ship model units to view pixels, as the ship is drawn now.
    std::optional<QTransform> shipTransform() const;
    // What the view has drawn of its ship and lamp pictures so far.
    const OceanSprites& sprites() const { return m_sprites; }
    // Blocks until the ship at its latest scale is drawn; the end of the next frame shows it.
    void waitForShipPicture() { m_sprites.waitForShip(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The sea moves at every frame while it is shown.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Camera {
        QVector3D position;
        QVector3D forward;
        QVector3D right;
        double focal = 0.0;
        QPointF principal;
    };
    struct ShipPlacement {
        QTransform modelToView; // ship model units (x to the bow, y up) to view pixels
        double pixelsPerUnit = 0.0;
        QSizeF sideView;   // pixels per model unit across and up, narrowed as the camera sees it
        QPointF origin;    // where the ship's origin is drawn, heaved by the swell
        double roll = 0.0; // degrees, as the swell rolls the ship
    };

    std::optional<Camera> camera() const;
    std::optional<QPointF> project(const Camera& camera, const QVector3D& point, double* depth) const;
    std::optional<ShipPlacement> shipPlacement(const Camera& camera) const;
    QPointF lampFootInModel() const;
    double lensRadiusPixels(const ShipPlacement& placement) const;
    bool lampIsLit() const;
    double handleDegrees() const;
    void endOfFrame();
    void takeLamp();
    void moveShip();
    void moveSwellTo(double time);
    QRegion inSight(QRegion region) const;
    QRectF skyAndSeaArea() const;
    struct SceneState {
        QSize size;
        const void* ship = nullptr;
        QVector3D shipPosition;
        QVector3D cameraPosition;
        double magnification = 1.0;
        bool operator==(const SceneState&) const = default;
    };
    SceneState sceneState() const;
    QRect shipArea() const;
    QRect lampArea();
    void paintShip(QPainter& painter, const ShipPlacement& placement);
    void paintLamp(QPainter& painter, const ShipPlacement& placement);

    QPointer<OceanSceneDetails> m_details;
    bool m_night;
    platform::FrameLoop& m_loop;
    const OceanViewDefinition& d;
    OceanSprites m_sprites;
    // The scene as the latest frame left it: what every paint shows.
    bool m_shownLit = false;
    double m_shownHandle = 0.0;
    SceneState m_shown;
    double m_swellTime = 0.0;
    double m_lastSwellPaint = -1e9;
    // What the latest swell paint covered, and where the ship was drawn then.
    QRegion m_changing;
    QRect m_lastShipArea;
    std::function<QRegion()> m_covered;
};
