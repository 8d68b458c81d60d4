#include "scan/camera/CameraController.h"

#include "CameraFakes.h"
#include "platform/Console.h"
#include "platform/Localisation.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

Q_IMPORT_QML_PLUGIN(Ostrel_ScanPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_PlatformPlugin)

namespace ostrel {
namespace {

/// A scanner screen as the screens build it: a camera that runs while the preview is visible, its preview and
/// its torch button.
class CameraPreviewTest : public ::testing::Test
{
protected:
    void load(const QString &source)
    {
        // Qt 6.4 does not look in the resources' QML folder by itself (6.5 does).
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&m_engine);
        component.setData(R"(
import QtQuick
import Ostrel.Scan
Item {
    id: screen
    width: 300
    height: 150
    property alias camera: camera
    CameraController {
        id: camera
        stillFrameInterval: 10
        active: preview.visible
    }
    CameraPreview {
        id: preview
        objectName: "preview"
        anchors.fill: parent
        camera: camera
    }
    TorchButton {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        camera: camera
    }
}
)",
            QUrl());
        m_root.reset(qobject_cast<QQuickItem *>(component.beginCreate(m_engine.rootContext())));
        ASSERT_NE(m_root, nullptr) << component.errorString().toStdString();
        m_camera = m_root->property("camera").value<CameraController *>();
        ASSERT_NE(m_camera, nullptr);
        m_camera->setSource(source);
        component.completeCreate();
        m_root->setParentItem(m_window.contentItem());
        m_window.resize(300, 150);
        m_window.show();
    }

    QQuickItem *child(const char *name) const { return m_root->findChild<QQuickItem *>(QLatin1String(name)); }

    Localisation m_localisation {QStringLiteral("en")};
    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_root;
    CameraController *m_camera = nullptr;
    QTemporaryDir m_dir;
};

TEST_F(CameraPreviewTest, PreviewShowsTheCamerasFramesAndHidingItStopsTheCamera)
{
    const QString picture = QDir(m_dir.path()).filePath(QStringLiteral("code.png"));
    ASSERT_TRUE(test::colouredPicture(Qt::green, {400, 100}).save(picture));
    load(picture);
    // The preview's drawing item is the one of the window's renderer: a VideoOutput, or frames drawn as images
    // in the software scene graph.
    QQuickItem *output = child("cameraVideoOutput");
    QQuickItem *frames = child("cameraFrameView");
    ASSERT_NE(output, nullptr);
    ASSERT_NE(frames, nullptr);
    EXPECT_NE(output->isVisible(), frames->isVisible());
    QQuickItem *shown = output->isVisible() ? output : frames;
    auto *sink = shown->property("videoSink").value<QVideoSink *>();
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(m_camera->previewSink(), sink);
    ASSERT_TRUE(test::waitUntil([&] { return sink->videoFrame().isValid(); }));
    EXPECT_EQ(sink->videoFrame().size(), QSize(400, 100));
    EXPECT_TRUE(m_camera->isRunning());

    // No torch on a stand-in: the button is not there to be tapped; no camera message either.
    auto *torch = child("torchButton");
    ASSERT_NE(torch, nullptr);
    EXPECT_FALSE(torch->isVisible());
    EXPECT_FALSE(child("noCameraMessage")->isVisible());
    EXPECT_FALSE(child("simulatedCameraNote")->isVisible());

    child("preview")->setVisible(false);
    EXPECT_FALSE(m_camera->isActive());
    EXPECT_FALSE(m_camera->isRunning());
}

TEST_F(CameraPreviewTest, WithoutACameraThePreviewSaysSo)
{
    ConsoleCapture console;
    load(QDir(m_dir.path()).filePath(QStringLiteral("gone.png")));
    QQuickItem *message = child("noCameraMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    const QList<QQuickItem *> texts = message->childItems();
    QStringList shown;
    for (QQuickItem *item : texts)
        shown << item->property("text").toString();
    EXPECT_TRUE(shown.contains(QStringLiteral("The configured camera source cannot be read.")))
        << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(child("torchButton")->isVisible());
    EXPECT_EQ(console.lines(), QStringList {QStringLiteral("Could not create capture device.")});
}

TEST_F(CameraPreviewTest, SimulatedCameraIsMarked)
{
    load(QStringLiteral("simulated"));
    EXPECT_TRUE(child("simulatedCameraNote")->isVisible());
    EXPECT_EQ(child("simulatedCameraNote")->property("text").toString(), QStringLiteral("Simulated camera"));
    EXPECT_FALSE(child("noCameraMessage")->isVisible());
}

/// Qt Quick's software scene graph for the windows made while it lives (every machine without a GPU draws so),
/// and the earlier choice back after.
class SoftwareSceneGraph
{
public:
    SoftwareSceneGraph()
        : m_previous(QQuickWindow::sceneGraphBackend())
    {
        QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
    }
    ~SoftwareSceneGraph() { QQuickWindow::setSceneGraphBackend(m_previous); }
    SoftwareSceneGraph(const SoftwareSceneGraph &) = delete;
    SoftwareSceneGraph &operator=(const SoftwareSceneGraph &) = delete;

private:
    QString m_previous;
};

// The scene graph is chosen before the fixture's window is made.
class SoftwareCameraPreviewTest
    : private SoftwareSceneGraph
    , public CameraPreviewTest
{ };

/// Whether two colours differ by at most a few steps in each channel (smoothing at the edges, rounding).
bool near(const QColor &seen, const QColor &expected)
{
    return std::abs(seen.red() - expected.red()) <= 8 && std::abs(seen.green() - expected.green()) <= 8
        && std::abs(seen.blue() - expected.blue()) <= 8;
}

TEST_F(SoftwareCameraPreviewTest, TheSoftwareSceneGraphDrawsTheCamerasPicture)
{
    // A frame red on its left half and blue on its right, wider than the preview: cropped to fill the preview's
    // 300x150, its middle half shows, red on the left and blue on the right, with no black anywhere.
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = picture.width() / 2; x < picture.width(); ++x)
            picture.setPixelColor(x, y, Qt::blue);
    }
    const QString file = QDir(m_dir.path()).filePath(QStringLiteral("halves.png"));
    ASSERT_TRUE(picture.save(file));
    load(file);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    ASSERT_EQ(m_window.rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    EXPECT_TRUE(child("cameraFrameView")->isVisible());
    EXPECT_FALSE(child("cameraVideoOutput")->isVisible());

    QImage grabbed;
    const auto drawn = [&] {
        grabbed = m_window.grabWindow();
        return !grabbed.isNull() && near(grabbed.pixelColor(75, 75), Qt::red);
    };
    ASSERT_TRUE(test::waitUntil(drawn)) << "the preview shows " << grabbed.pixelColor(75, 75).name().toStdString();
    const struct
    {
        QPoint at;
        QColor colour;
    } samples[] = {{{2, 2}, Qt::red}, {{140, 75}, Qt::red}, {{160, 75}, Qt::blue}, {{297, 147}, Qt::blue}};
    for (const auto &sample : samples) {
        EXPECT_TRUE(near(grabbed.pixelColor(sample.at), sample.colour))
            << sample.at.x() << "," << sample.at.y() << ": " << grabbed.pixelColor(sample.at).name().toStdString();
    }

    // Hidden, the camera stops and the preview keeps no frame.
    child("preview")->setVisible(false);
    EXPECT_FALSE(m_camera->isRunning());
    EXPECT_FALSE(child("cameraFrameView")->property("hasFrame").toBool());
}

} // namespace
} // namespace ostrel
