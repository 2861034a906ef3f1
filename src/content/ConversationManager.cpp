/*
 * Runs a scripted exchange in which the station flashes a line and the student must key its reply
 * before the next one comes. Generating a message fills two parallel lists, lines and replies, and
 * currentWordCounter is the index into both. ProcessConversation() flashes the current line, the
 * player's finished event leads to FinishedTransmit(), which arranges a repeat, and a keyed word
 * reaches NewWordTransimitted(), which moves on if it matches. Both events arrive only after
 * start() has subscribed to them. Views follow through ExchangeChangedEvent.
 */
#include "content/ConversationManager.h"

#include "content/MorseCharacterContent.h"
#include "keying/CurrentExercise.h"
#include "keying/Transmitter.h"
#include "morse/LayoutView.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/Awaitables.h"
#include "platform/LogCategories.h"

#include <QLabel>

namespace {

const QString kDirectionalKind = QStringLiteral("Directional");
constexpr QChar kFieldSeparator = u',';
constexpr QChar kGroupSeparator = u' ';

bool inConversationMode() {
    return CurrentExercise::gameMode() == GameModes::CONVERSATION;
}

bool isMenuOpen() {
    return LayoutView::current().menuIsOpen();
}

void showInMessageLabel(const QString& text) {
    LayoutView::current().showPrompt(text);
}

void showInCheckLogEntry(const QString& text) {
    LayoutView::current().showKeyedCopy(text);
}

void flash(const QString& line) {
    MorseCodeProcessor* player = CurrentExercise::flashPlayer();
    if (player)
        player->send(player->convertToMorseCode(line, true, false), 0.0f);
}

// Any kind other than kDirectionalKind gets the second script, so the wording of the other kind is
// not itself matched.
QStringList scriptOfKind(const QString& kind) {
    return kind == kDirectionalKind ? MorseCharacterContent::getConversationDirectionalText()
                                    : MorseCharacterContent::getConversationUnnownText();
}

} // namespace

ConversationManager::ConversationManager()
    : SceneObject(QStringLiteral("ConversationManager")) {
    claimInstance(this);
}

ConversationManager::~ConversationManager() {
    // The events belong to their classes and outlive this object: a later program in the same
    // process must not reach a manager that is gone.
    Transmitter::NewWordTransimittedEvent.unsubscribe(m_wordSubscription);
    MorseCodeProcessor::DoneTransmittingMessageEvent.unsubscribe(m_finishedSubscription);
    releaseInstance(this);
}

void ConversationManager::start() {
    // Only the object that holds the instance subscribes, so a second manager does not handle the
    // same word again.
    if (instance != this)
        return;
    m_wordSubscription = Transmitter::NewWordTransimittedEvent.subscribe(
        [this](const QString& word) { NewWordTransimitted(word); });
    m_finishedSubscription =
        MorseCodeProcessor::DoneTransmittingMessageEvent.subscribe([this] { FinishedTransmit(); });
}

// Leaves the two generated lists alone, which is what lets ReplayMessage() run the same script
// again from its first line.
void ConversationManager::Reset() {
    checkLogClicked = false;
    currentWordCounter = 0;
    runningSoftwareXmit.clear();
    runningUserXmit.clear();
    platform::currentScheduler().cancelInvoke(this);
    invokeRunning = false;
    showInMessageLabel(QString());
    showInCheckLogEntry(QString());
    m_exchange.clear();
    m_enteredLine = -1;
    // During a new generation the lists still hold the previous script here, but expectedReply()
    // gives an empty string because runningSoftwareXmit was cleared above.
    ExchangeChangedEvent.raise();
}

void ConversationManager::GenerateDirectionalMessage(const QString& message) {
    Reset();
    GenerateMessage(kDirectionalKind, message);
}

void ConversationManager::GenerateUnknowStationMessage(const QString& message) {
    Reset();
    GenerateMessage(QStringLiteral("Unkown"), message);
}

void ConversationManager::GenerateMessage(const QString& kind, const QString& message) {
    generatedSoftwareMessgaeList.clear();
    generatedStudentMessgaeList.clear();
    const QStringList script = scriptOfKind(kind);
    for (const QString& scriptLine : script) {
        const QStringList fields = scriptLine.split(kFieldSeparator);
        if (fields.size() < 2) {
            // Nothing could ever answer it, so it would stall the exchange for good.
            qCWarning(lcContent).noquote() << QStringLiteral("Conversation script line without a reply "
                                                             "is left out of the exchange: \"%1\"")
                                                  .arg(scriptLine);
            continue;
        }
        // The marker line stands for a whole run of lines built from the message; fields after the
        // second are ignored in either case.
        if (fields.at(0) == kTrafficMarker)
            appendTraffic(fields.at(1), message);
        else
            appendLine(fields.at(0), fields.at(1));
    }
    ProcessConversation();
}

// Both lists grow only here, one entry each, so an index valid for one is valid for the other.
void ConversationManager::appendLine(const QString& flashed, const QString& reply) {
    generatedSoftwareMessgaeList.append(flashed);
    generatedStudentMessgaeList.append(reply);
}

// With the message "AB CD" this adds three lines: the marker followed by " 2", answered by
// `reply`, then "AB" and "CD", each answered by kAcknowledgement.
void ConversationManager::appendTraffic(const QString& reply, const QString& message) {
    const QStringList groups = message.split(kGroupSeparator);
    appendLine(kTrafficMarker + kGroupSeparator + QString::number(groups.size()), reply);
    for (const QString& group : groups)
        appendLine(group, kAcknowledgement);
}

