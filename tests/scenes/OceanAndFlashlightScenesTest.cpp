/*
 * Drives the booted trainer through its own menus and checks what the sea, flashlight and signal
 * lamp scenes then hold and draw. Trainer boots the program in one layout and makes a student's
 * choices; each choice runs a few frames, after which the tests look up scene objects and widgets
 * by name and compare positions, sizes or grabbed pictures. Some picture tests set the grab beside
 * a reference drawn or enlarged in the test itself, within a small tolerance. One test goes
 * without the program and builds the sea on a bare frame loop.
 */
#include "ProgramFixture.h"
#include "StudentInput.h"
#include "exercise/Background.h"
#include "exercise/GameManager.h"
#include "exercise/PersistentDataManager.h"
#include "exercise/PlayerData.h"
#include "platform/FrameLoop.h"
#include "platform/ManualDriver.h"
#include "platform/SceneManager.h"
#include "scenes/FlashlightView.h"
#include "scenes/LightImage.h"
#include "scenes/OceanSceneDefinition.h"
#include "scenes/OceanSceneDetails.h"
#include "scenes/OceanView.h"
#include "scenes/OceanViewDefinition.h"
#include "scenes/ShipModel.h"
#include "scenes/SignalLampView.h"
#include "scenes/SpatialObject.h"
#include "scenes/drawings/SceneDrawings.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/BinocularMask.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <functional>
#include <optional>

using drawings::ShipKind;

namespace {

enum class Layout { Standard, Mobile };

// Boots the trainer in one layout; the mobile layout through the developers' override.
class Trainer {
public:
    explicit Trainer(Layout layout)
        : m_layout(layout) {
        // The boot runs inside inTheLayout because the environment variable that selects the
        // mobile layout is set just for the length of that call.
        inTheLayout([this] { m_fixture.boot(); });
        // The menu slides in and settles within a second.
        m_fixture.stepSeconds(1.0);
    }

    ProgramFixture& fixture() { return m_fixture; }

    // Null means either that the scene was not found or that it holds no object of that type and
    // name. Tests use this both to find an object and to show that its scene is gone.
    template <typename T = platform::SceneObject> T* objectIn(const QString& scene, const QString& name) {
        platform::Scene* found = m_fixture.program().scenes().scene(scene);
        return found ? found->findChild<T*>(name) : nullptr;
    }
    template <typename T> T* widget(const QString& name) { return m_fixture.window().findChild<T*>(name); }

    // Picks the option of that text in the menu's dropdown, as a student does.
    void chooseIn(const QString& dropdownName, const QString& option) {
        // A failed check in these helpers leaves the helper, not the calling test. The test is
        // marked as failed but runs on, so the first message reported is the one to read.
        auto* dropdown = widget<QComboBox>(dropdownName);
        QVERIFY2(dropdown, qPrintable(dropdownName));
        const int index = dropdown->findText(option);
        QVERIFY2(index >= 0, qPrintable(option));
        // The touch layout's dropdown cannot be clicked before its screen is open, so this comes
        // ahead of the choice.
        openTheMobileDisplayScreen();
        QVERIFY2(student::choose(dropdown, index), qPrintable(student::whyNotClickable(dropdown)));
        // The frames let the choice take effect before the caller looks for the objects of the
        // chosen scene.
        m_fixture.step(3);
    }
    void chooseBackground(const QString& option) {
        chooseIn(isMobile() ? QStringLiteral("lightOptionsDropdown") : QStringLiteral("backgroundSelection"),
                 option);
    }
    // The index counts the four distances from the nearest: 0 is 0.25 nautical miles and 3 is 1
    // nautical mile.
    void chooseDistance(int index) {
        const QString name =
            isMobile() ? QStringLiteral("transLightDistDropdown") : QStringLiteral("transmitLightDistance");
        auto* dropdown = widget<QComboBox>(name);
        QVERIFY(dropdown);
        openTheMobileDisplayScreen();
        // The panel is opened just when the dropdown is out of reach. Pressing the button on a
        // second call could close the panel that the first call opened.
        if (!isMobile() && !student::canClick(dropdown)) {
            // Under the advanced settings, which slide in and settle within a second.
            auto* advanced = widget<QPushButton>(QStringLiteral("advanceSettingsBtn"));
            QVERIFY2(m_fixture.click(advanced), qPrintable(student::whyNotClickable(advanced)));
            m_fixture.stepSeconds(1.0);
        }
        QVERIFY2(student::choose(dropdown, index), qPrintable(student::whyNotClickable(dropdown)));
        m_fixture.step(2);
    }
    // Asks the window what is shown instead of trusting m_layout, so the helpers follow the layout
    // the program really came up with.
    bool isMobile() { return widget<QWidget>(QStringLiteral("mobileCanvas"))->isVisible(); }
    // The touch layout keeps the light's settings on a screen of their own, opened from its menu.
    void openTheMobileDisplayScreen() {
        auto* open = widget<QPushButton>(QStringLiteral("displaySettingsPanelBtn"));
        // Where the button cannot be clicked nothing is pressed, so both choosers can call this
        // without asking for the layout first.
        if (isMobile() && open && student::canClick(open))
            QVERIFY(m_fixture.click(open));
    }

    OceanSceneDetails* ocean(const QString& scene = QStringLiteral("Ocean")) {
        return objectIn<OceanSceneDetails>(scene, QStringLiteral("OceanSceneDetails"));
    }
    OceanView* oceanView() { return widget<OceanView>(QStringLiteral("OceanView")); }

private:
    // The layout is chosen when the program starts.
    void inTheLayout(const std::function<void()>& start) {
        if (m_layout == Layout::Mobile)
            qputenv("MORSELIGHT_LAYOUT", "mobile");
        start();
        // The variable belongs to the whole process. Left set, it would put the next Trainer, even
        // a standard one, into the mobile layout.
        qunsetenv("MORSELIGHT_LAYOUT");
    }

