// Time to the first frame and resident memory of the whole application with 10,000 history entries: its
// composition root and main window opening on the home screen, the home screen idle, the scan tab's history on
// screen, then the barcode scanner's camera running, then the ingredient
// scan's camera and text recogniser running, and after each camera stopped. The camera is played by a picture
// of a table without a code, so nothing is looked up and every frame is read. Prints one line per stage.
//
//   ostrel_memory_figure
//   ostrel_memory_figure --write-store <path>     (what the figure runs first, in a process of its own)
#include "BarcodePictures.h"
#include "BenchHistory.h"
#include "app/AppContext.h"
#include "app/WhatsNewController.h"
#include "data/PersistenceController.h"
#include "data/SettingsKeys.h"
#include "platform/BuildInfo.h"
#include "platform/FreedMemory.h"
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
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <cstdlib>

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
/// false when it failed.
bool writeStoreInChild(const char *program)
{
    const QByteArray command = QByteArray(program) + " --write-store '"
        + QFile::encodeName(ostrel::PersistenceController::defaultFilePath()) + "'";
    if (std::system(command.constData()) != 0) {
        std::fprintf(stderr, "Writing the history failed\n");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--write-store") == 0)
        return writeStore(argc, argv, QFile::decodeName(argv[2]));
    // As the application's own start does.
    ostrel::FreedMemory::limitRetention();

    // Nothing of the user's is read or written: a home of our own for the store and the settings.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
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
    report("window shown, history loaded");
    runFor(3000);
    report("home screen idle");

    QObject *navigation = window->findChild<QObject *>(QStringLiteral("navigation"));
    navigation->setProperty("selectedTab", 1);
    runFor(3000);
    report("scan tab: history list on screen");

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
