// Shows a scanner's camera preview in a real window (tests/common/run-in-xvfb.sh), drawn with the scene graph that
// the first argument asks for ("software" or "opengl", as `ostrel --renderer` does), with a picture standing in
// for the camera: red on its left half, blue on its right. Checks that the window shows that picture where the
// preview lies, cropped to fill it, and not the black of a preview that draws nothing. Prints what it found;
// exits 1 when an expectation fails.
#include "platform/SceneGraphBackend.h"
#include "scan/camera/CameraController.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdlib>
#include <memory>

Q_IMPORT_QML_PLUGIN(Ostrel_ScanPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_PlatformPlugin)

namespace {

bool near(const QColor &seen, const QColor &expected)
{
    return std::abs(seen.red() - expected.red()) <= 8 && std::abs(seen.green() - expected.green()) <= 8
        && std::abs(seen.blue() - expected.blue()) <= 8;
}

} // namespace

int main(int argc, char *argv[])
{
    using ostrel::Configuration;
    using ostrel::SceneGraphBackend;

    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("software");
    QGuiApplication application(argc, argv);
    QTextStream out(stdout);
    if (mode != "software" && mode != "opengl") {
        out << "FAILED: a known mode: software or opengl\n";
        return 1;
    }
    const SceneGraphBackend::Decision decision = SceneGraphBackend::apply(
        mode == "software" ? Configuration::Renderer::Software : Configuration::Renderer::OpenGL);

    QTemporaryDir folder;
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = picture.width() / 2; x < picture.width(); ++x)
            picture.setPixelColor(x, y, Qt::blue);
    }
    const QString file = QDir(folder.path()).filePath(QStringLiteral("halves.png"));
    if (!folder.isValid() || !picture.save(file)) {
        out << "FAILED: the stand-in picture cannot be written\n";
        return 1;
    }

    QQmlEngine engine;
    // Qt 6.4 does not look in the resources' QML folder by itself (6.5 does).
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
import Ostrel.Scan
Item {
    width: 300
    height: 150
    property alias camera: camera
    CameraController {
        id: camera
        stillFrameInterval: 20
        active: preview.visible
    }
    CameraPreview {
        id: preview
        anchors.fill: parent
        camera: camera
    }
}
)",
        QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.beginCreate(engine.rootContext())));
    if (!root) {
        out << "FAILED: " << component.errorString() << '\n';
        return 1;
    }
    auto *camera = root->property("camera").value<ostrel::CameraController *>();
    camera->setSource(file);
    component.completeCreate();

    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(300, 150);
    root->setParentItem(window.contentItem());
    window.show();

    // Each grab draws a new frame; the camera's first frames come within a few of its 20 ms ticks. A generous
    // bound for a machine whose every core is busy.
    QImage grabbed;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60'000) {
        QTest::qWait(50);
        if (!window.isExposed())
            continue;
        grabbed = window.grabWindow();
        if (!grabbed.isNull() && near(grabbed.pixelColor(75, 75), Qt::red))
            break;
    }
    const QSGRendererInterface::GraphicsApi api = window.rendererInterface()->graphicsApi();
    out << mode << ": " << SceneGraphBackend::describe(decision) << "; the window draws with "
        << (api == QSGRendererInterface::Software        ? "software"
                   : api == QSGRendererInterface::OpenGL ? "OpenGL"
                                                         : "?")
        << "; the preview shows " << (grabbed.isNull() ? QStringLiteral("nothing") : grabbed.pixelColor(75, 75).name())
        << " on its left and " << (grabbed.isNull() ? QStringLiteral("nothing") : grabbed.pixelColor(225, 75).name())
        << " on its right\n";

    int failures = 0;
    const auto expect = [&](bool condition, const char *what) {
        if (!condition) {
            out << "FAILED: " << what << '\n';
            ++failures;
        }
    };
    expect(api == (mode == "software" ? QSGRendererInterface::Software : QSGRendererInterface::OpenGL),
        "the window draws with the renderer asked for");
    expect(camera->isRunning(), "the camera runs");
    expect(!grabbed.isNull(), "the window shows a frame");
    if (!grabbed.isNull()) {
        const struct
        {
            QPoint at;
            QColor colour;
        } samples[] = {{{2, 2}, Qt::red}, {{75, 75}, Qt::red}, {{140, 75}, Qt::red}, {{160, 75}, Qt::blue},
            {{225, 75}, Qt::blue}, {{297, 147}, Qt::blue}};
        for (const auto &sample : samples) {
            if (!near(grabbed.pixelColor(sample.at), sample.colour)) {
                out << "FAILED: at " << sample.at.x() << "," << sample.at.y() << " the preview shows "
                    << grabbed.pixelColor(sample.at).name() << ", not " << sample.colour.name() << '\n';
                ++failures;
            }
        }
    }
    root.reset();
    return failures == 0 ? 0 : 1;
}
