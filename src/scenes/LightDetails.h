#pragma once

#include "platform/Event.h"
#include "platform/SceneObject.h"

#include <QPointer>
#include <QSizeF>
#include <optional>

class LightImage;

// Serves a background scene whose light is a flat image: hands the light to the exercise
// controller and shrinks the light's rectangle by `scalerValue` per step of the chosen light
// distance, so that a farther light looks smaller. It follows the distance setting from its
// first frame until it is disabled.
class LightDetails : public platform::SceneObject {
    Q_OBJECT
public:
    explicit LightDetails(LightImage* light);
    ~LightDetails() override;

    void ChangeLightDistance();

    QPointer<LightImage> lightSource;
    int scalerValue = 20;
    // The light's size at distance index 0, recorded at the first frame.
    QSizeF startingLightSourceWidthHeight;

protected:
    void start() override;
    void activeChanged(bool active) override;

private:
    void stopFollowingTheDistance();
    static std::optional<int> selectedLightDistanceIndex();

    std::optional<platform::Event<>::Handle> m_distanceSubscription;
};