    Layout m_layout;
    ProgramFixture m_fixture;
};

// The object tagged "LampBase" that holds the lamp, and the ship that carries it.
ShipModel* shipCarrying(const platform::SceneObject* lamp) {
    // Climbs two steps, from the lamp to its mount and from the mount to the ship. A missing lamp,
    // a parent without the tag or a mount that is not on a ship all give null, which callers check
    // in one go.
    const platform::SceneObject* mount = lamp ? lamp->parentObject() : nullptr;
    if (!mount || mount->tag() != QStringLiteral("LampBase"))
        return nullptr;
    return qobject_cast<ShipModel*>(mount->parentObject());
}

// Collects what a widget is asked to paint.
class PaintedArea : public QObject {
public:
    // The widget does not own this filter. Qt drops a filter when its object is destroyed, so
    // watching ends with the scope.
    explicit PaintedArea(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        // Returning false passes the event on, so the widget still paints itself.
        return false;
    }
};

// Where two pictures of one size differ at all.
QRegion differences(const QImage& one, const QImage& other) {
    // Compares exactly, without tolerance, and builds the region from single pixels. Both pictures
    // must have the same size, since the loops follow the first one.
    QRegion differing;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (one.pixel(x, y) != other.pixel(x, y))
                differing += QRect(x, y, 1, 1);
        }
    }
    return differing;
}

int largestChannelDifference(QRgb one, QRgb other) {
    // Alpha is left out. The colours (10, 20, 30) and (12, 15, 30) differ by 2, 5 and 0, which
    // gives 5.
    return std::max({std::abs(qRed(one) - qRed(other)), std::abs(qGreen(one) - qGreen(other)),
                     std::abs(qBlue(one) - qBlue(other))});
}

// One frame, with the paints it asks for delivered.
void stepAndPaint(ProgramFixture& fixture) {
    // The frame merely asks for repaints; Qt delivers them as events, so a grab or a counter read
    // right after step() could miss them.
    fixture.step();
    QCoreApplication::processEvents();
}

// Pixels per ship model unit upwards, as the ship is drawn, whichever way it rolls.
double shipScale(const OceanView& view) {
    const std::optional<QTransform> shown = view.shipTransform();
    // One unit upwards in the model lands at (m21, m22) on the screen, and its length stays the
    // same under rotation. With 3 and 4 the scale is 5. A view that shows no ship gives 0.
    return shown ? std::hypot(shown->m21(), shown->m22()) : 0.0;
}

// A picture drawn `factor` times larger about `centre`, as a lens would show it.
QImage magnifiedAbout(const QImage& picture, const QPointF& centre, double factor) {
    QImage magnified(picture.size(), QImage::Format_ARGB32_Premultiplied);
    magnified.fill(Qt::black);
    QPainter painter(&magnified);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The painter applies the last of these steps first: move the centre to the origin, enlarge,
    // move back. With the centre at 100 and a factor of 2, a point at 110 lands at 120 and the
    // centre stays put.
    painter.translate(centre);
    painter.scale(factor, factor);
    painter.translate(-centre);
    painter.drawImage(QPointF(0, 0), picture);
    return magnified;
}

// The dropdown is searched for this exact text, so the names need the en dash of the menu and not
// a hyphen.
const QString kLawrence = QString::fromUtf8("Ship \u2013 Lawrence");
const QString kNimitz = QString::fromUtf8("Ship \u2013 Nimitz");
const QString kFreedom = QString::fromUtf8("Ship \u2013 LCS Freedom");

} // namespace

// Lets the type travel through the columns of a data table and back out through QFETCH.
Q_DECLARE_METATYPE(ShipKind)
Q_DECLARE_METATYPE(Layout)
Q_DECLARE_METATYPE(Background)

class OceanAndFlashlightScenesTest : public QObject {
    Q_OBJECT
private slots:
    void eachShipChosenInTheMenuStandsInTheSeaWithTheLampAboard_data();
    void eachShipChosenInTheMenuStandsInTheSeaWithTheLampAboard();
    void choosingNimitzWhileLawrenceIsShownReplacesTheShipInPlace();
    void eachFlashlightChosenInTheMenuShowsItsLight_data();
    void eachFlashlightChosenInTheMenuShowsItsLight();
    void theSignalLampsLightShrinksByTwentyAStep();
    void eachLightDistanceReadsInNauticalMilesAndIsKeptAsItsNumber_data();
    void eachLightDistanceReadsInNauticalMilesAndIsKeptAsItsNumber();
    void everyStepOfLightDistanceTakesTheShipFarther_data();
    void everyStepOfLightDistanceTakesTheShipFarther();
    void theBinocularViewMagnifiesAndASecondChoiceReturnsToTheNormalView_data();
    void theBinocularViewMagnifiesAndASecondChoiceReturnsToTheNormalView();
    void theBinocularsMagnifyTheSkyAsMuchAsTheShipAboutTheirCentre_data();
    void theBinocularsMagnifyTheSkyAsMuchAsTheShipAboutTheirCentre();
    void aButtonOverTheMoonShowsItsOwnLookNotTheMoon();
    void theLampsHandlesTurnWhileTheSpaceBarIsHeld_data();
    void theLampsHandlesTurnWhileTheSpaceBarIsHeld();
    void leavingTheSeaHidesTheBinocularButtonAndLaterSettingsReachNothingGone();
    void theSeaOpenedOnItsOwnShowsTheFirstShipAndKeepsItsLight();
    void aSwitchOfTheLightRepaintsOnlyTheLightsArea_data();
    void aSwitchOfTheLightRepaintsOnlyTheLightsArea();
    void theShipKeptAsAPictureMatchesTheShipDrawnDirectly_data();
    void theShipKeptAsAPictureMatchesTheShipDrawnDirectly();
    void theShipIsDrawnAgainOnlyWhenItsScaleChanges();
    void aFlashlightAtANewDistanceEndsUpDrawnExactlyAtItsNewSize();
};

void OceanAndFlashlightScenesTest::eachShipChosenInTheMenuStandsInTheSeaWithTheLampAboard_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("sceneName");
    QTest::addColumn<ShipKind>("kind");

    QTest::newRow("Lawrence") << kLawrence << QStringLiteral("Ocean") << ShipKind::Destroyer;
    QTest::newRow("Nimitz") << kNimitz << QStringLiteral("Ocean") << ShipKind::AircraftCarrier;
    QTest::newRow("LCS Freedom") << kFreedom << QStringLiteral("Ocean") << ShipKind::LittoralCombatShip;
    QTest::newRow("night, on the Lawrence's hull")
        << QStringLiteral("Night Mode") << QStringLiteral("OceanNight") << ShipKind::Destroyer;
}

