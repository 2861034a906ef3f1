/*
 * Checks a choice kept under one settings key: what load gives back for stored texts, which values
 * store takes, and how storeTelling reports a failed write. The tests share one constant choice
 * and one settings file in a temporary folder. That folder lives as long as the test object, so
 * init opens the file anew and empties it before each test. The last test leaves that file aside
 * at first and uses a path that cannot be written.
 */
#include "platform/StoredChoice.h"

#include "platform/SettingsStore.h"
#include "platform/StudentNotices.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using platform::StoredChoice;

namespace {

// The fallback is itself one of the two allowed words, so a test that expects "second" cannot pass
// by falling back.
const StoredChoice kDecoderLike(QStringLiteral("Choice"), {QStringLiteral("first"), QStringLiteral("second")},
                                QStringLiteral("first"));

} // namespace

class StoredChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(m_folder.isValid());
        m_settings = std::make_unique<QSettings>(m_folder.filePath(QStringLiteral("settings.ini")),
                                                 QSettings::IniFormat);
        // The file outlives a single test, so a value left by the one before would otherwise be
        // loaded here.
        m_settings->clear();
    }

    void a_stored_text_is_read_back_only_when_it_is_an_allowed_value_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("nothing stored gives the fallback") << QVariant() << "first";
        QTest::newRow("an allowed value is read back") << QVariant(QStringLiteral("second")) << "second";
        QTest::newRow("an unknown word gives the fallback") << QVariant(QStringLiteral("third")) << "first";
        QTest::newRow("another case gives the fallback") << QVariant(QStringLiteral("Second")) << "first";
        // An empty text is still a valid QVariant, so this row writes the key, while the first row
        // leaves it absent.
        QTest::newRow("an empty text gives the fallback") << QVariant(QString()) << "first";
    }
    void a_stored_text_is_read_back_only_when_it_is_an_allowed_value() {
        QFETCH(QVariant, stored);
        QFETCH(QString, loaded);
        if (stored.isValid())
            m_settings->setValue(kDecoderLike.key(), stored);
        QCOMPARE(kDecoderLike.load(*m_settings), loaded);
    }

    void an_unreadable_stored_text_stays_until_a_choice_replaces_it() {
        m_settings->setValue(kDecoderLike.key(), QStringLiteral("third"));
        QCOMPARE(kDecoderLike.load(*m_settings), QStringLiteral("first"));
        // Loading must not repair the store: the fallback is only returned, and "third" stays
        // under the key until store replaces it.
        QCOMPARE(m_settings->value(kDecoderLike.key()).toString(), QStringLiteral("third"));
        QVERIFY(kDecoderLike.store(*m_settings, QStringLiteral("second")));
        QCOMPARE(kDecoderLike.load(*m_settings), QStringLiteral("second"));
    }

    void a_value_outside_the_choices_is_refused_and_leaves_the_store_as_it_was() {
        QVERIFY(kDecoderLike.store(*m_settings, QStringLiteral("second")));
        QVERIFY(!kDecoderLike.store(*m_settings, QStringLiteral("third")));
        QCOMPARE(m_settings->value(kDecoderLike.key()).toString(), QStringLiteral("second"));
        QVERIFY(!kDecoderLike.store(*m_settings, QString()));
        QCOMPARE(kDecoderLike.load(*m_settings), QStringLiteral("second"));
    }

    void a_stored_choice_survives_a_new_store_on_the_same_file() {
        QVERIFY(kDecoderLike.store(*m_settings, QStringLiteral("second")));
        QSettings reopened(m_folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        QCOMPARE(kDecoderLike.load(reopened), QStringLiteral("second"));
    }

    void a_choice_the_stores_file_does_not_take_is_reported_and_told() {
        // A folder where the store's file goes: the store keeps the value in memory only.
        const QString blocked = m_folder.filePath(QStringLiteral("blocked.ini"));
        QVERIFY(QDir().mkpath(blocked));
        QSettings settings(blocked, QSettings::IniFormat);
        platform::StudentNotices notices;
        // QTest fails a test whose expected message never comes, so these two lines also require
        // both warnings. They have to be registered before the call that logs them.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Choice could not be stored")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Told the student")));
        // "second" is an allowed value, so false here comes from the failed write and not from a
        // refused choice.
        QVERIFY(!kDecoderLike.storeTelling(settings, QStringLiteral("second"), notices));
        QCOMPARE(notices.lines(), QStringList{platform::SettingsStore::notStoredLine()});

        // A store that takes it says nothing.
        platform::StudentNotices quiet;
        QVERIFY(kDecoderLike.storeTelling(*m_settings, QStringLiteral("second"), quiet));
        QCOMPARE(quiet.lines(), QStringList());
    }

private:
    // Declared before m_settings so that it is destroyed after it: QSettings may still write its
    // file while it is being destroyed.
    QTemporaryDir m_folder;
    std::unique_ptr<QSettings> m_settings;
};

QTEST_GUILESS_MAIN(StoredChoiceTest)
#include "StoredChoiceTest.moc"
