/*
 * Plays a student at the check log of the running program and compares what the screen, the light
 * and the diagnostic log show afterwards. A test boots an ExerciseScene, chooses a text source,
 * requests a message, types a copy and checks it by button or key, then reads the result from the
 * widgets. The graded copy is read in two ways: as the text runs the entry field reports, and as
 * the pixels it painted. The order matters: the scene is booted before its widgets are used, and
 * the text is in place before the message is requested.
 */
#include "ExerciseScene.h"
#include "StudentInput.h"
#include "exercise/CheckLogNotices.h"
#include "exercise/GameManager.h"
#include "morse/MorseCodeProcessor.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QtTest>

// Lets the enum be stored in a test data column and fetched again; the macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(TrainingModes)

namespace {

// The lines of the diagnostic log in the exercise category, for as long as it lives; its
// information lines, which a run logs only when asked, are turned on meanwhile.
class ExerciseLog {
public:
    // The list is put in place before the handler is installed, so the first message recorded
    // already has somewhere to go. Since s_lines is shared by the class, only one ExerciseLog may
    // live at a time: a second would take over the lines, and its end would stop the recording of
    // the first.
    ExerciseLog() {
        QLoggingCategory::setFilterRules(QStringLiteral("morselight.exercise.info=true"));
        s_lines = &m_lines;
        m_previous = qInstallMessageHandler(&ExerciseLog::record);
    }
    // Undoes the constructor with the handler first, so that no message reaches record() on behalf
    // of a list about to be destroyed.
    ~ExerciseLog() {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }
    // A copy would put the old message handler back and clear s_lines when it died, while the
    // original was still recording.
    ExerciseLog(const ExerciseLog&) = delete;
    ExerciseLog& operator=(const ExerciseLog&) = delete;

    // Returns the matching lines in the order they were logged; the comparison is case-sensitive.
    QStringList linesStartingWith(const QString& start) const {
        QStringList found;
        for (const QString& line : m_lines) {
            if (line.startsWith(start))
                found.append(line);
        }
        return found;
    }

private:
    // Static because Qt takes a plain function pointer as message handler, hence the way to the
    // object through s_lines. The category may be null and is tested before it is compared, and
    // the comparison is by content, not by pointer. Messages of other categories are dropped here,
    // not handed on to m_previous.
    static void record(QtMsgType, const QMessageLogContext& context, const QString& message) {
        if (s_lines && context.category && QByteArray(context.category) == "morselight.exercise")
            s_lines->append(message);
    }