void OceanAndFlashlightScenesTest::eachShipChosenInTheMenuStandsInTheSeaWithTheLampAboard() {
    QFETCH(QString, option);
    QFETCH(QString, sceneName);
    QFETCH(ShipKind, kind);

    Trainer trainer(Layout::Standard);
    trainer.chooseBackground(option);

    OceanSceneDetails* ocean = trainer.ocean(sceneName);
    QVERIFY(ocean);
    auto* light = trainer.objectIn(sceneName, QStringLiteral("Lamp"));
    QVERIFY(light);
    // The controller has taken over the scene's light and switched it off; the sea opened on its
    // own, further down, keeps its light on.
    QCOMPARE(GameManager::instance->currentLightSource.data(), light);
    QVERIFY(!light->isActiveSelf());

    ShipModel* ship = shipCarrying(ocean->SignalLamp);
    QVERIFY2(ship, "the lamp is not on a ship's mount point");
    QCOMPARE(ship, ocean->currentLoadedShip.data());
    QCOMPARE(ship->kind(), kind);
    // At the first distance the ship stands at x = -400; further distances are measured from
    // there.
    QCOMPARE(ship->localPosition3D(), QVector3D(-400.0F, -5.0F, -2.68F));
    QCOMPARE(ocean->SignalLamp->localPosition3D(), QVector3D());
    const QList<SpatialObject*> mounts =
        trainer.objectIn(sceneName, sceneName)->findChildren<SpatialObject*>();
    // Exactly one mount in the whole scene means that no other ship was left behind with a mount
    // of its own.
    QCOMPARE(std::count_if(mounts.begin(), mounts.end(),
                           [](const SpatialObject* o) { return o->tag() == QStringLiteral("LampBase"); }),
             1);

    // The light is seen, and switching it shows at once.
    OceanView* view = trainer.oceanView();
    QVERIFY(view && view->isVisible());
    const QRectF lens = view->lensRect();
    // Six pixels is the least width at which the lamp counts as visible here.
    QVERIFY2(lens.width() >= 6.0, qPrintable(QString::number(lens.width())));
    QVERIFY(view->rect().contains(lens.toRect()));
}

void OceanAndFlashlightScenesTest::choosingNimitzWhileLawrenceIsShownReplacesTheShipInPlace() {
    Trainer trainer(Layout::Standard);
    // The distance is set before the ship is chosen, so each ship that is loaded afterwards has to
    // pick up a setting made earlier: -400 - 2 x 20 = -440.
    trainer.chooseDistance(2);
    trainer.chooseBackground(kLawrence);
    OceanSceneDetails* ocean = trainer.ocean();
    QVERIFY(ocean);
    // A QPointer turns null when its object is deleted, which is how the check below sees that the
    // Lawrence is gone.
    const QPointer<ShipModel> lawrence = ocean->currentLoadedShip.data();
    QVERIFY(lawrence);
    QCOMPARE(lawrence->localPosition3D().x(), -440.0F);

    // The handlers write to this local list, so both are unsubscribed before the test ends.
    QStringList changes;
    auto& scenes = trainer.fixture().program().scenes();
    const auto loaded = scenes.sceneLoaded.subscribe([&](const QString& name) { changes << "load " + name; });
    const auto unloaded =
        scenes.sceneUnloaded.subscribe([&](const QString& name) { changes << "unload " + name; });
    trainer.chooseBackground(kNimitz);
    scenes.sceneLoaded.unsubscribe(loaded);
    scenes.sceneUnloaded.unsubscribe(unloaded);

    // No scene was loaded or unloaded. Together with the unchanged details object this shows that
    // the ship alone was exchanged.
    QCOMPARE(changes, QStringList());
    QCOMPARE(trainer.ocean(), ocean);
    QVERIFY2(!lawrence, "the Lawrence is still in the sea");
    ShipModel* nimitz = shipCarrying(ocean->SignalLamp);
    QVERIFY(nimitz);
    QCOMPARE(nimitz, ocean->currentLoadedShip.data());
    QCOMPARE(nimitz->kind(), ShipKind::AircraftCarrier);
    // The new ship stands where the old one stood, at the distance chosen before, and not back at
    // -400.
    QCOMPARE(nimitz->localPosition3D(), QVector3D(-440.0F, -5.0F, -2.68F));
    QCOMPARE(GameManager::instance->currentLightSource.data(),
             trainer.objectIn(QStringLiteral("Ocean"), "Lamp"));
}

void OceanAndFlashlightScenesTest::eachFlashlightChosenInTheMenuShowsItsLight_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("sceneName");

    QTest::addColumn<Background>("background");

    QTest::newRow("flashlight 1") << QStringLiteral("Flashlight 1") << QStringLiteral("Flashlight1")
                                  << Background::FLASHLIGHT1;
    QTest::newRow("flashlight 2") << QStringLiteral("Flashlight 2") << QStringLiteral("Flashlight2")
                                  << Background::FLASHLIGHT2;
}

// The flashlights are offered in the mobile layout only, and a choice there is kept for the
// next start.
void OceanAndFlashlightScenesTest::eachFlashlightChosenInTheMenuShowsItsLight() {
    QFETCH(QString, option);
    QFETCH(QString, sceneName);
    QFETCH(Background, background);

    Trainer trainer(Layout::Mobile);
    trainer.chooseBackground(option);
    QVERIFY(trainer.fixture().program().scenes().isLoaded(sceneName));
    // The setting is read back from storage, since that is where the next start would find it.
    const std::optional<PlayerData> stored = PersistentDataManager::LoadGame();
    QVERIFY(stored);
    QCOMPARE(stored->BackgroundEnvironment, background);

    auto* light = trainer.objectIn<LightImage>(sceneName, QStringLiteral("Lamp"));
    QVERIFY(light);
    QCOMPARE(GameManager::instance->currentLightSource.data(), light);
    QVERIFY(!light->isActiveSelf());
    QCOMPARE(light->size(), QSizeF(100, 100));
    auto* view = trainer.widget<FlashlightView>(QStringLiteral("FlashlightView"));
    QVERIFY(view && view->isVisible());
    const QRectF nearLens = view->lensRect();
    QVERIFY(!nearLens.isEmpty());

    trainer.chooseDistance(2);
    // Two steps from the nearest distance take 20 off each side twice: 100 becomes 60.
    QCOMPARE(light->size(), QSizeF(60, 60));
    QVERIFY(view->lensRect().width() < nearLens.width());
}

// The same rule where the standard menu reaches it: the signal lamp's light of 100 x 100.
void OceanAndFlashlightScenesTest::theSignalLampsLightShrinksByTwentyAStep() {
    Trainer trainer(Layout::Standard);
    // No background is chosen first: the standard layout starts with the signal lamp scene.
    auto* light = trainer.objectIn<LightImage>(QStringLiteral("SignalLampOnly"), QStringLiteral("Lamp"));
    QVERIFY(light);
    QCOMPARE(light->size(), QSizeF(100, 100));
    trainer.chooseDistance(2);
    QCOMPARE(light->size(), QSizeF(60, 60));
}

