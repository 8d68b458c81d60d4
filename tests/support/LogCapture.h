#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace ostrel::test {

/// Every message Qt's logging gets while it lives (category and text), so a test can check what was said and
/// what never was, such as a secret. One at a time; it restores the previous handler when it goes.
class LogCapture
{
public:
    LogCapture()
    {
        s_lines.clear();
        s_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(s_previous); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    [[nodiscard]] static QStringList lines() { return s_lines; }

private:
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        s_lines.append(QString::fromLatin1(context.category ? context.category : "") + QStringLiteral(": ") + message);
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_lines;
};

} // namespace ostrel::test
