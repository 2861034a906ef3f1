/*
 * Works the program by keyboard alone and checks that Tab order, focus frames, accessible texts
 * and switch keys serve a student without a mouse. The boot helper brings the window into one of
 * six settings and keeps the scene in a member until cleanup destroys it after each row. The
 * expected Tab order is not written down: it is computed from where the controls lie, and the real
 * walk is compared with it. Focus frames are judged from pictures of a control with and without
 * focus. Most tests press Tab until a known control has the focus and go on from there.
 */
#include "StandardScene.h"
#include "exercise/GameManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QtTest>
#include <algorithm>

namespace {

// How the menu or the check log is set up before the keyboard takes over.
enum class Setting { Receive, TransmitWithAdvanced, CustomText, Conversation, CheckLog, WindowsDesktop };

// The areas of the window in the order a reader takes them: the menu's left column, its right
// column, its foot (the actions and the last assessment, below the columns), then the check log,
// the reset question and the window's corner.
const QList<QStringList> kAreas = {{QStringLiteral("exerciseColumn")},
                                   {QStringLiteral("signalColumn")},
                                   {QStringLiteral("menuFoot"), QStringLiteral("menuContent")},
                                   {QStringLiteral("checkLogPanel")},
                                   {QStringLiteral("popupPanel")},
                                   {QStringLiteral("windowsIcons")}};

// Climbs from the control towards the window and stops at the first parent with a listed name, so
// the innermost area wins: inside checkLogPanel the answer is 3. A control in none of the areas
// gets 6, the size of the list, and sorts after the rest.
int areaOf(const QWidget* control) {
    for (const QWidget* up = control; up; up = up->parentWidget()) {
        for (qsizetype area = 0; area < kAreas.size(); ++area) {
            if (kAreas.at(area).contains(up->objectName()))
                return int(area);
        }
    }
    return int(kAreas.size());
}

bool takesTab(const QWidget* widget, const QWidget* window) {
    // Tests the Tab bit of the policy, which StrongFocus contains and ClickFocus does not.
    // Visibility is asked relative to the window, and widgets that are windows themselves, such as
    // a combo box's list, are left out.
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(window) && widget->isEnabled() &&
           !widget->isWindow();
}

// Window coordinates make controls with different parents comparable.
QRect placeIn(const QWidget* widget, const QWidget* window) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// Every control that Tab should reach, as a reader meets them: area by area, row by row from the
// top, and left to right within a row (controls whose heights overlap share a row).
QList<QWidget*> readingOrder(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (takesTab(widget, window))
            controls.append(widget);
    }
    // Sorts by area and then by top edge. The sort is stable, so controls level with each other
    // keep the order in which they were found until the row pass below arranges them.
    std::stable_sort(controls.begin(), controls.end(), [window](const QWidget* a, const QWidget* b) {
        if (areaOf(a) != areaOf(b))
            return areaOf(a) < areaOf(b);
        return placeIn(a, window).top() < placeIn(b, window).top();
    });
    // Cuts the sorted list into rows and orders each from left to right. A row is measured against
    // its first control alone: if that one spans 100 to 129, a control starting at 110 joins it
    // and one starting at 129 opens the next row. The area is compared as well, so that columns
    // lying side by side are not merged into one row.
    for (qsizetype start = 0; start < controls.size();) {
        const QRect first = placeIn(controls.at(start), window);
        qsizetype end = start + 1;
        while (end < controls.size() && areaOf(controls.at(end)) == areaOf(controls.at(start)) &&
               placeIn(controls.at(end), window).top() < first.bottom())
            ++end;
        std::stable_sort(controls.begin() + start, controls.begin() + end,
                         [window](const QWidget* a, const QWidget* b) {
                             return placeIn(a, window).left() < placeIn(b, window).left();
                         });
        start = end;
    }
    return controls;
}

QStringList namesOf(const QList<QWidget*>& controls) {
    QStringList names;
    // A null entry gets a readable name, so that lost focus shows in the failure text.
    for (const QWidget* control : controls)
        names.append(control ? control->objectName() : QStringLiteral("(nothing)"));
    return names;
}

// The two outermost rings of pixels, where a focus frame is drawn.
QList<QRgb> frameOf(const QImage& image) {
    // Pixels are gathered row by row, so entries with the same index in two pictures of equal size
    // come from the same spot.
    QList<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The distance to the nearest edge, 0 on the outermost ring and 1 on the next. In a
            // picture of 10 by 6 the two rings hold 60 - 6 * 2 = 48 pixels.
            const int inset = std::min({x, y, image.width() - 1 - x, image.height() - 1 - y});
            if (inset < 2)
                pixels.append(image.pixel(x, y));
        }
    }
    return pixels;
}

