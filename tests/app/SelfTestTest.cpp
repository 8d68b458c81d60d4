/*
 * Runs SelfTest over small QML files written to a temporary folder, then checks the exit code, the
 * reported problems and the files it loaded. selfTestOver writes each file and makes a fresh
 * QQmlEngine and SelfTest. It runs the self-test with the first file as the main one and the
 * folder as the second argument. The cases cover clean QML, each kind of warning, a broken main
 * file, and warnings gathered through the static captureWarningsFromNow. A run takes the warnings
 * it captured, so the next run starts clean.
 */
#include "app/SelfTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QTemporaryDir>

namespace ostrel {
namespace {

// Writes QML files into a fresh directory and runs the self-test over it, with the first file as
// the main one.
struct SelfTestRun
{
    int exitCode = -1;
    QStringList problems;
    QStringList loaded;
};

SelfTestRun selfTestOver(const QList<QPair<QString, QByteArray>> &files)
{
    QTemporaryDir dir;
    // EXPECT rather than ASSERT: gtest's ASSERT macros return from the enclosing function, which
    // must then return void, and this one returns a SelfTestRun.
    EXPECT_TRUE(dir.isValid());
    for (const auto &[name, content] : files) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QQmlEngine engine;
    SelfTest selfTest(&engine);
    SelfTestRun run;
    // The main file is given as a URL and the folder as a plain path; the three-file test shows
    // that the other files in that folder are loaded too.
    run.exitCode = selfTest.run(QUrl::fromLocalFile(dir.filePath(files.first().first)), dir.path());
    run.problems = selfTest.problems();
    run.loaded = selfTest.loadedFiles();
    return run;
}

const QByteArray goodMain = "import QtQuick\nItem { width: 10 }\n";

TEST(SelfTest, PassesCleanQmlAndFailsOnEveryKindOfWarning)
{
    const struct
    {
        const char *what;
        QByteArray extraFile;
        int exitCode;
        const char *problemMentions; // empty: no problem expected
    } cases[] = {
        {"clean component", "import QtQuick\nRectangle { color: \"red\" }\n", 0, ""},
        {"required properties are compiled, not instantiated", "import QtQuick\nItem { required property int count }\n",
            0, ""},
        {"binding to an unknown name", "import QtQuick\nItem { width: noSuchThing.width }\n", 1, "noSuchThing"},
        {"syntax error", "import QtQuick\nItem { width: }\n", 1, "Extra.qml"},
        {"unknown type", "import QtQuick\nItem { NoSuchType {} }\n", 1, "NoSuchType"},
        {"script warning", "import QtQuick\nItem { Component.onCompleted: console.warn(\"trouble\") }\n", 1, "trouble"},
        {"type error in a binding", "import QtQuick\nItem { width: \"wide\" }\n", 1, "Extra.qml"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const SelfTestRun run
            = selfTestOver({{QStringLiteral("Main.qml"), goodMain}, {QStringLiteral("Extra.qml"), c.extraFile}});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.problems.join(QLatin1Char('\n')).toStdString();
        // An empty entry is recognised by its first character. A non-empty one must appear
        // somewhere in the problems joined by newlines.
        if (*c.problemMentions == '\0') {
            EXPECT_TRUE(run.problems.isEmpty());
        } else {
            // When a failing run reports nothing, ASSERT ends the whole test, not just this case.
            ASSERT_FALSE(run.problems.isEmpty());
            EXPECT_TRUE(run.problems.join(QLatin1Char('\n')).contains(QLatin1String(c.problemMentions)))
                << run.problems.join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST(SelfTest, LoadsTheMainFileAndEveryOtherFileOnce)
{
    const SelfTestRun run
        = selfTestOver({{QStringLiteral("Main.qml"), goodMain}, {QStringLiteral("A.qml"), "import QtQuick\nItem {}\n"},
            {QStringLiteral("B.qml"), "import QtQuick\nItem {}\n"}});
    EXPECT_EQ(run.exitCode, 0);
    // Checked with ASSERT so that first() below is never called on an empty list.
    ASSERT_EQ(run.loaded.size(), 3) << run.loaded.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(run.loaded.first().endsWith(QLatin1String("Main.qml")));
}

TEST(SelfTest, BrokenMainFileFails)
{
    const SelfTestRun run = selfTestOver({{QStringLiteral("Main.qml"), "import QtQuick\nItem { width: missing }\n"}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.problems.join(QLatin1Char('\n')).contains(QLatin1String("missing")));
}

TEST(SelfTest, AWarningPrintedBeforeTheRunFailsItOnceAndOnlyWhenCaptured)
{
    // Printed before any capture: not this run's.
    qWarning("printed before the check was asked for");
    // Nothing is being captured yet, so the warning just above does not fail this run.
    EXPECT_EQ(selfTestOver({{QStringLiteral("Main.qml"), goodMain}}).exitCode, 0);

    SelfTest::captureWarningsFromNow();
    // A second call must not record each message twice; the size check below expects exactly one
    // problem.
    SelfTest::captureWarningsFromNow(); // asking twice must not capture each message twice
    qWarning("Ignoring an unusable value for OSTREL_OFF_API_BASE_URL");
    const SelfTestRun failed = selfTestOver({{QStringLiteral("Main.qml"), goodMain}});
    EXPECT_EQ(failed.exitCode, 1);
    ASSERT_EQ(failed.problems.size(), 1) << failed.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(failed.problems.first().contains(QLatin1String("OSTREL_OFF_API_BASE_URL")));

    // The run took what it captured: the next one starts clean.
    EXPECT_EQ(selfTestOver({{QStringLiteral("Main.qml"), goodMain}}).exitCode, 0);
}

} // namespace
} // namespace ostrel