// Called for the first line, after each accepted reply and by the resend timer; the counter alone
// decides which line is flashed.
void ConversationManager::ProcessConversation() {
    // Stops the timer while the line flashes; FinishedTransmit() sets it again afterwards, so the
    // wait is counted from the end of the flashing.
    cancelResend();
    if (isExchangeOver())
        return;
    const QString line = currentLine();
    flash(line);
    runningSoftwareXmit += line + kGroupSeparator;
    qCInfo(lcContent).noquote() << QStringLiteral("**** Conversation Message ****:") + line +
                                       QStringLiteral("\n\n");
    ExchangeChangedEvent.raise();
}

void ConversationManager::FinishedTransmit() {
    if (!inConversationMode() || isMenuOpen())
        return;
    // True only the first time a line is entered, so a repetition raises no event.
    if (enterCurrentLine())
        ExchangeChangedEvent.raise();
    if (isExchangeOver() || invokeRunning)
        return;
    // An acknowledgement of the system's own needs no repeating; any other line is a call
    // that waits for its answer.
    if (currentLine() != kAcknowledgement)
        scheduleResend();
}

void ConversationManager::NewWordTransimitted(const QString& word) {
    if (!inConversationMode())
        return;
    runningUserXmit += word + kGroupSeparator;
    qCInfo(lcContent).noquote() << QStringLiteral("Character Transmitted: ") + word;
    // A word keyed while a line flashes answers that line, so the line takes its place first.
    enterCurrentLine();
    // currentReply() may not be called past the last line, hence the test; a word keyed after the
    // end is entered as not accepted, with nothing expected.
    const QString expected = isExchangeOver() ? QString() : currentReply();
    const bool accepted = !isExchangeOver() && word == expected;
    // Must come before ProcessConversation(), whose event makes views read the exchange, and
    // before the counter moves to the next line.
    enterKeyedWord(word, accepted, expected);
    logReply(word, accepted);
    // A word that does not match exactly leaves the counter and any pending resend as they are, so
    // the same line is flashed again.
    if (accepted) {
        cancelResend();
        ++currentWordCounter;
        ProcessConversation();
    }
    // Needed after the last reply too, when ProcessConversation() returns before raising its own
    // event.
    ExchangeChangedEvent.raise();
}

// The running texts hold every repetition of a line; the check log shows the exchange instead,
// which its view reads from `exchange` when this event comes.
void ConversationManager::ShowConversation() {
    checkLogClicked = true;
    ExchangeChangedEvent.raise();
}

void ConversationManager::ReplayMessage() {
    Reset();
    ProcessConversation();
}

QString ConversationManager::expectedReply() const {
    // Until a line of this exchange has been flashed, the station waits for nothing yet.
    if (runningSoftwareXmit.isEmpty() || isExchangeOver())
        return QString();
    return currentReply();
}

// Requires that isExchangeOver() is false, as does currentLine(), because at() does not accept an
// index past the end.
const QString& ConversationManager::currentReply() const {
    return generatedStudentMessgaeList.at(currentWordCounter);
}

// Enters each line once however often it is flashed. At counter 0, m_enteredLine goes from -1 to 0
// and a repetition is turned away; once a reply moves the counter to 1, the next line can enter.
bool ConversationManager::enterCurrentLine() {
    if (isExchangeOver() || m_enteredLine >= currentWordCounter)
        return false;
    m_exchange.append({Turn::Speaker::Station, currentLine(), false, QString()});
    m_enteredLine = currentWordCounter;
    return true;
}

void ConversationManager::enterKeyedWord(const QString& word, bool accepted, const QString& expected) {
    m_exchange.append({Turn::Speaker::Student, word, accepted, expected});
}

void ConversationManager::logReply(const QString& word, bool accepted) const {
    if (accepted) {
        qCInfo(lcContent).noquote() << QStringLiteral("Conversation reply accepted: \"%1\"").arg(word);
    } else if (isExchangeOver()) {
        qCInfo(lcContent).noquote()
            << QStringLiteral("Conversation reply not accepted: \"%1\" (the exchange is over)").arg(word);
    } else {
        qCInfo(lcContent).noquote() << QStringLiteral(
                                           "Conversation reply not accepted: \"%1\" (expected \"%2\")")
                                           .arg(word, currentReply());
    }
}

// An empty script is over at once, since 0 >= 0.
bool ConversationManager::isExchangeOver() const {
    return currentWordCounter >= generatedSoftwareMessgaeList.size();
}

const QString& ConversationManager::currentLine() const {
    return generatedSoftwareMessgaeList.at(currentWordCounter);
}

// The flag and the scheduled call change together; a flag left true would keep FinishedTransmit()
// from scheduling another repeat.
void ConversationManager::cancelResend() {
    platform::currentScheduler().cancelInvoke(this, kResendCall);
    invokeRunning = false;
}

// Although registered as repeating, the call fires once per registration, because
// ProcessConversation() begins by cancelling it.
void ConversationManager::scheduleResend() {
    platform::currentScheduler().invokeRepeating(this, kResendCall, kResendSeconds, kResendSeconds,
                                                 [this] { ProcessConversation(); });
    invokeRunning = true;
}
