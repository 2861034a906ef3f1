/*
 * Drives the progress screens of the two layouts and ties them to the exercise history, the
 * difficult-character controls and the CSV export. Handlers reach their widgets through shown(),
 * which picks the active layout at each call and builds its screen on first use. Opening, changing
 * the scope and changing the history all go through showFigures(), which also refreshes
 * m_weakCharacters, the list a later drill selects from. The export runs on a worker thread and
 * reports back through m_exportWatcher, so only code on this object's thread touches widgets.
 */
#include "ui/progress/ProgressScreen.h"

#include "exercise/GameManager.h"
#include "platform/FileSystem.h"
#include "platform/LogCategories.h"
#include "platform/Platform.h"
#include "progress/ExerciseHistory.h"
#include "progress/HistoryWriter.h"
#include "ui/layout/LayoutManager.h"
#include "ui/mobile/MobileManager.h"
#include "ui/progress/ProgressOverview.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ListData.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QtConcurrent/QtConcurrentRun>

namespace {

using namespace ProgressScreenData;

// Without a LayoutManager the answer is false, so callers fall back to the standard layout.
bool touchLayoutIsActive() {
    return LayoutManager::instance && LayoutManager::instance->currentLayout() == LayoutModes::MOBILE;
}

QString textOf(const ToggleSwitch* entry) {
    const auto* data = entry->findChild<ListData*>();
    return data ? data->GetText() : QString();
}

} // namespace

// The builders are only stored here and run at the first use of their layout. Either button may be
// null; that layout's menu then has no way in by click.
ProgressScreen::ProgressScreen(Builder standard, QPushButton* standardOpenButton, Builder touch,
                               QPushButton* touchOpenButton)
    : platform::SceneObject(QStringLiteral("ProgressScreen")) {
    claimInstance(this);
    m_exportThread.setMaxThreadCount(1);
    // Connected before any setFuture(), so no signal of an export is missed. The watcher emits on
    // its own thread, not the worker's, which lets both slots change widgets.
    connect(&m_exportWatcher, &QFutureWatcherBase::progressValueChanged, this,
            &ProgressScreen::showExportProgress);
    connect(&m_exportWatcher, &QFutureWatcherBase::finished, this, &ProgressScreen::finishExport);
    m_standard.build = std::move(standard);
    m_touch.build = std::move(touch);
    for (QPushButton* openButton : {standardOpenButton, touchOpenButton}) {
        if (openButton)
            connect(openButton, &QPushButton::clicked, this, &ProgressScreen::open);
    }
}

// An export under way writes through the platform's files, which go with the program.
ProgressScreen::~ProgressScreen() {
    // The order matters: with the watcher cut off first, no progress or finish slot can run on an
    // object being torn down. The wait then lasts until the worker has returned, for nothing
    // cancels an export.
    m_exportWatcher.disconnect(this);
    m_exportThread.waitForDone();
    releaseInstance(this);
}

// Runs its body once per screen. A second pass would connect the buttons twice, and each click
// would then act twice.
void ProgressScreen::buildIfNeeded(Screen& screen) {
    if (screen.widgets || !screen.build)
        return;
    screen.widgets = screen.build();
    // The charts are made from the stored widgets, so the widgets must be in place first.
    screen.charts.emplace(*screen.widgets);
    connect(screen.widgets->backButton, &QPushButton::clicked, this, &ProgressScreen::close);
    connect(screen.widgets->drillButton, &QPushButton::clicked, this, &ProgressScreen::drillWeakCharacters);
    connect(screen.widgets->exportButton, &QPushButton::clicked, this, &ProgressScreen::offerExport);
    connect(screen.widgets->drillStartButton, &QPushButton::clicked, this, &ProgressScreen::startDrill);
    connect(screen.widgets->deleteButton, &QPushButton::clicked, this, &ProgressScreen::offerDeleteChosen);
    connect(screen.widgets->clearButton, &QPushButton::clicked, this, &ProgressScreen::offerClear);
    // activated comes only from the student's own choice, not from setCurrentIndex(). That keeps
    // showFigures(), which sets the index itself, from calling back into chooseScope().
    connect(screen.widgets->scopeChoice, &QComboBox::activated, this, &ProgressScreen::chooseScope);
}

ProgressScreen::Screen& ProgressScreen::active() {
    Screen& screen = touchLayoutIsActive() ? m_touch : m_standard;
    buildIfNeeded(screen);
    return screen;
}