void OceanAndFlashlightScenesTest::eachLightDistanceReadsInNauticalMilesAndIsKeptAsItsNumber_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<double>("kept");

    // The shown text is short and the spoken one is written out. At a distance of 1 the spoken
    // unit turns singular.
    const struct {
        const char* shown;
        const char* spoken;
        double kept;
    } distances[] = {{"0.25 nmi", "0.25 nautical miles", 0.25},
                     {"0.5 nmi", "0.5 nautical miles", 0.5},
                     {"0.75 nmi", "0.75 nautical miles", 0.75},
                     {"1 nmi", "1 nautical mile", 1.0}};
    // Two layouts with four distances give eight rows, named for example "touch, 0.5 nmi".
    for (const Layout layout : {Layout::Standard, Layout::Mobile}) {
        for (int index = 0; index < 4; ++index) {
            const auto& distance = distances[index];
            QTest::addRow("%s, %s", layout == Layout::Standard ? "desktop" : "touch", distance.shown)
                << layout << index << QString::fromLatin1(distance.shown)
                << QString::fromLatin1(distance.spoken) << distance.kept;
        }
    }
}

void OceanAndFlashlightScenesTest::eachLightDistanceReadsInNauticalMilesAndIsKeptAsItsNumber() {
    QFETCH(Layout, layout);
    QFETCH(int, index);
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    QFETCH(double, kept);

    Trainer trainer(layout);
    trainer.chooseDistance(index);
    auto* dropdown =
        trainer.widget<QComboBox>(layout == Layout::Mobile ? QStringLiteral("transLightDistDropdown")
                                                           : QStringLiteral("transmitLightDistance"));
    QVERIFY(dropdown);
    QCOMPARE(dropdown->currentText(), shown);
    // This role holds what a screen reader says in place of the visible text.
    QCOMPARE(dropdown->itemData(index, Qt::AccessibleTextRole).toString(), spoken);
    QVERIFY2(dropdown->accessibleDescription().contains(QStringLiteral("nautical miles")),
             qPrintable(dropdown->accessibleDescription()));
    // The controller keeps a plain number, so the wording in the dropdown can change without
    // touching the stored value.
    QCOMPARE(GameManager::instance->TransmitLightDistance(), kept);
    if (layout == Layout::Mobile)
        QCOMPARE(trainer.widget<QLabel>(QStringLiteral("LightDistText"))->text(),
                 QStringLiteral("Dist: ") + shown);
}

void OceanAndFlashlightScenesTest::everyStepOfLightDistanceTakesTheShipFarther_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("option");

    QTest::newRow("standard: the ship moves away") << Layout::Standard << kLawrence;
    QTest::newRow("standard, the carrier") << Layout::Standard << kNimitz;
    // The mobile layout offers no ships, and a stored ship gives way to a background it offers:
    // no student reaches the sea there, so the rule is checked on the sea set up directly.
    QTest::newRow("mobile: the camera moves away") << Layout::Mobile << QString();
}

void OceanAndFlashlightScenesTest::everyStepOfLightDistanceTakesTheShipFarther() {
    QFETCH(Layout, layout);
    QFETCH(QString, option);

    Trainer trainer(layout);
    // An empty option stands for the mobile row, where the menu has no entry for a ship and the
    // controller is set directly.
    if (option.isEmpty())
        GameManager::instance->setBackgroundEnvironment(Background::LAWRENCE);
    else
        trainer.chooseBackground(option);
    // The direct setting has run no frames of its own yet, so the scene's objects may not be there
    // without these.
    trainer.fixture().step(3);
    OceanSceneDetails* ocean = trainer.ocean();
    QVERIFY(ocean);
    OceanView* view = trainer.oceanView();
    QVERIFY(view);

    double previousLens = view->lensRect().width();
    for (int index = 1; index <= 3; ++index) {
        trainer.chooseDistance(index);
        if (layout == Layout::Standard) {
            // The standard layout moves the ship and leaves the camera: steps 1 to 3 give -420,
            // -440 and -460.
            QCOMPARE(ocean->currentLoadedShip->localPosition3D().x(), -400.0F - 20.0F * float(index));
            QCOMPARE(ocean->SceneCamera->localPosition3D(), QVector3D());
        } else {
            // The mobile layout moves the camera instead: z goes to -60, -120 and -180 while the
            // ship stays at -400.
            QCOMPARE(ocean->SceneCamera->localPosition3D(), QVector3D(0.0F, 0.0F, -60.0F * float(index)));
            QCOMPARE(ocean->currentLoadedShip->localPosition3D().x(), -400.0F);
        }
        const double lens = view->lensRect().width();
        QVERIFY2(lens < previousLens,
                 qPrintable(QStringLiteral("step %1: %2 after %3").arg(index).arg(lens).arg(previousLens)));
        // Each step is measured against the one before, so two distances that look alike would
        // fail, not just a reversed order.
        previousLens = lens;
    }
    // Even at the farthest distance the lamp has to stay large enough to be read.
    QVERIFY2(previousLens >= 6.0, qPrintable(QString::number(previousLens)));
}

void OceanAndFlashlightScenesTest::theBinocularViewMagnifiesAndASecondChoiceReturnsToTheNormalView_data() {
    QTest::addColumn<bool>("withTheShortcut");

    QTest::newRow("the binocular button") << false;
    QTest::newRow("Alt + B") << true;
}

