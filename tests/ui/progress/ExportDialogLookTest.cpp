/*
 * Measures whether the text in the export's file dialog can be read against its ground, from
 * palette colours and not from pixels. A data-driven test boots the program in the desktop or the
 * touch layout on a scripted history, opens the progress screen and then its export, and leaves
 * the dialog open. The shared check finds that dialog among the application's top-level widgets,
 * gathers pairs of ink and ground from it, and turns each pair into a contrast ratio by way of
 * linear channels and luminance. The dialog has to be visible when the check runs.
 */
#include "ProgressHistory.h"
#include "TouchScene.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cmath>

namespace {

// Undoes the sRGB curve of a channel from 0 to 255, giving linear light from 0 to 1. Values up to
// 10 take the straight part; 128 is 0.502 and comes out near 0.216.
double channel(double value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1.
double luminance(const QColor& colour) {
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrast(const QColor& a, const QColor& b) {
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    // The 0.05 keeps the divisor above zero for black: white on black is 1.05 / 0.05 = 21.
    return (lighter + 0.05) / (darker + 0.05);
}

QFileDialog* shownFileDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Each kind of widget in the dialog with the ink and ground it is drawn in.
struct Reading {
    QString what;
    QColor ink;
    QColor ground;
};

QList<Reading> readingsOf(QFileDialog* dialog) {
    QList<Reading> readings;
    const auto add = [&readings](const QString& what, const QWidget* widget, QPalette::ColorRole ink,
                                 QPalette::ColorRole ground) {
        // A widget that is not found adds no reading, which the check notices by its count of
        // five.
        if (widget)
            readings.append({what, widget->palette().color(ink), widget->palette().color(ground)});
    };
    add(QStringLiteral("the dialog's captions"), dialog->findChild<QLabel*>(), QPalette::WindowText,
        QPalette::Window);
    add(QStringLiteral("the file name"), dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")),
        QPalette::Text, QPalette::Base);
    add(QStringLiteral("the list of files"),
        dialog->findChild<QAbstractItemView*>(QStringLiteral("listView")), QPalette::Text, QPalette::Base);
    // The same list again, with the palette's selection colours, which can be read with no row
    // chosen.
    add(QStringLiteral("a chosen file"), dialog->findChild<QAbstractItemView*>(QStringLiteral("listView")),
        QPalette::HighlightedText, QPalette::Highlight);
    add(QStringLiteral("the buttons"), dialog->findChild<QPushButton*>(), QPalette::ButtonText,
        QPalette::Button);
    return readings;
}

} // namespace

// The export's file dialog is read like the rest of the trainer: every text in it stands out
// from its ground at least as far as a readable text must (4.5 : 1), in either layout.
class ExportDialogLookTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        if (QFileDialog* dialog = shownFileDialog())
            dialog->reject();
    }

    void everyTextOfTheExportDialogIsReadable_data() {
        QTest::addColumn<bool>("touch");
        QTest::newRow("desktop") << false;
        QTest::newRow("touch") << true;
    }

    void everyTextOfTheExportDialogIsReadable() {
        QFETCH(bool, touch);
        if (touch) {
            TouchScene scene;
            ProgressHistory::writeScripted(scene.fixture.dataFolder(), 3);
            scene.boot();
            QVERIFY(scene.tapNamed(QStringLiteral("progressBtn")));
            scene.fixture.step(2);
            QVERIFY(scene.tapNamed(QStringLiteral("progressExportBtn")));
            scene.fixture.step(2);
            checkEveryTextIsReadable();
        } else {
            ExerciseScene scene;
            ProgressHistory::writeScripted(scene.fixture.dataFolder(), 3);
            scene.boot();
            QVERIFY(scene.press(QStringLiteral("progressBtn")));
            scene.fixture.step(2);
            QVERIFY(scene.press(QStringLiteral("progressExportBtn")));
            scene.fixture.step(2);
            checkEveryTextIsReadable();
        }
    }

private:
    static void checkEveryTextIsReadable() {
        QFileDialog* dialog = shownFileDialog();
        // A failed QVERIFY returns from this function only, so callers make the check their last
        // step.
        QVERIFY(dialog);
        const QList<Reading> readings = readingsOf(dialog);
        QCOMPARE(readings.size(), 5);
        for (const Reading& reading : readings) {
            const double ratio = contrast(reading.ink, reading.ground);
            // The unrounded ratio decides: 4.499 fails although the message prints it as 4.50.
            QVERIFY2(ratio >= 4.5,
                     qPrintable(QStringLiteral("%1: %2 on %3, %4 : 1")
                                    .arg(reading.what, reading.ink.name(), reading.ground.name())
                                    .arg(ratio, 0, 'f', 2)));
        }
    }
};

QTEST_MAIN(ExportDialogLookTest)
#include "ExportDialogLookTest.moc"
