/*
 * Copies the avoidance flag keys into a list once and reads the stored profile through them, with
 * each list index tied to one profile field.
 */
#include "data/AvoidanceSettings.h"

#include "data/SettingsKeys.h"
#include "platform/SettingsStore.h"

namespace ostrel {

const QStringList &avoidanceSettingsKeys()
{
    // Built on the first call and reused, so the returned reference stays valid.
    static const QStringList keys = [] {
        QStringList list;
        for (const QLatin1StringView key : avoidanceProfileKeys)
            list.append(key);
        return list;
    }();
    return keys;
}

AvoidanceProfile avoidanceProfileFromSettings(const SettingsStore &settings)
{
    const QStringList &keys = avoidanceSettingsKeys();
    // The indexes must follow the order of avoidanceProfileKeys; reordering either one swaps flags
    // silently.
    auto flag = [&](qsizetype index) { return settings.boolValue(keys.at(index), false); };
    AvoidanceProfile profile;
    profile.avoidAlcohol = flag(0);
    profile.avoidPalmOil = flag(1);
    profile.avoidSourceUncertainAdditives = flag(2);
    profile.strictAnimalRennet = flag(3);
    profile.avoidGMO = flag(4);
    profile.avoidHighSugar = flag(5);
    profile.avoidHighFat = flag(6);
    return profile;
}

} // namespace ostrel
