#pragma once

#include <QString>
#include <QStringList>

namespace ostrel {

/// The one sink for the system's fixed English console lines ("Error fetching product: ..." and the like).
/// Lines go to standard output, one per call, whole even when several threads write at once. While a
/// ConsoleCapture is alive, lines go to it instead, so tests can assert on them.
class Console
{
public:
    /// Writes one line; callable from any thread.
    static void line(const QString &text);
};

/// Collects every console line written while it is alive, from any thread, and keeps them from standard
/// output. Captures nest: a line goes to every live capture.
class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture &) = delete;
    ConsoleCapture &operator=(const ConsoleCapture &) = delete;

    /// The lines written so far, oldest first.
    [[nodiscard]] QStringList lines() const;
    void clear();

private:
    friend class Console;
    void append(const QString &text);

    QStringList m_lines;
};

} // namespace ostrel
