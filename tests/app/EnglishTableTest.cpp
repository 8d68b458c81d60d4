#include "platform/Localisation.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Every key a screen looks up by name must have an English text: a missing one shows the bare key.
TEST(EnglishTableTest, EveryKeyNamedInQmlHasAnEnglishText)
{
    const Localisation english(QStringLiteral("en"));
    static const QRegularExpression lookup(QStringLiteral(R"re(qsTrId\(\s*"([A-Za-z0-9_.]+)"\s*\))re"));
    QStringList missing;
    int keys = 0;
    QDirIterator it(QStringLiteral(OSTREL_SOURCE_DIR "/src"), {QStringLiteral("*.qml")}, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = lookup.globalMatch(text); match.hasNext();) {
            const QString key = match.next().captured(1);
            ++keys;
            if (Localisation::text(key.toUtf8().constData()) == key)
                missing.append(QFileInfo(file).fileName() + QStringLiteral(": ") + key);
        }
    }
    // The scan itself must find the screens' keys, or the check proves nothing.
    EXPECT_GT(keys, 20);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
}

} // namespace
} // namespace ostrel
