// Starts the way the application does, in a real window (tests/common/run-in-xvfb.sh), with the scene graph that
// the first argument asks for: "auto", "software", "opengl", or "qt-variable" (automatic while QT_QUICK_BACKEND
// names Qt's software scene graph). Checks what the window then draws with, that it draws, and that where it
// draws in software no OpenGL driver was loaded into the process: the probe's driver stays in its child.
// Prints what it found; exits 1 when an expectation fails.
#include "platform/SceneGraphBackend.h"

#include <QColor>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTextStream>
#include <QTimer>

namespace {

/// The OpenGL vendor libraries and drivers mapped into this process (Mesa's GLX and EGL vendors, its DRI and
/// gallium drivers, the LLVM that llvmpipe compiles with). The dispatch libraries Qt links (libGLX, libOpenGL,
/// libEGL) are small and always there.
QStringList openGLDrivers()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(cannot read /proc/self/maps)")};
    QStringList drivers;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        for (const char *name : {"libGLX_mesa", "libEGL_mesa", "_dri.so", "libgallium", "libLLVM"}) {
            if (line.contains('/') && path.contains(QLatin1String(name)) && !drivers.contains(path))
                drivers.append(path);
        }
    }
    return drivers;
}

} // namespace

int main(int argc, char *argv[])
{
    using ostrel::Configuration;
    using ostrel::SceneGraphBackend;
    using Backend = SceneGraphBackend::Decision::Backend;

    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("auto");
    if (mode == "qt-variable")
        qputenv("QT_QUICK_BACKEND", "software");
    SceneGraphBackend::startProbe(argc, argv);
    QGuiApplication application(argc, argv);
    const Configuration::Renderer requested = mode == "software" ? Configuration::Renderer::Software
        : mode == "opengl"                                       ? Configuration::Renderer::OpenGL
                                                                 : Configuration::Renderer::Automatic;
    const SceneGraphBackend::Decision decision = SceneGraphBackend::apply(requested);

    QQuickWindow window;
    window.setColor(QColor(0x20, 0x80, 0xC0));
    window.resize(160, 120);
    bool drawn = false;
    {
        QEventLoop loop;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
            drawn = true;
            loop.quit();
        });
        // A generous bound for a machine whose every core is busy.
        QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
        window.show();
        loop.exec();
    }
    const QSGRendererInterface::GraphicsApi api = window.rendererInterface()->graphicsApi();
    const QImage picture = window.grabWindow();
    const QStringList drivers = openGLDrivers();

    QTextStream out(stdout);
    out << mode << ": " << SceneGraphBackend::describe(decision) << "; the window draws with "
        << (api == QSGRendererInterface::Software        ? "software"
                   : api == QSGRendererInterface::OpenGL ? "OpenGL"
                                                         : "?")
        << "; OpenGL drivers in the process: " << (drivers.isEmpty() ? QStringLiteral("none") : drivers.join(u' '))
        << '\n';

    int failures = 0;
    const auto expect = [&](bool condition, const char *what) {
        if (!condition) {
            out << "FAILED: " << what << '\n';
            ++failures;
        }
    };
    expect(drawn, "the window shows a frame");
    expect(!picture.isNull() && picture.pixelColor(80, 60) == window.color(), "the frame is the window's colour");
    if (mode == "auto") {
        // Xvfb serves GLX, and Mesa makes a context for it on the processor.
        expect(!decision.probedRenderer.isEmpty(), "the probe names the OpenGL renderer");
        const bool rasteriser = SceneGraphBackend::isSoftwareRasteriser(decision.probedRenderer);
        expect(decision.backend == (rasteriser ? Backend::Software : Backend::LeftToQt), "the rule's decision");
        expect(api == (rasteriser ? QSGRendererInterface::Software : QSGRendererInterface::OpenGL),
            "the window draws with what was decided");
        expect(!rasteriser || drivers.isEmpty(), "no OpenGL driver where the window draws in software");
    } else if (mode == "software") {
        expect(decision.probedRenderer.isEmpty(), "no probe for an explicit choice");
        expect(api == QSGRendererInterface::Software, "the window draws in software");
        expect(drivers.isEmpty(), "no OpenGL driver");
    } else if (mode == "opengl") {
        expect(api == QSGRendererInterface::OpenGL, "the window draws with OpenGL");
    } else if (mode == "qt-variable") {
        expect(
            decision.backend == Backend::LeftToQt && decision.probedRenderer.isEmpty(), "Qt's variable is left alone");
        expect(api == QSGRendererInterface::Software, "the window draws with Qt's software scene graph");
        expect(drivers.isEmpty(), "no OpenGL driver");
    } else {
        expect(false, "a known mode: auto, software, opengl or qt-variable");
    }
    return failures == 0 ? 0 : 1;
}
