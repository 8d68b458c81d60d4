#pragma once

#include "engine/AvoidanceProfile.h"

#include <QStringList>

namespace ostrel {

class SettingsStore;

/// The settings keys of the seven avoidance flags, in the profile's field order.
[[nodiscard]] const QStringList &avoidanceSettingsKeys();

/// The user's avoidance profile as stored now; an absent or unreadable flag is off.
[[nodiscard]] AvoidanceProfile avoidanceProfileFromSettings(const SettingsStore &settings);

} // namespace ostrel
