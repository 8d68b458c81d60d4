#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

/// A home folder of the test process's own, removed when the process ends. Made before the application
/// object: $HOME and the XDG folders point into it, so Qt's test locations (~/.qttest), settings, stores
/// and caches land there whether the binary runs under CTest or by hand, and nothing of the user's is read
/// or written.
class TestHome
{
public:
    TestHome()
    {
        if (!m_folder.isValid()) {
            std::fprintf(
                stderr, "Could not create a temporary home for the tests: %s\n", qPrintable(m_folder.errorString()));
            std::exit(1);
        }
        const QString home = m_folder.path();
        point("HOME", home);
        point("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
        point("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
        point("XDG_CACHE_HOME", home + QStringLiteral("/.cache"));
        // Qt accepts a runtime folder only when it is the user's alone (0700).
        const QString runtime = home + QStringLiteral("/runtime");
        QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        point("XDG_RUNTIME_DIR", runtime);
    }

    TestHome(const TestHome &) = delete;
    TestHome &operator=(const TestHome &) = delete;

private:
    static void point(const char *variable, const QString &path) { qputenv(variable, QFile::encodeName(path)); }

    QTemporaryDir m_folder {QDir::tempPath() + QStringLiteral("/ostrel-test-home-XXXXXX")};
};
