/*
 * Drives BarcodeScannerController over a CameraController with four kinds of source: the simulated
 * one, a saved picture, none at all and a device whose start fails. Reports gathers the scanner's
 * codeRead and failed signals in order. In the simulated test the scanner's clock is a lambda over
 * the local now, so the pause before a simulated read passes on the queue, while the interval
 * between reports passes only when the test adds to now.
 */
#include "scan/barcode/BarcodeScannerController.h"

#include "BarcodePictures.h"
#include "CameraFakes.h"
#include "WaitUntil.h"
#include "platform/Console.h"
#include "platform/Localisation.h"
#include "platform/ManualMainQueue.h"
#include "scan/camera/CameraController.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using namespace std::chrono_literals;

/// What a scanner reported: its codes and its errors, in order.
struct Reports
{
    // Connected at construction, so make it before setActive to record everything the run reports.
    explicit Reports(BarcodeScannerController &scanner)
    {
        QObject::connect(&scanner, &BarcodeScannerController::codeRead, [this](const QString &c) { codes.append(c); });
        QObject::connect(&scanner, &BarcodeScannerController::failed, [this](const QString &d) { errors.append(d); });
    }
    QStringList codes;
    QStringList errors;
};

TEST(BarcodeScannerControllerTest, ASimulatedCameraReadsItsCodeOnceAfterAPauseWhileTheSheetIsOpen)
{
    ManualMainQueue queue;
    std::chrono::milliseconds now {0};
    CameraController camera;
    camera.setSource(QStringLiteral("simulated"));
    // now changes only where the test adds to it; advancing the queue leaves it where it was.
    BarcodeScannerController scanner([&now] { return now; });
    scanner.setCamera(&camera);
    const Reports reports(scanner);

    queue.advanceBy(5s);
    EXPECT_EQ(reports.codes.size(), 0) << "nothing is read while the sheet is closed";
    EXPECT_FALSE(camera.isActive());

    scanner.setActive(true);
    EXPECT_TRUE(camera.isActive());
    EXPECT_TRUE(scanner.isScanning());
    // One millisecond short of the pause no code has come; the next millisecond brings exactly
    // one.
    queue.advanceBy(BarcodeScannerController::simulatedReadPause - 1ms);
    EXPECT_EQ(reports.codes.size(), 0);
    queue.advanceBy(1ms);
    ASSERT_EQ(reports.codes.size(), 1);
    EXPECT_EQ(reports.codes.at(0), CameraController::simulatedCode());
    // The run ended with its code, so the next 5 s bring no second read.
    EXPECT_FALSE(scanner.isScanning());
    queue.advanceBy(5s);
    EXPECT_EQ(reports.codes.size(), 1) << "one code per opening";

    scanner.setActive(false);
    EXPECT_FALSE(camera.isActive());

    // Opened again at once: the code keeps being "seen" and is read once the read interval has passed.
    scanner.setActive(true);
    // Two pauses pass but now has not moved since the first read, so the read interval holds the
    // code back; once now moves by readInterval, the next pause reports it.
    queue.advanceBy(BarcodeScannerController::simulatedReadPause * 2);
    EXPECT_EQ(reports.codes.size(), 1);
    now += BarcodeScanSession::readInterval;
    queue.advanceBy(BarcodeScannerController::simulatedReadPause);
    EXPECT_EQ(reports.codes.size(), 2);

    // Closed before the pause is over: nothing comes late.
    scanner.setActive(false);
    now += BarcodeScanSession::readInterval;
    // Opened and closed at once after the interval has passed: the pending pause is dropped, so
    // nothing arrives in the 5 s after.
    scanner.setActive(true);
    scanner.setActive(false);
    queue.advanceBy(5s);
    EXPECT_EQ(reports.codes.size(), 2);
    EXPECT_EQ(reports.errors.size(), 0);
}

TEST(BarcodeScannerControllerTest, APictureSourceOfABarcodeIsReadOnce)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("label.png"));
    ASSERT_TRUE(test::symbolImage(ZXing::BarcodeFormat::EAN13, QStringLiteral("4012345678901"), 3, 10).save(path));
    CameraController camera;
    camera.setSource(path);
    BarcodeScannerController scanner;
    scanner.setCamera(&camera);
    const Reports reports(scanner);

    scanner.setActive(true);
    // The picture source delivers frames on the real event loop, so the test waits for the first
    // code instead of advancing a queue.
    ASSERT_TRUE(test::waitUntil([&] { return reports.codes.size() > 0; }));
    EXPECT_EQ(reports.codes.at(0), QStringLiteral("4012345678901"));
    EXPECT_TRUE(scanner.unavailableKey().isEmpty());
    // The picture keeps coming for a while; the run has ended with its first code.
    test::waitUntil([] { return false; }, 600ms);
    EXPECT_EQ(reports.codes.size(), 1);

    scanner.setActive(false);
    // Closing the sheet stops the camera as well.
    EXPECT_FALSE(camera.isRunning());
}

TEST(BarcodeScannerControllerTest, WithoutACameraTheSheetSaysWhyAndReadsNothing)
{
    struct Case
    {
        const char *what;
        QString source;
        QString key;
    };
    const Case cases[] = {
        {"no camera on the machine", QString(), QStringLiteral("camera_unavailable")},
        {"a source that cannot be read", QStringLiteral("/nonexistent/label.png"),
            QStringLiteral("camera_source_unreadable")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ManualMainQueue queue;
        ConsoleCapture console;
        CameraController camera;
        // A factory that makes no device stands for a machine without a camera; the source then
        // decides which key the sheet shows.
        camera.setDeviceFactory([](QVideoSink *) { return std::unique_ptr<CameraDevice>(); });
        camera.setSource(c.source);
        BarcodeScannerController scanner;
        scanner.setCamera(&camera);
        const Reports reports(scanner);

        scanner.setActive(true);
        queue.advanceBy(5s);
        // The reason is given only through unavailableKey; neither signal fires.
        EXPECT_EQ(scanner.unavailableKey(), c.key);
        EXPECT_EQ(reports.codes.size(), 0);
        EXPECT_EQ(reports.errors.size(), 0) << "a missing camera is no scanner error";
        scanner.setActive(false);
    }
}

TEST(BarcodeScannerControllerTest, ACameraThatFailsIsAScannerErrorNeverACode)
{
    ConsoleCapture console;
    QStringList log;
    CameraController camera;
    camera.setDeviceFactory([&log](QVideoSink *sink) {
        // A fake device whose start fails; the failure reaches failed as the localised
        // camera_failed text.
        return std::make_unique<test::FakeCameraDevice>(test::FakeAbilities {.startFails = true}, sink, &log);
    });
    BarcodeScannerController scanner;
    scanner.setCamera(&camera);
    const Reports reports(scanner);

    scanner.setActive(true);
    ASSERT_EQ(reports.errors.size(), 1);
    EXPECT_EQ(reports.errors.at(0), Localisation::text("camera_failed"));
    EXPECT_EQ(reports.codes.size(), 0);
    // unavailableKey stays empty and the run is over.
    EXPECT_TRUE(scanner.unavailableKey().isEmpty()) << "the failure ends the sheet instead";
    EXPECT_FALSE(scanner.isScanning());
}

} // namespace
} // namespace ostrel
