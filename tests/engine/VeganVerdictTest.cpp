/*
 * Checks VeganVerdict's enum conversions to and from stored names, field-by-field equality, the
 * shared placeholder verdict and the texts it translates. The name and hash checks, equality and
 * placeholder tests need no translator. The text test installs a process-wide QTranslator in its
 * middle and removes it at its end, so only its second half sees French.
 */
#include "engine/VeganVerdict.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace ostrel {
namespace {

using Status = VeganVerdict::Status;
using Confidence = VeganVerdict::Confidence;
using Source = VeganVerdict::Source;

// Each table pairs an enumerator with its exact stored name, and the loop checks both directions,
// so a renamed case or a missing branch fails with that name printed.
TEST(VeganVerdictRawValues, EveryCaseRoundTripsThroughItsName)
{
    const std::pair<Status, const char *> statuses[] = {
        {Status::vegan, "vegan"},
        {Status::nonVegan, "nonVegan"},
        {Status::mayContain, "mayContain"},
        {Status::unknown, "unknown"},
    };
    for (const auto &[status, name] : statuses) {
        EXPECT_EQ(rawValue(status), QLatin1StringView(name));
        EXPECT_EQ(statusFromRaw(QString::fromLatin1(name)), status) << name;
    }
    const std::pair<Confidence, const char *> confidences[] = {
        {Confidence::high, "high"}, {Confidence::medium, "medium"}, {Confidence::low, "low"}};
    for (const auto &[confidence, name] : confidences) {
        EXPECT_EQ(rawValue(confidence), QLatin1StringView(name));
        EXPECT_EQ(confidenceFromRaw(QString::fromLatin1(name)), confidence) << name;
    }
    const std::pair<Source, const char *> sources[] = {
        {Source::openFoodFacts, "openFoodFacts"},   {Source::veganLabel, "veganLabel"},
        {Source::localHeuristic, "localHeuristic"}, {Source::ocrScan, "ocrScan"},
        {Source::userCorrection, "userCorrection"}, {Source::missingData, "missingData"},
    };
    for (const auto &[source, name] : sources) {
        EXPECT_EQ(rawValue(source), QLatin1StringView(name));
        EXPECT_EQ(sourceFromRaw(QString::fromLatin1(name)), source) << name;
        // Hashes follow the raw value, so they agree with the stored text.
        EXPECT_EQ(qHash(source, 7), qHash(QString::fromLatin1(name), 7)) << name;
    }
}

// Wrong case, snake case, surrounding spaces and the empty string all fail. Each parser returns an
// empty optional for them rather than the closest case.
TEST(VeganVerdictRawValues, OnlyExactNamesAreAccepted)
{
    for (const char *raw : {"Vegan", "non_vegan", "nonvegan", " vegan", "vegan ", "", "HIGH", "ocr_scan"}) {
        const QString text = QString::fromLatin1(raw);
        EXPECT_FALSE(statusFromRaw(text).has_value()) << raw;
        EXPECT_FALSE(confidenceFromRaw(text).has_value()) << raw;
        EXPECT_FALSE(sourceFromRaw(text).has_value()) << raw;
    }
}

TEST(VeganVerdictEquality, ComparesSetsAndMapsByContent)
{
    // The empty third brace is the source set, the fourth the reasons and the fifth the warnings,
    // as the changes below show.
    VeganVerdict a{Status::nonVegan, Confidence::medium, {}, {{"Milch", "x"}, {"E120", "y"}}, {{"E471", "z"}}};
    a.sources.insert(Source::localHeuristic);
    a.sources.insert(Source::openFoodFacts);

    // Emptying the set and inserting the same two sources in reverse order must still compare
    // equal, since QSet equality looks at contents only.
    VeganVerdict sameInOtherOrder = a;
    sameInOtherOrder.sources = {};
    sameInOtherOrder.sources.insert(Source::openFoodFacts);
    sameInOtherOrder.sources.insert(Source::localHeuristic);
    EXPECT_EQ(a, sameInOtherOrder);

    struct Change
    {
        const char *what;
        void (*apply)(VeganVerdict &);
    };
    // Each change alters one field of a copy. A reason key that differs only in case counts as a
    // change, and so does a warning with empty text.
    const Change changes[] = {
        {"reason text", [](VeganVerdict &v) { v.reasons["Milch"] = "other"; }},
        {"reason key case", [](VeganVerdict &v) { v.reasons.insert("milch", v.reasons.take("Milch")); }},
        {"warning added", [](VeganVerdict &v) { v.warnings["E322"] = ""; }},
        {"source removed", [](VeganVerdict &v) { v.sources.remove(Source::openFoodFacts); }},
        {"status", [](VeganVerdict &v) { v.status = Status::mayContain; }},
        {"confidence", [](VeganVerdict &v) { v.confidence = Confidence::high; }},
    };
    for (const Change &change : changes) {
        VeganVerdict changed = a;
        change.apply(changed);
        EXPECT_NE(a, changed) << change.what;
    }
}

TEST(VeganVerdictPlaceholder, IsOneUnknownVerdictSharedByAllThreads)
{
    // Eight threads fetch the placeholder at the same moment; every address must match the one
    // fetched afterwards, so the verdict is built once however the calls race.
    std::vector<const VeganVerdict *> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &VeganVerdict::placeholder(); });
    for (std::thread &thread : threads)
        thread.join();
    for (const VeganVerdict *p : seen)
        EXPECT_EQ(p, &VeganVerdict::placeholder());

    const VeganVerdict &placeholder = VeganVerdict::placeholder();
    EXPECT_EQ(placeholder.status, Status::unknown);
    EXPECT_EQ(placeholder.confidence, Confidence::low);
    EXPECT_EQ(placeholder.sources, QSet<Source>{Source::missingData});
    EXPECT_TRUE(placeholder.reasons.isEmpty());
    EXPECT_TRUE(placeholder.warnings.isEmpty());
}

