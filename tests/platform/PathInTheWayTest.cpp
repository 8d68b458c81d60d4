/*
 * Checks pathInTheWay, which returns the nearest part of a file's path that exists, after
 * resolving ".." segments. That part may be a plain file standing where a folder is needed.
 */
#include "platform/PathInTheWay.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ostrel {
namespace {

// Needs no permissions: what exists decides, not what may be written, so it holds as root too.
TEST(PathInTheWayTest, NamesTheNearestPathThatExists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The canonical form resolves any symbolic links in the temporary path, so the expected
    // strings are built in the same form.
    const QString root = QDir(dir.path()).canonicalPath();
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/config/ostrel")));
    // A plain file named "data" blocks the folder "data/ostrel".
    QFile blocker(root + QStringLiteral("/data"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // In the row with dots, "config/ostrel/../gone" resolves to "config/gone", which does not
    // exist, so "config" is named.
    const struct
    {
        const char *name;
        QString file;
        QString expected;
    } cases[] = {
        {"own folder exists", root + QStringLiteral("/config/ostrel/settings.ini"),
            root + QStringLiteral("/config/ostrel")},
        {"own folder never made", root + QStringLiteral("/config/other/settings.ini"),
            root + QStringLiteral("/config")},
        {"two folders missing", root + QStringLiteral("/share/ostrel/ScannedProduct.sqlite"), root},
        {"a file where a folder should be", root + QStringLiteral("/data/ostrel/ScannedProduct.sqlite"),
            root + QStringLiteral("/data")},
        {"a path with dots", root + QStringLiteral("/config/ostrel/../gone/settings.ini"),
            root + QStringLiteral("/config")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pathInTheWay(c.file), c.expected);
    }
}

} // namespace
} // namespace ostrel
