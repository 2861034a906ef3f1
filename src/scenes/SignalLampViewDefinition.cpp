#include "scenes/SignalLampViewDefinition.h"

namespace {

// Where the lamp, the horizon and the bulwark stand in the view.
void placeInView(SignalLampViewDefinition& d) {
    d.unitsPerViewHeight = 320.0;
    d.unitsPerViewWidth = 205.0;
    d.lensCentre = {0.56, 0.42};
    d.horizon = 0.64;
    d.bulwarkTop = 0.82;
}

// The dusk sky, the sea and the ship's bulwark in front of the lamp.
void colourScenery(SignalLampViewDefinition& d) {
    d.sky = {{0.00, QColor(0x0a, 0x12, 0x2b)}, {0.30, QColor(0x1b, 0x27, 0x4c)},
             {0.58, QColor(0x47, 0x40, 0x6c)}, {0.80, QColor(0x9c, 0x64, 0x68)},
             {0.93, QColor(0xd6, 0x8c, 0x68)}, {1.00, QColor(0xee, 0xae, 0x78)}};
    d.sea = {{0.00, QColor(0x4a, 0x46, 0x62)},
             {0.12, QColor(0x2c, 0x32, 0x4e)},
             {0.55, QColor(0x17, 0x1d, 0x31)},
             {1.00, QColor(0x0c, 0x10, 0x1c)}};
    d.sunAtHorizon = {0.20, 0.64};
    d.sunGlow = QColor(0xff, 0xbc, 0x80, 170);
    d.sunPath = QColor(0xff, 0xc0, 0x8a, 120);
    d.star = QColor(0xe8, 0xee, 0xff);
    d.starCount = 90;
    d.headland = QColor(0x2a, 0x24, 0x3c);
    d.bulwark = {
        {0.00, QColor(0x3b, 0x42, 0x4f)}, {0.10, QColor(0x2c, 0x32, 0x3c)}, {1.00, QColor(0x15, 0x18, 0x1e)}};
    d.bulwarkCapLight = QColor(0x8c, 0x93, 0x9e);
    d.bulwarkCapDark = QColor(0x2a, 0x2f, 0x37);
    d.bulwarkSeam = QColor(0x10, 0x13, 0x18, 200);
    d.bulwarkFrameSpacing = 0.21;
}

// The proportions of the lamp's parts, in lens radii.
void shapeLamp(SignalLampViewDefinition& d) {
    d.bezelRadius = 1.24;
    d.drumBackOffset = {0.74, -0.20};
    d.drumBackScale = 0.92;
    d.slatCount = 6;
    d.slatOpenThickness = 0.055;
    d.slatClosedCoverage = 0.9;
    d.yokeArmHalfSpan = 1.50;
    d.yokeArmWidth = 0.24;
    d.yokeBase = 1.78;
    d.hubRadius = 0.22;
    d.pedestalWidth = 0.42;
    d.flangeWidth = 1.20;
    d.flangeHeight = 0.16;
}

// The painted metal of the lamp's body and its fittings.
void colourBody(SignalLampViewDefinition& d) {
    d.paintLight = QColor(0xa3, 0xab, 0xb6);
    d.paintMid = QColor(0x5c, 0x65, 0x71);
    d.paintDark = QColor(0x1e, 0x23, 0x2a);
    d.bezelLight = QColor(0xe4, 0xe8, 0xec);
    d.bezelDark = QColor(0x4a, 0x52, 0x5c);
    d.slatFace = QColor(0x3a, 0x41, 0x4a);
    d.slatEdge = QColor(0x16, 0x19, 0x1e);
    d.bolt = QColor(0x2a, 0x2e, 0x34);
    d.knob = QColor(0x12, 0x12, 0x14);
    d.cable = QColor(0x0e, 0x10, 0x13);
}

// The glass dark and lit, and the glow the lit lamp throws around it.
void colourLight(SignalLampViewDefinition& d) {
    d.lensDarkCentre = QColor(0x1b, 0x27, 0x2e);
    d.lensDarkEdge = QColor(0x07, 0x0b, 0x0e);
    d.lensReflection = QColor(0xc8, 0xd8, 0xff, 60);
    d.lensLitCentre = QColor(0xff, 0xff, 0xff);
    d.lensLitMiddle = QColor(0xff, 0xf6, 0xe0);
    d.lensLitEdge = QColor(0xff, 0xd8, 0x9c);

    d.glow = QColor(0xff, 0xef, 0xd0);
    d.halo = QColor(0xff, 0xc4, 0x88);
    d.bloomRadius = 3.2;
    d.haloRadius = 7.5;
    d.streakLength = 6.0;
}

SignalLampViewDefinition build() {
    SignalLampViewDefinition d;
    placeInView(d);
    colourScenery(d);
    shapeLamp(d);
    colourBody(d);
    colourLight(d);
    return d;
}

} // namespace

const SignalLampViewDefinition& SignalLampViewDefinition::standard() {
    // Built on the first call, with thread-safe initialisation, and kept until the program exits;
    // SignalLampPainter stores only a reference, so a temporary would leave it dangling.
    static const SignalLampViewDefinition definition = build();
    return definition;
}
