#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

// How a flashlight scene looks: a dark room behind the flashlight, which stands at `centre` and
// fills `extent` of the view while its light has `referenceLightSize`; a smaller light rectangle,
// a farther light, draws the whole flashlight smaller in proportion.
struct FlashlightViewDefinition {
    QColor backdropTop;
    QColor backdropBottom;
    QPointF centre; // fractions of the view
    QSizeF extent;  // fractions of the view
    double referenceLightSize;
    double smallestShare; // the flashlight is never drawn smaller than this share of `extent`

    static const FlashlightViewDefinition& standard();
};
