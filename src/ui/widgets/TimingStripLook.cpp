/*
 * Builds the colours, texts and sizes of the timing strip: one shared base, used as it is for the
 * desktop and with larger measures for touch.
 */
#include "ui/widgets/TimingStripLook.h"

namespace {

TimingStripLook common() {
    TimingStripLook look;
    look.idealBar = QColor(0x6f, 0x86, 0xa6);
    look.keyedBar = QColor(0x8f, 0xd8, 0xa8);
    look.strayedBar = QColor(0xff, 0xa4, 0x3d);
    look.rowBackground = QColor(255, 255, 255, 14);
    look.rowText = QColor(0x9a, 0xab, 0xc2);
    look.idealRow = QStringLiteral("Set");
    look.keyedRow = QStringLiteral("You");
    // The wording follows strayFactor, 1.5 by default: 1.5 times as long, or 1 / 1.5, about two
    // thirds, as short.
    look.toolTip = QStringLiteral(
        "Each word as you keyed it (You) under the same word at the speed set (Set), newest last. A press "
        "in orange was held half as long again as it should be, or a third shorter.");
    return look;
}

} // namespace

TimingStripLook TimingStripLook::desktop() {
    return common();
}

TimingStripLook TimingStripLook::touch() {
    // Whatever is not set below keeps its shared value.
    TimingStripLook look = common();
    look.rowHeight = 18;
    look.rowGap = 6;
    look.labelWidth = 52;
    look.spacing = 6;
    look.pointSize = 12;
    look.names = QStringLiteral("touch");
    return look;
}