// Without a translation the key itself shows; with one, its text.
TEST(VeganVerdictTexts, FollowTheInstalledStringTable)
{
    // Zero, negative zero, negative amounts and NaN all give no_alcohol. Any positive amount, from
    // 0.1 up to infinity, gives alcohol_ingredient.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct AlcoholCase
    {
        double amount;
        const char *key;
        const char *french;
    };
    const AlcoholCase alcohol[] = {
        {0.0, "no_alcohol", "Sans alcool"},
        {-0.0, "no_alcohol", "Sans alcool"},
        {-2.5, "no_alcohol", "Sans alcool"},
        {nan, "no_alcohol", "Sans alcool"},
        {0.1, "alcohol_ingredient", "Contient de l’alcool"},
        {std::numeric_limits<double>::infinity(), "alcohol_ingredient", "Contient de l’alcool"},
    };
    for (const AlcoholCase &c : alcohol)
        EXPECT_EQ(alcoholLabel(c.amount), QLatin1StringView(c.key)) << c.amount;
    // Before any translator is installed, the label is the key text itself.
    EXPECT_EQ(localizedName(Source::ocrScan), QStringLiteral("source_ocr_scan"));
    EXPECT_EQ(localizedName(Source::missingData), QStringLiteral("source_missing_data"));

    QTranslator french;
    // If the resource fails to load, the test stops before anything is installed, so nothing is
    // left to remove.
    ASSERT_TRUE(french.load(QStringLiteral(":/i18n/engine_test_fr.qm")));
    QCoreApplication::installTranslator(&french);
    for (const AlcoholCase &c : alcohol)
        EXPECT_EQ(alcoholLabel(c.amount), QString::fromUtf8(c.french)) << c.amount;
    EXPECT_EQ(localizedName(Source::ocrScan), QStringLiteral("Lecture des ingrédients"));
    EXPECT_EQ(localizedName(Source::openFoodFacts), QStringLiteral("Base de produits"));
    // Removed before the local translator is destroyed, so the application holds no pointer to it
    // and later tests again see the untranslated keys.
    QCoreApplication::removeTranslator(&french);
}

} // namespace
} // namespace ostrel
