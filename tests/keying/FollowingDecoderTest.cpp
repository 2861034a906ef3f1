/*
 * Tests the choice between two key decoders, one calibrated and one that follows the student's
 * speed, by driving the whole program through its menus, a space bar and a settings file. One test
 * writes the stored name before the program boots and reads back what came into force; another
 * picks options in the menu, then restarts to see that the choice was kept. The last keys a
 * message that speeds up from stroke to stroke and expects just the following decoder to copy it.
 * The settings must be in place before boot.
 */
#include "ExerciseScene.h"
#include "SpaceBar.h"
#include "StudentInput.h"
#include "exercise/GameManager.h"
#include "keying/KeyDecoderChoice.h"
#include "keying/Transmitter.h"
#include "morse/MorseCharacter.h"
#include "morse/UnitCharacterName.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QtTest>
#include <cmath>

// Test data tables keep their cells as QVariant, so the enum has to be known to the meta-type
// system before addColumn and QFETCH use it. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(KeyDecoderChoice::Decoder)

namespace {

using Decoder = KeyDecoderChoice::Decoder;

// The strokes of `text` keyed by a textbook hand whose speed rises evenly from `fromWpm` at the
// first character to `toWpm` at the last, at 60 frames a second.
Strokes driftingStrokes(const QString& text, double fromWpm, double toWpm, int finalRest) {
    // Frame counts are rounded from the unit of the moment: at 10 words per minute a unit is 7.2
    // frames, so a dot lasts 7 and a dash 22; at 18 a unit is 4 frames, so they last 4 and 12. The
    // text must hold at least one keyed character, because last() needs a stroke.
    Strokes strokes;
    // Keeps the division below from being 0/0 for a single character, which is then keyed at
    // `fromWpm`. Spaces count as positions too, so the speed also moves on across a word gap.
    const qsizetype last = std::max<qsizetype>(1, text.size() - 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char(' '))
            continue;
        const double wpm = fromWpm + (toWpm - fromWpm) * double(i) / double(last);
        const double unit = 1.2 / wpm * 60.0;
        auto frames = [unit](double units) { return int(std::lround(units * unit)); };
        // A gap token adds no stroke; it becomes the rest of the stroke before it. The rest of 0
        // given to a new stroke is a placeholder until the next gap is known.
        for (const QString& token : MorseCharacter::getCharacter(text.mid(i, 1))) {
            if (token == UnitCharacterName::FLASH_SPACE)
                strokes.last().rest = frames(1);
            else
                strokes.append({frames(token == UnitCharacterName::DOT ? 1 : 3), 0});
        }
        // The space itself is skipped by the loop, so its gap is put on the last stroke before it:
        // 7 units in place of 3, not in addition to them.
        const bool wordEnds = i + 1 < text.size() && text.at(i + 1) == QLatin1Char(' ');
        strokes.last().rest = frames(wordEnds ? 7 : 3);
    }
    // Replaces the 3 units given to the last character, so that the caller decides how much
    // silence the decoder gets to finish it.
    strokes.last().rest = finalRest;
    return strokes;
}

// The two layouts have a dropdown each, told apart by object name; the result is null if no child
// has that name.
QComboBox* decoderControl(ExerciseScene& scene, const QString& name = QStringLiteral("keyDecoder")) {
    return scene.fixture.window().findChild<QComboBox*>(name);
}

// Below the fold of the menu: Tab brings the dropdown into sight, and then the student picks.
bool chooseDecoder(ExerciseScene& scene, int option) {
    QComboBox* control = decoderControl(scene);
    // The limit of 150 presses ends the loop when the dropdown never takes the focus; the choice
    // that follows then reports the failure through its result.
    for (int press = 0; press < 150 && QApplication::focusWidget() != control; ++press)
        scene.fixture.keyClick(Qt::Key_Tab);
    scene.fixture.step(30);
    return student::choose(control, option);
}

} // namespace

class FollowingDecoderTest : public QObject {
    Q_OBJECT

private slots:
    void theStoredDecoderIsInForceAndShownInBothLayouts_data();
    void theStoredDecoderIsInForceAndShownInBothLayouts();
    void theDecoderChosenInTheMenuIsStoredAndKeptAfterARestart_data();
    void theDecoderChosenInTheMenuIsStoredAndKeptAfterARestart();
    void aMessageKeyedAtADriftingSpeedIsDecodedRightByTheDecoderThatFollows_data();
    void aMessageKeyedAtADriftingSpeedIsDecodedRightByTheDecoderThatFollows();
};

void FollowingDecoderTest::theStoredDecoderIsInForceAndShownInBothLayouts_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Decoder>("inForce");

    // A null string stands for no entry: the test skips the write for it, so the program starts on
    // its default.
    QTest::newRow("nothing stored") << QString() << Decoder::FollowsMyKeying;
    QTest::newRow("calibrated") << "calibrated" << Decoder::Calibrated;
    QTest::newRow("follows my keying") << "follows my keying" << Decoder::FollowsMyKeying;
    QTest::newRow("an unreadable value") << "sometimes" << Decoder::FollowsMyKeying;
}