    // Points at the list of the living ExerciseLog and is null when there is none.
    static inline QStringList* s_lines = nullptr;
    QStringList m_lines;
    // The handler found at construction, kept so that the destructor can give it back.
    QtMessageHandler m_previous = nullptr;
};

// Joins the runs into the text as the student sees it, fillers included and without any mark-up;
// the runs are the pieces into which the field divides its text by appearance.
QString plainCopy(const TextEntryField* entry) {
    QString plain;
    for (const TextEntryField::Run& run : entry->shownRuns())
        plain += run.text;
    return plain;
}

// The shown positions that carry the underline of a wrong character.
QList<qsizetype> underlinedPositions(const TextEntryField* entry) {
    QList<qsizetype> positions;
    // Counts on from one run to the next, so the positions are those of the whole copy: four plain
    // characters followed by an underlined run of one give 4, not 0.
    qsizetype at = 0;
    for (const TextEntryField::Run& run : entry->shownRuns()) {
        for (qsizetype i = 0; i < run.text.size(); ++i, ++at) {
            if (run.underlined)
                positions.append(at);
        }
    }
    return positions;
}

// Whether a line of `colour` runs below the glyphs of the character at `index`, across most of
// its width, as the field painted it.
bool paintedUnderline(TextEntryField* entry, qsizetype index, const QColor& colour) {
    // Renders the widget as it would appear now. The cell below is in widget coordinates and the
    // image in pixels, so the two agree at a device pixel ratio of 1.
    const QImage image = entry->grab().toImage();
    const QRect cell = entry->shownCharacterRect(index);
    // The first row looked at lies under the baseline, where the bodies of the letters no longer
    // get in the way; descenders may still reach it, which the share of the width asked for below
    // allows for.
    const int belowBaseline = cell.top() + QFontMetrics(entry->font()).ascent() + 1;
    for (int y = belowBaseline; y <= cell.bottom() && y < image.height(); ++y) {
        int coloured = 0;
        // The colours must match exactly, and a colour made from a pixel value is opaque, so a
        // translucent `colour` would find nothing.
        for (int x = cell.left(); x <= cell.right(); ++x)
            coloured += QColor(image.pixel(x, y)) == colour ? 1 : 0;
        // Four fifths of the cell's width in a single row make a line: in a cell 10 pixels wide, 8
        // coloured pixels pass and 7 do not.
        if (coloured * 10 >= cell.width() * 8)
            return true;
    }
    return false;
}

// The width in which the label breaks its lines, and its font's measures.
int textWidthOf(const QLabel* label) {
    // QLabel reports an indent of -1 when none is set, and max() keeps that from widening the
    // result: a contents width of 500 with a margin of 4 and no indent gives 500 - 8 - 0 = 492.
    return label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
}

// How many lines Qt draws the label's text in.
int linesDrawnBy(const QLabel* label) {
    const QFontMetrics metrics(label->font());
    // The height of 100000 is only room enough for the text to wrap freely; the width alone
    // decides where lines break.
    const QRect drawn = metrics.boundingRect(QRect(0, 0, textWidthOf(label), 100000),
                                             Qt::TextWordWrap | int(label->alignment()), label->text());
    // Rounded, because the height drawn need not be an exact multiple of the line spacing: 59 over
    // a spacing of 20 is 2.95, which is three lines.
    return qRound(double(drawn.height()) / metrics.lineSpacing());
}

// Cuts the text before each start, the last line running to the end. The starts must ascend from
// 0, or the beginning of the text is lost. "AB CD" with starts 0 and 3 gives "AB " and "CD": the
// blank at a break stays with the line before it.
QStringList linesAt(const QString& text, const QList<qsizetype>& starts) {
    QStringList lines;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const qsizetype end = i + 1 < starts.size() ? starts.at(i + 1) : text.size();
        lines.append(text.mid(starts.at(i), end - starts.at(i)));
    }
    return lines;
}

} // namespace

// QtTest runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name; a row is fetched by column name, so the two must agree on names and types.
// Each row builds a scene of its own, so nothing carries over from one to the next.
class CheckLogTest : public QObject {
    Q_OBJECT

private slots:
    void enterInTheCheckLogChecksTheCopyWhenCheckCould_data();
    void enterInTheCheckLogChecksTheCopyWhenCheckCould();
    void aRequestWithoutItsTextSaysWhatToChooseAndSendsNothing_data();
    void aRequestWithoutItsTextSaysWhatToChooseAndSendsNothing();
    void theGradedCopyShowsBlanksAsBlanksAndMarksEveryWrongPosition_data();
    void theGradedCopyShowsBlanksAsBlanksAndMarksEveryWrongPosition();
    void aLongMessageAndItsGradedCopyWrapAtTheSameCharactersAndShowInFull();
    void withTheDoubleFlashAidCheckIsOfferedOnceTheLastWordHasBeenFlashed_data();
    void withTheDoubleFlashAidCheckIsOfferedOnceTheLastWordHasBeenFlashed();

private:
    // Kept out of the slots because it is a step shared by the tests, not a test.
    static void useCustomText(ExerciseScene& scene, const QString& text);
};

// Chooses custom text as the source and types it in. A failed check returns from this helper only:
// the test counts as failed, but its caller runs on.
void CheckLogTest::useCustomText(ExerciseScene& scene, const QString& text) {
    QVERIFY(student::choose(scene.ui().trainingModeDropdown, int(TrainingModes::CUSTOM)));
    scene.fixture.step(30);
    QVERIFY(student::replaceText(scene.ui().customTextInput, text));
    // Confirms that the game has taken over the text, since the next step of the callers is to
    // request a message made from it.
    QCOMPARE(scene.game().customText, text);
}

