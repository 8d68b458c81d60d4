#include "scan/camera/CameraController.h"

#include "CameraFakes.h"
#include "platform/Console.h"
#include "platform/Localisation.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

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
    QQuickItem *output = child("cameraVideoOutput");
    ASSERT_NE(output, nullptr);
    auto *sink = output->property("videoSink").value<QVideoSink *>();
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

} // namespace
} // namespace ostrel