// Needs a builder for the active layout, since the widgets are dereferenced unchecked. Ask again
// after a layout change: a reference kept from before still means the other screen.
const ProgressScreenDefinition& ProgressScreen::shown() {
    return *active().widgets;
}

void ProgressScreen::toggle() {
    if (m_open)
        close();
    else
        open();
}

void ProgressScreen::open() {
    openTheMenu();
    const ProgressScreenDefinition& screen = shown();
    showFigures();
    // close() only moves the panel out of sight, so the notes and the start button of the last
    // visit would still stand here. The note of a running export comes back with its next progress
    // step, as tell() shows the label again.
    screen.drillResult->hide();
    screen.drillStartButton->hide();
    screen.exportResult->hide();
    screen.historyResult->hide();
    screen.screen->setPlacement(SlidingPanel::filling());
    screen.screen->raise();
    screen.backButton->setFocus(Qt::OtherFocusReason);
    m_open = true;
}

// Nothing is cached between calls but m_weakCharacters, which is kept so that a drill selects the
// very characters these figures name.
void ProgressScreen::showFigures() {
    Screen& active = this->active();
    const ProgressScreenDefinition& screen = *active.widgets;
    const ExerciseHistory history(historyPath(), platform::Platform::current().files());
    const ProgressOverview overview = ProgressOverview::read(history, currentLevel(), m_scope);
    m_weakCharacters = overview.weakCharacters;
    active.charts->show(overview);
    // Entry 0 carries the level in its text and is rewritten each time: at level 5 it reads "Auto
    // trainer exercises at level 5".
    screen.scopeChoice->setItemText(0, kScopeAutoTrainer.arg(overview.level));
    // Both layouts share m_scope, so this screen's box may still show an older choice. The
    // mapping, 0 for the auto trainer and 1 for the rest, must match chooseScope().
    screen.scopeChoice->setCurrentIndex(m_scope == ExerciseScope::Kind::AutoTrainerLevel ? 0 : 1);
    qCInfo(lcUi).noquote() << QStringLiteral("Progress screen shows %1 exercises; characters of %2")
                                  .arg(overview.exercises)
                                  .arg(scopeName(overview.scope));
}

void ProgressScreen::chooseScope(int index) {
    m_scope = index == 0 ? ExerciseScope::Kind::AutoTrainerLevel : ExerciseScope::Kind::OtherSources;
    showFigures();
}

void ProgressScreen::close() {
    // Both screens are put away, not just the active one, because the layout may have changed
    // since open().
    for (const Screen* screen : {&m_standard, &m_touch}) {
        if (screen->widgets)
            screen->widgets->screen->setPlacement(screen->widgets->hidden);
    }
    // An open dialog would outlast the screen it belongs to. Rejecting it writes no file and runs
    // no confirmed change. Both pointers are QPointers and turn null once their dialog is deleted.
    if (m_exportDialog)
        m_exportDialog->reject();
    if (m_question)
        m_question->reject();
    m_open = false;
    // The screen always leaves the student in the menu, whatever hid the menu beneath it.
    if (UIManager* standard = UIManager::instance; standard && !standard->isMenuOn)
        standard->ToggleMenu();
}

// The screen opens over the menu, as the menu's button does; Alt + P during an exercise leaves
// the exercise as the menu button would.
void ProgressScreen::openTheMenu() {
    UIManager* standard = UIManager::instance;
    if (standard && !standard->isMenuOn)
        standard->CheckLogMenuBtnClicked();
}

int ProgressScreen::currentLevel() const {
    return GameManager::instance ? GameManager::instance->autoTrainerLevel : 1;
}

QString ProgressScreen::historyPath() const {
    return ExerciseHistory::pathIn(platform::Platform::current().dataFolder());
}

// The switches the difficult-character panel shows: a change of level empties the layouts' own
// lists of them, though the panel keeps them in sight.
QList<ToggleSwitch*> ProgressScreen::difficultCharacterSwitches() const {
    QWidget* panel = nullptr;
    if (touchLayoutIsActive())
        panel = MobileManager::instance ? MobileManager::instance->diffCharListPanel.data() : nullptr;
    else
        panel = UIManager::instance ? UIManager::instance->diffCharListPanel.data() : nullptr;
    return panel ? panel->findChildren<ToggleSwitch*>() : QList<ToggleSwitch*>();
}

QComboBox* ProgressScreen::difficultCharacterFrequency() const {
    if (touchLayoutIsActive())
        return MobileManager::instance ? MobileManager::instance->diffCharFreqDropdown.data() : nullptr;
    return UIManager::instance ? UIManager::instance->diffCharFrequency.data() : nullptr;
}