void CheckLogTest::enterInTheCheckLogChecksTheCopyWhenCheckCould_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("duringReplay");
    QTest::addColumn<bool>("checks");

    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << true;
    // Qt gives the keypad's Enter a key code of its own and a modifier with it, so a handler that
    // knows only Key_Return would miss it.
    QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << true;
    // A replay hides Check until it has played; the copy is typed meanwhile, not checked.
    QTest::newRow("Return while a replay hides Check")
        << int(Qt::Key_Return) << int(Qt::NoModifier) << true << false;
}

void CheckLogTest::enterInTheCheckLogChecksTheCopyWhenCheckCould() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, duringReplay);
    QFETCH(bool, checks);

    ExerciseScene scene;
    scene.boot();
    useCustomText(scene, QStringLiteral("TEST"));
    QVERIFY(scene.requestMessage());
    // Waits for the light to finish the message, so that the copy is typed and checked after the
    // sending.
    QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > 0; }, 20.0));
    // A replay needs a graded copy first, so a throwaway "x" is typed and checked before the
    // replay button is pressed.
    if (duringReplay) {
        QVERIFY(scene.type(QStringLiteral("x")));
        QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
        QVERIFY(scene.press(QStringLiteral("CheckLogReplayBtn")));
        scene.fixture.step(5);
        // Makes sure that Check really is out of reach; otherwise the row would prove nothing
        // about Enter during a replay.
        QVERIFY(!student::canClick(scene.ui().CheckLogBtn));
    }

    // Three of the four characters of TEST are right, hence 75% below.
    QVERIFY(scene.type(QStringLiteral("tesx")));
    scene.fixture.keyClick(key, Qt::KeyboardModifiers(modifiers));
    if (checks) {
        QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("75%"));
        QCOMPARE(plainCopy(scene.ui().checkLogEntryInput), QStringLiteral("TESX"));
        // Once graded, the copy is closed to typing and cannot be checked a second time.
        QVERIFY(!scene.ui().checkLogEntryInput->isInteractive());
        QVERIFY(!scene.ui().CheckLogBtn->isEnabled());
    } else {
        QCOMPARE(scene.ui().checkLogPercent->text(), QString());
        // The "x" of the first round is gone, so the replay began with an empty field, and the
        // small letters typed appear as capitals.
        QCOMPARE(scene.ui().checkLogEntryInput->text(), QStringLiteral("TESX"));
        QVERIFY(scene.ui().checkLogEntryInput->isInteractive());
    }
}

void CheckLogTest::aRequestWithoutItsTextSaysWhatToChooseAndSendsNothing_data() {
    QTest::addColumn<TrainingModes>("source");
    QTest::addColumn<QString>("notice");

    QTest::newRow("instructional text left at - Select One -")
        << TrainingModes::INSTRUCTIONAL << CheckLogNotices::chooseInstructionalText();
    // The expected wording comes from CheckLogNotices, so rewording a notice there needs no change
    // here.
    QTest::newRow("custom text left empty") << TrainingModes::CUSTOM << CheckLogNotices::typeCustomText();
}

