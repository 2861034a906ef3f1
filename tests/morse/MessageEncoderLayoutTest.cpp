/*
 * Runs the player's encoding step in a scene built for a chosen layout and checks two results: the
 * element list, and whether the standard check-log button is locked. Rows vary layout, aid and
 * text. The sign is expected on mobile whatever the aid says, and on standard only with the aid
 * on.
 */
#include "PlayerScene.h"
#include "TokenNotation.h"
#include "ui/layout/LayoutManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/Fader.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// Makes the type known to Qt's meta-type system for the "layout" column; the macro has to stand at
// global scope.
Q_DECLARE_METATYPE(LayoutModes)

namespace {

// " <BT>": the word gap, "<" with its flash_space, then B and T run together as -...-.
QStringList endOfMessageSign() {
    return tokens(u"wc"
                  "_"
                  "-_._._._-"
                  "_"
                  "_");
}

} // namespace

class MessageEncoderLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void theEndOfMessageSignFollowsTheAidAndTheLayout_data();
    void theEndOfMessageSignFollowsTheAidAndTheLayout();
};

void MessageEncoderLayoutTest::theEndOfMessageSignFollowsTheAidAndTheLayout_data() {
    QTest::addColumn<LayoutModes>("layout");
    QTest::addColumn<bool>("aid");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("withSign");

    // With the sign behind it E is no longer the last character, so a character_space follows it
    // instead of the flash_space in the rows without the sign.
    const QStringList signedE = tokens(u".c") + endOfMessageSign();
    QTest::newRow("standard layout, aid off")
        << LayoutModes::STANDARD << false << "E" << tokens(u"._") << false;
    QTest::newRow("standard layout, aid off, empty text")
        << LayoutModes::STANDARD << false << QString() << QStringList() << false;
    QTest::newRow("standard layout, aid on") << LayoutModes::STANDARD << true << "E" << signedE << true;
    QTest::newRow("standard layout, aid on, empty text")
        << LayoutModes::STANDARD << true << QString() << endOfMessageSign() << true;
    QTest::newRow("mobile layout, aid off") << LayoutModes::MOBILE << false << "E" << signedE << true;
    QTest::newRow("mobile layout, aid on") << LayoutModes::MOBILE << true << "E" << signedE << true;
}

void MessageEncoderLayoutTest::theEndOfMessageSignFollowsTheAidAndTheLayout() {
    QFETCH(LayoutModes, layout);
    QFETCH(bool, aid);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QFETCH(bool, withSign);
    PlayerScene scene(layout);
    // Guards the rows themselves: with the wrong layout active, the later checks would prove
    // nothing.
    QCOMPARE(LayoutManager::instance->currentLayout(), layout);
    scene.setAid(aid);
    QPushButton* checkLog = UIManager::instance->CheckLogBtn;
    // Enabled beforehand, so that a disabled button at the end can only come from what follows.
    checkLog->setEnabled(true);

    const ElementList list = scene.player().convertToMorseCode(text);
    scene.fixture.step(2);

    QCOMPARE(*list, expected);
    // The sign locks the standard check-log button, in either layout, until the message has played.
    QCOMPARE(checkLog->isEnabled(), !withSign);
    QCOMPARE(Fader::opacity(checkLogCaption()), withSign ? 0.02 : 1.0);
}

// The scene works with widgets, which need the full application object that QTEST_MAIN creates.
QTEST_MAIN(MessageEncoderLayoutTest)
#include "MessageEncoderLayoutTest.moc"
