#pragma once

#include <QColor>
#include <QGradientStops>
#include <QPointF>

// What the signal-lamp background looks like: a dusk sky over a calm sea, seen from a ship's
// bridge wing, with the signal lamp on its pedestal above the bulwark. Placements are fractions
// of the view; the lamp's proportions are in lens radii, its lens being the light's rectangle.
struct SignalLampViewDefinition {
    // Placement in the view.
    double unitsPerViewHeight; // light-rectangle units that span the view's height
    // Light-rectangle units that span at least the view's width, so that the whole lamp stays in
    // a narrow portrait view.
    double unitsPerViewWidth;
    QPointF lensCentre; // fractions of the view's width and height
    double horizon;     // fraction of the height
    double bulwarkTop;  // fraction of the height

    // The scenery.
    QGradientStops sky;   // from the top of the view to the horizon
    QGradientStops sea;   // from the horizon to the bottom of the view
    QPointF sunAtHorizon; // fractions of the view
    QColor sunGlow;
    QColor sunPath;
    QColor star;
    int starCount;
    QColor headland;
    QGradientStops bulwark; // from its top to the bottom of the view
    QColor bulwarkCapLight;
    QColor bulwarkCapDark;
    QColor bulwarkSeam;
    double bulwarkFrameSpacing; // fraction of the view's height between the stiffeners

    // The lamp, in lens radii around the lens centre (x to the right, y down).
    double bezelRadius;
    QPointF drumBackOffset; // where the back rim of the drum shows, behind and to the right
    double drumBackScale;   // the back rim's radius against the bezel's
    int slatCount;
    double slatOpenThickness;  // open slats stand edge-on, in lens radii
    double slatClosedCoverage; // closed slats cover this share of their pitch
    double yokeArmHalfSpan;
    double yokeArmWidth;
    double yokeBase; // the yoke's cross-bar, below the lens centre
    double hubRadius;
    double pedestalWidth;
    double flangeWidth;
    double flangeHeight;

    QColor paintLight; // the lamp's grey paint in the dusk light
    QColor paintMid;
    QColor paintDark;
    QColor bezelLight; // the polished front ring
    QColor bezelDark;
    QColor slatFace;
    QColor slatEdge;
    QColor bolt;
    QColor knob;
    QColor cable;

    QColor lensDarkCentre;
    QColor lensDarkEdge;
    QColor lensReflection;
    QColor lensLitCentre;
    QColor lensLitMiddle;
    QColor lensLitEdge;

    // The glow of the lit lamp, in lens radii.
    QColor glow;
    QColor halo;
    double bloomRadius;
    double haloRadius;
    double streakLength;

    static const SignalLampViewDefinition& standard();
};