void CheckLogTest::aRequestWithoutItsTextSaysWhatToChooseAndSendsNothing() {
    QFETCH(TrainingModes, source);
    QFETCH(QString, notice);

    ExerciseScene scene;
    scene.boot();
    QVERIFY(student::choose(scene.ui().trainingModeDropdown, int(source)));
    scene.fixture.step(30);
    if (source == TrainingModes::INSTRUCTIONAL)
        QCOMPARE(scene.ui().instructionalListDropDown->currentText(), QStringLiteral("- Select One -"));
    QVERIFY(scene.press(QStringLiteral("transmit")));
    // Gives a message sent by mistake time to reach the light before its flashes are counted.
    scene.fixture.stepSeconds(5.0);

    QLabel* message = scene.ui().morseCodeMessage;
    QCOMPARE(message->text(), notice);
    QVERIFY(message->isVisibleTo(&scene.fixture.window()));
    // The label's rectangle is moved into the window's coordinates, without which contains() would
    // compare two different origins.
    const QRect shown(message->mapTo(&scene.fixture.window(), QPoint()), message->size());
    QVERIFY2(scene.fixture.window().rect().contains(shown), "the notice lies outside the window");
    // Counts from the start of the trace: the light has not come on once since the scene began.
    QCOMPARE(scene.trace().onCountSince(0), 0);
    QVERIFY(scene.game().currentMorseCodeMessage.isEmpty());
    QVERIFY(scene.ui().isMenuOn);

    // Once the text is there, the same button brings the message and the notice goes.
    if (source == TrainingModes::INSTRUCTIONAL)
        QVERIFY(student::choose(scene.ui().instructionalListDropDown, 3));
    else
        QVERIFY(student::replaceText(scene.ui().customTextInput, QStringLiteral("EE")));
    QVERIFY(scene.requestMessage());
    QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(0) > 0; }, 2.0));
    // Only the notice has to be gone; what the label shows instead depends on the program.
    QVERIFY(scene.ui().morseCodeMessage->text() != notice);
}

// All rows copy the message "AB CD", whose five positions include the blank, so a wrong one costs
// 20%.
void CheckLogTest::theGradedCopyShowsBlanksAsBlanksAndMarksEveryWrongPosition_data() {
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<qsizetype>>("wrong");
    QTest::addColumn<QString>("percent");
    // The log keeps the copy as the grader compared it: upper case, filled out to the message.
    QTest::addColumn<QString>("logged");

    // The black square expected wherever a character was missed. It is written out here, so a
    // change of filler in the program makes these rows fail.
    const QChar missed(0x25A0);
    QTest::newRow("all right, the blank included") << "ab cd"
                                                   << "AB CD" << QList<qsizetype>{} << "100"
                                                   << "AB CD";
    QTest::newRow("the last character missed")
        << "ab c" << QStringLiteral("AB C") + missed << QList<qsizetype>{4} << "80"
        << QStringLiteral("AB C") + missed;
    // The screen and the log differ here: the blank typed for the A is shown as missed, while the
    // log keeps it as a blank.
    QTest::newRow("a blank where a letter was sent")
        << " b cd" << missed + QStringLiteral("B CD") << QList<qsizetype>{0} << "80"
        << " B CD";
    // A wrong character typed for the blank is shown as typed, not as the filler.
    QTest::newRow("a letter where the blank was sent") << "abxcd"
                                                       << "ABXCD" << QList<qsizetype>{2} << "80"
                                                       << "ABXCD";
    // The double-flash aid ends each halted word with a blank; one typed as well costs nothing.
    QTest::newRow("two blanks between the words read as one") << "ab  cd"
                                                              << "AB CD" << QList<qsizetype>{} << "100"
                                                              << "AB CD";
    QTest::newRow("a run of blanks reads as one") << "ab   cd"
                                                  << "AB CD" << QList<qsizetype>{} << "100"
                                                  << "AB CD";
    QTest::newRow("nothing copied") << "" << QString(5, missed) << QList<qsizetype>{0, 1, 2, 3, 4} << "0"
                                    << QString(5, missed);
}

