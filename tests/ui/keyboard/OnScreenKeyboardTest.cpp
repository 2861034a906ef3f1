/*
 * Runs the booted program in a shown window and checks the on-screen keyboard: which keys it
 * builds, where they lie in the grid, and what clicking them does to the check log entry. Each
 * test makes its own KeyboardScene, offers the characters of a level and then clicks the show
 * button. That order matters, because the keys are built from the characters offered at the time
 * of the click. Keys are recognised by their captions and read in the order in which the panel
 * holds them as children.
 */
#include "ProgramFixture.h"
#include "morse/MorseCharacter.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Stage.h"
#include "ui/keyboard/Grid.h"
#include "ui/keyboard/KeyboardMgr.h"
#include "ui/layout/LayoutManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The trainer booted in the standard layout, in a shown window, with its check log open, as it
// is while the student copies a message. Only shown widgets take presses of the mouse.
class KeyboardScene {
public:
    // boot comes first, since the stage and the UI manager are used right after it.
    KeyboardScene() {
        fixture.boot();
        fixture.program().stage().show();
        ui().ShowCheckLogPanel();
    }

    ProgramFixture fixture;

    UIManager& ui() const { return *UIManager::instance; }
    KeyboardMgr& keyboard() {
        return *fixture.program().scenes().scene(QStringLiteral("UI"))->findChild<KeyboardMgr*>();
    }
    QWidget* canvas() const { return LayoutManager::instance->standardCanvas; }
    QPushButton* button(const QString& name) const { return canvas()->findChild<QPushButton*>(name); }
    TextEntryField& entry() const { return *ui().checkLogEntryInput; }

    // What the difficult-character panel holds once it is built for `level`: the level list
    // up to and including the level's new character. Level -1 stands for an empty panel.
    void offerCharactersOfLevel(int level) {
        // Levels count from 0, so level 3 takes the first four characters, K M R S, and level -1
        // takes mid(0, 0), an empty list.
        ui().diffCharItems = MorseCharacter::autoTrainerLevelList().mid(0, level + 1);
    }

    // Presses the check log's keyboard button and lets the frame end, so that the keys of an
    // earlier build are gone.
    void showKeyboard() {
        QTest::mouseClick(button(QStringLiteral("ShowKeyboardBtn")), Qt::LeftButton);
        fixture.step();
    }

    // Between a rebuild and the end of its frame this also returns the old keys, which are hidden
    // but not yet destroyed. Use shownKeys to leave them out.
    QList<QPushButton*> keys() {
        return keyboard().keyboardPanel->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    }
    QList<QPushButton*> shownKeys() {
        QList<QPushButton*> shown;
        for (QPushButton* key : keys()) {
            // Visibility is asked relative to the panel, so the answer is about the key itself
            // even while the panel is hidden.
            if (key->isVisibleTo(keyboard().keyboardPanel))
                shown.append(key);
        }
        return shown;
    }
    // The character is on a child label, not in the button's own text. A key without a label must
    // not be passed in.
    static QString captionOf(const QPushButton* key) { return key->findChild<QLabel*>()->text(); }
    static QString captionsOf(const QList<QPushButton*>& keys) {
        QString captions;
        for (const QPushButton* key : keys)
            captions += captionOf(key);
        return captions;
    }

    // Null when no shown key carries the character; hidden keys of an earlier build are never
    // returned.
    QPushButton* keyFor(const QString& character) {
        for (QPushButton* key : shownKeys()) {
            if (captionOf(key) == character)
                return key;
        }
        return nullptr;
    }
    // Stops at the first character without a key and returns false; the keys clicked before it
    // have already taken effect.
    bool pressKeys(const QString& characters) {
        for (const QChar character : characters) {
            QPushButton* key = keyFor(QString(character));
            if (!key)
                return false;
            QTest::mouseClick(key, Qt::LeftButton);
        }
        return true;
    }
};

// Column by column, each column's characters from the top row down.
QString readColumns(const QStringList& columns) {
    // Joins KM, RS, UA, P to KMRSUAP, which is also the order of the characters in the level list.
    return columns.join(QString());
}

} // namespace

class OnScreenKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void theKeysAreTheCharactersTaughtSoFarFilledColumnByColumn_data();
    void theKeysAreTheCharactersTaughtSoFarFilledColumnByColumn();
    void pressingKeysAppendsTheirCharactersToTheCheckLogEntryInOrder_data();
    void pressingKeysAppendsTheirCharactersToTheCheckLogEntryInOrder();
    void aKeyPressAddsOneCharacterEvenWhenTheTemplateHasAListener();
    void theKeyboardKeepsTheCharactersOfItsLastBuildUntilItIsShownAgain();
    void theKeyboardButtonsShowAndHideTheKeyboardPanel();
};

// The rows are the character count divided by six columns, rounded up: 7 characters need 2 rows,
// 44 need 8. Columns are filled from the top, so 44 characters make five columns of 8 and a last
// one of 4.
void OnScreenKeyboardTest::theKeysAreTheCharactersTaughtSoFarFilledColumnByColumn_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("rows");

    QTest::newRow("no characters: no key and no row") << -1 << QStringList{} << 0;
    QTest::newRow("level 1: two keys in the top row") << 1 << QStringList{"K", "M"} << 1;
    QTest::newRow("level 5: six characters fill one row")
        << 5 << QStringList{"K", "M", "R", "S", "U", "A"} << 1;
    QTest::newRow("level 6: a seventh character makes columns of two, four of them used")
        << 6 << QStringList{"KM", "RS", "UA", "P"} << 2;
    QTest::newRow("level 11: twelve characters fill two rows")
        << 11 << QStringList{"KM", "RS", "UA", "PT", "LO", "WI"} << 2;
    QTest::newRow("level 43: all 44 characters in eight rows")
        << 43 << QStringList{"KMRSUAPT", "LOWI.NJE", "F0Y,VG5/", "Q9ZH38B?", "427C1D6X", "-():"} << 8;
}

void OnScreenKeyboardTest::theKeysAreTheCharactersTaughtSoFarFilledColumnByColumn() {
    QFETCH(int, level);
    QFETCH(QStringList, columns);
    QFETCH(int, rows);
    KeyboardScene scene;
    scene.offerCharactersOfLevel(level);

    scene.showKeyboard();

    // numRows is a float, and QCOMPARE needs both sides to have the same type.
    QCOMPARE(scene.keyboard().numRows, float(rows));
    const QList<QPushButton*> keys = scene.keys();
    QCOMPARE(scene.captionsOf(keys), readColumns(columns));
    // The template button's width is the side of a square grid cell.
    const int cell = scene.keyboard().letterBtn->width();
    const QRect area = scene.keyboard().keyboardPanel->rect();
    // With no characters this loop does not run, and the two comparisons above carry the whole
    // check.
    for (QPushButton* key : keys) {
        const QString caption = scene.captionOf(key);
        // The division below is exact only for a key that sits on a cell corner. With a cell of
        // 50, a key at (100, 50) is in column 2, row 1, where level 6 expects A.
        QVERIFY2(key->x() % cell == 0 && key->y() % cell == 0, qPrintable(caption));
        const int column = key->x() / cell;
        const int row = key->y() / cell;
        // Guards the indexing on the next line, since a key outside the expected grid has no
        // character to compare with.
        QVERIFY2(column < columns.size() && row < columns[column].size(), qPrintable(caption));
        QCOMPARE(caption, QString(columns[column][row]));
        QCOMPARE(key->size(), QSize(cell, cell));
        QCOMPARE(key->findChild<QLabel*>()->font().pixelSize(), 40);
        QVERIFY2(area.contains(key->geometry()), qPrintable(caption));
        QVERIFY(key->isVisibleTo(scene.keyboard().keyboardPanel));
    }
}

// The pressed characters all come from K M R S, the four keys that the test offers at level 3.
void OnScreenKeyboardTest::pressingKeysAppendsTheirCharactersToTheCheckLogEntryInOrder_data() {
    QTest::addColumn<QString>("copySoFar");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("into an empty entry") << QString() << QStringLiteral("SKMR") << QStringLiteral("SKMR");
    QTest::newRow("K twice after what the entry holds")
        << QStringLiteral("CQ ") << QStringLiteral("KK") << QStringLiteral("CQ KK");
    QTest::newRow("the same key again after typing")
        << QStringLiteral("R") << QStringLiteral("MMS") << QStringLiteral("RMMS");
}