void ProgressScreen::drillWeakCharacters() {
    const ProgressScreenDefinition& screen = shown();
    if (m_weakCharacters.isEmpty()) {
        tell(screen.drillResult, kNoneWeak, false);
        return;
    }
    // Each switch tells its layout, which keeps the selection and stores it. A weak character's
    // switch is told even when it shows on already, for the selection may have been emptied
    // below it.
    for (ToggleSwitch* entry : difficultCharacterSwitches()) {
        // With K and M weak, and M and R switched on, K and M are told to be on, R is told to be
        // off, and switches that are off and not wanted are left alone.
        const bool wanted = m_weakCharacters.contains(textOf(entry));
        if (wanted || entry->isOn())
            entry->Toggle(wanted, false);
    }
    QComboBox* frequency = difficultCharacterFrequency();
    // Index 0 is the frequency's off entry; any other choice of the student is kept. findText()
    // gives -1 when the list lacks the drill's frequency, and the max turns that into 0, so the
    // box stays as it was instead of losing its selection.
    if (frequency && frequency->currentIndex() == 0)
        frequency->setCurrentIndex(std::max(frequency->findText(kDrillFrequency), 0));
    // Read after the step above, so the note names the frequency now chosen.
    const QString rate = frequency ? frequency->currentText() : kDrillFrequency;
    tell(screen.drillResult, kDrillChosen.arg(m_weakCharacters.join(u' '), rate), false);
    screen.drillStartButton->show();
}

void ProgressScreen::startDrill() {
    const bool touch = touchLayoutIsActive();
    QWidget* canvas = shown().screen->parentWidget();
    QComboBox* source = nullptr;
    if (touch)
        source = MobileManager::instance ? MobileManager::instance->trainingModeControl() : nullptr;
    else
        source = UIManager::instance ? UIManager::instance->trainingModeControl() : nullptr;
    // Only the auto trainer's messages weight the difficult characters.
    const int autoTrainer = static_cast<int>(TrainingModes::AUTO_TRAINER);
    if (source && source->currentIndex() != autoTrainer)
        source->setCurrentIndex(autoTrainer);
    // The button has a different object name in each layout and is sought below the canvas that
    // holds this screen. If none is found, the student simply ends up in the menu.
    auto* transmit =
        canvas->findChild<QPushButton*>(touch ? QStringLiteral("transmitBtn") : QStringLiteral("transmit"));
    // Closing comes before the click, so that the menu is back when its button starts the
    // exercise.
    close();
    if (transmit && transmit->isEnabled())
        transmit->click();
}

void ProgressScreen::offerDeleteChosen() {
    const ProgressScreenDefinition& screen = shown();
    const QListWidgetItem* chosen = screen.exercises->currentItem();
    // A list can have a current item that is not selected, so both are checked before anything is
    // offered for deletion.
    if (!chosen || !chosen->isSelected()) {
        tell(screen.historyResult, kChooseExerciseFirst, true);
        return;
    }
    // Id and time are copied out because the answer comes after this method has returned, when the
    // list item may be gone.
    const qint64 id = chosen->data(Qt::UserRole).toLongLong();
    const QString time = chosen->data(Qt::UserRole + 1).toString();
    ask(kDeleteQuestion.arg(time), [this, id, time] {
        changeHistory([id](ExerciseHistory& history) { return history.remove(id); }, kDeleted.arg(time));
    });
}

void ProgressScreen::offerClear() {
    // Counted once, so the question and the closing note give the same number.
    const int exercises = shown().exercises->count();
    ask(kClearQuestion.arg(exercises), [this, exercises] {
        changeHistory([](ExerciseHistory& history) { return history.clear(); }, kCleared.arg(exercises));
    });
}

// Returns at once; `yes` runs later, from the box's finished signal. While one question is open, a
// further one is dropped.
void ProgressScreen::ask(const QString& question, const std::function<void()>& yes) {
    if (m_question)
        return;
    auto* box = new QMessageBox(QMessageBox::Question, kQuestionTitle, question,
                                QMessageBox::Yes | QMessageBox::No, shown().screen->window());
    box->setObjectName(QStringLiteral("progressQuestion"));
    // A stray Enter must not delete anything.
    box->setDefaultButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // `yes` is captured by copy, since the caller's function may be gone by the time of the
    // answer. Only a click on Yes counts; Escape or a reject() from close() changes nothing.
    connect(box, &QMessageBox::finished, this, [box, yes](int) {
        if (box->clickedButton() == box->button(QMessageBox::Yes))
            yes();
    });
    m_question = box;
    box->open();
}