void CheckLogTest::theGradedCopyShowsBlanksAsBlanksAndMarksEveryWrongPosition() {
    QFETCH(QString, copy);
    QFETCH(QString, shown);
    QFETCH(QList<qsizetype>, wrong);
    QFETCH(QString, percent);
    QFETCH(QString, logged);

    ExerciseScene scene;
    scene.boot();
    useCustomText(scene, QStringLiteral("AB CD"));
    QVERIFY(scene.requestMessage());
    QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > 0; }, 20.0));
    if (!copy.isEmpty())
        QVERIFY(scene.type(copy));

    // Created just before the check, so that it catches the line of this grading and nothing from
    // the boot or the sending.
    ExerciseLog log;
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    TextEntryField* entry = scene.ui().checkLogEntryInput;
    QCOMPARE(plainCopy(entry), shown);
    QCOMPARE(underlinedPositions(entry), wrong);
    QCOMPARE(scene.ui().checkLogPercent->text(), percent + QStringLiteral("%"));
    // Comparing the whole list also proves that the copy is logged exactly once. Both values go
    // into one arg() call, which does not search inserted text for further place markers.
    QCOMPARE(log.linesStartingWith(QStringLiteral("Graded copy")),
             QStringList{QStringLiteral("Graded copy \"%1\" of \"AB CD\": %2%").arg(logged, percent)});

    // As painted: a line under every wrong character, the filler of a missed last one included,
    // and none under a right one.
    scene.fixture.step(2);
    // A run only lends its colour here; the inner loop goes over the whole copy and picks the
    // positions in the same state as the run. For "ab c", positions 0 to 3 must have no line in
    // the plain run's colour, and position 4 must have one in the underlined run's colour.
    for (const TextEntryField::Run& run : entry->shownRuns()) {
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (run.underlined == wrong.contains(i))
                QVERIFY2(paintedUnderline(entry, i, run.colour) == run.underlined,
                         qPrintable(QStringLiteral("position %1").arg(i)));
        }
    }
}

void CheckLogTest::withTheDoubleFlashAidCheckIsOfferedOnceTheLastWordHasBeenFlashed_data() {
    QTest::addColumn<bool>("byEnter");

    QTest::newRow("Check pressed") << false;
    QTest::newRow("Enter in the check log") << true;
}

void CheckLogTest::withTheDoubleFlashAidCheckIsOfferedOnceTheLastWordHasBeenFlashed() {
    QFETCH(bool, byEnter);

    ExerciseScene scene;
    scene.boot();
    QVERIFY(scene.fixture.click(scene.ui().UseDoubleFlash.data()));
    scene.fixture.step(3);
    QVERIFY(scene.game().DoubleFlashActive());
    useCustomText(scene, QStringLiteral("SMR RKS"));
    QVERIFY(scene.requestMessage());

    // Each word is flashed in full before the student halts it; the copy of the first one is
    // typed with its blank, to which the aid adds one of its own.
    const auto flashWordAndHalt = [&](const QString& word) {
        // Taken before the wait, so that the flashes of an earlier word are not counted for this
        // one.
        const qsizetype mark = scene.trace().mark();
        // SMR has 3 + 2 + 3 = 8 flashes in Morse code, RKS 3 + 3 + 3 = 9. At least that many are
        // asked for, as the light may already have gone further when the condition is looked at.
        QVERIFY(scene.runUntil([&] { return scene.trace().onCountSince(mark) >= flashesOf(word); }, 30.0));
        QVERIFY(scene.press(QStringLiteral("DoubleFlashBtn")));
        scene.fixture.step(3);
    };
    flashWordAndHalt(QStringLiteral("SMR"));
    QVERIFY(scene.type(QStringLiteral("smr ")));
    // The same button that halted the first word now lets the next one begin.
    QVERIFY(scene.press(QStringLiteral("DoubleFlashBtn")));
    scene.fixture.step(3);
    flashWordAndHalt(QStringLiteral("RKS"));
    QVERIFY(scene.type(QStringLiteral("rks")));

    // The last word has been halted but not released, and Check must be on offer without another
    // press.
    QVERIFY2(student::canClick(scene.ui().CheckLogBtn),
             qPrintable(student::whyNotClickable(scene.ui().CheckLogBtn)));
    if (byEnter)
        scene.fixture.keyClick(Qt::Key_Return);
    else
        QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    QCOMPARE(scene.ui().checkLogPercent->text(), QStringLiteral("100%"));
    // The blank typed after SMR and the one added by the aid read as one, so all seven positions
    // match.
    QCOMPARE(plainCopy(scene.ui().checkLogEntryInput), QStringLiteral("SMR RKS"));
}

