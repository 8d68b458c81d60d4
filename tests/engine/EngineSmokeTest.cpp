/*
 * Loads the embedded English table, checks that a known id gets its text and that an unknown id
 * falls back to itself, then uninstalls it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QTranslator>

TEST(EngineSmoke, EnglishTableIsEmbedded)
{
    QTranslator t;
    ASSERT_TRUE(t.load(QStringLiteral(":/i18n/engine_en.qm")));
    QCoreApplication::installTranslator(&t);
    EXPECT_EQ(qtTrId("no_alcohol"), QStringLiteral("No alcohol"));
    EXPECT_EQ(qtTrId("missing_key"), QStringLiteral("missing_key"));
    QCoreApplication::removeTranslator(&t);
}
