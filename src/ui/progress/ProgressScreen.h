#pragma once

#include "platform/SceneObject.h"
#include "platform/SingleInstance.h"
#include "progress/HistoryExport.h"
#include "ui/progress/ProgressCharts.h"
#include "ui/progress/ProgressScreenDefinition.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QStringList>
#include <QThreadPool>
#include <functional>
#include <optional>

class QComboBox;
class ExerciseHistory;
class QFileDialog;
class QMessageBox;
class QPushButton;
class ToggleSwitch;

// The progress screen of both layouts: opened from either menu or with Alt + P, it reads the
// exercise history afresh and shows the student's figures; from it the student drills the
// level's weak characters or exports the whole history as a spreadsheet file. Closing it
// leaves the student in the menu. Each layout's screen, with its charts, is built when it is
// first opened: a run that never looks at its progress does not carry it.
class ProgressScreen : public platform::SceneObject, public platform::SingleInstance<ProgressScreen> {
    Q_OBJECT
public:
    using Builder = std::function<ProgressScreenDefinition()>;

    // What builds the screens of the standard and the touch layout, each with its menu's button
    // that opens it.
    ProgressScreen(Builder standard, QPushButton* standardOpenButton, Builder touch,
                   QPushButton* touchOpenButton);
    ~ProgressScreen() override;

    void open();
    void close();
    bool isOpen() const { return m_open; }

    // Selects the level's weak characters as the difficult characters, as the student's
    // switches do, and gives them a frequency when theirs is off.
    void drillWeakCharacters();
    // Leaves the screen and starts a receive exercise of the auto trainer, which weights the
    // difficult characters just chosen, as the menu's button starts one.
    void startDrill();
    // Asks whether to delete the exercise chosen in the list, then deletes it.
    void offerDeleteChosen();
    // Asks whether to clear the whole history, then clears it; the file stays, empty.
    void offerClear();
    // Asks where to write the history, then writes it there.
    void offerExport();
    // Writes the whole history as CSV to `path` on a worker thread, with its own connection to
    // the history, telling on the screen how far it has come and then how it went. The window
    // keeps drawing meanwhile; a second export waits until the first has ended.
    void exportTo(const QString& path);
    bool isExporting() const { return m_exportWatcher.isRunning(); }

    // The screen of the active layout, built if it was not yet.
    const ProgressScreenDefinition& shown();
    // Whether the layout's screen has been built.
    bool isBuilt(bool touch) const { return (touch ? m_touch : m_standard).widgets.has_value(); }

signals:
    // The export has ended and its result is on the screen.
    void exportFinished();

protected:
    void frameTick() override;

private:
    struct Screen {
        Builder build;
        std::optional<ProgressScreenDefinition> widgets;
        std::optional<ProgressCharts> charts;
    };

    Screen& active();
    void buildIfNeeded(Screen& screen);
    void openTheMenu();
    // Reads the history afresh and shows it on the active screen.
    void showFigures();
    void chooseScope(int index);
    int currentLevel() const;
    QString historyPath() const;
    // The difficult-character switches and frequency of the active layout.
    QList<ToggleSwitch*> difficultCharacterSwitches() const;
    QComboBox* difficultCharacterFrequency() const;
    void tell(QLabel* note, const QString& text, bool problem);
    void showExportProgress(int percent);
    void finishExport();
    void enableExport(bool enabled);
    // Asks `question`; `yes` runs once the student answers yes.
    void ask(const QString& question, const std::function<void()>& yes);
    // Changes the stored history, on the writer's thread when there is one, and shows the
    // outcome: `done` on success.
    void changeHistory(const std::function<bool(ExerciseHistory&)>& change, const QString& done);

    Screen m_standard;
    Screen m_touch;
    QStringList m_weakCharacters;
    ExerciseScope::Kind m_scope = ExerciseScope::Kind::AutoTrainerLevel;
    QPointer<QFileDialog> m_exportDialog;
    QPointer<QMessageBox> m_question;
    // One thread of its own: the export neither waits for the shared pool's painting threads
    // nor holds one of them.
    QThreadPool m_exportThread;
    QFutureWatcher<HistoryExport::Outcome> m_exportWatcher;
    QString m_exportPath;
    bool m_open = false;
};