void CheckLogTest::aLongMessageAndItsGradedCopyWrapAtTheSameCharactersAndShowInFull() {
    ProgramFixture::Setup setup;
    // A fixed display size bounds the window, and with it the width in which the message has to
    // wrap.
    setup.displays = {QSize(1280, 720)};
    ExerciseScene scene(setup);
    scene.boot();
    QVERIFY(scene.fixture.window().width() <= 1280);
    const QString message = QStringLiteral("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG AND THEN RUNS BACK "
                                           "AROUND THE BARN TWICE 1234567890");
    useCustomText(scene, message);
    QVERIFY(scene.requestMessage());
    // Copied with a few slips, one of them a missing character that shifts the rest of a word.
    QString copy = message.toLower();
    // The blank put in for the missing letter meets the one before "brown", and a run of blanks
    // reads as one, so the copy ends up one character shorter than the message.
    copy.replace(QStringLiteral("quick"), QStringLiteral("quik "));
    copy.replace(QStringLiteral("lazy"), QStringLiteral("laxy"));
    QVERIFY(scene.type(copy));
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));

    QLabel* label = scene.ui().morseCodeMessage;
    TextEntryField* entry = scene.ui().checkLogEntryInput;
    scene.fixture.step(2);
    QCOMPARE(label->text(), message);
    const int labelLines = linesDrawnBy(label);
    // With a single line the comparison of the breaks below would hold without proving anything.
    QVERIFY2(labelLines >= 2, "the message should need more than one line");

    // The copy breaks where the message breaks: as many lines, each a greedy fill of the
    // message's own width.
    const QList<qsizetype> starts = entry->shownLineStarts();
    QCOMPARE(starts.size(), qsizetype(labelLines));
    const QFontMetrics labelMetrics(label->font());
    const QStringList messageLines = linesAt(message, starts);
    for (qsizetype i = 0; i < messageLines.size(); ++i) {
        // The blank at a break takes no room in the line, so it is trimmed before measuring.
        const QString line = messageLines.at(i).trimmed();
        QVERIFY2(labelMetrics.horizontalAdvance(line) <= textWidthOf(label), qPrintable(line));
        if (i + 1 < messageLines.size()) {
            // A line is filled greedily when the next word would no longer fit: in a width of 492,
            // a line of 470 passes if the next word takes it to 520. The last line has no next
            // word and is only checked for fitting.
            const QString withNextWord = line + QLatin1Char(' ') + messageLines.at(i + 1).section(u' ', 0, 0);
            QVERIFY2(labelMetrics.horizontalAdvance(withNextWord) > textWidthOf(label),
                     qPrintable(withNextWord));
        }
    }

    // Every character of the graded copy is drawn inside the field, and the field is as tall as
    // its lines need.
    const QString shown = plainCopy(entry);
    // The copy was one character short, so a filler has made up the difference and both texts can
    // be cut at the same starts.
    QCOMPARE(shown.size(), message.size());
    // heightForWidth() is the height the wrapped text needs at the label's present width.
    QVERIFY2(label->height() >= label->heightForWidth(label->width()), "the message is cut off");
    QCOMPARE(linesAt(shown, starts).size(), qsizetype(labelLines));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QRect cell = entry->shownCharacterRect(i);
        QVERIFY2(!cell.isEmpty() && entry->rect().contains(cell),
                 qPrintable(QStringLiteral("character %1 at %2,%3 of a field of %4 x %5")
                                .arg(i)
                                .arg(cell.x())
                                .arg(cell.y())
                                .arg(entry->width())
                                .arg(entry->height())));
    }
    const QRect field(entry->mapTo(&scene.fixture.window(), QPoint()), entry->size());
    QVERIFY2(scene.fixture.window().rect().contains(field), "the graded copy runs out of the window");

    // The check log grew for the result only: the next copy starts in a panel of its own size.
    QVERIFY(scene.press(QStringLiteral("CheckLogReplayBtn")));
    // Pressing replay ends the display of the result, and the panel must be back at its ordinary
    // placement.
    QVERIFY(scene.ui().checkLogPanel->placement() == scene.ui().checkLogPanelShown);
}

// The tests use widgets, so this main creates a QApplication; the moc output is included below
// because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(CheckLogTest)
#include "CheckLogTest.moc"
