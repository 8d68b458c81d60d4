#include "data/SettingsKeys.h"
#include "data/AvoidanceSettings.h"

#include <gtest/gtest.h>

#include <QVariant>

namespace ostrel {
namespace {

// The names under which earlier runs stored the user's choices. Every reader and writer takes its key from one
// constant, so this is the one place a rename would show: a renamed key loses that choice for every user.
TEST(SettingsKeys, KeepTheNamesEarlierRunsStoredUnder)
{
    const struct
    {
        QString key;
        const char *stored;
    } keys[] = {
        {hasCompletedOnboardingKey, "hasCompletedOnboarding"},
        {hasSeenReportFeatureIntroKey, "hasSeenReportFeatureIntro"},
        {savedProductIdentifiersKey, "savedProductIdentifiers"},
        {selectedAllergiesKey, "selectedAllergies"},
        {backgroundGradientKey, "BackgroundGradient"},
        {lastSeenWhatsNewReleaseIdKey, "lastSeenWhatsNewReleaseID"},
        {runCountKey, "runCount"},
    };
    for (const auto &k : keys)
        EXPECT_EQ(k.key, QLatin1String(k.stored));

    const QStringList avoidance {"avoidanceProfileAvoidAlcohol", "avoidanceProfileAvoidPalmOil",
        "avoidanceProfileAvoidSourceUncertainAdditives", "avoidanceProfileStrictAnimalRennet",
        "avoidanceProfileAvoidGMO", "avoidanceProfileAvoidHighSugar", "avoidanceProfileAvoidHighFat"};
    EXPECT_EQ(avoidanceSettingsKeys(), avoidance);

    // QML reads the same texts.
    SettingsKeys forQml;
    EXPECT_EQ(forQml.property("selectedAllergies").toString(), QStringLiteral("selectedAllergies"));
    EXPECT_EQ(forQml.property("avoidanceProfile").toStringList(), avoidance);
}

} // namespace
} // namespace ostrel
