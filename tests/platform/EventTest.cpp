/*
 * Tests the event class through handlers that append to a list of calls, which is then compared
 * with the expected list, so both who was called and in what order are checked. The cases go from
 * plain raising, through unsubscribing between two raises, to handlers that change the
 * subscriptions in the middle of a raise. The last group raises twice, because a change may take
 * effect within the running raise or only in the next one.
 */
#include "platform/Event.h"

#include <QStringList>
#include <QTest>

using platform::Event;

namespace {

// What handler "b" does to the event during the first raise; each data row picks one.
enum class DuringRaise { UnsubscribesItself, UnsubscribesTheNext, SubscribesAnother, ClearsTheEvent };

} // namespace

// Lets the enum be stored in a QVariant, which is how QTest keeps the values of a data column.
Q_DECLARE_METATYPE(DuringRaise)

class EventTest : public QObject {
    Q_OBJECT

private slots:
    void raisingCallsEverySubscriberInSubscriptionOrderWithTheArguments_data();
    void raisingCallsEverySubscriberInSubscriptionOrderWithTheArguments();
    void anUnsubscribedHandlerIsNotCalledAgain_data();
    void anUnsubscribedHandlerIsNotCalledAgain();
    void aHandlerMayChangeTheSubscriptionsWhileTheEventIsRaised_data();
    void aHandlerMayChangeTheSubscriptionsWhileTheEventIsRaised();
};

void EventTest::raisingCallsEverySubscriberInSubscriptionOrderWithTheArguments_data() {
    QTest::addColumn<int>("subscribers");
    QTest::newRow("no subscriber: nothing happens") << 0;
    QTest::newRow("one subscriber") << 1;
    QTest::newRow("four subscribers") << 4;
}

void EventTest::raisingCallsEverySubscriberInSubscriptionOrderWithTheArguments() {
    QFETCH(int, subscribers);

    Event<QString, int> event;
    QStringList calls;
    QStringList expected;
    for (int i = 0; i < subscribers; ++i) {
        // The index is captured by value, since the loop variable is gone by the time the event is
        // raised. Handler 2 writes "2:dit7" for the arguments "dit" and 7.
        event.subscribe([&calls, i](const QString& text, int number) {
            calls.append(QStringLiteral("%1:%2%3").arg(i).arg(text).arg(number));
        });
        expected.append(QStringLiteral("%1:dit7").arg(i));
    }

    event.raise(QStringLiteral("dit"), 7);

    QCOMPARE(calls, expected);
    QCOMPARE(event.hasSubscribers(), subscribers > 0);
}

void EventTest::anUnsubscribedHandlerIsNotCalledAgain_data() {
    QTest::addColumn<int>("unsubscribed");
    QTest::addColumn<QStringList>("calledAfterwards");
    QTest::newRow("the first") << 0 << QStringList{"b", "c"};
    QTest::newRow("the middle one") << 1 << QStringList{"a", "c"};
    QTest::newRow("the last") << 2 << QStringList{"a", "b"};
    // 99 lies outside the list of three handles, which makes the test body use a handle no
    // subscription has. Unsubscribing it must change nothing.
    QTest::newRow("a handle that was never given out") << 99 << QStringList{"a", "b", "c"};
}

void EventTest::anUnsubscribedHandlerIsNotCalledAgain() {
    QFETCH(int, unsubscribed);
    QFETCH(QStringList, calledAfterwards);

    Event<> event;
    QStringList calls;
    QList<Event<>::Handle> handles;
    for (const char* name : {"a", "b", "c"})
        handles.append(event.subscribe([&calls, name] { calls.append(QString::fromLatin1(name)); }));
    // The first raise proves nothing by itself: it makes sure each handler has been called once
    // before one is removed, and its calls are then cleared.
    event.raise();
    calls.clear();

    const Event<>::Handle neverGiven = handles.back() + 1000;
    event.unsubscribe(unsubscribed < handles.size() ? handles[unsubscribed] : neverGiven);
    event.raise();

    QCOMPARE(calls, calledAfterwards);
    QCOMPARE(event.subscriberCount(), int(calledAfterwards.size()));
}

void EventTest::aHandlerMayChangeTheSubscriptionsWhileTheEventIsRaised_data() {
    QTest::addColumn<DuringRaise>("change");
    QTest::addColumn<QStringList>("firstRaise");
    QTest::addColumn<QStringList>("secondRaise");

    // Handler "b" makes the change, during the first raise only.
    QTest::newRow("it unsubscribes itself")
        << DuringRaise::UnsubscribesItself << QStringList{"a", "b", "c"} << QStringList{"a", "c"};
    // "c" is removed before its turn comes, so it must already be skipped in the raise that is
    // running.
    QTest::newRow("it unsubscribes the next handler")
        << DuringRaise::UnsubscribesTheNext << QStringList{"a", "b"} << QStringList{"a", "b"};
    // The new handler waits for the next raise. Joining the running one would put "new" in the
    // first list as well.
    QTest::newRow("it subscribes another handler")
        << DuringRaise::SubscribesAnother << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c", "new"};
    // Clearing also ends the running raise: "b" has been called, "c" no longer is.
    QTest::newRow("it clears the event")
        << DuringRaise::ClearsTheEvent << QStringList{"a", "b"} << QStringList{};
}

void EventTest::aHandlerMayChangeTheSubscriptionsWhileTheEventIsRaised() {
    QFETCH(DuringRaise, change);
    QFETCH(QStringList, firstRaise);
    QFETCH(QStringList, secondRaise);

    Event<> event;
    QStringList calls;
    bool changed = false;
    // Declared ahead of the handlers and captured by reference, because "b" is written before its
    // own handle and that of "c" are known. Both are filled in by the time of the first raise.
    Event<>::Handle handleOfB = 0;
    Event<>::Handle handleOfC = 0;
    event.subscribe([&] { calls.append(QStringLiteral("a")); });
    handleOfB = event.subscribe([&] {
        calls.append(QStringLiteral("b"));
        // Without this the second raise would repeat the change, for example subscribing "new"
        // twice.
        if (changed)
            return;
        changed = true;
        switch (change) {
        case DuringRaise::UnsubscribesItself:
            event.unsubscribe(handleOfB);
            break;
        case DuringRaise::UnsubscribesTheNext:
            event.unsubscribe(handleOfC);
            break;
        case DuringRaise::SubscribesAnother:
            event.subscribe([&] { calls.append(QStringLiteral("new")); });
            break;
        case DuringRaise::ClearsTheEvent:
            event.clear();
            break;
        }
    });
    handleOfC = event.subscribe([&] { calls.append(QStringLiteral("c")); });

    event.raise();
    QCOMPARE(calls, firstRaise);
    calls.clear();
    event.raise();
    QCOMPARE(calls, secondRaise);
}

QTEST_GUILESS_MAIN(EventTest)
#include "EventTest.moc"
