#include "ui/layout/SpaceBarKeyingFilter.h"

#include "exercise/GameManager.h"
#include "keying/CalibrateScreen.h"
#include "keying/Transmitter.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"

#include <QCoreApplication>
#include <QKeyEvent>

SpaceBarKeyingFilter::SpaceBarKeyingFilter(QObject* parent)
    : QObject(parent) {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

SpaceBarKeyingFilter::~SpaceBarKeyingFilter() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool SpaceBarKeyingFilter::spaceBarKeys() {
    return keyingExerciseUnderWay() || calibrationMeasuring();
}

// Accepting the shortcut override as well keeps any shortcut bound to the space bar quiet.
bool SpaceBarKeyingFilter::eventFilter(QObject* watched, QEvent* event) {
    if (isSpaceForAWidget(watched, event) && spaceBarKeys()) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// The window's own event is left alone: the keyboard snapshot reads that one.
bool SpaceBarKeyingFilter::isSpaceForAWidget(const QObject* watched, const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return watched->isWidgetType() && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Space;
    default:
        return false;
    }
}

// From the request of a transmit-practice or conversation message, through the 3 seconds before
// it is shown, to the return to the menu; and whenever the key decoder listens.
bool SpaceBarKeyingFilter::keyingExerciseUnderWay() {
    if (Transmitter::instance && Transmitter::instance->isKeying())
        return true;
    const GameManager* game = GameManager::instance;
    const UIManager* ui = UIManager::instance;
    if (!game || !ui)
        return false;
    const bool keyingKind =
        game->gameMode == GameModes::PRACTICE_XMIT || game->gameMode == GameModes::CONVERSATION;
    return keyingKind && !ui->isMenuOn;
}

// A calibration goes on counting releases when its screen is closed, so the spaces stay with
// it until the third release.
bool SpaceBarKeyingFilter::calibrationMeasuring() {
    const UIManager* ui = UIManager::instance;
    const MobileManager* touch = MobileManager::instance;
    return (ui && ui->calibrateScreen && ui->calibrateScreen->inCalibration) ||
           (touch && touch->calibrateScreen && touch->calibrateScreen->inCalibration);
}
