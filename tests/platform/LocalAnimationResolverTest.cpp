/*
 * Checks LocalAnimationResolver, which turns an animation name and a fallback image name into one
 * outcome for a view: the animation's qrc URL, the fallback's, or nothing. A parameterised table
 * covers found, missing, undecodable and path-like names, each set in both orders. Other tests
 * cover the hand-over when a player reports a decoding failure. They also cover the static
 * decodedSize check of animation JSON and the static fitted scaling helper.
 */
#include "platform/LocalAnimationResolver.h"

#include <gtest/gtest.h>

// The test's resources hold, under the prefixes every library uses: ":/animations/test-pulse.json" (a small
// animation of ours, 200 x 100), ":/animations/test-broken.json" (JSON but no animation) and
// ":/images/test-fallback.svg".

namespace ostrel {
namespace {

using Shown = LocalAnimationResolver::Shown;

// One row of the table: name labels the generated test, and an empty QUrl means no source is
// expected.
struct ResolutionCase
{
    const char *name;
    QString assetName;
    QString fallbackImageName;
    Shown shown;
    QUrl animationSource;
    QUrl fallbackSource;
};

// The qrc forms of the test resources, which the expected outcomes compare against.
const QUrl pulse(QStringLiteral("qrc:/animations/test-pulse.json"));
const QUrl fallback(QStringLiteral("qrc:/images/test-fallback.svg"));

class Resolution : public ::testing::TestWithParam<ResolutionCase>
{ };

TEST_P(Resolution, ShowsTheAnimationElseTheFallbackElseNothing)
{
    const ResolutionCase &c = GetParam();
    // Both orders in which a view may set the names.
    for (const bool assetFirst : {true, false}) {
        // A fresh resolver for each order keeps the first order's state out of the second.
        LocalAnimationResolver resolver;
        if (assetFirst) {
            resolver.setAssetName(c.assetName);
            resolver.setFallbackImageName(c.fallbackImageName);
        } else {
            resolver.setFallbackImageName(c.fallbackImageName);
            resolver.setAssetName(c.assetName);
        }
        SCOPED_TRACE(assetFirst ? "asset name first" : "fallback name first");
        EXPECT_EQ(resolver.shown(), c.shown);
        EXPECT_EQ(resolver.animationSource(), c.animationSource);
        EXPECT_EQ(resolver.fallbackSource(), c.fallbackSource);
        // Only a shown animation reports its decoded 200 x 100 size; every other outcome reports
        // an empty QSizeF.
        EXPECT_EQ(resolver.animationSize(), c.shown == Shown::Animation ? QSizeF(200, 100) : QSizeF());
    }
}

// The last argument names each generated test after the row's name field, for example
// ".../missingWithFallback".
INSTANTIATE_TEST_SUITE_P(LocalAnimationResolver, Resolution,
    ::testing::Values(ResolutionCase {"existing", "test-pulse", "test-fallback", Shown::Animation, pulse, {}},
        ResolutionCase {"existingWithoutFallback", "test-pulse", "", Shown::Animation, pulse, {}},
        ResolutionCase {"missingWithFallback", "no-such-animation", "test-fallback", Shown::Fallback, {}, fallback},
        ResolutionCase {"missingWithoutFallback", "no-such-animation", "", Shown::Nothing, {}, {}},
        ResolutionCase {"missingWithMissingFallback", "no-such-animation", "no-such-picture", Shown::Nothing, {}, {}},
        ResolutionCase {"undecodableWithFallback", "test-broken", "test-fallback", Shown::Fallback, {}, fallback},
        ResolutionCase {"undecodableWithoutFallback", "test-broken", "", Shown::Nothing, {}, {}},
        ResolutionCase {"noAnimationNamed", "", "test-fallback", Shown::Fallback, {}, fallback},
        // A name is a file name, never a path into other resources.
        ResolutionCase {"pathAsName", "../animations/test-pulse", "", Shown::Nothing, {}, {}},
        ResolutionCase {"pathAsFallbackName", "no-such-animation", "../images/test-fallback", Shown::Nothing, {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LocalAnimationResolver, APlayerThatRefusesTheAnimationHandsOverToTheFallback)
{
    // Runs once with a fallback name and once without, always setting the fallback before the
    // asset name.
    for (const QString &fallbackName : {QStringLiteral("test-fallback"), QString()}) {
        LocalAnimationResolver resolver;
        resolver.setFallbackImageName(fallbackName);
        resolver.setAssetName(QStringLiteral("test-pulse"));
        ASSERT_EQ(resolver.shown(), Shown::Animation);
        int resolved = 0;
        // Connected after setup, so only the emission caused by the reported failure is counted.
        QObject::connect(&resolver, &LocalAnimationResolver::resolved, [&] { ++resolved; });

        resolver.reportDecodingFailed();

        EXPECT_EQ(resolver.shown(), fallbackName.isEmpty() ? Shown::Nothing : Shown::Fallback);
        EXPECT_EQ(resolver.fallbackSource(), fallbackName.isEmpty() ? QUrl() : fallback);
        EXPECT_EQ(resolver.animationSource(), QUrl());
        // One failure report emits resolved exactly once.
        EXPECT_EQ(resolved, 1);
    }
}

TEST(LocalAnimationResolver, DecodesOnlyWhatHasASizeFramesAndLayers)
{
    // The accepted input has numeric w and h, fr, ip and op, and a layers array. Each refused row
    // breaks one of these, for example a zero height, sizes given as text, or ip equal to op (no
    // frames).
    const QByteArray valid = R"({"v":"5.5.2","fr":30,"ip":0,"op":60,"w":120,"h":80,"layers":[]})";
    EXPECT_EQ(LocalAnimationResolver::decodedSize(valid), QSizeF(120, 80));

    const struct
    {
        const char *name;
        QByteArray bytes;
    } refused[] = {
        {"empty", ""},
        {"not JSON", "GIF89a"},
        {"truncated", R"({"fr":30,"ip":0,"op":60,"w":120,"h":80,"layers":[)"},
        {"a list", R"([{"fr":30}])"},
        {"no layers", R"({"fr":30,"ip":0,"op":60,"w":120,"h":80})"},
        {"layers not a list", R"({"fr":30,"ip":0,"op":60,"w":120,"h":80,"layers":{}})"},
        {"no width", R"({"fr":30,"ip":0,"op":60,"h":80,"layers":[]})"},
        {"zero height", R"({"fr":30,"ip":0,"op":60,"w":120,"h":0,"layers":[]})"},
        {"size as text", R"({"fr":30,"ip":0,"op":60,"w":"120","h":"80","layers":[]})"},
        {"no frame rate", R"({"ip":0,"op":60,"w":120,"h":80,"layers":[]})"},
        {"no frames", R"({"fr":30,"ip":10,"op":10,"w":120,"h":80,"layers":[]})"},
        {"no in point", R"({"fr":30,"op":60,"w":120,"h":80,"layers":[]})"},
    };
    // Every refused input must give std::nullopt, not a zero size.
    for (const auto &c : refused)
        EXPECT_EQ(LocalAnimationResolver::decodedSize(c.bytes), std::nullopt) << c.name;
}

TEST(LocalAnimationResolver, FitsTheAnimationKeepingItsAspectRatio)
{
    // Each expected size scales the content by the smaller of the width and height ratios,
    // enlarging as well as shrinking. For example, 200 x 100 in 390 x 844 scales by min(1.95,
    // 8.44) = 1.95, giving 390 x 195. A zero area or an empty content gives an empty size.
    const struct
    {
        QSizeF content;
        QSizeF available;
        QSizeF fitted;
    } cases[] = {
        {{200, 100}, {390, 844}, {390, 195}},
        {{200, 100}, {100, 100}, {100, 50}},
        {{100, 200}, {300, 300}, {150, 300}},
        {{200, 100}, {400, 200}, {400, 200}},
        {{200, 100}, {0, 0}, {}},
        {{}, {390, 844}, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LocalAnimationResolver::fitted(c.content, c.available), c.fitted)
            << c.content.width() << "x" << c.content.height() << " in " << c.available.width() << "x"
            << c.available.height();
    }
}

} // namespace
} // namespace ostrel
