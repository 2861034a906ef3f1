/*
 * Hands out three content lists kept in static storage and reads each on first need, by two
 * routes. A conversation script is fetched by a scheduled task, so the caller may get an empty
 * list now and the lines on a later request. The instructional texts are read before the call
 * returns.
 */
#include "content/MorseCharacterContent.h"

#include "content/Utils.h"
#include "platform/Awaitables.h"
#include "platform/LogCategories.h"
#include "platform/SceneObject.h"

namespace {

const QString kDirectionalFile = QStringLiteral("Conversation_Directional.txt");
const QString kUnknownStationFile = QStringLiteral("Conversation_UnkownStation.txt");

// `list` must outlive the task, because the callback fills it through the reference; both callers
// pass a class-level list. A failed read never reaches the callback, so the list stays empty and
// the next request tries again.
QStringList& listOrStartReading(QStringList& list, const QString& fileName) {
    if (!list.isEmpty())
        return list;
    if (!MorseCharacterContent::instance) {
        qCWarning(lcContent) << "No MorseCharacter object to read" << fileName << "on";
        return list;
    }
    platform::currentScheduler().start(
        MorseCharacterContent::instance,
        Utils::GetFileList(fileName, [&list](const QStringList& lines) { list = lines; }));
    return list;
}

} // namespace

QStringList MorseCharacterContent::getConversationDirectionalText() {
    return listOrStartReading(ConversationDirectional_, kDirectionalFile);
}

QStringList MorseCharacterContent::getConversationUnnownText() {
    return listOrStartReading(ConversationUnknownStation_, kUnknownStationFile);
}

QStringList MorseCharacterContent::InitFileList(const QString& fileName, QString* error) {
    const Utils::FileText read = Utils::ReadLocalFile(fileName);
    if (!read.text) {
        if (error)
            *error = read.error;
        return {};
    }
    return Utils::SplitLines(*read.text);
}

QStringList MorseCharacterContent::getInstructionalText() {
    // The flag, not an empty list, decides: after a failed read the empty list is kept, and the
    // file is not tried again on each call.
    if (!_instructionalInit) {
        reloadInstructionList();
        _instructionalInit = true;
    }
    return _wordlist;
}

void MorseCharacterContent::reloadInstructionList() {
    QString error;
    _wordlist = InitFileList(QStringLiteral("InstructionalText.txt"), &error);
    if (!error.isEmpty())
        qCWarning(lcContent).noquote() << error;
}

void MorseCharacterContent::clearContentLists() {
    ConversationDirectional_.clear();
    ConversationUnknownStation_.clear();
    _wordlist.clear();
    // Cleared along with the list; left set, it would make getInstructionalText() return the
    // emptied list without reading.
    _instructionalInit = false;
}
