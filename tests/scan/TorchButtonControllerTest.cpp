/*
 * Tests the controller behind the torch button against a CameraController whose device is a fake.
 * useFakeCamera installs a device factory that records the fake in m_device and writes each start
 * and torch switch to m_log. A test hands the camera to the button and starts it. It then checks
 * what the button shows, what reached the device and what was written to the console.
 */
#include "scan/camera/TorchButtonController.h"

#include "CameraFakes.h"
#include "platform/Console.h"
#include "scan/camera/CameraController.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using test::FakeAbilities;
using test::FakeCameraDevice;

class TorchButtonControllerTest : public ::testing::Test
{
protected:
    void useFakeCamera(const FakeAbilities &abilities)
    {
        // The factory runs when the camera makes its device, so m_device stays null until a camera
        // with this factory is started.
        m_camera->setDeviceFactory([this, abilities](QVideoSink *sink) {
            auto device = std::make_unique<FakeCameraDevice>(abilities, sink, &m_log);
            m_device = device.get();
            return device;
        });
    }

    QStringList m_log;
    // A QPointer turns null when the device is destroyed, so a test cannot reach a stale device
    // through it.
    QPointer<FakeCameraDevice> m_device;
    // Declared before m_button, so the camera outlives the button when the fixture is torn down.
    std::unique_ptr<CameraController> m_camera = std::make_unique<CameraController>();
    TorchButtonController m_button;
};

TEST_F(TorchButtonControllerTest, SymbolFollowsTheDevicesTorch)
{
    useFakeCamera({.torch = true});
    m_button.setCamera(m_camera.get());
    EXPECT_FALSE(m_button.isShown()) << "hidden until the camera runs";
    m_camera->setActive(true);
    EXPECT_TRUE(m_button.isShown());

    // Three taps, with the symbol and isOn checked before each one. The log therefore ends with a
    // third "torch on" that no symbol check follows.
    const char *expected[] = {"flashlight.off.fill", "flashlight.on.fill", "flashlight.off.fill"};
    for (const char *symbol : expected) {
        EXPECT_EQ(m_button.symbol(), QLatin1String(symbol));
        EXPECT_EQ(m_button.isOn(), m_camera->torchOn());
        m_button.toggle();
    }
    EXPECT_EQ(m_log,
        QStringList({QStringLiteral("start"), QStringLiteral("torch on"), QStringLiteral("torch off"),
            QStringLiteral("torch on")}));

    // The host's own symbol for the on state; switched by other code, the button shows it.
    m_button.setSymbolWhenOn(QStringLiteral("bolt.fill"));
    m_button.setSymbolWhenOff(QStringLiteral("bolt.slash.fill"));
    EXPECT_EQ(m_button.symbol(), QStringLiteral("bolt.fill"));
    // Switching the torch at the device, not through the button, still updates the symbol.
    m_device->switchTorchByHand(false);
    EXPECT_EQ(m_button.symbol(), QStringLiteral("bolt.slash.fill"));
}

TEST_F(TorchButtonControllerTest, RefusedSwitchKeepsShowingTheDevicesState)
{
    useFakeCamera({.torch = true, .torchRefuses = true});
    m_button.setCamera(m_camera.get());
    m_camera->setActive(true);
    ConsoleCapture console;
    m_button.toggle();
    // The device refused, so the button keeps showing off rather than a state it set itself.
    EXPECT_FALSE(m_button.isOn());
    EXPECT_EQ(m_button.symbol(), QStringLiteral("flashlight.off.fill"));
    // A second tap tries again rather than switching a flag back.
    m_button.toggle();
    EXPECT_EQ(console.lines(),
        QStringList({QStringLiteral("Torch could not be used"), QStringLiteral("Torch could not be used")}));
}

TEST_F(TorchButtonControllerTest, HiddenWithoutACameraOrATorchAndThenATapDoesNothing)
{
    struct Case
    {
        const char *what;
        std::optional<FakeAbilities> camera;
        bool active;
    };
    const Case cases[] = {
        {"no camera given", std::nullopt, false},
        {"webcam without a torch", FakeAbilities {}, true},
        {"camera with a torch, stopped", FakeAbilities {.torch = true}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_log.clear();
        // Each case gets a fresh camera and button, so no state from an earlier case carries over.
        m_camera = std::make_unique<CameraController>();
        TorchButtonController button;
        if (c.camera) {
            useFakeCamera(*c.camera);
            button.setCamera(m_camera.get());
        }
        m_camera->setActive(c.active);
        // Cleared again after setActive, so the webcam case's "start" is not counted against the
        // tap.
        m_log.clear();
        ConsoleCapture console;
        EXPECT_FALSE(button.isShown());
        button.toggle();
        EXPECT_FALSE(button.isOn());
        EXPECT_EQ(button.symbol(), QStringLiteral("flashlight.off.fill"));
        EXPECT_TRUE(m_log.isEmpty());
        EXPECT_TRUE(console.lines().isEmpty());
    }

    // A camera that goes away takes the button with it.
    useFakeCamera({.torch = true});
    m_button.setCamera(m_camera.get());
    m_camera->setActive(true);
    ASSERT_TRUE(m_button.isShown());
    int changes = 0;
    QObject::connect(&m_button, &TorchButtonController::torchChanged, [&] { ++changes; });
    // Destroying the camera hides the button and emits torchChanged at least once.
    m_camera.reset();
    EXPECT_FALSE(m_button.isShown());
    EXPECT_GE(changes, 1);
}

} // namespace
} // namespace ostrel
