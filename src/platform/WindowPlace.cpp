/*
 * Works out the size a window opens at and carries its place from one run to the next through
 * QSettings. store writes position, size and the maximised flag as one map under settingsKey;
 * restore reads that map back, refuses it when a number is missing or out of range, and fits the
 * rest to the display that holds the window's centre. openingSize needs no stored state and
 * derives a size from the free area alone.
 */
#include "platform/WindowPlace.h"

#include "platform/LogCategories.h"

#include <QSettings>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr double kShareOfFreeArea = 2.0 / 3.0;
constexpr int kWideWidth = 16;
constexpr int kWideHeight = 9;
// The size the interface is drawn for; a display with room for it never gets a smaller window.
const QSize kDrawnFor(1280, 720);
// No display is wider or taller than this: a larger stored size is damage, not a window.
constexpr int kLargestSide = 32768;

const QString kX = QStringLiteral("x");
const QString kY = QStringLiteral("y");
const QString kWidth = QStringLiteral("width");
const QString kHeight = QStringLiteral("height");
const QString kMaximised = QStringLiteral("maximised");

// The largest 16:9 size within `box`.
QSize wideWithin(const QSize& box) {
    // Whole-number division rounds down, so the result never leaves the box. A box of 1707 x 933
    // gives 960 by width, which is too tall, so the height decides: 933 * 16 / 9 = 1658.
    const int byWidth = box.width() * kWideHeight / kWideWidth;
    if (byWidth <= box.height())
        return {box.width(), byWidth};
    return {box.height() * kWideWidth / kWideHeight, box.height()};
}

// The smallest 16:9 size that holds `box`.
QSize wideAround(const QSize& box) {
    // Adding the divisor less one rounds up, so the box still fits. For 1280 x 800 the width gives
    // only 720, so the height decides: (12800 + 8) / 9 = 1423 wide.
    const int byWidth = (box.width() * kWideHeight + kWideWidth - 1) / kWideWidth;
    if (byWidth >= box.height())
        return {box.width(), byWidth};
    return {(box.height() * kWideWidth + kWideHeight - 1) / kWideHeight, box.height()};
}

std::optional<int> wholeNumber(const QVariantMap& stored, const QString& name) {
    bool isNumber = false;
    const int value = stored.value(name).toInt(&isNumber);
    if (!isNumber || std::abs(value) > kLargestSide)
        return std::nullopt;
    return value;
}
} // namespace

QSize WindowPlace::openingSize(const QSize& freeArea, const QSize& smallest) {
    const QSize share(int(std::lround(freeArea.width() * kShareOfFreeArea)),
                      int(std::lround(freeArea.height() * kShareOfFreeArea)));
    QSize size = wideWithin(share).expandedTo(kDrawnFor);
    if (size.width() < smallest.width() || size.height() < smallest.height())
        size = wideAround(size.expandedTo(smallest));
    // The smallest size is applied last, so it wins where the free area is smaller still.
    return size.boundedTo(freeArea).expandedTo(smallest);
}

QString WindowPlace::settingsKey() {
    return QStringLiteral("Window/Place");
}

std::optional<WindowPlace> WindowPlace::restore(QSettings& settings, const QList<QRect>& freeAreas,
                                                const QSize& smallest) {
    // No stored value is the normal first run and passes without a warning. A value that is not a
    // map becomes an empty one and fails the number checks below.
    const QVariant value = settings.value(settingsKey());
    if (!value.isValid())
        return std::nullopt;
    const QVariantMap stored = value.toMap();
    const auto x = wholeNumber(stored, kX);
    const auto y = wholeNumber(stored, kY);
    const auto width = wholeNumber(stored, kWidth);
    const auto height = wholeNumber(stored, kHeight);
    // Negative x and y are accepted, since a display may lie left of or above the desktop's
    // origin.
    if (!x || !y || !width || !height || *width <= 0 || *height <= 0) {
        qCWarning(lcPlatform) << "The stored window place is damaged and is not used:" << value;
        return std::nullopt;
    }
    const QRect geometry(*x, *y, *width, *height);
    const auto onDisplay = std::find_if(freeAreas.begin(), freeAreas.end(), [&geometry](const QRect& area) {
        return area.contains(geometry.center());
    });
    if (onDisplay == freeAreas.end()) {
        qCInfo(lcPlatform) << "The window was last on a display that is not there; it opens on the first one";
        return std::nullopt;
    }
    WindowPlace place;
    const QSize size = geometry.size().boundedTo(onDisplay->size()).expandedTo(smallest);
    // Kept wholly on its display, in case the display became smaller.
    const int left = std::clamp(geometry.left(), onDisplay->left(),
                                std::max(onDisplay->left(), onDisplay->right() + 1 - size.width()));
    // bottom() is top + height - 1, hence the + 1: on a display from 0 to 1039, a 720 high window
    // stored at 500 moves to 320. The inner max keeps the upper limit from falling below the lower
    // one, which std::clamp does not allow.
    const int top = std::clamp(geometry.top(), onDisplay->top(),
                               std::max(onDisplay->top(), onDisplay->bottom() + 1 - size.height()));
    place.geometry = QRect(QPoint(left, top), size);
    // A missing flag reads as false and does not make the place damaged.
    place.maximised = stored.value(kMaximised).toBool();
    return place;
}

void WindowPlace::store(QSettings& settings) const {
    const QVariantMap stored{{kX, geometry.x()},
                             {kY, geometry.y()},
                             {kWidth, geometry.width()},
                             {kHeight, geometry.height()},
                             {kMaximised, maximised}};
    settings.setValue(settingsKey(), stored);
}

} // namespace platform