void OceanAndFlashlightScenesTest::theBinocularViewMagnifiesAndASecondChoiceReturnsToTheNormalView() {
    QFETCH(bool, withTheShortcut);

    Trainer trainer(Layout::Standard);
    trainer.chooseBackground(kFreedom);
    // The farthest distance puts the ship at x = -460, where the binoculars matter most.
    trainer.chooseDistance(3);
    OceanSceneDetails* ocean = trainer.ocean();
    QVERIFY(ocean);
    auto* overlay = trainer.widget<QWidget>(QStringLiteral("bigEyesPanel"));
    auto* button = trainer.widget<QPushButton>(QStringLiteral("binoBtn"));
    QVERIFY(overlay && button);
    if (!withTheShortcut) {
        // The button sits in the check log, which a receive exercise opens.
        QVERIFY(trainer.fixture().click(trainer.widget<QPushButton>(QStringLiteral("transmit"))));
        trainer.fixture().step(3);
    }
    // The same action opens and closes the binoculars, so calling this twice must lead back to the
    // start.
    const auto choose = [&] {
        if (withTheShortcut)
            trainer.fixture().pressChord(Qt::Key_Alt, Qt::Key_B);
        else
            QVERIFY2(trainer.fixture().click(button), qPrintable(student::whyNotClickable(button)));
        trainer.fixture().step(2);
    };
    const double normalLens = trainer.oceanView()->lensRect().width();

    choose();
    QVERIFY(overlay->isVisible());
    // With the camera at -200 the ship at -460 is 260 units away along x instead of 460, about
    // 1.77 times nearer. The lens is therefore expected to grow by more than 1.5 times.
    QCOMPARE(ocean->SceneCamera->localPosition3D().x(), -200.0F);
    const double binocularLens = trainer.oceanView()->lensRect().width();
    QVERIFY2(binocularLens > 1.5 * normalLens,
             qPrintable(QStringLiteral("%1 against %2").arg(binocularLens).arg(normalLens)));

    choose();
    QVERIFY(!overlay->isVisible());
    QCOMPARE(ocean->SceneCamera->localPosition3D().x(), 0.0F);
    // The normal width comes back as it was, so the binoculars leave nothing behind in the view.
    QCOMPARE(trainer.oceanView()->lensRect().width(), normalLens);
}

void OceanAndFlashlightScenesTest::theBinocularsMagnifyTheSkyAsMuchAsTheShipAboutTheirCentre_data() {
    QTest::addColumn<QString>("ship");
    QTest::addColumn<int>("distance");

    QTest::newRow("Lawrence, nearest") << kLawrence << 0;
    QTest::newRow("LCS Freedom, farthest") << kFreedom << 3;
}

// By day the sky holds still, so the sky seen through the binoculars can be set beside the sky
// of the normal view enlarged by the ship's own magnification about the binoculars' centre.
void OceanAndFlashlightScenesTest::theBinocularsMagnifyTheSkyAsMuchAsTheShipAboutTheirCentre() {
    QFETCH(QString, ship);
    QFETCH(int, distance);

    Trainer trainer(Layout::Standard);
    trainer.chooseBackground(ship);
    trainer.chooseDistance(distance);
    OceanView* view = trainer.oceanView();
    auto* mask = trainer.widget<BinocularMask>(QStringLiteral("binocularMask"));
    QVERIFY(view && mask);
    stepAndPaint(trainer.fixture());
    // Both grabs are brought to the format of the enlarged picture before their pixels are
    // compared.
    const QImage normal = view->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double normalScale = shipScale(*view);

    trainer.fixture().pressChord(Qt::Key_Alt, Qt::Key_B);
    stepAndPaint(trainer.fixture());
    QVERIFY(mask->isVisible());
    const QImage binocular = view->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The factor is measured on the ship and then applied to the sky, so the test holds for
    // whatever magnification the camera gives. From the nearest distance, 400 units shrink to 200,
    // about twice as near.
    const double factor = shipScale(*view) / normalScale;
    QVERIFY2(factor > 1.5, qPrintable(QString::number(factor)));

    // mapTo needs an ancestor as its target, so the point goes from the mask up to the window and
    // from there down into the view.
    const QPointF centre =
        view->mapFrom(&trainer.fixture().window(), mask->mapTo(&trainer.fixture().window(), mask->centre()));
    const QImage expected = magnifiedAbout(normal, centre, factor);
    // The ship is drawn anew from nearer, turned a little; only the sky around it is compared.
    QRectF shipSeen =
        view->shipTransform()->mapRect(drawings::shipBounds(trainer.ocean()->currentLoadedShip->kind()));
    // The lens is joined to the hull's bounds in case the lamp reaches beyond them; the margin of
    // 60 pixels then keeps the surroundings of both out of the comparison.
    shipSeen |= view->lensRect();
    const QRect aside = shipSeen.toAlignedRect().adjusted(-60, -60, 60, 60);
    // The principal point is a fraction of the view's height and marks the horizon. In a view 600
    // pixels high, a fraction of 0.5 would end the comparison at row 296, four pixels above the
    // water.
    const int skyBottom = int(OceanViewDefinition::standard().principalPoint.y() * view->height()) - 4;
    int compared = 0;
    int differing = 0;
    for (int y = 0; y < skyBottom; ++y) {
        for (int x = 0; x < view->width(); ++x) {
            if (aside.contains(x, y))
                continue;
            ++compared;
            // Smooth enlarging blurs the colours a little, so a pixel counts as different from
            // more than 8 of 255 on.
            if (largestChannelDifference(binocular.pixel(x, y), expected.pixel(x, y)) > 8)
                ++differing;
        }
    }
    // At least a quarter of the sky must have been compared. Otherwise a ship that covers most of
    // it would let the test pass on a handful of pixels.
    QVERIFY2(compared > view->width() * skyBottom / 4, qPrintable(QString::number(compared)));
    // One pixel in a hundred may differ: of 20000 compared, 200.
    QVERIFY2(differing <= compared / 100,
             qPrintable(QStringLiteral("%1 of %2 sky pixels differ from the normal sky magnified %3 times")
                            .arg(differing)
                            .arg(compared)
                            .arg(factor)));
}

