#pragma once

#include <QPointF>

// How the ocean scenes are seen: the camera's lens and where its axis meets the view, and the
// signal lamp's size on the ship. The lamp is drawn larger than a real one so that its light
// stays readable at the farthest distance.
struct OceanViewDefinition {
    double focalLengthPerViewHeight; // the camera's focal length in view heights
    QPointF principalPoint;          // where the camera's axis meets the view, in fractions of it
    double lensRadius;               // the lamp's lens, in scene units (metres)
    double lensAbovePedestalFoot;    // the lens centre above the lamp's foot, in lens radii
    double smallestLensRadius;       // pixels: a lamp never drawn smaller, however far away
    // The swell moves slowly: the moving sea is painted this often, a switch of the light at
    // once in its own frame.
    double swellPaintsPerSecond;
    double glowReachInLenses; // how far the lit lamp's glow reaches beyond its lens, in lens widths

    static const OceanViewDefinition& standard();
};
