#include "app/AppContext.h"
#include "app/SelfTest.h"
#include "data/SettingsKeys.h"
#include "platform/Configuration.h"
#include "platform/FreedMemory.h"
#include "platform/SceneGraphBackend.h"
#include "platform/SettingsStore.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <optional>

Q_IMPORT_QML_PLUGIN(Ostrel_AppPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_DataPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_InfoPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_MapPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_ProductPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_ReportPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_ScanPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_PlatformPlugin)

namespace {

/// The value of a command-line option given as "--name value" or "--name=value" (the last one counts, as
/// QCommandLineParser takes it); nullopt when it is not given. Read before the application object exists, so
/// that the scene graph is decided before anything starts.
std::optional<QString> optionValue(int argc, char *argv[], const char *name)
{
    std::optional<QString> value;
    const auto length = qstrlen(name);
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--") == 0)
            break;
        if (qstrcmp(argv[i], name) == 0 && i + 1 < argc)
            value = QString::fromLocal8Bit(argv[++i]);
        else if (qstrncmp(argv[i], name, length) == 0 && argv[i][length] == '=')
            value = QString::fromLocal8Bit(argv[i] + length + 1);
    }
    return value;
}

} // namespace

int main(int argc, char *argv[])
{
    // First of all: the allocator's limits hold for the threads made after them.
    ostrel::FreedMemory::limitRetention();

    // The self-test, the help and the version need no screen: they draw offscreen, so they also run on a
    // machine without a display, unless the caller chose a platform. The platform is fixed when the
    // application object is made.
    const bool needsNoScreen = std::any_of(argv + 1, argv + argc, [](const char *arg) {
        for (const char *option : {"--self-test", "--help", "--help-all", "-h", "-?", "--version", "-v"}) {
            if (qstrcmp(arg, option) == 0)
                return true;
        }
        return false;
    });
    if (needsNoScreen && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // How the window is drawn: the command line's --renderer, else OSTREL_RENDERER or the configuration file.
    // Decided first, so that OpenGL is probed only when the choice is automatic and a window will be shown (the
    // commands without one read the configuration later, in their own test locations).
    const std::optional<QString> rendererArgument = optionValue(argc, argv, "--renderer");
    std::optional<ostrel::Configuration::Renderer> renderer;
    if (rendererArgument)
        renderer = ostrel::Configuration::rendererFromText(*rendererArgument);
    else if (!needsNoScreen)
        renderer = ostrel::Configuration::readRenderer();
    // What OpenGL is here decides it; a child process finds out while this one starts.
    if (!needsNoScreen && renderer == ostrel::Configuration::Renderer::Automatic)
        ostrel::SceneGraphBackend::startProbe(argc, argv);

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Ostrel"));
    // The version project() declares in CMakeLists.txt; the lookup's User-Agent carries it too.
    QGuiApplication::setApplicationVersion(QStringLiteral(OSTREL_VERSION));
    // The desktop matches the window to the installed entry ostrel.desktop by this name, and shows the icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("ostrel"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icon/ostrel.svg")));

    // Whoever points the program at other servers needs to know where it reads them from.
    const QString description = QStringLiteral("Tells whether a packaged food is vegan.\n\n"
                                               "Configuration file (optional): %1\n"
                                               "Environment variables, each overriding its value in the file:\n  %2")
                                    .arg(ostrel::Configuration::defaultFilePath(),
                                        ostrel::Configuration::environmentVariables().join(QStringLiteral("\n  ")));

    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption selfTestOption(
        QStringLiteral("self-test"), QStringLiteral("Load every QML file once, report any warning, and quit."));
    parser.addOption(selfTestOption);
    const QCommandLineOption rendererOption(QStringLiteral("renderer"),
        QStringLiteral("How the window is drawn: auto (software where OpenGL is only a software rasteriser, the "
                       "default), software or opengl. Overrides OSTREL_RENDERER and [display] renderer."),
        QStringLiteral("auto|software|opengl"));
    parser.addOption(rendererOption);
    parser.process(app);
    // The value read before the parser is the parser's; an unknown one started no probe.
    if (rendererArgument && !renderer) {
        QTextStream(stderr) << "ostrel: --renderer takes auto, software or opengl, not \""
                            << parser.value(rendererOption) << "\"\n";
        return 2;
    }

    // The self-test checks the program, not the user's data or machine: it reads and writes test locations only,
    // and its scanners never open the user's camera.
    // What the set-up warns of (an unusable configuration value) fails the self-test as a QML warning does.
    if (parser.isSet(selfTestOption)) {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("OSTREL_CAMERA_SOURCE", "simulated");
        ostrel::SelfTest::captureWarningsFromNow();
    }

    // Our controls are styled by hand; the Basic style is the one that takes every customisation.
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    ostrel::AppContext context;
    // Every screen is checked with a view model, as the main tab view has one: the test's settings say
    // onboarding is done.
    if (parser.isSet(selfTestOption))
        context.settings().setBool(ostrel::hasCompletedOnboardingKey, true);
    // Before the window is made: the scene graph is chosen once per process.
    ostrel::SceneGraphBackend::apply(renderer.value_or(context.configuration().renderer()));
    QQmlApplicationEngine engine;
    context.prepareEngine(engine);

    const QUrl mainFile(QStringLiteral("qrc:/qt/qml/Ostrel/App/Main.qml"));
    if (parser.isSet(selfTestOption)) {
        ostrel::SelfTest selfTest(&engine);
        return selfTest.run(mainFile);
    }

    engine.load(mainFile);
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}
