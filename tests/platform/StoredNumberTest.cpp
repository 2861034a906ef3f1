/*
 * Checks that a StoredNumber reads back from a QSettings store only a whole number within its
 * range, and gives its fallback for anything else. Loading leaves an unusable text in place, and
 * storing refuses a number outside the range. The tests share one INI file, emptied by init()
 * before each of them.
 */
#include "platform/StoredNumber.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using platform::StoredNumber;

namespace {

// The range is 300 to 1200 with both ends included, and 600 is the fallback: 299 and 1201 load as
// 600.
const StoredNumber kPitch(QStringLiteral("Pitch"), 300, 1200, 600);

} // namespace

class StoredNumberTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(m_folder.isValid());
        m_settings = std::make_unique<QSettings>(m_folder.filePath(QStringLiteral("settings.ini")),
                                                 QSettings::IniFormat);
        m_settings->clear();
    }

    void a_stored_number_is_read_back_only_within_its_range_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("loaded");
        QTest::newRow("nothing stored gives the fallback") << QVariant() << 600;
        QTest::newRow("a number in the range") << QVariant(QStringLiteral("750")) << 750;
        QTest::newRow("the lowest") << QVariant(QStringLiteral("300")) << 300;
        QTest::newRow("the highest") << QVariant(QStringLiteral("1200")) << 1200;
        QTest::newRow("below the range") << QVariant(QStringLiteral("299")) << 600;
        QTest::newRow("above the range") << QVariant(QStringLiteral("1201")) << 600;
        QTest::newRow("not a number") << QVariant(QStringLiteral("loud")) << 600;
        // 650.5 lies inside the range but is not a whole number, so it gives 600 rather than being
        // rounded or cut to 650.
        QTest::newRow("a fraction") << QVariant(QStringLiteral("650.5")) << 600;
        QTest::newRow("an empty text") << QVariant(QString()) << 600;
    }
    void a_stored_number_is_read_back_only_within_its_range() {
        QFETCH(QVariant, stored);
        QFETCH(int, loaded);
        if (stored.isValid())
            m_settings->setValue(kPitch.key(), stored);
        QCOMPARE(kPitch.load(*m_settings), loaded);
    }

    void an_unreadable_stored_value_stays_until_a_value_replaces_it() {
        m_settings->setValue(kPitch.key(), QStringLiteral("loud"));
        // Has to come before the load that logs the warning; Qt Test also fails the test if no
        // message matches.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"loud\" for Pitch")));
        QCOMPARE(kPitch.load(*m_settings), 600);
        QCOMPARE(m_settings->value(kPitch.key()).toString(), QStringLiteral("loud"));
        QVERIFY(kPitch.store(*m_settings, 900));
        QCOMPARE(kPitch.load(*m_settings), 900);
    }

    void a_value_outside_the_range_is_refused_and_leaves_the_store_as_it_was() {
        QVERIFY(kPitch.store(*m_settings, 800));
        QVERIFY(!kPitch.store(*m_settings, 1300));
        QVERIFY(!kPitch.store(*m_settings, 0));
        // The raw text shows that neither refused number was written.
        QCOMPARE(m_settings->value(kPitch.key()).toString(), QStringLiteral("800"));
        QCOMPARE(kPitch.load(*m_settings), 800);
    }

    void a_stored_number_survives_a_new_store_on_the_same_file() {
        QVERIFY(kPitch.store(*m_settings, 1111));
        // Destroying the first QSettings writes its pending changes, so the second one finds 1111
        // in the file.
        m_settings.reset();
        QSettings reopened(m_folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        QCOMPARE(kPitch.load(reopened), 1111);
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<QSettings> m_settings;
};

QTEST_GUILESS_MAIN(StoredNumberTest)
#include "StoredNumberTest.moc"
