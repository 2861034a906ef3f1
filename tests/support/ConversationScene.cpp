/*
 * Sets up a trainer whose conversation scripts come from the test. The constructor fills a
 * temporary content folder, passes it to an ExerciseScene through the fixture's setup and boots
 * it, so a finished object is ready for startConversation(). After that, untilFlashingEnds()
 * follows the exchange play by play through the light trace.
 */
#include "ConversationScene.h"

#include "StudentInput.h"
#include "content/ConversationManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QFile>

namespace {

const QString kDirectionalFile = QStringLiteral("Conversation_Directional.txt");
const QString kUnknownStationFile = QStringLiteral("Conversation_UnkownStation.txt");

// Script lines as the content files hold them: CR LF between lines, none after the last.
QByteArray scriptText(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n")).toUtf8();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as a failure too. The file is closed when the QFile goes out of scope.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool copyProjectFile(const QString& name, const QString& folder) {
    return QFile::copy(QStringLiteral(MORSELIGHT_CONTENT_DIR "/") + name, folder + QLatin1Char('/') + name);
}

} // namespace

ConversationScene::ConversationScene(const QStringList& directional, const QStringList& unknownStation) {
    const QString folder = m_content.path();
    // The chain stops at the first step that fails, so nothing is written unless the temporary
    // folder exists.
    const bool written =
        m_content.isValid() &&
        writeFile(folder + QLatin1Char('/') + kDirectionalFile, scriptText(directional)) &&
        writeFile(folder + QLatin1Char('/') + kUnknownStationFile, scriptText(unknownStation)) &&
        copyProjectFile(QStringLiteral("ProSigns.txt"), folder) &&
        copyProjectFile(QStringLiteral("InstructionalText.txt"), folder);
    if (!written)
        qFatal("Could not write the test's content folder %s", qPrintable(folder));
    ProgramFixture::Setup setup;
    setup.contentFolder = folder;
    // Built after the files are complete, because the program is given this folder when it boots.
    m_scene = std::make_unique<ExerciseScene>(setup);
    m_scene->boot();
}

bool ConversationScene::startConversation() {
    ExerciseScene& exercise = scene();
    ToggleSwitch* conversation = exercise.ui().conversationMode;
    // Clicked only when off, as a click on a switch that is already on would turn it off again.
    if (!conversation->isOn() && !student::click(conversation))
        return false;
    if (!exercise.requestMessage())
        return false;
    return !ConversationManager::instance->runningSoftwareXmit.isEmpty();
}

bool ConversationScene::untilFlashingEnds(double maxSeconds) {
    // Counted before running, so ends of earlier plays do not satisfy the wait: with two already
    // traced, it waits for a third.
    const int done = scene().trace().count(LightEdge::Kind::Done);
    return scene().runUntil([&] { return scene().trace().count(LightEdge::Kind::Done) > done; }, maxSeconds);
}
