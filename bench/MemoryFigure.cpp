// Time to the first frame and resident memory of the whole application with 10,000 history entries: its
// composition root and main window opening on the home screen, the home screen idle, the scan tab's history on
// screen and scrolled, then the barcode scanner's camera running, then the ingredient
// scan's camera and text recogniser running, and after each camera stopped. The camera is played by a picture
// of a table without a code, so nothing is looked up and every frame is read. Prints one line per stage, and the
// frame times of the scroll.
//
// With a display (DISPLAY or WAYLAND_DISPLAY) it opens a real window there, as a user's start does, and chooses
// the scene graph as the application does (OSTREL_RENDERER forces one); without a display it draws offscreen.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" ostrel_memory_figure
//   OSTREL_RENDERER=opengl xvfb-run -a -s "-screen 0 1280x1024x24" ostrel_memory_figure
//   ostrel_memory_figure --idle-limit <MB>        (the tests' check: up to the idle home screen, exit 1 above it)
//   ostrel_memory_figure --write-store <path>     (what the figure runs first, in a process of its own)
#include "BarcodePictures.h"
#include "BenchHistory.h"
#include "app/AppContext.h"
#include "app/shell/WhatsNewController.h"
#include "data/PersistenceController.h"
#include "data/SettingsKeys.h"
#include "platform/BuildInfo.h"
#include "platform/FreedMemory.h"
#include "platform/SceneGraphBackend.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

Q_IMPORT_QML_PLUGIN(Ostrel_AppPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_DataPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_InfoPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_MapPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_ReportPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_ProductPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_ScanPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_PlatformPlugin)

namespace {

/// A field of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double megabytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').constFirst().toDouble() / 1024.0;
    }
    return -1;
}

/// Runs the event loop as the application does: in an event loop of its own, so that objects the
/// application deletes later (a stopped camera) do go (processEvents() never deletes them).
void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void report(const char *stage)
{
    std::printf("%-58s resident %6.1f MB   peak %6.1f MB\n", stage, megabytes("VmRSS"), megabytes("VmHWM"));
    std::fflush(stdout);
}

/// Writes the history into a store at path and closes it. Runs in a child process: the memory a second store
/// and 10,000 products leave behind in the allocator would otherwise count as the application's.
int writeStore(int argc, char *argv[], const QString &path)
{
    QCoreApplication app(argc, argv);
    QDir().mkpath(QFileInfo(path).path());
    ostrel::PersistenceController writer(path);
    ostrel::fillHistory(*writer.viewContext(), 10'000, QStringLiteral("http://127.0.0.1:9"));
    return 0;
}

/// Runs this program with --write-store for the application's store, before the application object exists;
/// false when it failed. No shell stands between: a checkout or home whose path holds a space or a quote reaches
/// the child whole.
bool writeStoreInChild(const char *program)
{
    QByteArray option("--write-store");
    QByteArray path = QFile::encodeName(ostrel::PersistenceController::defaultFilePath());
    QByteArray programPath(program);
    char *arguments[] = {programPath.data(), option.data(), path.data(), nullptr};
    pid_t child = 0;
    int status = 0;
    const bool ran = posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) == 0
        && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ran)
        std::fprintf(stderr, "Writing the history failed\n");
    return ran;
}

