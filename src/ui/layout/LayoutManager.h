#pragma once

#include "morse/LayoutView.h"
#include "platform/SingleInstance.h"
#include "ui/layout/LayoutModes.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class TextEntryField;

// Chooses the layout once, at creation, by platform, shows its root and hides the other,
// and hands out the active layout's view and its instance of every control that both layouts
// have.
class LayoutManager : public platform::SceneObject,
                      public platform::SingleInstance<LayoutManager>,
                      public LayoutView::Source {
    Q_OBJECT
public:
    // `forced` is the layout asked for on the command line, if any.
    LayoutManager(QWidget* standardCanvas, QWidget* mobileCanvas, QLabel* versionTxt,
                  LayoutModes forced = LayoutModes::NONE);
    ~LayoutManager() override;

    LayoutModes currentLayout() const { return _currentLayout; }
    void SetLayoutMode(LayoutModes mode);
    // The controller of the active layout: the touch one for MOBILE, the standard one otherwise.
    LayoutView* activeView() const override;

    QComboBox* CurLvlDropdown() const;
    QComboBox* CurTrainingModeDropdown() const;
    QComboBox* CurLightDistDropdown() const;
    QComboBox* WordSpcIncDropdown() const;
    QComboBox* CharSpcIncDropdown() const;
    QComboBox* CurBackgroundDropdown() const;
    QWidget* CurCheckLogPanel() const;
    TextEntryField* CurCheckLogEntry() const;
    TextEntryField* CurLogEntryInput() const { return CurCheckLogEntry(); }
    QWidget* CurDblFlashButton() const;
    QPushButton* CurCheckLogButton() const;
    QLabel* CurCheckLogPlaceholder() const;
    QWidget* CurLastAssessmentGO() const;
    QLabel* CurLastWpm() const;
    QLabel* CurLastLvl() const;
    QLabel* CurLastNumWords() const;
    QLabel* CurLastScore() const;
    QLabel* CurLastCs() const;

    QPointer<QWidget> standardCanvas;
    QPointer<QWidget> mobileCanvas;
    QPointer<QLabel> VersionTxt;
    // Forces a layout during development (environment variable MORSELIGHT_LAYOUT).
    LayoutModes overrideModeinEditor = LayoutModes::NONE;

protected:
    void start() override;

private:
    void fitWindowTo(LayoutModes layout);
    bool isMobile() const { return _currentLayout == LayoutModes::MOBILE; }
    // A missing controller answers as no layout does.
    LayoutView& view() const;

    LayoutModes _currentLayout = LayoutModes::NONE;
    QString _version;
};
