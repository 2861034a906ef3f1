#pragma once

#include "platform/SingleInstance.h"
#include "ui/layout/LayoutModes.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Chooses the layout once, at creation, by platform, shows its root and hides the other,
// and hands out the active layout's instance of every control that both layouts have.
class LayoutManager : public platform::SceneObject, public platform::SingleInstance<LayoutManager> {
    Q_OBJECT
public:
    LayoutManager(QWidget* standardCanvas, QWidget* mobileCanvas, QLabel* versionTxt);
    ~LayoutManager() override;

    LayoutModes currentLayout() const { return _currentLayout; }
    void SetLayoutMode(LayoutModes mode);

    QWidget* CurDblFlashButton() const;
    QLineEdit* CurCheckLogEntry() const;
    QLineEdit* CurLogEntryInput() const { return CurCheckLogEntry(); }
    QPushButton* CurCheckLogButton() const;
    QLabel* CurCheckLogPlaceholder() const;
    QWidget* CurCheckLogPanel() const;

    QPointer<QWidget> standardCanvas;
    QPointer<QWidget> mobileCanvas;
    QPointer<QLabel> VersionTxt;
    // Forces a layout during development (environment variable MORSELIGHT_LAYOUT).
    LayoutModes overrideModeinEditor = LayoutModes::NONE;

protected:
    void start() override;

private:
    static LayoutModes layoutForPlatform();
    static LayoutModes layoutFromEnvironment();
    bool isMobile() const { return _currentLayout == LayoutModes::MOBILE; }

    LayoutModes _currentLayout = LayoutModes::NONE;
    QString _version;
};
