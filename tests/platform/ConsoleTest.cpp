/*
 * Checks that a ConsoleCapture records the lines Console::line writes while the capture exists, in
 * writing order. Captures can nest, and each one holds what was written during its own lifetime.
 * The second test checks that writers on many threads never split a line or reorder one thread's
 * lines.
 */
#include "platform/Console.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <thread>
#include <vector>

namespace ostrel {
namespace {

TEST(ConsoleCaptureTest, CollectsLinesInOrderOnlyWhileAlive)
{
    ConsoleCapture outer;
    Console::line(QStringLiteral("Error fetching product: timeout"));
    {
        ConsoleCapture inner;
        Console::line(QStringLiteral("Could not save product: disk full"));
        // The inner capture does not hold the timeout line, which was written before it was made.
        EXPECT_EQ(inner.lines(), QStringList {QStringLiteral("Could not save product: disk full")});
        inner.clear();
        EXPECT_TRUE(inner.lines().isEmpty());
    }
    // An empty QString is still recorded as a line. The inner capture is already gone, so only the
    // outer one sees it.
    Console::line(QString());
    EXPECT_EQ(outer.lines(),
        (QStringList {QStringLiteral("Error fetching product: timeout"),
            QStringLiteral("Could not save product: disk full"), QString()}));
}

TEST(ConsoleCaptureTest, KeepsEveryLineWholeWhenThreadsWriteAtOnce)
{
    constexpr int threads = 8;
    constexpr int linesPerThread = 500;
    ConsoleCapture capture;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < linesPerThread; ++i)
                Console::line(QStringLiteral("Telegram API error: worker %1 line %2").arg(t).arg(i));
        });
    }
    for (std::thread &writer : writers)
        writer.join();

    const QStringList lines = capture.lines();
    ASSERT_EQ(lines.size(), threads * linesPerThread);
    // Each worker's lines arrive whole and in the order that worker wrote them.
    std::vector<int> next(threads, 0);
    static const QRegularExpression shape(QStringLiteral("^Telegram API error: worker (\\d+) line (\\d+)$"));
    for (const QString &line : lines) {
        const auto match = shape.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        const int worker = match.captured(1).toInt();
        EXPECT_EQ(match.captured(2).toInt(), next[worker]++);
    }
}

} // namespace
} // namespace ostrel
