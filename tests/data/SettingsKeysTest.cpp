#include "data/SettingsKeys.h"
#include "data/AvoidanceSettings.h"
#include "data/SavedProductIdentifiers.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

namespace ostrel {
namespace {

// A settings file as an earlier release wrote it, after onboarding, a theme, two allergens, a saved product,
// three avoidance switches and seven visits. A key renamed since, or read another way, loses that choice for
// every user who updates: the file is text here, not built from today's constants.
constexpr const char *earlierSettingsFile = R"ini([General]
BackgroundGradient=Purple
avoidanceProfileAvoidAlcohol=true
avoidanceProfileAvoidGMO=false
avoidanceProfileAvoidHighFat=true
avoidanceProfileAvoidHighSugar=false
avoidanceProfileAvoidPalmOil=true
hasCompletedOnboarding=true
hasSeenReportFeatureIntro=true
lastSeenWhatsNewReleaseID=1.0-1-feature-update
runCount=7
savedProductIdentifiers="[\"ostrel://store/Product/2f8b6c1e-6d0f-4a8e-9b7c-1d2e3f4a5b6c\"]"
selectedAllergies=milk, eggs
)ini";

TEST(SettingsKeys, ReadTheChoicesAnEarlierReleaseStored)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(earlierSettingsFile);
    }
    const SettingsStore settings(path);

    EXPECT_TRUE(settings.boolValue(hasCompletedOnboardingKey));
    EXPECT_TRUE(settings.boolValue(hasSeenReportFeatureIntroKey));
    EXPECT_EQ(settings.stringValue(backgroundGradientKey), QStringLiteral("Purple"));
    EXPECT_EQ(settings.stringValue(lastSeenWhatsNewReleaseIdKey), QStringLiteral("1.0-1-feature-update"));
    EXPECT_EQ(settings.intValue(runCountKey), 7);
    EXPECT_EQ(settings.stringListValue(selectedAllergiesKey), (QStringList {"milk", "eggs"}));
    EXPECT_EQ(decodeSavedProductIdentifiers(settings.stringValue(savedProductIdentifiersKey)),
        QSet<QString> {QStringLiteral("ostrel://store/Product/2f8b6c1e-6d0f-4a8e-9b7c-1d2e3f4a5b6c")});

    // Switches set in the file are read as set, the others as stored or off when absent.
    const AvoidanceProfile profile = avoidanceProfileFromSettings(settings);
    EXPECT_TRUE(profile.avoidAlcohol);
    EXPECT_TRUE(profile.avoidPalmOil);
    EXPECT_TRUE(profile.avoidHighFat);
    EXPECT_FALSE(profile.avoidGMO);
    EXPECT_FALSE(profile.avoidHighSugar);
    EXPECT_FALSE(profile.avoidSourceUncertainAdditives);
    EXPECT_FALSE(profile.strictAnimalRennet);
}

TEST(SettingsKeys, QmlReadsTheKeysTheProgramUses)
{
    SettingsKeys forQml;
    EXPECT_EQ(forQml.property("selectedAllergies").toString(), selectedAllergiesKey);
    EXPECT_EQ(forQml.property("avoidanceProfile").toStringList(), avoidanceSettingsKeys());
}

} // namespace
} // namespace ostrel