void FollowingDecoderTest::theStoredDecoderIsInForceAndShownInBothLayouts() {
    QFETCH(QString, stored);
    QFETCH(Decoder, inForce);

    ExerciseScene scene;
    // The temporary QSettings is destroyed at the end of the statement and writes its value to the
    // file, so that boot finds it there.
    if (!stored.isEmpty())
        QSettings(scene.fixture.settingsFile(), QSettings::IniFormat)
            .setValue(KeyDecoderChoice::kKey, stored);
    scene.boot();

    QCOMPARE(Transmitter::instance->decoder(), inForce);
    const int shown = KeyDecoderChoice::indexOf(inForce);
    QCOMPARE(decoderControl(scene)->currentIndex(), shown);
    QCOMPARE(decoderControl(scene, QStringLiteral("touchKeyDecoder"))->currentIndex(), shown);
    // An unreadable value stays in the store until the student chooses again.
    if (!stored.isEmpty())
        QCOMPARE(QSettings(scene.fixture.settingsFile(), QSettings::IniFormat).value(KeyDecoderChoice::kKey),
                 QVariant(stored));
}

void FollowingDecoderTest::theDecoderChosenInTheMenuIsStoredAndKeptAfterARestart_data() {
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<Decoder>("kept");

    // The numbers are dropdown positions: 1 is calibrated, 0 follows the keying. As the second is
    // also the default, its row goes to 1 first, so that returning to 0 is a real change that has
    // to be stored.
    QTest::newRow("calibrated") << QList<int>{1} << Decoder::Calibrated;
    QTest::newRow("calibrated, then follows my keying again") << QList<int>{1, 0} << Decoder::FollowsMyKeying;
}

void FollowingDecoderTest::theDecoderChosenInTheMenuIsStoredAndKeptAfterARestart() {
    QFETCH(QList<int>, choices);
    QFETCH(Decoder, kept);

    ExerciseScene scene;
    scene.boot();
    // The decoder is a keying setting: it shows with transmit practice.
    QVERIFY(!student::canClick(decoderControl(scene)));
    QVERIFY(scene.fixture.click(scene.ui().practiceXmitMode));
    scene.fixture.step(60);
    for (const int choice : choices) {
        QVERIFY2(chooseDecoder(scene, choice), qPrintable(student::whyNotClickable(decoderControl(scene))));
        QCOMPARE(Transmitter::instance->decoder(), KeyDecoderChoice::atIndex(choice));
        // The other layout shows the same choice.
        QCOMPARE(decoderControl(scene, QStringLiteral("touchKeyDecoder"))->currentIndex(), choice);
    }
    // The store holds the decoder's name, not its position in the dropdown.
    QCOMPARE(QSettings(scene.fixture.settingsFile(), QSettings::IniFormat).value(KeyDecoderChoice::kKey),
             QVariant(KeyDecoderChoice::nameOf(kept)));

    scene.restart();
    QCOMPARE(Transmitter::instance->decoder(), kept);
    QCOMPARE(decoderControl(scene)->currentIndex(), KeyDecoderChoice::indexOf(kept));
    QCOMPARE(decoderControl(scene)->currentText(), KeyDecoderChoice::nameOf(kept));
}

void FollowingDecoderTest::aMessageKeyedAtADriftingSpeedIsDecodedRightByTheDecoderThatFollows_data() {
    QTest::addColumn<Decoder>("decoder");
    QTest::addColumn<bool>("decodedRight");

    QTest::newRow("follows my keying") << Decoder::FollowsMyKeying << true;
    // Its gaps are those of the speed set: the faster hand's character gaps run characters together.
    QTest::newRow("calibrated") << Decoder::Calibrated << false;
}

// Set and calibrated at 10 words per minute, the student speeds up to 18 while keying.
void FollowingDecoderTest::aMessageKeyedAtADriftingSpeedIsDecodedRightByTheDecoderThatFollows() {
    QFETCH(Decoder, decoder);
    QFETCH(bool, decodedRight);

    ExerciseScene scene;
    scene.boot();
    QVERIFY(scene.fixture.click(scene.ui().practiceXmitMode));
    scene.fixture.step(60);
    scene.chooseLevel(12);
    scene.chooseGroups(6, 5);
    QVERIFY2(chooseDecoder(scene, KeyDecoderChoice::indexOf(decoder)),
             qPrintable(student::whyNotClickable(decoderControl(scene))));
    QVERIFY(scene.requestMessage());
    const QString message = scene.game().currentMorseCodeMessage;
    // Six groups of five make 30 characters, and the 5 spaces between them bring the message to
    // 35.
    QCOMPARE(message.size(), 35);
    QVERIFY(Transmitter::instance->Listen);

    // The character gap shrinks from 22 frames to 12. The calibrated decoder, set for 10 words per
    // minute, wants more than 14.4 to part two characters, so it starts joining them near 15 words
    // per minute. The final 120 frames are two seconds of silence to complete the last character.
    SpaceBar(scene.fixture).play(driftingStrokes(message, 10.0, 18.0, 120));

    // For the calibrated row the copy must differ from the message, so the test also fails if the
    // drift is too mild to tell the decoders apart.
    QCOMPARE(scene.entry()->text() == message, decodedRight);
    QVERIFY(scene.press(QStringLiteral("CheckLogBtn")));
    QCOMPARE(scene.ui().checkLogPercent->text() == QStringLiteral("100%"), decodedRight);
}

QTEST_MAIN(FollowingDecoderTest)
#include "FollowingDecoderTest.moc"
