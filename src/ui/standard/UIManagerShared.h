/*
 * Wraps the shared instances and the widgets in calls that accept null, so callers can pass a
 * missing panel, dropdown or group and nothing happens. Lookups answer with null, -1 or an empty
 * text when there is nothing to ask. The helpers keep no state and read the instances anew.
 */
#pragma once

// The small helpers that several of the standard layout controller's files use.
#include "exercise/GameManager.h"
#include "ui/layout/LayoutManager.h"
#include "ui/mobile/MobileManager.h"
#include "ui/widgets/FadingGroup.h"
#include "ui/widgets/SlidingPanel.h"

#include <QComboBox>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <optional>

namespace standard {

inline bool isMobileLayout() {
    return LayoutManager::instance && LayoutManager::instance->currentLayout() == LayoutModes::MOBILE;
}

// Not the opposite of isMobileLayout(): without a layout manager both are false, so code that
// tests !isMobileLayout() takes the standard path.
inline bool isStandardLayout() {
    return LayoutManager::instance && LayoutManager::instance->currentLayout() == LayoutModes::STANDARD;
}

// The touch layout's controller while that layout is the active one.
inline MobileManager* touchLayout() {
    return isMobileLayout() ? MobileManager::instance : nullptr;
}

inline GameManager* game() {
    return GameManager::instance;
}

inline void setShown(QWidget* widget, bool shown) {
    if (widget)
        widget->setVisible(shown);
}

inline void saveSettings() {
    if (GameManager::instance)
        GameManager::instance->SavePlayerPrefs();
}

inline QString selectedText(const QComboBox* dropdown) {
    return dropdown ? dropdown->currentText() : QString();
}

inline int selectedIndex(const QComboBox* dropdown) {
    return dropdown ? dropdown->currentIndex() : -1;
}

// " 12 " gives 12, while "12a", an empty text or a number too large for int gives no value, which
// keeps failure distinct from 0.
inline std::optional<int> integerOf(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

inline void place(SlidingPanel* panel, QPointF offsetMin, QPointF offsetMax) {
    if (panel)
        panel->setPlacement({offsetMin, offsetMax});
}

inline void show(SlidingPanel* panel) {
    if (panel)
        panel->setPlacement(SlidingPanel::filling());
}

inline void fadeOutAtOnce(FadingGroup* group) {
    if (group)
        group->fade(0.0, 0.0);
}

} // namespace standard
