/*
 * Builds the steps of a tour, and the key events and press plans they use. The factories only fill
 * in a Step, so nothing touches the program until a runner plays it. Clicking, choosing and
 * entering are Do steps that look their control up when they run, so a tour can be put together
 * before its widgets exist.
 */
#include "Tour.h"

#include "morse/MorseCharacter.h"
#include "morse/UnitCharacterName.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace shots {

Step doing(const QString& what, std::function<QString()> act) {
    Step step;
    step.kind = Step::Kind::Do;
    step.what = what;
    step.act = std::move(act);
    return step;
}

Step waitFor(const QString& what, double allowedSeconds, std::function<bool()> ready) {
    Step step;
    step.kind = Step::Kind::WaitFor;
    step.what = what;
    step.seconds = allowedSeconds;
    step.ready = std::move(ready);
    return step;
}

Step settle(const QString& what, double seconds) {
    Step step;
    step.kind = Step::Kind::Settle;
    step.what = what;
    step.seconds = seconds;
    return step;
}

Step frames(int count) {
    Step step;
    step.kind = Step::Kind::Frames;
    step.what = count == 1 ? QStringLiteral("the next frame") : QStringLiteral("%1 frames").arg(count);
    step.frames = count;
    return step;
}

// The allowance runs from the step's start and covers the whole plan with its rest: a plan that
// ends 12 s in fails under an allowance of 10.
Step pressing(const QString& what, double allowedSeconds, std::function<Presses(double began)> plan,
              std::function<QString(bool down)> key) {
    Step step;
    step.kind = Step::Kind::Press;
    step.what = what;
    step.seconds = allowedSeconds;
    step.plan = std::move(plan);
    step.key = std::move(key);
    return step;
}

Step picture(const QString& name, std::function<QString(const QImage&)> check) {
    Step step;
    step.kind = Step::Kind::Picture;
    step.what = name;
    step.check = std::move(check);
    return step;
}

Step click(const QString& what, std::function<QWidget*()> find) {
    return doing(what, [what, find = std::move(find)] {
        auto* button = qobject_cast<QAbstractButton*>(find());
        // A null from `find`, or a widget that is no button, leaves `button` null, which usable()
        // turns down as well.
        if (!usable(button))
            return QStringLiteral("%1 cannot be pressed").arg(what);
        button->click();
        return QString();
    });
}

Step choose(std::function<QWidget*()> find, int option) {
    return doing(QStringLiteral("option %1").arg(option), [find = std::move(find), option] {
        if (auto* list = qobject_cast<QComboBox*>(find()))
            list->setCurrentIndex(option);
        return QString();
    });
}

Step enter(std::function<QWidget*()> find, const QString& text) {
    return doing(QStringLiteral("\"%1\"").arg(text), [find = std::move(find), text] {
        if (auto* field = qobject_cast<QLineEdit*>(find())) {
            field->selectAll();
            typeInto(field, text);
            pressKey(field, Qt::Key_Return, QString());
        }
        return QString();
    });
}

// sendEvent() delivers at once and leaves the event with the caller, so both can live on the stack
// and the press is handled before the release is sent.
void pressKey(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

void typeInto(QWidget* target, const QString& text) {
    for (const QChar character : text) {
        const QChar upper = character.toUpper();
        // Qt's key codes for letters and digits equal the capital's character code, so "a" goes
        // out as Key_A (0x41) while its text stays "a".
        const int key = upper == QLatin1Char(' ') ? int(Qt::Key_Space) : int(upper.unicode());
        pressKey(target, key, QString(character));
    }
}

bool usable(const QWidget* widget) {
    return widget && widget->isVisible() && widget->isEnabled();
}

QString sizeName(QSize size) {
    return QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
}

Presses keyedBy(const Hand& hand, const QString& text, double start, double rest) {
    QList<Press> presses;
    double at = start;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        for (const QChar character : word) {
            for (const QString& element : MorseCharacter::getCharacter(QString(character))) {
                if (element != UnitCharacterName::DOT && element != UnitCharacterName::DASH)
                    continue;
                double held = element == UnitCharacterName::DOT ? hand.dot : hand.dash;
                // presses.size() is the index of the press about to be added, so the default
                // longPress of -1 matches none.
                if (presses.size() == hand.longPress)
                    held = hand.longHold;
                presses.append({at, at + held});
                at += held + hand.elementGap;
            }
            // The last element has already added its own gap, so only the difference is added
            // here, and again after a word. With a dot of 0.1, gaps of 0.1, 0.3 and 0.7 and a
            // start of 0, a lone dot ends at 0.1 and `at` goes 0.2, 0.4, 0.8: one full word gap
            // after it.
            at += hand.characterGap - hand.elementGap;
        }
        at += hand.wordGap - hand.characterGap;
    }
    return {presses, at + rest};
}

} // namespace shots
