/*
 * Supplies the one standard look, built on the first call; the reference stays valid afterwards,
 * so a view can keep it.
 */
#include "scenes/FlashlightViewDefinition.h"

const FlashlightViewDefinition& FlashlightViewDefinition::standard() {
    static const FlashlightViewDefinition definition{
        .backdropTop = QColor(0x14, 0x18, 0x22),
        .backdropBottom = QColor(0x06, 0x07, 0x0b),
        .centre = {0.64, 0.52},
        .extent = {0.55, 0.62},
        .referenceLightSize = 100.0,
        .smallestShare = 0.15,
    };
    return definition;
}