/// Records when each frame of a window reaches the screen, and prints the intervals between them: a scroll is
/// smooth while they stay at the display's frame time (16.7 ms at 60 Hz).
class FrameTimes
{
public:
    explicit FrameTimes(QQuickWindow *window)
        // The threaded render loop swaps on its own thread: record there, at the moment the frame is on screen.
        : m_swapped(QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this] {
                const std::lock_guard lock(m_mutex);
                m_swaps.push_back(Clock::now());
            },
            Qt::DirectConnection))
    {
        m_clock.start();
    }
    ~FrameTimes() { QObject::disconnect(m_swapped); }
    FrameTimes(const FrameTimes &) = delete;
    FrameTimes &operator=(const FrameTimes &) = delete;

    void print(const char *what)
    {
        QObject::disconnect(m_swapped);
        std::vector<double> intervals;
        {
            const std::lock_guard lock(m_mutex);
            for (size_t i = 1; i < m_swaps.size(); ++i)
                intervals.push_back(std::chrono::duration<double, std::milli>(m_swaps[i] - m_swaps[i - 1]).count());
        }
        if (intervals.empty()) {
            std::printf("%s: no frames\n", what);
            return;
        }
        std::sort(intervals.begin(), intervals.end());
        const auto at = [&](double share) {
            return intervals[std::min(intervals.size() - 1, size_t(share * double(intervals.size())))];
        };
        const auto over = [&](double ms) {
            return static_cast<long>(
                std::count_if(intervals.begin(), intervals.end(), [ms](double i) { return i > ms; }));
        };
        std::printf("%s: %zu frames, %.0f a second; between frames median %.1f ms, 95th percentile %.1f ms, 99th %.1f "
                    "ms, worst %.1f ms; %ld over 20 ms, %ld over 33 ms\n",
            what, intervals.size() + 1, static_cast<double>(intervals.size()) * 1000.0 / double(m_clock.elapsed()),
            at(0.5), at(0.95), at(0.99), intervals.back(), over(20), over(33));
        std::fflush(stdout);
    }

private:
    using Clock = std::chrono::steady_clock;
    std::mutex m_mutex;
    std::vector<Clock::time_point> m_swaps;
    QElapsedTimer m_clock;
    QMetaObject::Connection m_swapped;
};

/// Flings the history down again and again for the given time, as a user's swipes do: Flickable's own
/// animation, paced by the window's animation driver.
void fling(QQuickWindow *window, QQuickItem *list, std::chrono::milliseconds duration)
{
    const double velocity = list->property("maximumFlickVelocity").toDouble();
    FrameTimes frames(window);
    QTimer swipes;
    QObject::connect(&swipes, &QTimer::timeout, list,
        [list, velocity] { QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -velocity)); });
    swipes.start(600);
    QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -velocity));
    runFor(static_cast<int>(duration.count()));
    swipes.stop();
    frames.print(qPrintable(
        QStringLiteral("flinging the history at %1 pt/s for %2 s").arg(velocity).arg(duration.count() / 1000)));
    QMetaObject::invokeMethod(list, "cancelFlick");
}

