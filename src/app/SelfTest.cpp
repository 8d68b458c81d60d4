#include "app/SelfTest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QMutex>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>

#include <cstdio>

namespace ostrel {

namespace {

// The message handler is process-wide; it reports to the one running self-test, or keeps what is printed
// before that run starts.
QMutex handlerMutex;
SelfTest *activeSelfTest = nullptr;
bool capturing = false;
QtMessageHandler previousHandler = nullptr;
QStringList capturedMessages;

bool isPlatformNoise(const QMessageLogContext &context, const QString &message)
{
    // The offscreen platform plugin reports what it cannot do; that says nothing about our QML.
    const QString category = QString::fromLatin1(context.category != nullptr ? context.category : "");
    return category.startsWith(QLatin1String("qt.qpa"))
        || message.contains(QLatin1String("This plugin does not support"));
}

void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !isPlatformNoise(context, message)) {
        const QMutexLocker lock(&handlerMutex);
        if (capturing)
            capturedMessages.append(message);
    }
    if (previousHandler != nullptr)
        previousHandler(type, context, message);
}

QString describe(const QList<QQmlError> &errors)
{
    QStringList lines;
    for (const QQmlError &error : errors)
        lines.append(error.toString());
    return lines.join(QLatin1String("; "));
}

bool onlyMissingRequiredProperties(const QList<QQmlError> &errors)
{
    if (errors.isEmpty())
        return false;
    for (const QQmlError &error : errors) {
        if (!error.description().contains(QLatin1String("Required property")))
            return false;
    }
    return true;
}

// Resource paths (":/...") become qrc URLs, anything else a file URL.
QUrl urlOf(const QString &path)
{
    if (path.startsWith(QLatin1String(":/")))
        return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(path);
}

bool isSingletonFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll().contains("pragma Singleton");
}

// Both called with handlerMutex held. Installing twice would make the handler its own previous one.
void startCapturing()
{
    if (!capturing) {
        previousHandler = qInstallMessageHandler(captureMessage);
        capturing = true;
    }
}

void stopCapturing()
{
    if (capturing) {
        qInstallMessageHandler(previousHandler);
        capturing = false;
    }
}

} // namespace

void SelfTest::captureWarningsFromNow()
{
    const QMutexLocker lock(&handlerMutex);
    startCapturing();
}

SelfTest::SelfTest(QQmlEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{ }

SelfTest::~SelfTest()
{
    const QMutexLocker lock(&handlerMutex);
    if (activeSelfTest == this) {
        activeSelfTest = nullptr;
        stopCapturing();
        capturedMessages.clear();
    }
}

void SelfTest::record(const QString &problem)
{
    m_problems.append(problem);
    std::fprintf(stderr, "self-test: FAIL %s\n", qPrintable(problem));
}

void SelfTest::settle()
{
    // Let deferred bindings, loaders and image requests run until nothing is left to do; bounded so
    // a scene that keeps itself busy (a running animation) cannot hold us up.
    const QDeadlineTimer deadline(250);
    QEventLoop loop;
    int idleRounds = 0;
    while (idleRounds < 3 && !deadline.hasExpired()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        idleRounds = loop.processEvents(QEventLoop::AllEvents) ? 0 : idleRounds + 1;
    }
}

void SelfTest::loadFile(const QUrl &url, QObject *host)
{
    QQmlComponent component(m_engine, url);
    if (component.isError()) {
        record(url.toString() + QLatin1String(": ") + describe(component.errors()));
        return;
    }
    m_loadedFiles.append(url.toString());
    // Placed in the host window before its bindings and completion handlers run, as a screen is when a
    // page creates it: a file that opens a popup or reads its window on completion finds one.
    QObject *object = component.beginCreate(m_engine->rootContext());
    if (object == nullptr) {
        if (!onlyMissingRequiredProperties(component.errors()))
            record(url.toString() + QLatin1String(": ") + describe(component.errors()));
        return;
    }
    if (auto *item = qobject_cast<QQuickItem *>(object); item != nullptr) {
        if (auto *hostItem = qobject_cast<QQuickItem *>(host); hostItem != nullptr)
            item->setParentItem(hostItem);
    }
    component.completeCreate();
    settle();
    delete object;
}

int SelfTest::run(const QUrl &mainFile, const QString &qmlRoot)
{
    m_problems.clear();
    m_loadedFiles.clear();
    {
        const QMutexLocker lock(&handlerMutex);
        activeSelfTest = this;
        startCapturing();
    }
    // QML warnings come through the engine's signal, with file and line.
    m_engine->setOutputWarningsToStandardError(false);
    const auto connection = connect(m_engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings)
            record(warning.toString());
    });

    // The main window first, rendered once, as the application shows it.
    QQmlComponent mainComponent(m_engine, mainFile);
    QPointer<QObject> mainObject = mainComponent.create();
    if (mainObject == nullptr) {
        record(mainFile.toString() + QLatin1String(": ") + describe(mainComponent.errors()));
    } else {
        m_loadedFiles.append(mainFile.toString());
        if (auto *window = qobject_cast<QQuickWindow *>(mainObject.data()); window != nullptr) {
            bool rendered = false;
            const auto frame = connect(window, &QQuickWindow::frameSwapped, this, [&rendered] { rendered = true; });
            window->show();
            const QDeadlineTimer deadline(5000);
            while (!rendered && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            disconnect(frame);
            if (!rendered)
                record(mainFile.toString() + QLatin1String(": the window rendered no frame within 5 s"));
        }
        settle();
    }

    // Then every QML file of every module, each once, inside an offscreen host window.
    QQuickWindow host;
    host.resize(390, 844);
    QStringList files;
    QDirIterator it(qmlRoot, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    for (const QString &path : std::as_const(files)) {
        const QUrl url = urlOf(path);
        if (url == mainFile)
            continue;
        if (isSingletonFile(path)) {
            // A singleton cannot be created from its file; compiling it is what can be checked here.
            QQmlComponent component(m_engine, url);
            if (component.isError())
                record(url.toString() + QLatin1String(": ") + describe(component.errors()));
            else
                m_loadedFiles.append(url.toString());
            continue;
        }
        loadFile(url, host.contentItem());
    }

    delete mainObject.data();
    settle();
    disconnect(connection);
    m_engine->setOutputWarningsToStandardError(true);

    QStringList messages;
    {
        const QMutexLocker lock(&handlerMutex);
        messages = capturedMessages;
        capturedMessages.clear();
        activeSelfTest = nullptr;
        stopCapturing();
    }
    for (const QString &message : std::as_const(messages))
        record(QLatin1String("warning: ") + message);

    std::fprintf(stderr, "self-test: %lld QML files loaded, %lld problems\n",
        static_cast<long long>(m_loadedFiles.size()), static_cast<long long>(m_problems.size()));
    return m_problems.isEmpty() ? 0 : 1;
}

} // namespace ostrel
