/*
 * Exercises SettingsStore and SettingBinding against real INI files in a per-test temporary
 * folder. Most tests write through one store, then open a fresh store on a copy of the file, so
 * each value must come back from its text on disk, typed by the getter used or by a binding's
 * default. Other tests check that every store and binding on one path hears a write made through
 * any of them while a store on another path hears nothing, and that a binding whose store is
 * destroyed falls back to its default. The parameterised cases make the file or its folder
 * unwritable and expect the choices kept in memory for the run, writeProblem set once on every
 * store of the file, and the bytes on disk untouched; they skip under root.
 */
#include "platform/SettingsStore.h"
#include "platform/SettingBinding.h"

#include "OwnerPermissions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

#include <unistd.h>

namespace ostrel {
namespace {

// Each test gets its own QTemporaryDir, so files never carry over between tests; path() names a
// file in it, settings.ini by default.
class SettingsStoreTest : public ::testing::Test
{
protected:
    QString path(const QString &name = QStringLiteral("settings.ini")) const { return m_dir.filePath(name); }

    /// A copy of the file under a new name: QSettings caches files by name within a process, so only a
    /// never-opened name proves that the values come from the bytes on disk.
    QString copyOfFile(const QString &name)
    {
        const QString copy = path(name);
        // QFile::copy does not overwrite an existing file, so every call needs a name not used
        // before in the test.
        EXPECT_TRUE(QFile::copy(path(), copy));
        return copy;
    }