/// Scrolls the history down at speed points a second, the position following the clock, with the next frame
/// asked for as soon as one is on screen: the intervals are then what a frame costs, whatever the display's
/// rate.
void scrollAsFastAsDrawn(QQuickWindow *window, QQuickItem *list, double speed, std::chrono::milliseconds duration)
{
    const double top = list->property("contentY").toDouble();
    const double bottom = list->property("contentHeight").toDouble() - list->height();
    FrameTimes frames(window);
    QElapsedTimer clock;
    clock.start();
    // On the main thread, where the list lives.
    const QMetaObject::Connection next = QObject::connect(window, &QQuickWindow::frameSwapped, list, [&] {
        list->setProperty("contentY", std::min(bottom, top + speed * static_cast<double>(clock.elapsed()) / 1000.0));
    });
    list->setProperty("contentY", top + 1);
    runFor(static_cast<int>(duration.count()));
    QObject::disconnect(next);
    frames.print(qPrintable(QStringLiteral("scrolling at %1 pt/s, each frame drawn as soon as the last is shown, "
                                           "for %2 s")
                                .arg(speed)
                                .arg(duration.count() / 1000)));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--write-store") == 0)
        return writeStore(argc, argv, QFile::decodeName(argv[2]));
    const double idleLimit = argc == 3 && qstrcmp(argv[1], "--idle-limit") == 0 ? std::atof(argv[2]) : 0;
    // As the application's own start does.
    ostrel::FreedMemory::limitRetention();

    // Nothing of the user's is read or written: a home of our own for the store and the settings.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    // A real window where there is a display: that is what a user's memory holds (the drawing's driver among
    // it); offscreen otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication::setApplicationName(QStringLiteral("Ostrel"));
    // Written by a store of its own in another process, before the application starts: it then reads the history
    // from disk as it does at every start.
    if (!writeStoreInChild(argv[0]))
        return 1;
    {
        // A user who finished onboarding and saw this release's news: the window opens on the home screen.
        QCoreApplication settingsOnly(argc, argv);
        ostrel::SettingsStore settings;
        settings.setBool(ostrel::hasCompletedOnboardingKey, true);
        settings.setString(ostrel::lastSeenWhatsNewReleaseIdKey,
            ostrel::WhatsNewController::releaseIdOf(QStringLiteral(OSTREL_VERSION), ostrel::buildIdentifier()));
    }

    // From here on, what a launch does.
    QElapsedTimer launch;
    launch.start();
    ostrel::SceneGraphBackend::startProbe(argc, argv);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationVersion(QStringLiteral(OSTREL_VERSION));

    ostrel::test::PhotoSetup table;
    table.format = ZXing::BarcodeFormat::None;
    const QString picture = home.filePath(QStringLiteral("table.png"));
    ostrel::test::photo(table).save(picture);
    qputenv("OSTREL_CAMERA_SOURCE", QFile::encodeName(picture));
    // The lookup is never reached; keep it off the internet all the same.
    qputenv("OSTREL_OFF_API_BASE_URL", "http://127.0.0.1:9");

    ostrel::AppContext context;
    const ostrel::SceneGraphBackend::Decision drawing
        = ostrel::SceneGraphBackend::apply(context.configuration().renderer());
    QQmlApplicationEngine engine;
    context.prepareEngine(engine);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Ostrel/App/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    {
        QEventLoop firstFrame;
        QObject::connect(window, &QQuickWindow::frameSwapped, &firstFrame, &QEventLoop::quit);
        window->show();
        firstFrame.exec();
    }
    std::printf("first frame of the home screen %lld ms after launch\n", static_cast<long long>(launch.elapsed()));
    std::printf("window on %s, scene graph %s: %s\n", qPrintable(QGuiApplication::platformName()),
        window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software ? "software" : "OpenGL (QRhi)",
        qPrintable(ostrel::SceneGraphBackend::describe(drawing)));
    report("window shown, history loaded");
    runFor(3000);
    report("home screen idle");
    if (idleLimit > 0) {
        const double resident = megabytes("VmRSS");
        std::printf("%s the limit of %.0f MB\n", resident <= idleLimit ? "under" : "FAILED: over", idleLimit);
        return resident <= idleLimit ? 0 : 1;
    }

    QObject *navigation = window->findChild<QObject *>(QStringLiteral("navigation"));
    navigation->setProperty("selectedTab", 1);
    runFor(3000);
    report("scan tab: history list on screen");

    auto *list = window->findChild<QQuickItem *>(QStringLiteral("historyList"));
    if (!list) {
        std::fprintf(stderr, "No history list\n");
        return 1;
    }
    fling(window, list, std::chrono::seconds(10));
    runFor(1000);
    // About 50 cards a second.
    scrollAsFastAsDrawn(window, list, 6000, std::chrono::seconds(10));
    runFor(2000);
    report("scan tab: history scrolled");

    QObject *scanView = window->findChild<QObject *>(QStringLiteral("page_scan"));
    QObject *scanController = scanView->property("controller").value<QObject *>();
    QMetaObject::invokeMethod(scanController, "openScanner");
    runFor(5000);
    report("barcode scanner: camera and reader running");
    QMetaObject::invokeMethod(scanController, "closeScanner");
    runFor(2000);
    report("barcode scanner closed");

    navigation->setProperty("selectedTab", 3);
    runFor(8000);
    report("ingredient scan: camera and text recogniser running");

    // Leaving the tab stops its camera and releases the recogniser: their memory must come back.
    navigation->setProperty("selectedTab", 1);
    runFor(2000);
    report("ingredient scan left");
    return 0;
}
