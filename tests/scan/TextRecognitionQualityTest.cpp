// How well the ingredient scan reads: ingredient lists in five languages, rendered in several fonts and sizes
// and under a hand-held camera's conditions, read with the application's recogniser and flagged. Prints a
// table of every render's missed words and false flags; at least 90 % of the flagged words must come through
// on the clean renders.
#include "IngredientRenders.h"

#include "engine/AdditiveChecker.h"
#include "scan/text/TextRecognizer.h"
#include "scan/text/WordFlagger.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <cstdio>

namespace ostrel {
namespace {

using test::FlagScore;
using test::IngredientRender;

struct Tally
{
    int expected = 0;
    int found = 0;
    int falseFlags = 0;

    void add(const FlagScore &score)
    {
        expected += int(score.expected.size());
        found += score.found();
        falseFlags += int(score.falseFlags.size());
    }
    [[nodiscard]] double recall() const { return expected == 0 ? 1 : double(found) / expected; }
};

TEST(TextRecognitionQuality, FlagsNineTenthsOfTheNonVeganWordsOnCleanRenders)
{
    const AdditiveChecker checker;
    const WordFlagger flagger(checker);
    const QList<IngredientRender> renders = test::ingredientRenders();

    // One recogniser per thread, as the workers have; a handful of threads keeps the test within seconds.
    const int threads = qBound(1, QThread::idealThreadCount(), 4);
    QList<QList<int>> shares(threads);
    for (int i = 0; i < renders.size(); ++i)
        shares[i % threads].append(i);
    QList<FlagScore> scores(renders.size());
    QtConcurrent::blockingMap(shares, [&](const QList<int> &share) {
        TextRecognizer recognizer;
        for (const int i : share) {
            const QImage frame = test::renderIngredientFrame(renders[i]);
            const RecognisedWords words = recognizer.recognise(frame, TextRecognizer::regionOfInterest(frame.size()));
            scores[i] = test::scoreFlags(flagger, renders[i].text, flagger.flag(words).words);
        }
    });

    std::printf("%-54s %8s %6s  %-34s %s\n", "render", "expected", "found", "missed", "false flags");
    Tally clean;
    Tally degraded;
    QMap<QString, Tally> cleanByLanguage;
    for (int i = 0; i < renders.size(); ++i) {
        const FlagScore &score = scores[i];
        std::printf("%-54s %8d %6d  %-34s %s\n", qPrintable(renders[i].description()), int(score.expected.size()),
            score.found(), qPrintable(score.missed.join(u' ')), qPrintable(score.falseFlags.join(u' ')));
        (renders[i].isClean() ? clean : degraded).add(score);
        if (renders[i].isClean())
            cleanByLanguage[renders[i].language].add(score);
    }
    for (auto it = cleanByLanguage.cbegin(); it != cleanByLanguage.cend(); ++it)
        std::printf(
            "clean %s: recall %.1f %%, %d false flags\n", qPrintable(it.key()), 100 * it->recall(), it->falseFlags);
    std::printf("clean renders: recall %.1f %% (%d of %d), %d false flags\n", 100 * clean.recall(), clean.found,
        clean.expected, clean.falseFlags);
    std::printf("degraded renders: recall %.1f %% (%d of %d), %d false flags\n", 100 * degraded.recall(),
        degraded.found, degraded.expected, degraded.falseFlags);
    std::fflush(stdout);

    EXPECT_GE(clean.recall(), 0.9);
    // No language may lag far behind the others: a missing language model shows here first.
    for (auto it = cleanByLanguage.cbegin(); it != cleanByLanguage.cend(); ++it)
        EXPECT_GE(it->recall(), 0.8) << it.key().toStdString();
    // A false flag tells a user that a vegan product is not; on clean print there must be none.
    EXPECT_EQ(clean.falseFlags, 0);
}

} // namespace
} // namespace ostrel
