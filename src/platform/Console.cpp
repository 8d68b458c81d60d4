#include "platform/Console.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace ostrel {

namespace {

// One lock for the sink and for every capture's list: lines are rare, so contention does not matter, and a
// single lock keeps a line from being half-written or lost while a capture goes away.
QMutex &sinkMutex()
{
    static QMutex mutex;
    return mutex;
}

std::vector<ConsoleCapture *> &liveCaptures()
{
    static std::vector<ConsoleCapture *> captures;
    return captures;
}

} // namespace

void Console::line(const QString &text)
{
    QMutexLocker lock(&sinkMutex());
    auto &captures = liveCaptures();
    if (!captures.empty()) {
        for (ConsoleCapture *capture : captures)
            capture->append(text);
        return;
    }
    QByteArray bytes = text.toUtf8();
    bytes.append('\n');
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

ConsoleCapture::ConsoleCapture()
{
    QMutexLocker lock(&sinkMutex());
    liveCaptures().push_back(this);
}

ConsoleCapture::~ConsoleCapture()
{
    QMutexLocker lock(&sinkMutex());
    auto &captures = liveCaptures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

QStringList ConsoleCapture::lines() const
{
    QMutexLocker lock(&sinkMutex());
    return m_lines;
}

void ConsoleCapture::clear()
{
    QMutexLocker lock(&sinkMutex());
    m_lines.clear();
}

void ConsoleCapture::append(const QString &text)
{
    m_lines.append(text);
}

} // namespace ostrel
