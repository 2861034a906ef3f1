/*
 * Builds the one standard set of ocean view values on the first call and gives that same object to
 * every later caller.
 */
#include "scenes/OceanViewDefinition.h"

const OceanViewDefinition& OceanViewDefinition::standard() {
    static const OceanViewDefinition definition{
        .focalLengthPerViewHeight = 1.0,
        .principalPoint = {0.64, 0.46},
        .lensRadius = 1.6,
        .lensAbovePedestalFoot = 2.2,
        .smallestLensRadius = 3.0,
        .swellPaintsPerSecond = 24.0,
        .glowReachInLenses = 4.0,
    };
    return definition;
}
