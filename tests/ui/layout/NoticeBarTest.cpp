/*
 * Checks the bar that tells the student about failures: notices are told to the platform's
 * StudentNotices, and after a frame the bar in the window shows the latest one with a count of
 * those before it. The tests find the bar, its text and its button by object name, so renaming
 * them in the interface breaks the lookups. Dismissing clears the stored notices along with the
 * bar.
 */
#include "ProgramFixture.h"
#include "platform/StudentNotices.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

Q_DECLARE_METATYPE(LayoutModes)

// A failure that cost the student something is said across the top of the window in either
// layout, where it covers nothing the student needs, until the student dismisses it.
class NoticeBarTest : public QObject {
    Q_OBJECT
private:
    // Null when the window has no child of that name.
    static QWidget* bar(ProgramFixture& fixture) {
        return fixture.window().findChild<QWidget*>(QStringLiteral("noticeBar"));
    }
    // Gives the text just when both the label and the bar are showing, so an empty result also
    // stands for a hidden bar that still holds an old text.
    static QString shownText(ProgramFixture& fixture) {
        auto* text = fixture.window().findChild<QLabel*>(QStringLiteral("noticeText"));
        return text && text->isVisibleTo(&fixture.window()) && bar(fixture)->isVisible() ? text->text()
                                                                                         : QString();
    }

private slots:
    // Shared table of both layouts. Qt Test does not run a slot ending in _data as a test of its
    // own.
    void eachLayout_data() {
        QTest::addColumn<LayoutModes>("layout");
        QTest::newRow("desktop") << LayoutModes::STANDARD;
        QTest::newRow("touch") << LayoutModes::MOBILE;
    }

    void aNoticeIsShownUntilTheStudentDismissesIt_data() { eachLayout_data(); }
    void aNoticeIsShownUntilTheStudentDismissesIt() {
        QFETCH(LayoutModes, layout);
        ProgramFixture::Setup setup;
        setup.layout = layout;
        ProgramFixture fixture(setup);
        fixture.boot();
        QVERIFY(bar(fixture));
        QVERIFY2(!bar(fixture)->isVisible(), "nothing to tell at a clean start");

        fixture.program().platform().notices().tell(QStringLiteral("The history could not be opened."));
        // The bar is read after a frame has passed, not straight after the telling.
        fixture.step();
        QCOMPARE(shownText(fixture), QStringLiteral("The history could not be opened."));
        QVERIFY(bar(fixture)->geometry().top() <= 0);

        fixture.program().platform().notices().tell(QStringLiteral("The settings cannot be stored."));
        fixture.step();
        // The newer notice takes the place of the first, which is merely counted.
        QCOMPARE(shownText(fixture), QStringLiteral("The settings cannot be stored. (1 earlier)"));

        auto* dismiss = fixture.window().findChild<QPushButton*>(QStringLiteral("noticeDismiss"));
        if (layout == LayoutModes::MOBILE) {
            // The touch layout needs a button large enough for a finger, at least 48 pixels each
            // way.
            QVERIFY2(dismiss->width() >= 48 && dismiss->height() >= 48,
                     qPrintable(QStringLiteral("the button is %1 x %2 on the touch layout")
                                    .arg(dismiss->width())
                                    .arg(dismiss->height())));
            QVERIFY(
                fixture.window().findChild<QLabel*>(QStringLiteral("noticeText"))->fontInfo().pixelSize() >=
                16);
        }
        QVERIFY(fixture.click(dismiss));
        fixture.step();
        QCOMPARE(shownText(fixture), QString());
        // Both notices are gone, not just the one that was showing.
        QVERIFY(fixture.program().platform().notices().lines().isEmpty());
    }

    void theSameFailureToldAgainIsListedOnce() {
        ProgramFixture fixture;
        fixture.boot();
        platform::StudentNotices& notices = fixture.program().platform().notices();
        // Repeats add neither a line nor an "earlier" count.
        for (int i = 0; i < 3; ++i)
            notices.tell(QStringLiteral("The settings cannot be stored."));
        // A text of nothing but spaces is not taken as a notice.
        notices.tell(QStringLiteral("  "));
        fixture.step();
        QCOMPARE(notices.lines(), QStringList{QStringLiteral("The settings cannot be stored.")});
        QCOMPARE(shownText(fixture), QStringLiteral("The settings cannot be stored."));
    }
};

QTEST_MAIN(NoticeBarTest)
#include "NoticeBarTest.moc"