// The moon is the brightest spot of the night sky; a button of the menu set over it looks just as
// it does over the plain dark sky: the scene behind the menu never shows through a control.
void OceanAndFlashlightScenesTest::aButtonOverTheMoonShowsItsOwnLookNotTheMoon() {
    Trainer trainer(Layout::Standard);
    trainer.chooseBackground(QStringLiteral("Night Mode"));
    stepAndPaint(trainer.fixture());
    OceanView* view = trainer.oceanView();
    auto* menu = trainer.widget<QWidget>(QStringLiteral("menuPanel"));
    QVERIFY(view && menu && menu->isVisible());
    const QImage scene = view->grab().toImage();
    const int horizon = int(OceanViewDefinition::standard().principalPoint.y() * view->height());
    QPoint moon;
    int brightest = -1;
    // The search stays above the horizon and within the menu's width, since the button is a child
    // of the menu and has to fit over the spot found.
    for (int y = 0; y < horizon; ++y) {
        for (int x = 0; x < menu->width(); ++x) {
            const QRgb pixel = scene.pixel(x, y);
            if (const int brightness = qRed(pixel) + qGreen(pixel) + qBlue(pixel); brightness > brightest) {
                brightest = brightness;
                moon = QPoint(x, y);
            }
        }
    }
    // An average of 180 for each channel confirms that the spot is the moon and not just the
    // lightest piece of a dark sky.
    QVERIFY2(brightest > 3 * 180, qPrintable(QString::number(brightest)));

    QWidget& window = trainer.fixture().window();
    // The menu becomes the button's parent and deletes it together with its own widgets.
    auto* button = new QPushButton(QStringLiteral("Check"), menu);
    button->resize(110, 44);
    button->show();
    // Brought to the front, so that no other control of the menu covers it in the grab.
    button->raise();
    const auto lookCentredAt = [&](const QPoint& inView) {
        // The point goes from the view through the window into the menu, and taking off the
        // button's own centre puts that centre, not the corner, on it.
        button->move(menu->mapFrom(&window, view->mapTo(&window, inView)) - button->rect().center());
        // The window is grabbed rather than the button, because only the window's picture would
        // include a scene showing through.
        const QRect inWindow(button->mapTo(&window, QPoint(0, 0)), button->size());
        // Inside the rounded border, where the button's own ground and caption are.
        return window.grab(inWindow.adjusted(8, 8, -8, -8)).toImage();
    };
    const QImage overTheMoon = lookCentredAt(moon);
    // Well below the moon's glow, over the dark sky near the horizon.
    const QImage overTheDarkSky = lookCentredAt(QPoint(moon.x(), horizon - 30));
    QCOMPARE(overTheMoon.size(), overTheDarkSky.size());
    int largest = 0;
    for (int y = 0; y < overTheMoon.height(); ++y) {
        for (int x = 0; x < overTheMoon.width(); ++x)
            largest = std::max(largest,
                               largestChannelDifference(overTheMoon.pixel(x, y), overTheDarkSky.pixel(x, y)));
    }
    // The worst pixel decides, not an average, so even a small bright patch of moon in the button
    // would fail.
    QVERIFY2(largest <= 2, qPrintable(QStringLiteral("the moon changes the button by %1").arg(largest)));
}

void OceanAndFlashlightScenesTest::theLampsHandlesTurnWhileTheSpaceBarIsHeld_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("sceneName");

    QTest::newRow("signal lamp alone") << QString() << QStringLiteral("SignalLampOnly");
    QTest::newRow("aboard the Lawrence") << kLawrence << QStringLiteral("Ocean");
}

void OceanAndFlashlightScenesTest::theLampsHandlesTurnWhileTheSpaceBarIsHeld() {
    QFETCH(QString, option);
    QFETCH(QString, sceneName);

    Trainer trainer(Layout::Standard);
    if (!option.isEmpty())
        trainer.chooseBackground(option);
    auto* handles = trainer.objectIn<SpatialObject>(sceneName, QStringLiteral("Handles"));
    QVERIFY(handles);
    QCOMPARE(handles->localEulerAngles(), QVector3D());
    // The lamp alone stands still, so what the window shows of its handle tells the angle drawn.
    auto* lampView = trainer.widget<SignalLampView>(QStringLiteral("SignalLampView"));
    // The view exists for the lamp scene alone. Aboard a ship the pointer is null and the picture
    // checks below are passed over, leaving the angle of the handles.
    QCOMPARE(lampView != nullptr, sceneName == QStringLiteral("SignalLampOnly"));
    QWidget& window = trainer.fixture().window();
    const auto handleOnScreen = [&] {
        // The rectangle is rounded outwards, so the antialiased edge of the handle is part of the
        // picture.
        const QRect area = lampView->handleRect().toAlignedRect();
        return window.grab(QRect(lampView->mapTo(&window, area.topLeft()), area.size())).toImage();
    };
    // Taken before the key goes down, as the picture that the released handle must match exactly.
    const QImage atRest = lampView ? handleOnScreen() : QImage();

    trainer.fixture().keyPress(Qt::Key_Space);
    trainer.fixture().step();
    // One frame after the key press the full quarter turn is expected, with no movement in
    // between.
    QCOMPARE(handles->localEulerAngles(), QVector3D(90.0F, 0.0F, 0.0F));
    if (lampView) {
        QCOMPARE(lampView->shownHandleDegrees(), 90.0);
        QVERIFY2(handleOnScreen() != atRest, "the handle is drawn where it was before the key went down");
    }
    trainer.fixture().step(4);
    trainer.fixture().keyRelease(Qt::Key_Space);
    trainer.fixture().step();
    QCOMPARE(handles->localEulerAngles(), QVector3D());
    if (lampView) {
        QCOMPARE(lampView->shownHandleDegrees(), 0.0);
        // Not a pixel may differ from the picture at rest. That works because nothing else moves
        // in this scene.
        QCOMPARE(handleOnScreen(), atRest);
    }
}

void OceanAndFlashlightScenesTest::leavingTheSeaHidesTheBinocularButtonAndLaterSettingsReachNothingGone() {
    Trainer trainer(Layout::Standard);
    trainer.chooseBackground(kLawrence);
    QVERIFY(trainer.ocean());
    // isHidden asks for the button's own state. isVisible would also be false when merely the
    // check log around it is closed.
    QVERIFY(!trainer.widget<QPushButton>(QStringLiteral("binoBtn"))->isHidden());

    trainer.chooseBackground(QStringLiteral("Signal Lamp Only"));
    trainer.fixture().step(3);
    // The lookup gives null because the sea scene, and its details object with it, has been
    // unloaded.
    QVERIFY(!trainer.ocean());
    QVERIFY(trainer.widget<QPushButton>(QStringLiteral("binoBtn"))->isHidden());
    // Raised into a component that is gone, these would crash.
    trainer.chooseDistance(3);
    // These events belong to the classes and not to a scene, so a handler of the unloaded sea
    // would still be called if it were subscribed.
    GameManager::ShipChangedEvent.raise();
    UIManager::BinoButtonClickEvent.raise();
    trainer.fixture().step();
    // The lamp scene has come through the events and is still in place.
    QVERIFY(trainer.objectIn(QStringLiteral("SignalLampOnly"), QStringLiteral("Lamp")));
}

