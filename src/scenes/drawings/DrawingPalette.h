#pragma once

#include <QColor>

// The colours of the scene drawings, kept apart from the shapes that use them.
namespace drawings::palette {

// Navy haze grey, lit from above: the upper faces lighter than the hull near the water.
inline const QColor hullLight{0x9a, 0xa2, 0xaa};
inline const QColor hullDark{0x5f, 0x66, 0x6e};
inline const QColor structureLight{0xb4, 0xbb, 0xc2};
inline const QColor structureDark{0x80, 0x88, 0x90};
inline const QColor deckGrey{0x55, 0x5b, 0x62};
inline const QColor bootTopping{0x22, 0x24, 0x28};
inline const QColor outline{0x3c, 0x42, 0x48};
inline const QColor window{0x1c, 0x24, 0x2e};
inline const QColor radarFace{0x8b, 0x93, 0x9b};
inline const QColor rigging{0x3a, 0x3f, 0x45};

// By night the ship stands near-black against the sky; its edges barely catch the moonlight.
inline const QColor nightHull{0x08, 0x0b, 0x10};
inline const QColor nightStructure{0x0c, 0x10, 0x16};
inline const QColor nightOutline{0x1a, 0x21, 0x2b};
inline const QColor mastheadLight{0x9c, 0x9a, 0x8e};
inline const QColor starboardLight{0x38, 0xa8, 0x5c};
inline const QColor portLight{0xa8, 0x30, 0x2c};

inline const QColor daySkyTop{0x2f, 0x6c, 0xb4};
inline const QColor daySkyMiddle{0x6f, 0xa6, 0xd8};
inline const QColor daySkyHorizon{0xd6, 0xe6, 0xee};
inline const QColor sunCore{0xff, 0xfb, 0xea};
inline const QColor sunHalo{0xff, 0xf0, 0xc0};
inline const QColor cloud{0xf4, 0xf7, 0xfa};
inline const QColor daySeaHorizon{0x5d, 0x86, 0xa6};
inline const QColor daySeaMiddle{0x2c, 0x5a, 0x80};
inline const QColor daySeaNear{0x17, 0x3c, 0x5c};
inline const QColor swellCrest{0xb8, 0xd2, 0xe2};
inline const QColor swellTrough{0x10, 0x30, 0x4c};
inline const QColor glint{0xff, 0xfc, 0xf0};

// Nothing by night may rival the signal lamp: the moon and the stars are kept dim.
inline const QColor nightSkyTop{0x03, 0x05, 0x0c};
inline const QColor nightSkyHorizon{0x16, 0x22, 0x38};
inline const QColor star{0xc8, 0xcc, 0xdc};
inline const QColor moon{0xd4, 0xd2, 0xc2};
inline const QColor moonShade{0xa8, 0xa6, 0x9a};
inline const QColor nightSeaHorizon{0x0e, 0x16, 0x24};
inline const QColor nightSeaNear{0x02, 0x04, 0x08};
inline const QColor nightSwell{0x1e, 0x2a, 0x3c};
inline const QColor moonGlitter{0xd8, 0xd8, 0xc8};

// The flashlights: a black anodised torch and an olive signal light.
inline const QColor torchBodyLight{0x5a, 0x5e, 0x64};
inline const QColor torchBodyDark{0x16, 0x18, 0x1c};
inline const QColor torchGrip{0x24, 0x26, 0x2a};
inline const QColor torchBezel{0x8c, 0x90, 0x96};
inline const QColor lanternLight{0x7a, 0x80, 0x5a};
inline const QColor lanternDark{0x36, 0x3a, 0x26};
inline const QColor lanternFront{0x4c, 0x51, 0x36};
inline const QColor lensDarkCentre{0x1e, 0x24, 0x2c};
inline const QColor lensDarkEdge{0x0a, 0x0c, 0x10};
inline const QColor lensLitCentre{0xff, 0xff, 0xff};
inline const QColor lensLitEdge{0xff, 0xf2, 0xc8};
inline const QColor glowInner{0xff, 0xf6, 0xd8};

} // namespace drawings::palette
