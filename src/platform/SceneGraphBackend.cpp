#include "platform/SceneGraphBackend.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSceneGraph, "ostrel.platform.scenegraph", QtInfoMsg)

namespace ostrel {

namespace {

/// The probe child forked by startProbe(): its pid and the read end of its pipe, -1 when there is none.
struct Probe
{
    pid_t pid = -1;
    int answer = -1;
};
Probe s_probe;

/// A driver that has not made its context by then is not worth waiting for: Qt then chooses as it would.
constexpr int kProbeTimeoutMs = 5000;

bool qtVariablesSet()
{
    return !qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND");
}

/// Runs in the child: makes the probe context and writes the renderer's name to fd. Never returns.
[[noreturn]] void runProbe(int argc, char *argv[], int fd)
{
    // The child's failures (no display, no driver) are the parent's answer "no OpenGL", not the user's
    // business: no messages, and no core file when a platform aborts.
    const int devNull = ::open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
    }
    const rlimit noCore {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    QGuiApplication application(argc, argv);
    const QByteArray renderer = SceneGraphBackend::probeOpenGLRenderer().toUtf8();
    for (qsizetype written = 0; written < renderer.size();) {
        const ssize_t count = ::write(fd, renderer.constData() + written, size_t(renderer.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        written += count;
    }
    // No destructors, no exit handlers: they belong to the parent's process image.
    ::_exit(0);
}

/// The probe's answer, read until the child closes its pipe or the time is up; the child is then reaped.
QString takeProbeAnswer()
{
    if (s_probe.pid < 0)
        return {};
    QByteArray answer;
    QElapsedTimer waited;
    waited.start();
    bool complete = false;
    while (!complete) {
        const qint64 left = kProbeTimeoutMs - waited.elapsed();
        if (left <= 0)
            break;
        pollfd readable {s_probe.answer, POLLIN, 0};
        const int ready = ::poll(&readable, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buffer[256];
        const ssize_t count = ::read(s_probe.answer, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            complete = true;
        else
            answer.append(buffer, count);
    }
    ::close(s_probe.answer);
    if (!complete) {
        answer.clear();
        ::kill(s_probe.pid, SIGKILL);
    }
    while (::waitpid(s_probe.pid, nullptr, 0) < 0 && errno == EINTR) { }
    s_probe = {};
    return QString::fromUtf8(answer);
}

/// Ends a probe whose answer is not needed.
void dropProbe()
{
    if (s_probe.pid < 0)
        return;
    ::close(s_probe.answer);
    ::kill(s_probe.pid, SIGKILL);
    while (::waitpid(s_probe.pid, nullptr, 0) < 0 && errno == EINTR) { }
    s_probe = {};
}

} // namespace

bool SceneGraphBackend::isSoftwareRasteriser(QStringView renderer)
{
    // Mesa names its processor drivers llvmpipe, softpipe and swrast ("Software Rasterizer" in older
    // releases); OpenSWR was Mesa's other one, and a virtual machine's GPU without 3D support ends at
    // llvmpipe too.
    for (const char *name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "openswr"}) {
        if (renderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

SceneGraphBackend::Decision SceneGraphBackend::decide(
    Configuration::Renderer requested, bool qtVariablesSet, const std::function<QString()> &probe)
{
    Decision decision;
    switch (requested) {
    case Configuration::Renderer::Software:
        decision.backend = Decision::Backend::Software;
        return decision;
    case Configuration::Renderer::OpenGL:
        decision.backend = Decision::Backend::OpenGL;
        return decision;
    case Configuration::Renderer::Automatic:
        break;
    }
    if (qtVariablesSet)
        return decision;
    decision.probedRenderer = probe();
    if (isSoftwareRasteriser(decision.probedRenderer))
        decision.backend = Decision::Backend::Software;
    return decision;
}

QString SceneGraphBackend::probeOpenGLRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    QString renderer = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return renderer;
}

void SceneGraphBackend::startProbe(int argc, char *argv[])
{
    if (s_probe.pid >= 0 || qtVariablesSet())
        return;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        runProbe(argc, argv, ends[1]);
    }
    ::close(ends[1]);
    if (pid < 0) {
        ::close(ends[0]);
        return;
    }
    s_probe = {pid, ends[0]};
}

SceneGraphBackend::Decision SceneGraphBackend::apply(Configuration::Renderer requested)
{
    const Decision decision = decide(requested, qtVariablesSet(), &takeProbeAnswer);
    // An explicit choice, or Qt's, did not need the probe's answer.
    dropProbe();
    switch (decision.backend) {
    case Decision::Backend::Software:
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        break;
    case Decision::Backend::OpenGL:
        // "rhi" is Qt's name for its default scene graph: it wins over a QT_QUICK_BACKEND in the environment.
        QQuickWindow::setSceneGraphBackend(QStringLiteral("rhi"));
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        break;
    case Decision::Backend::LeftToQt:
        break;
    }
    qCDebug(lcSceneGraph).noquote() << "Scene graph:" << describe(decision);
    return decision;
}

QString SceneGraphBackend::describe(const Decision &decision)
{
    QString text;
    switch (decision.backend) {
    case Decision::Backend::LeftToQt:
        text = QStringLiteral("Qt's choice");
        break;
    case Decision::Backend::Software:
        text = QStringLiteral("software");
        break;
    case Decision::Backend::OpenGL:
        text = QStringLiteral("OpenGL");
        break;
    }
    if (!decision.probedRenderer.isEmpty())
        text += QStringLiteral(" (OpenGL renderer: %1)").arg(decision.probedRenderer);
    return text;
}

} // namespace ostrel
