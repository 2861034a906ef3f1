/*
 * Wraps the program fixture for tests that run exercises: it boots or restarts the program, makes
 * sure there is a lamp, and records the light in a trace. Input goes through the canvas of the
 * layout in use. Waiting is done by stepping frames until a condition holds or program time runs
 * out. boot() has to come before the accessors, which dereference the managers' instances.
 */
#include "ExerciseScene.h"

#include "StudentInput.h"
#include "exercise/GameManager.h"
#include "exercise/PersistentDataManager.h"
#include "morse/MorseCodeProcessor.h"
#include "morse/MorseEncoder.h"
#include "morse/UnitCharacterName.h"
#include "platform/SceneManager.h"
#include "ui/layout/LayoutManager.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

ExerciseScene::ExerciseScene(ProgramFixture::Setup setup)
    : fixture(std::move(setup)) {}

ExerciseScene::~ExerciseScene() {
    // The trace is built on the fixture's loop, so it goes before the fixture does.
    m_trace.reset();
}

void ExerciseScene::boot() {
    // A trace of an earlier run is dropped before the program changes beneath it. The new one is
    // made after prepareLamp(), so the frames stepped there are not in it.
    m_trace.reset();
    fixture.boot();
    prepareLamp();
    m_trace = std::make_unique<LightTrace>(fixture.loop());
}

void ExerciseScene::restart() {
    m_trace.reset();
    fixture.restart();
    prepareLamp();
    m_trace = std::make_unique<LightTrace>(fixture.loop());
}

// The background scene hands its lamp over when it starts; a plain object stands in when none did.
void ExerciseScene::prepareLamp() {
    // A few frames give the background scene time to start and hand over its lamp before the
    // check.
    fixture.step(3);
    if (!GameManager::instance->currentLightSource) {
        auto* lamp = new platform::SceneObject(QStringLiteral("TestLamp"));
        fixture.program().scenes().keepAlive(lamp);
        lamp->setActive(false);
        GameManager::instance->currentLightSource = lamp;
    }
}

GameManager& ExerciseScene::game() const {
    return *GameManager::instance;
}

UIManager& ExerciseScene::ui() const {
    return *UIManager::instance;
}

MobileManager& ExerciseScene::mobile() const {
    return *MobileManager::instance;
}

double ExerciseScene::now() {
    return fixture.loop().time();
}

QWidget* ExerciseScene::activeCanvas() const {
    LayoutManager* layout = LayoutManager::instance;
    return layout->currentLayout() == LayoutModes::MOBILE ? layout->mobileCanvas.data()
                                                          : layout->standardCanvas.data();
}

bool ExerciseScene::press(const QString& buttonName) {
    QWidget* canvas = activeCanvas();
    auto* button = canvas->findChild<QPushButton*>(buttonName);
    return fixture.click(button);
}

TextEntryField* ExerciseScene::entry() const {
    return LayoutManager::instance->CurCheckLogEntry();
}

bool ExerciseScene::type(const QString& text) {
    TextEntryField* field = entry();
    // Refuses text that a user could not enter: the field must be visible within the canvas and
    // accept input. The click then gives it the focus before the keys arrive.
    if (!field->isVisibleTo(activeCanvas()) || !field->isInteractive())
        return false;
    if (!fixture.click(field))
        return false;
    fixture.typeText(text);
    return true;
}

bool ExerciseScene::runUntil(const std::function<bool()>& done, double maxSeconds) {
    return secondsUntil(done, maxSeconds) >= 0.0;
}

double ExerciseScene::secondsUntil(const std::function<bool()>& done, double maxSeconds) {
    // Measured on the program's clock, so the limit does not depend on how fast the test machine
    // runs.
    const double start = now();
    // The condition is tested before the time, so one that already holds gives 0.0, and one met by
    // the last step still counts. A timeout gives -1.0, which runUntil() turns into false.
    while (!done()) {
        if (now() - start > maxSeconds)
            return -1.0;
        fixture.step();
    }
    return now() - start;
}

bool ExerciseScene::requestMessage(const QString& transmitButton) {
    // Emptied first, since a message left from the last exercise would end the wait at once.
    game().currentMorseCodeMessage.clear();
    if (!press(transmitButton))
        return false;
    return runUntil([this] { return !game().currentMorseCodeMessage.isEmpty(); }, 10.0);
}

void ExerciseScene::chooseGroups(int words, int charactersPerGroup) {
    // Both numbers are used as option indexes, and negative ones select the first option. The
    // second choice is not tried when the first fails.
    if (!student::choose(ui().numOfWords, words < 0 ? 0 : words) ||
        !student::choose(ui().numOfCharsWord, charactersPerGroup < 0 ? 0 : charactersPerGroup))
        QTest::qFail("could not choose the groups in the menu", __FILE__, __LINE__);
}

void ExerciseScene::chooseLevel(int level) {
    // Levels count from 1 and options from 0, so level 10 is option 9.
    if (!student::choose(ui().autoTrainerLevel, level - 1))
        QTest::qFail("could not choose the level in the menu", __FILE__, __LINE__);
}

QString ExerciseScene::dataFilePath() const {
    // The file is read right after changes whose saves run on the writer thread.
    PersistentDataManager::WaitForQueuedSaves();
    return fixture.dataFolder() + QStringLiteral("/user/MCPlayerData.dat");
}

int flashesOf(const QString& message) {
    const QStringList elements = MorseEncoder::encode(message, true, false);
    // Counts the dots and dashes and passes over other elements: dash, dot, dash gives 3.
    return int(std::count_if(elements.begin(), elements.end(), [](const QString& element) {
        return element == UnitCharacterName::DOT || element == UnitCharacterName::DASH;
    }));
}
