#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class SceneObject;
}

// The content lists that go with the code table: the two conversation scripts and the
// instructional texts, read from the content folder. They are class-level, one set per run.
// The conversation scripts are read on first need by a timed task on the MorseCharacter scene
// object (`instance`); while a list is empty every request starts a new read, and a URL read
// fills it on a later frame.
class MorseCharacterContent {
public:
    MorseCharacterContent() = delete;

    static inline platform::SceneObject* instance = nullptr;
    // Trailing underscores: a leading underscore before a capital is reserved in C++.
    static inline QStringList ConversationDirectional_;
    static inline QStringList ConversationUnknownStation_;
    static inline QStringList _wordlist;
    static inline bool _instructionalInit = false;

    static QStringList getConversationDirectionalText();
    static QStringList getConversationUnnownText();
    // Reads a content file at once; on failure returns an empty list and sets `error`.
    static QStringList InitFileList(const QString& fileName, QString* error = nullptr);
    static QStringList getInstructionalText();
    static void reloadInstructionList();
    // Empties the content lists, as at the start of a run.
    static void clearContentLists();
};