// Whether most of the frame looks different, by more than a faint shade.
bool frameChanged(const QImage& focused, const QImage& unfocused) {
    const QList<QRgb> a = frameOf(focused);
    const QList<QRgb> b = frameOf(unfocused);
    // Pictures that cannot be compared pixel by pixel count as unchanged, so such a control is
    // reported as unframed instead of passing unnoticed.
    if (a.size() != b.size() || a.isEmpty())
        return false;
    qsizetype changed = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Adds up the differences of the three colour channels, 0 to 765. A shift of 20 in each
        // gives 60 and does not count; 21 in each gives 63 and does.
        const int distance = qAbs(qRed(a[i]) - qRed(b[i])) + qAbs(qGreen(a[i]) - qGreen(b[i])) +
                             qAbs(qBlue(a[i]) - qBlue(b[i]));
        if (distance > 60)
            ++changed;
    }
    // The rounded corners keep their pixels; the straight sides must change.
    return changed * 3 >= a.size();
}

QImage picture(QWidget* control) {
    // Both pictures of a control go through the same format, so that their pixel values can be
    // compared directly.
    return control->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Lets QTest hold the enum in a data column and hand it back through QFETCH.
Q_DECLARE_METATYPE(Setting)

class KeyboardOnlyMenuTest : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this after each row, also when a check has ended the test early, so no window is
    // left to hold the focus in the next one.
    void cleanup();

    void tabWalksEveryShownControlOnceInReadingOrderAndFramesTheFocusedOne_data();
    void tabWalksEveryShownControlOnceInReadingOrderAndFramesTheFocusedOne();
    void everyShownControlCarriesAnAccessibleNameAndDescription_data();
    void everyShownControlCarriesAnAccessibleNameAndDescription();
    void aFocusedSwitchTogglesWithSpaceAndWithEnter_data();
    void aFocusedSwitchTogglesWithSpaceAndWithEnter();
    void theGradingSwitchComesByTabLastInItsColumnApartFromTheExerciseKinds_data();
    void theGradingSwitchComesByTabLastInItsColumnApartFromTheExerciseKinds();
    void theTooltipsOfTheControlsWithShortcutsNameThem_data();
    void theTooltipsOfTheControlsWithShortcutsNameThem();

private:
    // These helpers stand outside the slots because QTest would run a private slot as a test.
    void settings();
    ExerciseScene& boot(Setting setting);
    bool tabTo(QWidget* control);

    // A member and not a local of boot, so that the reference which boot returns stays valid until
    // cleanup.
    std::unique_ptr<ExerciseScene> m_scene;
};

void KeyboardOnlyMenuTest::cleanup() {
    m_scene.reset();
}

// Shared by the data functions of the Tab walk and of the accessible texts, so a setting added
// here is covered by both.
void KeyboardOnlyMenuTest::settings() {
    QTest::addColumn<Setting>("setting");
    QTest::newRow("receive practice") << Setting::Receive;
    QTest::newRow("transmit practice with the advanced settings") << Setting::TransmitWithAdvanced;
    QTest::newRow("custom text") << Setting::CustomText;
    QTest::newRow("conversation") << Setting::Conversation;
    QTest::newRow("the check log of an exercise") << Setting::CheckLog;
    QTest::newRow("on a Windows desktop, with the window's controls") << Setting::WindowsDesktop;
}

ExerciseScene& KeyboardOnlyMenuTest::boot(Setting setting) {
    ProgramFixture::Setup setup;
    // The platform is fixed when the scene is built, so it has to be in the setup before that.
    if (setting == Setting::WindowsDesktop)
        setup.platformKind = platform::PlatformKind::WindowsDesktop;
    m_scene = std::make_unique<ExerciseScene>(setup);
    ExerciseScene& scene = *m_scene;
    scene.boot();
    UIManager& ui = scene.ui();
    switch (setting) {
    case Setting::TransmitWithAdvanced:
        standard::click(ui.practiceXmitMode);
        // Below the fold of a small window: Tab brings it into sight.
        if (!tabTo(ui.advanceSettingsBtn) || !scene.press(QStringLiteral("advanceSettingsBtn")))
            QTest::qFail("the advanced settings could not be opened", __FILE__, __LINE__);
        break;
    case Setting::CustomText:
        standard::choose(scene, QStringLiteral("trainingModeDropdown"), 2);
        break;
    case Setting::Conversation:
        standard::click(ui.conversationMode);
        break;
    case Setting::CheckLog:
        // The check log comes with an exercise, so a message is requested to get there.
        if (!scene.requestMessage())
            QTest::qFail("no message came", __FILE__, __LINE__);
        break;
    case Setting::Receive:
    case Setting::WindowsDesktop:
        break;
    }
    // Fades and slides come to rest.
    scene.fixture.step(60);
    return scene;
}

