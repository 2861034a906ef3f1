#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <optional>

class QSettings;

namespace platform {

// Where a desktop window opens: a share of its display's free area in the shape of a wide
// screen, or the place the student left it in at the end of the last run.
struct WindowPlace {
    QRect geometry; // the window without its frame, in desktop coordinates
    bool maximised = false;

    // Two thirds of the free area in each direction, 16:9, but no smaller than the 1280 x 720 the
    // interface is drawn for, grown (keeping the shape) to the smallest size the window allows,
    // and never beyond the free area.
    static QSize openingSize(const QSize& freeArea, const QSize& smallest);

    // The place stored at the end of the last run, when it still lies on one of the free areas
    // (a display since unplugged, or a stored place that is damaged, gives none). A size larger
    // than its display now is brought within it.
    static std::optional<WindowPlace> restore(QSettings& settings, const QList<QRect>& freeAreas,
                                              const QSize& smallest);
    void store(QSettings& settings) const;
    static QString settingsKey();
};

} // namespace platform