// Without the main scene there is no controller to hand the light to, nor a layout to ask.
void OceanAndFlashlightScenesTest::theSeaOpenedOnItsOwnShowsTheFirstShipAndKeepsItsLight() {
    // The controller of an earlier test must be gone, otherwise the sea would find it and hand its
    // light over.
    QVERIFY(!GameManager::instance);
    // The loop comes first because the clock and the scenes are built on it; going out of scope,
    // they are destroyed before it.
    platform::FrameLoop loop;
    platform::ManualDriver clock(loop);
    platform::SceneManager scenes(loop);
    // Filled in by the builder registered below, which runs when the scene is loaded, so the
    // pointer is checked after the frames.
    OceanSceneDetails* ocean = nullptr;
    scenes.registerScene(QStringLiteral("Ocean"),
                         [&](platform::Scene& scene) { ocean = OceanSceneDefinition::build(scene).details; });
    scenes.loadNow(QStringLiteral("Ocean"));
    clock.step(3);

    QVERIFY(ocean);
    QVERIFY(ocean->hasInitRun);
    ShipModel* ship = shipCarrying(ocean->SignalLamp);
    QVERIFY(ship);
    QCOMPARE(ship->kind(), ShipKind::Destroyer);
    QCOMPARE(ship->localPosition3D(), QVector3D(-400.0F, -5.0F, -2.68F));
    // Nobody took the light over: it stays as the scene made it.
    QVERIFY(ocean->lightSource->isActiveSelf());
    // With no layout to ask, neither rule for the distance moves the camera.
    QCOMPARE(ocean->SceneCamera->localPosition3D(), QVector3D());
}

void OceanAndFlashlightScenesTest::aSwitchOfTheLightRepaintsOnlyTheLightsArea_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("viewName");

    QTest::newRow("aboard the Lawrence") << Layout::Standard << kLawrence << QStringLiteral("OceanView");
    QTest::newRow("aboard the Nimitz") << Layout::Standard << kNimitz << QStringLiteral("OceanView");
    QTest::newRow("the sea by night")
        << Layout::Standard << QStringLiteral("Night Mode") << QStringLiteral("OceanView");
    QTest::newRow("flashlight 1") << Layout::Mobile << QStringLiteral("Flashlight 1")
                                  << QStringLiteral("FlashlightView");
    QTest::newRow("flashlight 2") << Layout::Mobile << QStringLiteral("Flashlight 2")
                                  << QStringLiteral("FlashlightView");
}

// The rest of the view, the moving sea too, stays as it was in the frame of a switch: the swell
// paint that falls due then waits for the next frame.
void OceanAndFlashlightScenesTest::aSwitchOfTheLightRepaintsOnlyTheLightsArea() {
    QFETCH(Layout, layout);
    QFETCH(QString, option);
    QFETCH(QString, viewName);

    Trainer trainer(layout);
    trainer.chooseBackground(option);
    trainer.fixture().stepSeconds(0.5);
    auto* view = trainer.widget<QWidget>(viewName);
    QVERIFY(view && view->isVisible());
    platform::SceneObject* light = GameManager::instance->currentLightSource;
    QVERIFY(light && !light->isActiveSelf());
    // The view is one of two types that share no call for the lens here. The second cast relies on
    // the table naming a FlashlightView wherever it does not name the sea.
    const auto lensOf = [&] {
        if (auto* sea = qobject_cast<OceanView*>(view))
            return sea->lensRect();
        return qobject_cast<FlashlightView*>(view)->lensRect();
    };
    // The light starts dark, so the first round switches it on and the second off, and both
    // directions are checked.
    for (const bool lit : {true, false}) {
        // A second or so of swell paints between switches, so that one falls due in each switch frame.
        for (int frame = 0; frame < 7; ++frame)
            stepAndPaint(trainer.fixture());
        const QImage before = view->grab().toImage();
        // Watching starts after the swell frames, so that just the paints of the switch are
        // collected.
        PaintedArea painted(view);
        light->setActive(lit);
        stepAndPaint(trainer.fixture());
        // Copied before the next grab. A grab paints the whole widget through the same event
        // filter and would add the full view to the region.
        const QRegion repainted = painted.painted;
        const QImage after = view->grab().toImage();
        // Where the lens is drawn now, on the ship as the swell was last shown; its glow reaches
        // a few lens widths beyond it, the lamp's pedestal a little below it, and a few pixels
        // more are painted for the antialiased edges.
        const QRectF lens = lensOf();
        // For a lens 10 pixels wide the light may reach 48 pixels beyond it on each side.
        const double reach = lens.width() * 4.5 + 3;
        const QRect lightsArea = lens.adjusted(-reach, -reach, reach, reach).toAlignedRect();

        const QString state = lit ? QStringLiteral("lit") : QStringLiteral("dark");
        QVERIFY2(!repainted.isEmpty(), qPrintable(state + ": the switch was not painted"));
        // Subtracting the permitted area leaves whatever was painted outside it, which must be
        // nothing.
        QVERIFY2((repainted - QRegion(lightsArea)).isEmpty(),
                 qPrintable(QStringLiteral("%1: painted %2,%3 %4x%5 beyond the light's area")
                                .arg(state)
                                .arg(repainted.boundingRect().x())
                                .arg(repainted.boundingRect().y())
                                .arg(repainted.boundingRect().width())
                                .arg(repainted.boundingRect().height())));
        // The region asked for and the pixels changed are two separate checks: a paint could cover
        // the right area and still show the old lamp.
        const QRegion changed = differences(before, after);
        QVERIFY2(changed.intersects(lens.toAlignedRect()), qPrintable(state + ": the lens looks as before"));
        QVERIFY2((changed - QRegion(lightsArea)).isEmpty(),
                 qPrintable(state + ": the picture changed outside the light's area"));
    }
}

void OceanAndFlashlightScenesTest::theShipKeptAsAPictureMatchesTheShipDrawnDirectly_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<ShipKind>("kind");
    QTest::addColumn<bool>("night");
    QTest::addColumn<int>("distance");

    QTest::newRow("Lawrence near") << kLawrence << ShipKind::Destroyer << false << 0;
    QTest::newRow("Lawrence far") << kLawrence << ShipKind::Destroyer << false << 3;
    QTest::newRow("Nimitz") << kNimitz << ShipKind::AircraftCarrier << false << 1;
    QTest::newRow("LCS Freedom") << kFreedom << ShipKind::LittoralCombatShip << false << 2;
    QTest::newRow("by night") << QStringLiteral("Night Mode") << ShipKind::Destroyer << true << 0;
}

