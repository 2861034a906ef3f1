#pragma once

#include "platform/Event.h"
#include "platform/SingleInstance.h"

#include <QList>
#include <QString>
#include <QStringList>

// Conversation mode: the system and the student exchange the lines of a scripted signalling
// conversation, built around an auto-trainer message. The system flashes a line, the student
// keys the expected reply, and the next line follows; a line left unanswered is flashed again
// three seconds after each time it ends.
class ConversationManager : public platform::SceneObject,
                            public platform::SingleInstance<ConversationManager> {
    Q_OBJECT
public:
    ConversationManager();
    ~ConversationManager() override;

    // Ends the exchange: counters, running texts, the pending re-send and the standard
    // layout's message label and check-log entry.
    void Reset();
    // Builds an exchange from one of the two scripts around `message` and flashes its first line.
    void GenerateDirectionalMessage(const QString& message);
    void GenerateUnknowStationMessage(const QString& message);
    // `kind` "Directional" takes the directional script; any other the unknown-station script.
    void GenerateMessage(const QString& kind, const QString& message);
    // Flashes the current line, unless the exchange is over.
    void ProcessConversation();
    // The key decoder has completed a word.
    void NewWordTransimitted(const QString& word);
    // The flash player has finished a message.
    void FinishedTransmit();
    // The student opened the check log: from now on it shows the exchange, each line of the
    // station's once with the words keyed to it (see `exchange`).
    void ShowConversation();
    // The same exchange again from its first line.
    void ReplayMessage();

    // One step of the exchange as the student follows it: a line of the station's, entered once
    // its first flashing has ended or it has been answered, or a word the student keyed, with
    // whether the station took it as the reply.
    struct Turn {
        enum class Speaker { Station, Student };
        Speaker speaker = Speaker::Station;
        QString text;
        bool accepted = false;
        // For a keyed word: the reply the station waited for; empty once the exchange was over.
        QString expected;
        bool operator==(const Turn&) const = default;
    };
    // The exchange so far, in order; a line flashed again is entered only once.
    const QList<Turn>& exchange() const { return m_exchange; }
    // The reply the station waits for; empty before the first line of an exchange is flashed
    // and once it is over.
    QString expectedReply() const;
    bool isExchangeOver() const;
    // Raised whenever the exchange so far or the expected reply changes.
    static inline platform::Event<> ExchangeChangedEvent;

    // The first field of the script line that stands for the traffic.
    static inline const QString kTrafficMarker = QStringLiteral("GR");
    // The acknowledgement: the student's reply to each group of the traffic, and a line of the
    // system's that is flashed only once.
    static inline const QString kAcknowledgement = QStringLiteral("T");
    // The name of the repeating call that flashes an unanswered line again.
    static inline const QString kResendCall = QStringLiteral("ProcessConversation");
    static constexpr double kResendSeconds = 3.0;

    QString runningSoftwareXmit;
    QString runningUserXmit;
    QStringList generatedSoftwareMessgaeList;
    QStringList generatedStudentMessgaeList;
    int currentWordCounter = 0;
    bool invokeRunning = false;
    bool checkLogClicked = false;

protected:
    void start() override;

private:
    void appendLine(const QString& flashed, const QString& reply);
    void appendTraffic(const QString& reply, const QString& message);
    const QString& currentLine() const;
    const QString& currentReply() const;
    // Enters the current line into the exchange unless it is there already; true when it was added.
    bool enterCurrentLine();
    void enterKeyedWord(const QString& word, bool accepted, const QString& expected);
    void logReply(const QString& word, bool accepted) const;
    void cancelResend();
    void scheduleResend();

    QList<Turn> m_exchange;
    // The last line entered into the exchange; -1 before the first.
    int m_enteredLine = -1;
    platform::Event<QString>::Handle m_wordSubscription = 0;
    platform::Event<>::Handle m_finishedSubscription = 0;
};