void OnScreenKeyboardTest::pressingKeysAppendsTheirCharactersToTheCheckLogEntryInOrder() {
    QFETCH(QString, copySoFar);
    QFETCH(QString, pressed);
    QFETCH(QString, expected);
    KeyboardScene scene;
    scene.offerCharactersOfLevel(3);
    scene.showKeyboard();
    scene.entry().setText(copySoFar);
    // Attached after setText, so that the text placed there beforehand is not counted as a change.
    QSignalSpy changes(&scene.entry(), &QLineEdit::textChanged);

    QVERIFY(scene.pressKeys(pressed));

    QCOMPARE(scene.entry().text(), expected);
    // Every press goes through the entry's own change notification, as typing does.
    QCOMPARE(changes.count(), pressed.size());
    // The signal's argument is the full text after the last press, not just the added character.
    QCOMPARE(changes.last().first().toString(), expected);
}

void OnScreenKeyboardTest::aKeyPressAddsOneCharacterEvenWhenTheTemplateHasAListener() {
    KeyboardScene scene;
    scene.offerCharactersOfLevel(1);
    // Connected before the keyboard is built, so a key that copied this listener or passed its
    // click on to the template would add a # to the entry.
    QObject::connect(scene.keyboard().letterBtn, &QPushButton::clicked, &scene.entry(),
                     [&scene] { scene.entry().insert(QStringLiteral("#")); });

    scene.showKeyboard();
    QVERIFY(scene.pressKeys(QStringLiteral("K")));

    QCOMPARE(scene.entry().text(), QStringLiteral("K"));
}

void OnScreenKeyboardTest::theKeyboardKeepsTheCharactersOfItsLastBuildUntilItIsShownAgain() {
    KeyboardScene scene;
    scene.offerCharactersOfLevel(3);
    scene.showKeyboard();
    QCOMPARE(scene.captionsOf(scene.keys()), QStringLiteral("KMRS"));

    scene.offerCharactersOfLevel(6);
    // Neither the longer list nor five passing frames changes the keys; that takes another click
    // on the show button.
    scene.fixture.step(5);
    QCOMPARE(scene.captionsOf(scene.keys()), QStringLiteral("KMRS"));

    // Clicked directly instead of through showKeyboard, which would step the frame and skip the
    // moment checked next, when old and new keys exist together.
    QTest::mouseClick(scene.button(QStringLiteral("ShowKeyboardBtn")), Qt::LeftButton);
    // The old keys vanish from sight at once and are destroyed when the frame ends.
    QCOMPARE(scene.captionsOf(scene.shownKeys()), QStringLiteral("KMRSUAP"));
    scene.fixture.step();
    QCOMPARE(scene.captionsOf(scene.keys()), QStringLiteral("KMRSUAP"));
    // Seven characters over six columns spill into a second row.
    QCOMPARE(scene.keyboard().numRows, 2.0f);
}

void OnScreenKeyboardTest::theKeyboardButtonsShowAndHideTheKeyboardPanel() {
    KeyboardScene scene;
    scene.offerCharactersOfLevel(2);
    QWidget* panel = scene.ui().keyboardPanel;
    // Relative to the canvas, so this tells whether the panel itself is closed, whatever the
    // window's state.
    QVERIFY(!panel->isVisibleTo(scene.canvas()));

    scene.showKeyboard();
    QVERIFY(panel->isVisibleTo(scene.canvas()));
    QCOMPARE(scene.captionsOf(scene.shownKeys()), QStringLiteral("KMR"));
    // Large enough to hit with a fingertip.
    QVERIFY(scene.keyboard().letterBtn->width() >= 48);

    QTest::mouseClick(scene.button(QStringLiteral("HideKeyboardBtn")), Qt::LeftButton);
    QVERIFY(!panel->isVisibleTo(scene.canvas()));
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(OnScreenKeyboardTest)
#include "OnScreenKeyboardTest.moc"