// Within the hull, clear of the lamp, the picture placed on the swell shows what drawing the
// ship's shapes there shows, but for the resampling of its edges.
void OceanAndFlashlightScenesTest::theShipKeptAsAPictureMatchesTheShipDrawnDirectly() {
    QFETCH(QString, option);
    QFETCH(ShipKind, kind);
    QFETCH(bool, night);
    QFETCH(int, distance);

    Trainer trainer(Layout::Standard);
    trainer.chooseBackground(option);
    // At distance 0 nothing is chosen, since the trainer starts there.
    if (distance > 0)
        trainer.chooseDistance(distance);
    trainer.fixture().stepSeconds(1.3);
    OceanView* view = trainer.oceanView();
    QVERIFY(view);
    // A worker draws the picture of the ship. Waiting for it and then running a frame brings it
    // into the view; without that, the grab could show a picture scaled from another size.
    view->waitForShipPicture();
    stepAndPaint(trainer.fixture());
    QVERIFY(!view->sprites().shipPending());
    const std::optional<QTransform> placement = view->shipTransform();
    QVERIFY(placement);
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_ARGB32);

    QImage direct(view->size(), QImage::Format_ARGB32_Premultiplied);
    // The transparent ground lets alpha tell later which pixels the ship covers.
    direct.fill(Qt::transparent);
    {
        QPainter painter(&direct);
        painter.setRenderHint(QPainter::Antialiasing);
        // The view's own transform puts the directly drawn ship at the same place, size and roll
        // as the one shown.
        painter.setTransform(*placement);
        drawings::paintShip(painter, kind, night);
    }
    direct = direct.convertToFormat(QImage::Format_ARGB32);
    const QRectF lens = view->lensRect();
    // Five lens widths on each side take the lamp and its glow out, as the direct drawing has
    // neither.
    const QRect lamp = lens.adjusted(-lens.width() * 5, -lens.width() * 5, lens.width() * 5, lens.width() * 5)
                           .toAlignedRect();

    int compared = 0;
    int differing = 0;
    long long total = 0;
    for (int y = 0; y < direct.height(); ++y) {
        for (int x = 0; x < direct.width(); ++x) {
            const QRgb drawn = direct.pixel(x, y);
            // Just fully opaque pixels count. Half-covered ones at the edges would mix with the
            // sea in the view but with nothing in the direct drawing.
            if (qAlpha(drawn) != 255 || lamp.contains(x, y))
                continue;
            const int difference = largestChannelDifference(drawn, shown.pixel(x, y));
            ++compared;
            total += difference;
            if (difference > 24)
                ++differing;
        }
    }
    // Enough of the hull must remain for the result to mean something; this also keeps the
    // division below from meeting a zero.
    QVERIFY2(compared > 500, qPrintable(QString::number(compared)));
    const double mean = double(total) / compared;
    // A picture placed one pixel off shows more than twice as many.
    QVERIFY2(differing < compared / 80 && mean < 4.0,
             qPrintable(QStringLiteral("%1 of %2 pixels differ, by %3 on average")
                            .arg(differing)
                            .arg(compared)
                            .arg(mean)));
}

void OceanAndFlashlightScenesTest::theShipIsDrawnAgainOnlyWhenItsScaleChanges() {
    Trainer trainer(Layout::Standard);
    trainer.chooseBackground(kLawrence);
    trainer.fixture().stepSeconds(0.5);
    OceanView* view = trainer.oceanView();
    QVERIFY(view);
    // The counts are taken after half a second, so the drawings made while the ship was loading
    // belong to the starting value.
    const int drawn = view->sprites().shipDrawings();
    const int lampsDrawn = view->sprites().lampDrawings();
    QVERIFY(drawn >= 1);

    // Two seconds of swell, and the light switched on and off.
    platform::SceneObject* light = GameManager::instance->currentLightSource;
    for (int frame = 0; frame < 120; ++frame) {
        // The light is switched at frames 0, 10 and so on up to 110. These twelve switches leave
        // it in the state it started with.
        if (frame % 10 == 0)
            light->setActive(!light->isActiveSelf());
        stepAndPaint(trainer.fixture());
    }
    // Neither the swell nor the light may cost a new drawing: both are shown by placing pictures
    // that exist already.
    QCOMPARE(view->sprites().shipDrawings(), drawn);
    QCOMPARE(view->sprites().lampDrawings(), lampsDrawn);

    // The ship at the scale before is shown scaled until the new picture comes.
    trainer.chooseDistance(1);
    view->waitForShipPicture();
    stepAndPaint(trainer.fixture());
    // One change of distance brings exactly one new ship picture, even though many frames are
    // painted from it.
    QCOMPARE(view->sprites().shipDrawings(), drawn + 1);
    QVERIFY(!view->sprites().shipPending());
    // Dark, lit and the glow, all at once for the new size.
    QCOMPARE(view->sprites().lampDrawings(), lampsDrawn + 3);
}

// Until the worker has drawn the new size, the looks before are shown scaled; after, the view
// shows what the flashlight drawn at its new size shows.
void OceanAndFlashlightScenesTest::aFlashlightAtANewDistanceEndsUpDrawnExactlyAtItsNewSize() {
    Trainer trainer(Layout::Mobile);
    trainer.chooseBackground(QStringLiteral("Flashlight 2"));
    auto* view = trainer.widget<FlashlightView>(QStringLiteral("FlashlightView"));
    QVERIFY(view);
    trainer.chooseDistance(3);
    // Without this wait the view could still show the former size scaled, which the strict
    // comparison below would reject.
    view->waitForLooks();
    stepAndPaint(trainer.fixture());
    QVERIFY(!view->looksPending());

    QImage direct(view->size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&direct);
        // The backdrop uses the colours of the view's own definition, so a change of them there
        // does not break this test.
        const FlashlightViewDefinition& look = FlashlightViewDefinition::standard();
        QLinearGradient backdrop(0, 0, 0, view->height());
        backdrop.setColorAt(0.0, look.backdropTop);
        backdrop.setColorAt(1.0, look.backdropBottom);
        painter.fillRect(direct.rect(), backdrop);
        // The flashlight is drawn straight into the area the view reports for the new distance,
        // after the backdrop it lies on.
        drawings::paintFlashlight(painter, 2, view->flashlightArea(), false);
    }
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Unlike the ship test, this one leaves no pixel out and allows no share of outliers: the
    // worst one decides.
    int worst = 0;
    for (int y = 0; y < direct.height(); ++y) {
        for (int x = 0; x < direct.width(); ++x)
            worst = std::max(worst, largestChannelDifference(direct.pixel(x, y), shown.pixel(x, y)));
    }
    QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
}

// Widgets are shown and grabbed here, so the tests run with a full application object.
QTEST_MAIN(OceanAndFlashlightScenesTest)
#include "OceanAndFlashlightScenesTest.moc"
