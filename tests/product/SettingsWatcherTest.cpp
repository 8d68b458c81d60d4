/*
 * Checks that a SettingsWatcher made for one followed key reacts only to the SettingsStore it
 * currently has. Each switch to a different store, including to none, emits settingsChanged once.
 * Only changes to the followed key in the current store emit valueChanged.
 */
#include "product/SettingsWatcher.h"

#include "platform/SettingsStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(SettingsWatcherTest, AnnouncesItsKeysInTheStoreItIsGivenOnly)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SettingsStore first(folder.filePath(QStringLiteral("first.ini")));
    SettingsStore second(folder.filePath(QStringLiteral("second.ini")));

    // Made with its one followed key and, at first, no store.
    SettingsWatcher watcher({QStringLiteral("followed")}, nullptr);
    QStringList events;
    QObject::connect(
        &watcher, &SettingsWatcher::settingsChanged, [&events] { events.append(QStringLiteral("settings")); });
    QObject::connect(&watcher, &SettingsWatcher::valueChanged, [&events] { events.append(QStringLiteral("value")); });

    watcher.setSettings(&first);
    // The expected events hold one "settings", so setting the same store a second time emits
    // nothing.
    watcher.setSettings(&first);
    first.setBool(QStringLiteral("other"), true);
    first.setBool(QStringLiteral("followed"), true);
    EXPECT_EQ(events.join(u", ").toStdString(), "settings, value");
    EXPECT_EQ(watcher.settings(), &first);

    // The store it was given before no longer speaks for the section.
    events.clear();
    watcher.setSettings(&second);
    // The former store's change is not heard; only the new store's change gives the "value" event.
    first.setBool(QStringLiteral("followed"), false);
    second.setString(QStringLiteral("followed"), QStringLiteral("on"));
    EXPECT_EQ(events.join(u", ").toStdString(), "settings, value");

    events.clear();
    watcher.setSettings(nullptr);
    second.setString(QStringLiteral("followed"), QStringLiteral("off"));
    // With no store, only the switch itself is announced.
    EXPECT_EQ(events.join(u", ").toStdString(), "settings");
}

} // namespace
} // namespace ostrel