bool KeyboardOnlyMenuTest::tabTo(QWidget* control) {
    // Presses nothing if the control already has the focus. The limit of 150 ends the search for a
    // control that Tab never reaches, and the caller learns of it from the result.
    for (int press = 0; press < 150 && QApplication::focusWidget() != control; ++press)
        m_scene->fixture.keyClick(Qt::Key_Tab);
    return QApplication::focusWidget() == control;
}

void KeyboardOnlyMenuTest::tabWalksEveryShownControlOnceInReadingOrderAndFramesTheFocusedOne_data() {
    settings();
}

void KeyboardOnlyMenuTest::tabWalksEveryShownControlOnceInReadingOrderAndFramesTheFocusedOne() {
    QFETCH(Setting, setting);

    ExerciseScene& scene = boot(setting);
    QWidget* window = &scene.fixture.window();
    const QList<QWidget*> expected = readingOrder(window);
    // Guards against a window that shows next to nothing, for which the comparison would prove
    // little.
    QVERIFY(expected.size() > 5);
    QVERIFY(tabTo(expected.first()));

    QList<QWidget*> walked = {QApplication::focusWidget()};
    // Pictures are taken while a control has the focus and kept until Tab has left it, when the
    // second picture can be made.
    QHash<QWidget*, QImage> withFocus = {{walked.first(), picture(walked.first())}};
    QStringList unframed;
    // A closed round ends by the break: with 10 controls, the tenth press is back at the first.
    // The five extra presses let a walk with too many stops show some of them, and keep one that
    // never returns from running forever.
    for (qsizetype step = 0; step < expected.size() + 5; ++step) {
        scene.fixture.keyClick(Qt::Key_Tab);
        QWidget* left = walked.last();
        QWidget* now = QApplication::focusWidget();
        QVERIFY(now && now->hasFocus());
        // Judges the control just left, and does so before the check for the round's end, so that
        // the last control is judged too.
        if (!frameChanged(withFocus.value(left), picture(left)))
            unframed.append(left->objectName());
        if (now == walked.first())
            break;
        walked.append(now);
        withFocus.insert(now, picture(now));
    }

    // Comparing the names in order catches a skipped control, an extra one and a wrong sequence
    // alike.
    QCOMPARE(namesOf(walked), namesOf(expected));
    QCOMPARE(unframed, QStringList());
}

void KeyboardOnlyMenuTest::everyShownControlCarriesAnAccessibleNameAndDescription_data() {
    settings();
}

void KeyboardOnlyMenuTest::everyShownControlCarriesAnAccessibleNameAndDescription() {
    QFETCH(Setting, setting);

    ExerciseScene& scene = boot(setting);
    QStringList unnamed;
    QStringList undescribed;
    // Uses the same list as the Tab walk, so a control that Tab can reach is also one that must
    // introduce itself to a screen reader.
    for (const QWidget* control : readingOrder(&scene.fixture.window())) {
        // A text of nothing but spaces counts as missing.
        if (control->accessibleName().trimmed().isEmpty())
            unnamed.append(control->objectName());
        if (control->accessibleDescription().trimmed().isEmpty())
            undescribed.append(control->objectName());
    }
    QCOMPARE(unnamed, QStringList());
    QCOMPARE(undescribed, QStringList());
}

void KeyboardOnlyMenuTest::aFocusedSwitchTogglesWithSpaceAndWithEnter_data() {
    QTest::addColumn<QString>("switchName");
    QTest::addColumn<int>("key");

    // Return and the number pad's Enter are different keys in Qt, so each has a row of its own.
    QTest::newRow("an aid, Space") << "UseAssessMode" << int(Qt::Key_Space);
    QTest::newRow("an aid, Return") << "UseAssessMode" << int(Qt::Key_Return);
    QTest::newRow("an aid, Enter of the number pad") << "UseAssessMode" << int(Qt::Key_Enter);
    QTest::newRow("a procedural sign, Space") << "Prosign_0" << int(Qt::Key_Space);
    QTest::newRow("a difficult character, Return") << "Diffchar_1" << int(Qt::Key_Return);
    QTest::newRow("the exercise kind, Space") << "practiceXmitMode" << int(Qt::Key_Space);
}

