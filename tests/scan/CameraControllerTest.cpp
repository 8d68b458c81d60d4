#include "scan/camera/CameraController.h"

#include "CameraFakes.h"
#include "MjpegAvi.h"
#include "platform/Console.h"
#include "scan/camera/CameraDevice.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using namespace std::chrono_literals;
using test::FakeAbilities;
using test::FakeCameraDevice;
using test::RecordingConsumer;

const QList<QColor> palette {Qt::red, Qt::green, Qt::blue, Qt::white};
constexpr int red = 0;
constexpr int green = 1;
constexpr int blue = 2;
constexpr int white = 3;

QList<int> colours(const QList<QImage> &frames)
{
    QList<int> result;
    for (const QImage &frame : frames)
        result.append(test::nearestColour(frame, palette));
    return result;
}

/// True when no frame reaches consumer from camera as things stand, waiting for nothing but what could still bring
/// one. A source that ticks (a picture shown again every `interval`, a film's frames) and was left running offers
/// its next frame before a timer of three of its intervals, started now on the same thread, goes off: timers of a
/// thread go off in the order of their deadlines, however loaded the machine. Then the stopped devices that wait to
/// be deleted go, the frames queued for the main thread (a film's come from the player's thread) arrive, and the
/// workers hand on what they hold: after that, no frame offered so far can arrive any more. A source whose frames
/// are delivered by hand, or none at all, has no interval to wait for.
bool staysQuiet(CameraController &camera, const RecordingConsumer &consumer, std::chrono::milliseconds interval = 0ms)
{
    const qsizetype before = consumer.count();
    if (interval > 0ms) {
        QTimer nextTicks;
        nextTicks.setSingleShot(true);
        nextTicks.setTimerType(Qt::PreciseTimer);
        nextTicks.start(3 * interval);
        if (!test::waitUntil([&] { return !nextTicks.isActive(); }, 30s))
            return false;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return camera.waitUntilFramesIdle(30s) && consumer.count() == before;
}

class CameraControllerTest : public ::testing::Test
{
protected:
    QString writePicture(const QString &name, const QColor &colour, QSize size = {64, 48})
    {
        const QString path = QDir(m_dir.path()).filePath(name);
        EXPECT_TRUE(test::colouredPicture(colour, size).save(path));
        return path;
    }

    /// A controller whose camera is a fake with abilities; the newest fake device is in m_device.
    void useFakeCamera(CameraController &camera, const FakeAbilities &abilities, const QString &name = {})
    {
        camera.setDeviceFactory([this, abilities, name](QVideoSink *sink) {
            auto device = std::make_unique<FakeCameraDevice>(abilities, sink, &m_log, name);
            m_device = device.get();
            return device;
        });
    }

    QTemporaryDir m_dir;
    QStringList m_log;
    QPointer<FakeCameraDevice> m_device;
    std::shared_ptr<RecordingConsumer> m_consumer = std::make_shared<RecordingConsumer>();
};

TEST_F(CameraControllerTest, PictureStandInFilmsThePictureWhileActive)
{
    CameraController camera;
    camera.setSource(writePicture(QStringLiteral("code.png"), Qt::green, {120, 80}));
    camera.setStillFrameInterval(10);
    camera.addFrameConsumer(m_consumer);
    QVideoSink preview;
    camera.setPreviewSink(&preview);
    EXPECT_FALSE(camera.isRunning());
    EXPECT_TRUE(staysQuiet(camera, *m_consumer, 10ms)) << "nothing before the screen shows";

    camera.setActive(true);
    // A still camera repeats its picture: a reader that missed it gets it again.
    ASSERT_TRUE(test::waitUntil([&] { return m_consumer->count() >= 3; }));
    EXPECT_TRUE(camera.isRunning());
    EXPECT_TRUE(camera.isAvailable());
    EXPECT_EQ(camera.frameSize(), QSize(120, 80));
    for (int colour : colours(m_consumer->frames()))
        EXPECT_EQ(colour, green);
    EXPECT_EQ(preview.videoFrame().size(), QSize(120, 80));
    EXPECT_FALSE(camera.torchAvailable());

    camera.setActive(false);
    EXPECT_FALSE(camera.isRunning());
    EXPECT_FALSE(preview.videoFrame().isValid()) << "a stopped camera leaves no frozen picture";
    // A call that had begun when the camera stopped may still be ending; nothing comes after it.
    ASSERT_TRUE(camera.waitUntilFramesIdle(10s));
    EXPECT_TRUE(staysQuiet(camera, *m_consumer, 10ms));

    // Shown again: the picture comes back.
    camera.setActive(true);
    const qsizetype before = m_consumer->count();
    EXPECT_TRUE(test::waitUntil([&] { return m_consumer->count() > before; }));
}

TEST_F(CameraControllerTest, FolderStandInShowsItsPicturesInNameOrderOverAndOver)
{
    writePicture(QStringLiteral("page 10.png"), Qt::blue);
    writePicture(QStringLiteral("Page 1.png"), Qt::red);
    writePicture(QStringLiteral("page 2.png"), Qt::green);
    QFile broken(QDir(m_dir.path()).filePath(QStringLiteral("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    QFile notes(QDir(m_dir.path()).filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();

    CameraController camera;
    camera.setSource(m_dir.path());
    camera.setStillFrameInterval(10);
    camera.setPictureDuration(60);
    camera.addFrameConsumer(m_consumer);
    camera.setActive(true);

    // Numbers in names count as numbers ("page 2" before "page 10") and case does not matter; the broken file is
    // left out and the rest is not.
    ASSERT_TRUE(test::waitUntil([&] { return test::runs(colours(m_consumer->frames())).size() >= 5; }, 10s))
        << test::runs(colours(m_consumer->frames())).size();
    EXPECT_EQ(test::runs(colours(m_consumer->frames())).first(5), QList<int>({red, green, blue, red, green}));
    EXPECT_TRUE(camera.isAvailable());
}

TEST_F(CameraControllerTest, VideoStandInPlaysInALoop)
{
    QList<QImage> frames;
    for (const QColor &colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::white)})
        frames << test::colouredPicture(colour) << test::colouredPicture(colour);
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("shelf.avi"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::mjpegAvi(frames, 25));
    file.close();

    // Colours may be missed: the player drops frames that are late for their time (on a busy machine it even
    // reports the end while the last frames are still to be shown, and the rewind skips them), and a busy
    // reader takes only the newest frame, the start of the film included. What holds is that the pictures
    // change as the film's do, and that the film starts again: a colour earlier in the film than the one before.
    const auto rewinds = [](const QList<int> &seen) {
        qsizetype count = 0;
        for (qsizetype i = 1; i < seen.size(); ++i)
            count += seen.at(i) < seen.at(i - 1) ? 1 : 0;
        return count;
    };
    CameraController camera;
    camera.setSource(path);
    camera.addFrameConsumer(m_consumer);
    camera.setActive(true);
    const bool looped = test::waitUntil(
        [&] {
            const QList<int> seen = test::runs(colours(m_consumer->frames()));
            return (QSet<int>(seen.begin(), seen.end()).size() >= 3 && rewinds(seen) >= 2) || !camera.isAvailable();
        },
        30s);
    if (!camera.isAvailable() || (!looped && m_consumer->count() == 0))
        GTEST_SKIP() << "Qt Multimedia on this machine cannot play a Motion-JPEG AVI (media backend: "
                     << qgetenv("QT_MEDIA_BACKEND").toStdString() << "); the picture and folder stand-ins cover the "
                     << "shared frame path";
    EXPECT_TRUE(looped) << QDebug::toString(test::runs(colours(m_consumer->frames()))).toStdString();
    EXPECT_EQ(camera.frameSize(), QSize(64, 48));

    camera.setActive(false);
    ASSERT_TRUE(camera.waitUntilFramesIdle(10s));
    EXPECT_TRUE(staysQuiet(camera, *m_consumer, 40ms)); // 25 frames a second
}

TEST_F(CameraControllerTest, FramesOfAStoppedCameraReachNoReaderAndItsEndWaitsForTheReadInFlight)
{
    auto camera = std::make_unique<CameraController>();
    useFakeCamera(*camera, {});
    camera->addFrameConsumer(m_consumer);
    m_consumer->hold();
    // The fake camera delivers a red frame as it starts; the reader is slow with it.
    camera->setActive(true);
    ASSERT_TRUE(m_consumer->waitUntilBusy());
    m_device->deliver(Qt::green);

    // The screen hides with the green frame on its way: it never arrives, and the slow read is asked to stop.
    camera->setActive(false);
    ASSERT_TRUE(test::waitUntil([&] { return !m_consumer->isBusy(); }));
    ASSERT_TRUE(camera->waitUntilFramesIdle(10s));
    EXPECT_EQ(colours(m_consumer->frames()), QList<int>({red}));
    EXPECT_EQ(m_consumer->stoppedCount(), 1);

    // Destroyed (as at quit) while a read is held and a frame waits: the read is asked to stop and waited for,
    // so nothing of the camera runs once it is gone.
    camera->setActive(true);
    ASSERT_TRUE(m_consumer->waitUntilBusy());
    m_device->deliver(Qt::blue);
    camera.reset();
    EXPECT_FALSE(m_consumer->isBusy());
    EXPECT_EQ(m_consumer->stoppedCount(), 2);
    EXPECT_EQ(colours(m_consumer->frames()), QList<int>({red, red}));
    EXPECT_EQ(m_consumer.use_count(), 1);
}

TEST_F(CameraControllerTest, WithoutACameraTheScreenIsToldSoAndNothingIsScanned)
{
    const QString emptyFolder = QDir(m_dir.path()).filePath(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(emptyFolder));
    const QString unreadablePicture = QDir(m_dir.path()).filePath(QStringLiteral("torn.png"));
    QFile torn(unreadablePicture);
    ASSERT_TRUE(torn.open(QIODevice::WriteOnly));
    torn.write("PNG? no");
    torn.close();

    struct Case
    {
        const char *what;
        QString source;
        std::optional<FakeAbilities> camera; ///< none: the machine has no camera
        QString errorKey;
        QString consoleLine;
    };
    const Case cases[] = {
        {"no camera on the machine", QString(), std::nullopt, QStringLiteral("camera_unavailable"),
            QStringLiteral("Could not create capture device.")},
        {"camera that cannot be opened", QString(), FakeAbilities {.startFails = true}, QStringLiteral("camera_failed"),
            QStringLiteral("Could not create device input.")},
        {"configured path that is gone", QDir(m_dir.path()).filePath(QStringLiteral("gone.png")), std::nullopt,
            QStringLiteral("camera_source_unreadable"), QStringLiteral("Could not create capture device.")},
        {"folder without pictures", emptyFolder, std::nullopt, QStringLiteral("camera_source_unreadable"),
            QStringLiteral("Could not create capture device.")},
        {"picture that cannot be read", unreadablePicture, std::nullopt, QStringLiteral("camera_source_unreadable"),
            QStringLiteral("Could not create capture device.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ConsoleCapture console;
        CameraController camera;
        if (c.camera)
            useFakeCamera(camera, *c.camera);
        else
            camera.setDeviceFactory([](QVideoSink *) { return nullptr; });
        camera.setSource(c.source);
        camera.addFrameConsumer(m_consumer);
        EXPECT_TRUE(camera.isAvailable()) << "nothing is known before the first start";
        camera.setActive(true);
        ASSERT_TRUE(test::waitUntil([&] { return !camera.isAvailable(); }));
        EXPECT_EQ(camera.errorKey(), c.errorKey);
        EXPECT_FALSE(camera.isRunning());
        EXPECT_FALSE(camera.isSimulated());
        EXPECT_EQ(console.lines(), QStringList {c.consoleLine});
        EXPECT_TRUE(staysQuiet(camera, *m_consumer));
        EXPECT_EQ(m_consumer->count(), 0);
    }
}

TEST_F(CameraControllerTest, SimulatedSourceDeliversNoFramesAndNamesTheCodeToReport)
{
    ConsoleCapture console;
    CameraController camera;
    useFakeCamera(camera, {});
    camera.setSource(QStringLiteral("simulated"));
    camera.addFrameConsumer(m_consumer);
    camera.setActive(true);
    EXPECT_TRUE(camera.isSimulated());
    EXPECT_EQ(camera.simulatedCode(), QStringLiteral("5000159407236"));
    EXPECT_TRUE(camera.isAvailable());
    EXPECT_FALSE(camera.isRunning());
    EXPECT_TRUE(m_log.isEmpty()) << "the machine's camera stays closed";
    EXPECT_TRUE(staysQuiet(camera, *m_consumer));
    EXPECT_TRUE(console.lines().isEmpty());

    // Any other source is not simulated, and a real run never reports the code by itself.
    camera.setSource(QString());
    EXPECT_FALSE(camera.isSimulated());
}

TEST_F(CameraControllerTest, CameraRunsOnlyWhileItsScreenIsShownAndLeavesTheTorchOff)
{
    CameraController camera;
    useFakeCamera(camera, {.torch = true});
    camera.addFrameConsumer(m_consumer);
    EXPECT_TRUE(m_log.isEmpty()) << "a screen that is made but not shown opens no camera";

    camera.setActive(true);
    EXPECT_EQ(m_log, QStringList {QStringLiteral("start")});
    EXPECT_TRUE(camera.isRunning());
    ASSERT_TRUE(test::waitUntil([&] { return m_consumer->count() == 1; }));
    ASSERT_TRUE(camera.setTorch(true));

    m_log.clear();
    camera.setActive(false);
    // Off, not toggled, and before the camera stops.
    EXPECT_EQ(m_log, QStringList({QStringLiteral("torch off"), QStringLiteral("stop")}));
    EXPECT_FALSE(camera.isRunning());
    EXPECT_FALSE(camera.torchOn());
    EXPECT_FALSE(camera.torchAvailable());
    ASSERT_FALSE(m_device.isNull());
    m_device->deliver();
    EXPECT_TRUE(staysQuiet(camera, *m_consumer)) << "a late frame of a stopped device goes nowhere";

    // The wish for light outlives the screen: the next start switches the torch on again.
    EXPECT_TRUE(camera.torchRequested());
    m_log.clear();
    camera.setActive(true);
    EXPECT_EQ(m_log, QStringList({QStringLiteral("start"), QStringLiteral("torch on")}));
    EXPECT_TRUE(camera.torchOn());

    // Torch switched off by other code meanwhile: leaving does not light it (a toggle would).
    m_device->switchTorchByHand(false);
    EXPECT_FALSE(camera.torchOn());
    m_log.clear();
    camera.setActive(false);
    EXPECT_EQ(m_log, QStringList {QStringLiteral("stop")});

    // Destroying a running camera stops it too.
    {
        CameraController doomed;
        useFakeCamera(doomed, {});
        doomed.setActive(true);
        m_log.clear();
    }
    EXPECT_EQ(m_log, QStringList {QStringLiteral("stop")});
}

TEST_F(CameraControllerTest, ShownTorchStateIsAlwaysTheDevices)
{
    struct Case
    {
        const char *what;
        FakeAbilities abilities;
        bool ask;
        bool answer;
        bool available;
        bool on;
        bool requestedAfter;
        QStringList console;
    };
    const Case cases[] = {
        {"torch switched on", {.torch = true}, true, true, true, true, true, {}},
        {"webcam without a torch", {}, true, false, false, false, false, {QStringLiteral("Torch is not available")}},
        {"torch that refuses", {.torch = true, .torchRefuses = true}, true, false, true, false, false,
            {QStringLiteral("Torch could not be used")}},
        {"switching off a webcam's absent torch", {}, false, true, false, false, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CameraController camera;
        useFakeCamera(camera, c.abilities);
        camera.setActive(true);
        ConsoleCapture console;
        EXPECT_EQ(camera.setTorch(c.ask), c.answer);
        EXPECT_EQ(camera.torchAvailable(), c.available);
        EXPECT_EQ(camera.torchOn(), c.on);
        EXPECT_EQ(camera.torchRequested(), c.requestedAfter);
        EXPECT_EQ(console.lines(), c.console);
    }

    // The torch switched by other code shows as switched.
    CameraController camera;
    useFakeCamera(camera, {.torch = true});
    camera.setActive(true);
    int changes = 0;
    QObject::connect(&camera, &CameraController::torchChanged, [&] { ++changes; });
    m_device->switchTorchByHand(true);
    EXPECT_TRUE(camera.torchOn());
    EXPECT_EQ(changes, 1);

    // Asked while stopped: nothing is switched until the camera runs.
    CameraController later;
    useFakeCamera(later, {.torch = true});
    m_log.clear();
    EXPECT_FALSE(later.setTorch(true));
    EXPECT_TRUE(later.torchRequested());
    EXPECT_FALSE(later.torchOn());
    EXPECT_TRUE(m_log.isEmpty());
}

TEST_F(CameraControllerTest, ZoomAndFocusAreSetOnlyAsFarAsTheDeviceCanAndTheCameraRunsAnyway)
{
    struct Case
    {
        const char *what;
        FakeAbilities abilities;
        QStringList log;
        qreal zoomFactor;
        QStringList console;
    };
    const Case cases[] = {
        {"webcam without zoom or focus control", {}, {QStringLiteral("start")}, 1.0, {}},
        {"zoom within range, near focus", {.minimumZoom = 1, .maximumZoom = 8, .nearFocus = true},
            {QStringLiteral("start"), QStringLiteral("zoom 2"), QStringLiteral("focus near")}, 2.0, {}},
        {"zoom clamped to the device's most", {.minimumZoom = 1, .maximumZoom = 1.5},
            {QStringLiteral("start"), QStringLiteral("zoom 1.5")}, 1.5, {}},
        {"zoom refused", {.minimumZoom = 1, .maximumZoom = 4, .zoomRefuses = true, .nearFocus = true},
            {QStringLiteral("start"), QStringLiteral("zoom 2"), QStringLiteral("focus near")}, 1.0,
            {QStringLiteral("Could not set zoom level due to error: zoom locked")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_log.clear();
        ConsoleCapture console;
        CameraController camera;
        useFakeCamera(camera, c.abilities);
        camera.setRequestedZoom(2.0);
        camera.setNearFocus(true);
        camera.addFrameConsumer(m_consumer);
        const qsizetype before = m_consumer->count();
        camera.setActive(true);
        EXPECT_EQ(m_log, c.log);
        EXPECT_DOUBLE_EQ(camera.zoomFactor(), c.zoomFactor);
        EXPECT_EQ(console.lines(), c.console);
        EXPECT_TRUE(camera.isRunning());
        EXPECT_TRUE(test::waitUntil([&] { return m_consumer->count() > before; })) << "frames come regardless";
    }
}

TEST_F(CameraControllerTest, TwoScreensNeverHoldTheCameraAtOnce)
{
    CameraController first;
    CameraController second;
    useFakeCamera(first, {}, QStringLiteral("first"));
    useFakeCamera(second, {}, QStringLiteral("second"));

    first.setActive(true);
    second.setActive(true);
    EXPECT_EQ(m_log,
        QStringList({QStringLiteral("first start"), QStringLiteral("first stop"), QStringLiteral("second start")}));
    EXPECT_FALSE(first.isRunning());
    EXPECT_TRUE(second.isRunning());

    // The screen shown last goes away: the one still shown gets the camera back.
    m_log.clear();
    second.setActive(false);
    EXPECT_EQ(m_log, QStringList({QStringLiteral("second stop"), QStringLiteral("first start")}));
    EXPECT_TRUE(first.isRunning());

    // A screen hidden while not holding the camera takes nothing from the one that holds it.
    second.setActive(true);
    m_log.clear();
    first.setActive(false);
    EXPECT_TRUE(m_log.isEmpty()) << m_log.join(QLatin1String(", ")).toStdString();
    EXPECT_TRUE(second.isRunning());
    second.setActive(false);
    first.setActive(true);
    EXPECT_TRUE(first.isRunning());
}

} // namespace
} // namespace ostrel