// Without a writer the history is opened here directly, and a history that does not open counts as
// unchanged.
void ProgressScreen::changeHistory(const std::function<bool(ExerciseHistory&)>& change, const QString& done) {
    HistoryWriter* writer = GameManager::instance ? GameManager::instance->history() : nullptr;
    bool changed = false;
    if (writer) {
        changed = writer->change(change);
    } else {
        ExerciseHistory history(historyPath(), platform::Platform::current().files());
        changed = history.isOpen() && change(history);
    }
    // The figures are read again before the note is set, so a deleted exercise has left the list
    // and the weak characters by the time the student is told.
    showFigures();
    const ProgressScreenDefinition& screen = shown();
    if (changed) {
        qCInfo(lcUi).noquote() << done;
        tell(screen.historyResult, done, false);
    } else {
        tell(screen.historyResult, kHistoryUnchanged, true);
    }
}

void ProgressScreen::offerExport() {
    if (m_exportDialog)
        return;
    auto* dialog =
        new QFileDialog(shown().screen->window(), kExportDialogTitle, QDir::homePath(), kExportFilter);
    dialog->setObjectName(QStringLiteral("progressExportDialog"));
    // The same dialog on every platform, which the student's keys and clicks reach as any window's.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // These settings follow the option above because Qt wants a file dialog's options set before
    // its other properties.
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // A name typed without a suffix gets one: "history" becomes "history.csv".
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    dialog->selectFile(kExportFileName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, &ProgressScreen::exportTo);
    m_exportDialog = dialog;
    dialog->open();
}

void ProgressScreen::exportTo(const QString& path) {
    if (isExporting())
        return;
    // Kept for finishExport(), since the outcome is read there without the path.
    m_exportPath = path;
    enableExport(false);
    showExportProgress(0);
    // The worker gets copies of the paths and a pointer to the platform's files, and never touches
    // this object.
    const QString history = historyPath();
    platform::FileSystem* files = &platform::Platform::current().files();
    m_exportWatcher.setFuture(
        QtConcurrent::run(&m_exportThread, [history, path, files](QPromise<HistoryExport::Outcome>& promise) {
            // With this range the reported value is the percentage itself: 40 shows as "Exporting…
            // 40 %".
            promise.setProgressRange(0, 100);
            promise.addResult(HistoryExport::run(
                history, path, *files, [&promise](int percent) { promise.setProgressValue(percent); }));
        }));
}

void ProgressScreen::showExportProgress(int percent) {
    tell(shown().exportResult, kExporting.arg(percent), false);
}

void ProgressScreen::finishExport() {
    // The worker adds its outcome on failure as well as on success, so there is a result to read
    // here.
    const HistoryExport::Outcome outcome = m_exportWatcher.result();
    const ProgressScreenDefinition& screen = shown();
    enableExport(true);
    if (outcome.historyClosed) {
        tell(screen.exportResult, kExportFailed.arg(kHistoryClosed), true);
    } else if (!outcome.written) {
        qCWarning(lcUi).noquote() << QStringLiteral("The history could not be exported to %1: %2")
                                         .arg(m_exportPath, outcome.failure);
        tell(screen.exportResult, kExportFailed.arg(outcome.failure), true);
    } else {
        qCInfo(lcUi).noquote() << QStringLiteral("History exported to %1: %2 exercises")
                                      .arg(m_exportPath)
                                      .arg(outcome.exercises);
        // The path goes in last: each chained arg() scans the whole text again, and a file name
        // containing "%1" would otherwise be taken for a placeholder.
        tell(screen.exportResult,
             kExported.arg(exercisesCounted(outcome.exercises)).arg(QDir::toNativeSeparators(m_exportPath)),
             false);
    }
    // Emitted last, when the button works again and the note is in place, so a listener finds the
    // screen settled.
    emit exportFinished();
}

void ProgressScreen::enableExport(bool enabled) {
    // Both layouts share the one export, so the button follows it on each screen built so far.
    for (const Screen* screen : {&m_standard, &m_touch}) {
        if (screen->widgets)
            screen->widgets->exportButton->setEnabled(enabled);
    }
}

void ProgressScreen::tell(QLabel* note, const QString& text, bool problem) {
    note->setText(text);
    note->setProperty("problem", problem);
    // A style sheet does not notice a changed dynamic property by itself. Taking the style off and
    // putting it on again makes rules that depend on "problem" apply.
    note->style()->unpolish(note);
    note->style()->polish(note);
    note->show();
}