void KeyboardOnlyMenuTest::aFocusedSwitchTogglesWithSpaceAndWithEnter() {
    QFETCH(QString, switchName);
    QFETCH(int, key);

    ExerciseScene& scene = boot(Setting::Receive);
    ToggleSwitch* toggle = standard::switchNamed(scene, switchName);
    QVERIFY2(toggle, qPrintable(switchName));
    QVERIFY(tabTo(toggle));
    // The switch's starting state is read and not assumed, so the rows work for switches that
    // start on as well as off.
    const bool before = toggle->isOn();

    scene.fixture.keyClick(key);
    scene.fixture.step(30);
    QCOMPARE(toggle->isOn(), !before);
    // A switch that lost the focus on toggling would leave the student to find it again by Tab.
    QVERIFY(toggle->hasFocus());
    // The handler behind the switch ran, as for a click.
    if (switchName == QLatin1String("practiceXmitMode"))
        QCOMPARE(scene.game().gameMode, GameModes::PRACTICE_XMIT);
    if (switchName == QLatin1String("UseAssessMode"))
        QCOMPARE(scene.game().assessModeOn, !before);

    // The second press uses the same key. An aid that was off goes on and then off again, while
    // practiceXmitMode goes on and stays on.
    scene.fixture.keyClick(key);
    scene.fixture.step(30);
    // The kind that is on stays on; every other switch turns back.
    QCOMPARE(toggle->isOn(), switchName == QLatin1String("practiceXmitMode") ? true : before);
}

void KeyboardOnlyMenuTest::theGradingSwitchComesByTabLastInItsColumnApartFromTheExerciseKinds_data() {
    QTest::addColumn<Setting>("setting");
    // The controls that Tab reaches just before the grading switch and just after it, the first
    // of the other column.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The neighbours are the same in all three settings, although the controls shown differ
    // between them.
    QTest::newRow("receive practice") << Setting::Receive << "sidetoneOn"
                                      << "WPM";
    QTest::newRow("transmit practice") << Setting::TransmitWithAdvanced << "sidetoneOn"
                                       << "WPM";
    QTest::newRow("custom text") << Setting::CustomText << "sidetoneOn"
                                 << "WPM";
}

void KeyboardOnlyMenuTest::theGradingSwitchComesByTabLastInItsColumnApartFromTheExerciseKinds() {
    QFETCH(Setting, setting);
    QFETCH(QString, before);
    QFETCH(QString, after);

    ExerciseScene& scene = boot(setting);
    // Starts at a fixed control, because booting leaves the focus in different places: with the
    // advanced settings it has already been moved to their button.
    QVERIFY(tabTo(scene.ui().practiceRecvMode));
    QStringList walked = {QApplication::focusWidget()->objectName()};
    // Walks on without looking for an end, which gives 81 names with the first. The walk may go
    // round more than once; the search below takes the first place where the name turns up.
    for (int press = 0; press < 80; ++press) {
        scene.fixture.keyClick(Qt::Key_Tab);
        walked.append(QApplication::focusWidget()->objectName());
    }
    const QString joined = walked.join(QStringLiteral(", "));
    // The kinds of exercise follow one another, and the messages' source comes right after them.
    QVERIFY2(walked.mid(0, 4) ==
                 QStringList({QStringLiteral("practiceRecvMode"), QStringLiteral("practiceXmitMode"),
                              QStringLiteral("conversationMode"), QStringLiteral("trainingModeDropdown")}),
             qPrintable(joined));
    const qsizetype grading = walked.indexOf(QStringLiteral("gradeByAlignment"));
    // A name that is not found gives -1 and fails here. The bounds also make sure that there is an
    // entry on both sides for the two comparisons that follow.
    QVERIFY2(grading > 0 && grading + 1 < walked.size(), qPrintable(joined));
    QCOMPARE(walked.at(grading - 1), before);
    QCOMPARE(walked.at(grading + 1), after);
}

void KeyboardOnlyMenuTest::theTooltipsOfTheControlsWithShortcutsNameThem_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shortcut");

    QTest::newRow("the menu button") << "MenuBtn"
                                     << "Alt+M";
    QTest::newRow("the binoculars") << "binoBtn"
                                    << "Alt+B";
    QTest::newRow("exit") << "exitBtn"
                          << "Alt+Esc";
}

void KeyboardOnlyMenuTest::theTooltipsOfTheControlsWithShortcutsNameThem() {
    QFETCH(QString, control);
    QFETCH(QString, shortcut);

    // Booted as a Windows desktop because the window's own controls, the exit button among them,
    // are shown there.
    ExerciseScene& scene = boot(Setting::WindowsDesktop);
    const auto* button = scene.fixture.window().findChild<QPushButton*>(control);
    QVERIFY2(button, qPrintable(control));
    QVERIFY2(button->toolTip().contains(shortcut), qPrintable(button->toolTip()));
    // The shortcut must be in the description too, since a tooltip needs a pointer resting on the
    // button.
    QVERIFY2(button->accessibleDescription().contains(shortcut), qPrintable(button->accessibleDescription()));
}

QTEST_MAIN(KeyboardOnlyMenuTest)
#include "KeyboardOnlyMenuTest.moc"
