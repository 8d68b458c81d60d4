#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

class QQmlEngine;

namespace ostrel {

/// `ostrel --self-test`: loads the main window and every QML file of the application's modules
/// once, offscreen, and fails when anything warns.
///
/// A QML mistake (an unknown property, a binding on undefined, a missing import, an unknown
/// symbol name) only shows as a warning at run time; this turns every such warning into a failure
/// that CI sees. Components that cannot be created on their own because they declare required
/// properties are compiled but not instantiated.
class SelfTest : public QObject
{
    Q_OBJECT
public:
    /// Counts every warning printed from now on as a problem of the next run, so that one printed while the
    /// application is set up (an unusable configuration value) fails the check as a QML warning does.
    static void captureWarningsFromNow();

    /// Checks QML with `engine`, which must be set up as the application sets up its engine.
    explicit SelfTest(QQmlEngine *engine, QObject *parent = nullptr);
    ~SelfTest() override;

    /// Loads `mainFile`, then every "*.qml" below `qmlRoot` (a resource directory such as
    /// ":/qt/qml/Ostrel", or a directory on disk), and returns the
    /// process exit code: 0 when nothing warned, 1 otherwise. Prints one line per problem and a summary.
    /// Warnings captured before the run (captureWarningsFromNow) are problems of this run.
    int run(const QUrl &mainFile, const QString &qmlRoot = QStringLiteral(":/qt/qml/Ostrel"));

    /// The problems found by the last run, one text each.
    [[nodiscard]] QStringList problems() const { return m_problems; }

    /// The QML files the last run loaded, as URLs.
    [[nodiscard]] QStringList loadedFiles() const { return m_loadedFiles; }

private:
    void record(const QString &problem);
    void loadFile(const QUrl &url, QObject *host);
    void settle();

    QQmlEngine *m_engine;
    QStringList m_problems;
    QStringList m_loadedFiles;
};

} // namespace ostrel