    QTemporaryDir m_dir;
};

TEST_F(SettingsStoreTest, StringListsOfAnyLengthReadBackAsListsFromTheFile)
{
    struct Case
    {
        const char *key;
        QStringList list;
    };
    // The cases cover an empty list, a lone empty string, a comma, text in the form of a QSettings
    // @-escape, and a mix with an empty entry and a non-ASCII letter.
    const Case cases[] = {
        {"empty", {}},
        {"one", {QStringLiteral("Milk")}},
        {"oneEmptyString", {QString()}},
        {"oneWithComma", {QStringLiteral("Eggs, free range")}},
        {"oneLikeAnEscape", {QStringLiteral("@Invalid()")}},
        {"several", {QStringLiteral("Gluten"), QStringLiteral("Soy"), QString(), QStringLiteral("Sésame")}},
    };
    {
        // The writing store is gone before the copy is taken, so the copy sees the file as a
        // finished run leaves it.
        SettingsStore store(path());
        for (const Case &c : cases)
            store.setStringList(QLatin1String(c.key), c.list);
    }
    const QString copy = copyOfFile(QStringLiteral("copy.ini"));

    // The trap this guards against: plain QSettings reads these two back as something other than a list.
    QSettings raw(copy, QSettings::IniFormat);
    EXPECT_EQ(raw.value(QStringLiteral("one")).typeId(), QMetaType::QString);
    EXPECT_FALSE(raw.value(QStringLiteral("empty")).isValid());

    SettingsStore fresh(copy);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(fresh.contains(QLatin1String(c.key)));
        // The "fallback" default tells an empty list read back from a key that was never found;
        // the generic value() must honour a QStringList fallback the same way.
        EXPECT_EQ(fresh.stringListValue(QLatin1String(c.key), {QStringLiteral("fallback")}), c.list);
        EXPECT_EQ(fresh.value(QLatin1String(c.key), QStringList {QStringLiteral("fallback")}).toStringList(), c.list);
    }
    EXPECT_EQ(fresh.stringListValue(QStringLiteral("absent"), {QStringLiteral("fallback")}),
        QStringList {QStringLiteral("fallback")});
}

TEST_F(SettingsStoreTest, TypedValuesReadBackFromTheFile)
{
    {
        SettingsStore store(path());
        store.setBool(QStringLiteral("hasCompletedOnboarding"), true);
        store.setBool(QStringLiteral("avoidanceProfileAvoidGMO"), false);
        store.setInt(QStringLiteral("runCount"), -7);
        store.setDouble(QStringLiteral("ratio"), 0.1);
        store.setString(QStringLiteral("BackgroundGradient"), QStringLiteral("Purple"));
        // Text that looks like a JSON array stays a plain string.
        store.setString(QStringLiteral("savedProductIdentifiers"), QStringLiteral("[\"3017620422003\",\"x\"]"));
        // An empty string is a stored value: it reads back as empty, not as the fallback.
        store.setString(QStringLiteral("lastSeenWhatsNewReleaseID"), QString());
        store.setString(QStringLiteral("atSign"), QStringLiteral("@Variant(junk)"));
    }
    SettingsStore fresh(copyOfFile(QStringLiteral("copy.ini")));
    EXPECT_TRUE(fresh.boolValue(QStringLiteral("hasCompletedOnboarding"), false));
    EXPECT_FALSE(fresh.boolValue(QStringLiteral("avoidanceProfileAvoidGMO"), true));
    EXPECT_EQ(fresh.intValue(QStringLiteral("runCount")), -7);
    EXPECT_DOUBLE_EQ(fresh.doubleValue(QStringLiteral("ratio")), 0.1);
    EXPECT_EQ(fresh.stringValue(QStringLiteral("BackgroundGradient")), QStringLiteral("Purple"));
    EXPECT_EQ(
        fresh.stringValue(QStringLiteral("savedProductIdentifiers")), QStringLiteral("[\"3017620422003\",\"x\"]"));
    EXPECT_EQ(fresh.stringValue(QStringLiteral("lastSeenWhatsNewReleaseID"), QStringLiteral("fallback")), QString());
    EXPECT_EQ(fresh.stringValue(QStringLiteral("atSign")), QStringLiteral("@Variant(junk)"));
}

TEST_F(SettingsStoreTest, AbsentOrUnreadableValuesGiveTheFallback)
{
    // Values as a hand-edited or older file may hold them.
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each value is unusable for some type: "maybe" is no bool, "12abc" no number, "a, b" no
    // single string, @Invalid() no value, and 99999999999 is above the int maximum of 2147483647.
    file.write("[General]\nflag=maybe\nnumber=12abc\nlist=a, b\nempty=@Invalid()\nbig=99999999999\n");
    file.close();
    SettingsStore store(path());

    struct Case
    {
        const char *key;
        QVariant fallback;
    };
    // Each case asks for a key with a fallback of some type; the store must return exactly that
    // fallback, e.g. "number" with 3 gives 3 because "12abc" does not parse.
    const Case cases[] = {
        {"absent", true},
        {"absent", 5},
        {"absent", 2.5},
        {"absent", QStringLiteral("Black")},
        {"flag", true},
        {"flag", false},
        {"number", 3},
        {"number", 1.5},
        {"list", 4},
        {"list", QStringLiteral("fallback")},
        {"empty", QStringLiteral("fallback")},
        {"empty", 8},
        {"big", 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " as " + c.fallback.typeName());
        const QVariant read = store.value(QLatin1String(c.key), c.fallback);
        EXPECT_EQ(read, c.fallback);
        // QVariant equality can compare across types, so the type is checked on its own to catch,
        // say, a double returned for an int fallback.
        EXPECT_EQ(read.typeId(), c.fallback.typeId());
    }
    // The same "a, b" that fails as int or string reads as the two-item list a, b.
    EXPECT_EQ(store.stringListValue(QStringLiteral("list")), (QStringList {QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(SettingsStoreTest, EveryStoreAndBindingOnTheFileHearsEveryWrite)
{
    // writer and reader are separate store objects on one file; elsewhere is on another file and
    // must hear none of their writes.
    SettingsStore writer(path());
    SettingsStore reader(path());
    SettingsStore elsewhere(path(QStringLiteral("other.ini")));
    QStringList heardByReader;
    QStringList heardElsewhere;
    QObject::connect(&reader, &SettingsStore::valueChanged, [&](const QString &key) { heardByReader << key; });
    QObject::connect(&elsewhere, &SettingsStore::valueChanged, [&](const QString &key) { heardElsewhere << key; });

    SettingBinding theme(&reader, QStringLiteral("BackgroundGradient"), QStringLiteral("Black"));
    SettingBinding onboarded(&reader, QStringLiteral("hasCompletedOnboarding"), false);
    int themeChanges = 0;
    int onboardedChanges = 0;
    QObject::connect(&theme, &SettingBinding::valueChanged, [&] { ++themeChanges; });
    QObject::connect(&onboarded, &SettingBinding::valueChanged, [&] { ++onboardedChanges; });
    EXPECT_EQ(theme.value(), QStringLiteral("Black"));

    writer.setString(QStringLiteral("BackgroundGradient"), QStringLiteral("Blue"));
    EXPECT_EQ(theme.value(), QStringLiteral("Blue"));
    EXPECT_EQ(reader.stringValue(QStringLiteral("BackgroundGradient")), QStringLiteral("Blue"));
    // Notification is per key: the theme write moves only the theme binding, not the onboarding
    // one.
    EXPECT_EQ(themeChanges, 1);
    EXPECT_EQ(onboardedChanges, 0);

    // A write through a binding reaches the other stores and bindings of the key.
    SettingBinding onboardedElsewhere(&writer, QStringLiteral("hasCompletedOnboarding"), false);
    onboardedElsewhere.setValue(true);
    EXPECT_EQ(onboarded.value(), QVariant(true));
    EXPECT_EQ(onboardedChanges, 1);
    EXPECT_TRUE(reader.boolValue(QStringLiteral("hasCompletedOnboarding")));

    // Removing a key counts as a change and returns the binding to its default, Black.
    writer.remove(QStringLiteral("BackgroundGradient"));
    EXPECT_EQ(theme.value(), QStringLiteral("Black"));
    EXPECT_EQ(themeChanges, 2);

    // The reader hears every write and the remove, in the order they were made, even though all
    // were made through writer.
    EXPECT_EQ(heardByReader,
        (QStringList {QStringLiteral("BackgroundGradient"), QStringLiteral("hasCompletedOnboarding"),
            QStringLiteral("BackgroundGradient")}));
    EXPECT_TRUE(heardElsewhere.isEmpty());
}

TEST_F(SettingsStoreTest, BindingReadsTheStoredTextAsTheTypeOfItsDefault)
{
    SettingsStore store(path());
    struct Case
    {
        QVariant written;
        QVariant defaultValue;
        QVariant expected;
    };
    // Each case writes through a binding and reads through another whose default has the wanted
    // type; e.g. false written under default true must read back false, not the default.
    const Case cases[] = {
        {false, true, false},
        {true, false, true},
        {12, 0, 12},
        {0.5, 0.0, 0.5},
        {QStringLiteral("White"), QStringLiteral("Black"), QStringLiteral("White")},
        // QML hands arrays over as variant lists.
        {QVariantList {QStringLiteral("Soy")}, QStringList {}, QStringList {QStringLiteral("Soy")}},
        {QVariantList {}, QStringList {QStringLiteral("x")}, QStringList {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.written.toString().toStdString());
        SettingBinding binding(&store, QStringLiteral("key"), c.defaultValue);
        binding.setValue(c.written);
        // Read from the file, where every value is text.
        SettingsStore fresh(copyOfFile(QStringLiteral("copy-%1.ini").arg(&c - cases)));
        SettingBinding freshBinding(&fresh, QStringLiteral("key"), c.defaultValue);
        EXPECT_EQ(freshBinding.value(), c.expected);
        EXPECT_EQ(freshBinding.value().typeId(), c.expected.typeId());
    }
}

TEST_F(SettingsStoreTest, BindingWithoutStoreShowsItsDefaultAndDropsWrites)
{
    auto store = std::make_unique<SettingsStore>(path());
    store->setInt(QStringLiteral("runCount"), 3);
    SettingBinding binding(store.get(), QStringLiteral("runCount"), 0);
    EXPECT_EQ(binding.value(), 3);
    int changes = 0;
    QObject::connect(&binding, &SettingBinding::valueChanged, [&] { ++changes; });
    // Destroying the store counts as one change, and the binding then shows its default 0 and
    // drops the write of 4.
    store.reset();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(binding.value(), 0);
    binding.setValue(4);
    EXPECT_EQ(binding.value(), 0);
}

// A settings file that cannot be written: the choices hold for the run, on every store of the file, and the
// store says what is in the way. Permission bits do not stop root, so these run as another user too.
struct UnwritableCase
{
    // Used as the case's test name by the generator at the end of the suite and by PrintTo.
    const char *name;
    /// Makes the problem in the test folder; returns the settings file to open.
    std::function<QString(const QString &folder)> prepare;
    // The problem both stores of the file must report after the first write.
    SettingsStore::WriteProblem problem;
};

// gtest finds this overload by argument-dependent lookup and prints only the name, since the
// std::function member has no readable form.
void PrintTo(const UnwritableCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnwritableSettings : public ::testing::TestWithParam<UnwritableCase>
{
protected:
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so this is called on the folder before
        // QTemporaryDir removes it.
        ostrel::test::giveBackOwnerPermissions(m_dir.path());
    }

    QTemporaryDir m_dir;
};

// The owner may list and enter the folder but not create, rename or delete entries in it.
constexpr auto readAndEnterOnly = QFile::ReadOwner | QFile::ExeOwner; // 0500

// A settings file as an earlier run leaves it.
void writeEarlierRun(const QString &file)
{
    // The settings file sits in a subfolder, which must exist before the store writes.
    QDir().mkpath(QFileInfo(file).absolutePath());
    SettingsStore earlier(file);
    earlier.setString(QStringLiteral("theme"), QStringLiteral("Purple"));
    // Confirms the earlier run wrote cleanly, so a later problem comes only from the permissions
    // set afterwards.
    ASSERT_EQ(earlier.writeProblem(), SettingsStore::WriteProblem::None);
}

TEST_P(UnwritableSettings, KeepTheChoicesForTheRunAndSayWhatIsInTheWay)
{
    const UnwritableCase &c = GetParam();
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, where file permissions do not apply (CTest runs this case as nobody)";
    ASSERT_TRUE(m_dir.isValid());
    const QString file = c.prepare(m_dir.path());
    QFile bytes(file);
    // Empty when there is no file to read, as in the case where the folder cannot be created.
    const QByteArray before = bytes.open(QIODevice::ReadOnly) ? bytes.readAll() : QByteArray();
    bytes.close();

    SettingsStore store(file);
    SettingsStore other(file);
    QSignalSpy told(&store, &SettingsStore::writeProblemChanged);
    QSignalSpy toldOther(&other, &SettingsStore::writeProblemChanged);
    // Nothing is reported before the first write.
    EXPECT_EQ(store.writeProblem(), SettingsStore::WriteProblem::None);

    store.setBool(QStringLiteral("flag"), true);
    EXPECT_EQ(store.writeProblem(), c.problem);
    EXPECT_EQ(other.writeProblem(), c.problem);
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(toldOther.count(), 1);
    // Said once: a later write changes nothing.
    other.setStringList(QStringLiteral("list"), {QStringLiteral("Soy")});
    store.remove(QStringLiteral("theme"));
    EXPECT_EQ(told.count(), 1);

    // Both stores read the choices from memory: the new flag and list, and the removed theme.
    for (const SettingsStore *reader : {&store, &other}) {
        EXPECT_TRUE(reader->boolValue(QStringLiteral("flag")));
        EXPECT_EQ(reader->stringListValue(QStringLiteral("list")), QStringList {QStringLiteral("Soy")});
        EXPECT_FALSE(reader->contains(QStringLiteral("theme")));
    }
    // A store opened later in the run shares the choices and their fate.
    SettingsStore later(file);
    EXPECT_TRUE(later.boolValue(QStringLiteral("flag")));
    EXPECT_EQ(later.writeProblem(), c.problem);

    // An existing file must be byte-for-byte as before; where there was none, none may appear.
    if (!before.isEmpty()) {
        ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
        EXPECT_EQ(bytes.readAll(), before);
    } else {
        EXPECT_FALSE(QFileInfo::exists(file));
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, UnwritableSettings,
    ::testing::Values(UnwritableCase {"AFileThatCannotBeWritten",
                          [](const QString &folder) {
                              const QString file = folder + QStringLiteral("/ostrel/settings.ini");
                              writeEarlierRun(file);
                              // The file is read-only inside a writable folder, so the file itself
                              // is what is in the way.
                              QFile::setPermissions(file, QFile::ReadOwner);
                              return file;
                          },
                          SettingsStore::WriteProblem::File},
        UnwritableCase {"AFolderThatCannotBeWritten",
            [](const QString &folder) {
                const QString file = folder + QStringLiteral("/ostrel/settings.ini");
                writeEarlierRun(file);
                // The folder is read-and-enter only while the file stays writable; the expected
                // problem is still the folder.
                QFile::setPermissions(folder + QStringLiteral("/ostrel"), readAndEnterOnly);
                return file;
            },
            SettingsStore::WriteProblem::Folder},
        // Making the file writable would not help: the folder is what is in the way.
        UnwritableCase {"BothCannotBeWritten",
            [](const QString &folder) {
                const QString file = folder + QStringLiteral("/ostrel/settings.ini");
                writeEarlierRun(file);
                QFile::setPermissions(file, QFile::ReadOwner);
                QFile::setPermissions(folder + QStringLiteral("/ostrel"), readAndEnterOnly);
                return file;
            },
            SettingsStore::WriteProblem::Folder},
        UnwritableCase {"AFolderThatCannotBeCreated",
            [](const QString &folder) {
                // Only config exists, read-and-enter only, so the ostrel folder under it cannot be
                // made and no earlier run is written.
                QDir(folder).mkdir(QStringLiteral("config"));
                QFile::setPermissions(folder + QStringLiteral("/config"), readAndEnterOnly);
                return folder + QStringLiteral("/config/ostrel/settings.ini");
            },
            SettingsStore::WriteProblem::Folder}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace ostrel
