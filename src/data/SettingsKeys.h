#pragma once

#include "data/AvoidanceSettings.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace ostrel {

// The keys of the user's settings file, each spelled here and nowhere else. A key is the name under which an
// earlier run stored a choice: renaming one loses that choice for every user, so these texts never change.

/// Whether onboarding was finished (bool); written once, by the pager's finish button.
inline constexpr QLatin1StringView hasCompletedOnboardingKey {"hasCompletedOnboarding"};
/// Whether the correction-report feature was introduced (bool).
inline constexpr QLatin1StringView hasSeenReportFeatureIntroKey {"hasSeenReportFeatureIntro"};
/// The shopping list: one text holding a JSON array of saved-product identifiers (absent means empty).
inline constexpr QLatin1StringView savedProductIdentifiersKey {"savedProductIdentifiers"};
/// The allergen groups to watch, by their stable keys (list of strings).
inline constexpr QLatin1StringView selectedAllergiesKey {"selectedAllergies"};
/// The background theme's raw value ("White", "Blue", "Purple", "Yellow", "Black").
inline constexpr QLatin1StringView backgroundGradientKey {"BackgroundGradient"};
/// The release whose update sheet was seen last (text).
inline constexpr QLatin1StringView lastSeenWhatsNewReleaseIdKey {"lastSeenWhatsNewReleaseID"};
/// How often the home screen was visited (int); every tenth visit would ask for a review.
inline constexpr QLatin1StringView runCountKey {"runCount"};

/// The seven avoidance flags (bool each), in the order of the avoidance profile's fields.
inline constexpr std::array<QLatin1StringView, 7> avoidanceProfileKeys {
    QLatin1StringView("avoidanceProfileAvoidAlcohol"),
    QLatin1StringView("avoidanceProfileAvoidPalmOil"),
    QLatin1StringView("avoidanceProfileAvoidSourceUncertainAdditives"),
    QLatin1StringView("avoidanceProfileStrictAnimalRennet"),
    QLatin1StringView("avoidanceProfileAvoidGMO"),
    QLatin1StringView("avoidanceProfileAvoidHighSugar"),
    QLatin1StringView("avoidanceProfileAvoidHighFat"),
};

/// The same keys for QML, which names them where it reads or writes the settings itself (tests, tools):
/// `AppServices.settings.value(SettingsKeys.selectedAllergies, [])`.
class SettingsKeys : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString hasCompletedOnboarding READ hasCompletedOnboarding CONSTANT)
    Q_PROPERTY(QString hasSeenReportFeatureIntro READ hasSeenReportFeatureIntro CONSTANT)
    Q_PROPERTY(QString savedProductIdentifiers READ savedProductIdentifiers CONSTANT)
    Q_PROPERTY(QString selectedAllergies READ selectedAllergies CONSTANT)
    Q_PROPERTY(QString backgroundGradient READ backgroundGradient CONSTANT)
    Q_PROPERTY(QString lastSeenWhatsNewReleaseId READ lastSeenWhatsNewReleaseId CONSTANT)
    Q_PROPERTY(QString runCount READ runCount CONSTANT)
    /// The seven avoidance flags, in the order of the avoidance profile's fields.
    Q_PROPERTY(QStringList avoidanceProfile READ avoidanceProfile CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QString hasCompletedOnboarding() { return hasCompletedOnboardingKey; }
    [[nodiscard]] static QString hasSeenReportFeatureIntro() { return hasSeenReportFeatureIntroKey; }
    [[nodiscard]] static QString savedProductIdentifiers() { return savedProductIdentifiersKey; }
    [[nodiscard]] static QString selectedAllergies() { return selectedAllergiesKey; }
    [[nodiscard]] static QString backgroundGradient() { return backgroundGradientKey; }
    [[nodiscard]] static QString lastSeenWhatsNewReleaseId() { return lastSeenWhatsNewReleaseIdKey; }
    [[nodiscard]] static QString runCount() { return runCountKey; }
    [[nodiscard]] static QStringList avoidanceProfile() { return avoidanceSettingsKeys(); }
};

} // namespace ostrel
