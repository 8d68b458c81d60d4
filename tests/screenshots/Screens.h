#pragma once

// What every part of the screenshot tool shares: waiting for a window to settle, finding items, and the
// Screens helper that photographs one harness window's states in every theme.

#include "data/GradientColor.h"
#include "data/ProductViewModel.h"
#include "platform/SettingsStore.h"
#include "scan/text/TextDetections.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSize>
#include <QTextStream>
#include <QVariantMap>

#include <memory>
#include <utility>

namespace screenshots {

inline void settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// As settle, and then deletes what was left for deletion: outside an event loop of its own, processing
// events never does, so closed sheets and cleared pages would stay alive with their cameras.
inline void settleAndDelete(int milliseconds)
{
    settle(milliseconds);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// The size of every window the tool photographs: 390x844, the application's default, or the size that
/// OSTREL_SCREENSHOT_SIZE names as WIDTHxHEIGHT (320x480 is the window's minimum), to see how the screens fit
/// in a smaller or larger window.
inline QSize windowSize()
{
    static const QSize size = [] {
        const QString wanted = qEnvironmentVariable("OSTREL_SCREENSHOT_SIZE");
        const QRegularExpressionMatch match
            = QRegularExpression(QStringLiteral("^(\\d{3,4})x(\\d{3,4})$")).match(wanted);
        if (!wanted.isEmpty() && !match.hasMatch())
            QTextStream(stderr) << "OSTREL_SCREENSHOT_SIZE is not WIDTHxHEIGHT; using 390x844\n";
        return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize(390, 844);
    }();
    return size;
}

/// Gives a window made elsewhere (the application's own) the tool's size.
inline void fitWindow(QQuickWindow *window)
{
    if (window)
        window->resize(windowSize());
}

// A packshot of our own for the products that have a picture, so the header shows a loaded picture.
// One harness window's screens (the scan tab and the ingredient scan, the compare tab, the allergen choice),
// each state brought about through the screens' own controllers, photographed in every theme where the theme
// shows and once where it does not. Pictures taken in every theme are named <prefix>_<state>_<theme>.
class Screens
{
public:
    Screens(QQuickWindow *window, const QDir &output, const QString &prefix = QStringLiteral("scan"))
        : m_window(window)
        , m_output(output)
        , m_prefix(prefix)
    { }

    [[nodiscard]] int written() const { return m_written; }
    [[nodiscard]] int problems() const { return m_problems; }

    /// A fresh scan tab on model's history.
    QQuickItem *showScan(ostrel::ProductViewModel *model, ostrel::SettingsStore *settings, const QString &source)
    {
        return show("showScan",
            {{QStringLiteral("productViewModel"), QVariant::fromValue<QObject *>(model)},
                {QStringLiteral("settings"), QVariant::fromValue<QObject *>(settings)},
                {QStringLiteral("cameraSource"), source}});
    }

    /// A fresh ingredient-scan screen publishing into detections, its camera the simulated one unless a source
    /// (a picture) is given.
    QQuickItem *showCamera(
        ostrel::TextDetections *detections, bool saveEnabled, const QString &source = QStringLiteral("simulated"))
    {
        return show("showCamera",
            {{QStringLiteral("detections"), QVariant::fromValue<QObject *>(detections)},
                {QStringLiteral("saveEnabled"), saveEnabled}, {QStringLiteral("cameraSource"), source}});
    }

    void clear() { QMetaObject::invokeMethod(m_window, "clear"); }

    void grab(const QString &stem) { save(m_window->grabWindow(), stem); }

    void save(const QImage &picture, const QString &stem)
    {
        picture.save(m_output.filePath(stem + QStringLiteral(".png")));
        ++m_written;
    }

    /// The state as it is now, in every theme: the theme changes under the open screen, as when the user
    /// picks another one. A screen that does not animate a change of theme needs less than the default
    /// settle, in milliseconds.
    void grabInEveryTheme(ostrel::ProductViewModel &model, const QString &state, int settleMilliseconds = 150)
    {
        for (const ostrel::GradientColor theme : ostrel::allGradientColors) {
            model.setSelectedColor(theme);
            settleAndDelete(settleMilliseconds);
            grab(QStringLiteral("%1_%2_%3").arg(m_prefix, state, ostrel::rawValue(theme).toLower()));
        }
        model.setSelectedColor(ostrel::GradientColor::White);
    }

    /// Counts a state that could not be brought about, so the run fails instead of showing a wrong picture.
    bool check(bool condition, const QString &what)
    {
        if (!condition) {
            QTextStream(stderr) << "screenshot state not reached: " << what << '\n';
            ++m_problems;
        }
        return condition;
    }

    /// Calls one of the harness's show functions; the page it pushed, or null.
    QQuickItem *show(const char *function, const QVariantMap &properties)
    {
        QVariant page;
        QMetaObject::invokeMethod(m_window, function, Q_RETURN_ARG(QVariant, page), Q_ARG(QVariant, properties));
        auto *item = qvariant_cast<QQuickItem *>(page);
        check(item != nullptr, QString::fromLatin1(function));
        return item;
    }

private:
    QQuickWindow *m_window;
    QDir m_output;
    QString m_prefix;
    int m_written = 0;
    int m_problems = 0;
};

template <typename T = QQuickItem>
inline T *child(const QObject *parent, const char *objectName)
{
    return parent ? parent->findChild<T *>(QString::fromLatin1(objectName)) : nullptr;
}

/// One page of a stack harness: the name of the function that shows it and the page's declaration.
struct HarnessPage
{
    const char *function;
    const char *declaration;
};

/// A window of phone proportions holding a stack, for the screens of one QML module. Each page's function
/// (for example showScan(properties)) clears the stack and pushes a fresh page with those properties, returning
/// it; clear(), current() and back() act on the stack. Null, with the reason on the error stream, when the window
/// cannot be made.
inline std::unique_ptr<QObject> stackHarness(
    QQmlEngine &engine, const char *module, const char *background, std::initializer_list<HarnessPage> pages)
{
    QByteArray qml = QByteArray("import QtQuick\nimport QtQuick.Controls.Basic\nimport ") + module
        + "\nApplicationWindow {\n    width: " + QByteArray::number(windowSize().width()) + "\n    height: "
        + QByteArray::number(windowSize().height()) + "\n    visible: true\n    color: \"" + background
        + "\"\n    function clear() { stack.clear(StackView.Immediate) }\n"
          "    function current() { return stack.currentItem }\n"
          "    function back() { stack.pop(StackView.Immediate) }\n"
          "    StackView { id: stack; anchors.fill: parent }\n";
    int index = 0;
    for (const HarnessPage &page : pages) {
        const QByteArray id = "page" + QByteArray::number(index++);
        qml += QByteArray("    function ") + page.function
            + "(properties) {\n        stack.clear(StackView.Immediate)\n" + "        return stack.push(" + id
            + ", properties, StackView.Immediate)\n    }\n    Component { id: " + id + "; " + page.declaration + " }\n";
    }
    qml += "}\n";
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/screenshots/%1Harness.qml").arg(QString::fromLatin1(module))));
    std::unique_ptr<QObject> window(component.create());
    if (!qobject_cast<QQuickWindow *>(window.get())) {
        QTextStream(stderr) << "screenshot state not reached: the harness of " << module << ' '
                            << component.errorString() << '\n';
        return nullptr;
    }
    return window;
}

} // namespace screenshots
