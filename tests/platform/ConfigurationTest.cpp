/*
 * Tests how Configuration builds each value from built-in defaults, an INI-style file and
 * environment variables, and how it falls back when a value is unusable. The kSettings table
 * drives most tests: each row names a value's section, key and variable, gives a getter that
 * renders the value as text, and lists the expected default, a file spelling with its normalised
 * result, and an override. ConfigurationTest gives each test a fresh temporary directory and
 * numbered files. MessageCapture swaps Qt's message handler so a test can check that every
 * rejected value logs exactly one message, and that the message names the variable without
 * repeating the value.
 */
#include "platform/Configuration.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <mutex>

namespace ostrel {
namespace {

using Getter = std::function<QString(const Configuration &)>;

// One configurable value; get turns the typed result (URL, number, enum, location) into a string,
// so every row is checked by the same string comparison.
struct Setting
{
    const char *section;
    const char *key;
    const char *variable;
    Getter get;
    const char *defaultValue;
    const char *fileValue; ///< usable, as a user writes it in the file
    const char *fromFile; ///< what the program makes of fileValue
    const char *override; ///< usable, for the environment
};

// Every configuration value, with the spelling a user writes in the file and in the environment.
const Setting kSettings[] = {
    {"openfoodfacts", "api_base_url", "OSTREL_OFF_API_BASE_URL",
        [](const Configuration &c) { return c.offApiBaseUrl().toString(); }, "https://world.openfoodfacts.org",
        "http://127.0.0.1:8080/", "http://127.0.0.1:8080", "http://localhost:9999/off"},
    {"openfoodfacts", "reachability_host", "OSTREL_REACHABILITY_HOST",
        [](const Configuration &c) { return c.reachabilityHost(); }, "world.openfoodfacts.org", "127.0.0.1",
        "127.0.0.1", "localhost"},
    {"telegram", "api_base_url", "OSTREL_TELEGRAM_API_BASE_URL",
        [](const Configuration &c) { return c.telegramApiBaseUrl().toString(); }, "https://api.telegram.org",
        "http://127.0.0.1:8081//", "http://127.0.0.1:8081", "http://localhost:9998"},
    {"telegram", "bot_token", "OSTREL_TELEGRAM_BOT_TOKEN", [](const Configuration &c) { return c.telegramBotToken(); },
        "", "12345:AA_bb-CC", "12345:AA_bb-CC", "987:override"},
    {"telegram", "chat_id", "OSTREL_TELEGRAM_CHAT_ID", [](const Configuration &c) { return c.telegramChatId(); }, "",
        "-100200300", "-100200300", "@channel"},
    {"about", "support_email", "OSTREL_SUPPORT_EMAIL", [](const Configuration &c) { return c.supportEmail(); }, "",
        "help@example.org", "help@example.org", "override@example.org"},
    {"about", "developer_name", "OSTREL_DEVELOPER_NAME", [](const Configuration &c) { return c.developerName(); },
        "The Ostrel developers", "Ada, Lovelace", "Ada, Lovelace", "Grace Hopper"},
    {"about", "icon_credit_site", "OSTREL_ICON_CREDIT_SITE", [](const Configuration &c) { return c.iconCreditSite(); },
        "lucide.dev", "icons.example.org", "icons.example.org", "other.example.org"},
    {"map", "place_search_base_url", "OSTREL_PLACE_SEARCH_BASE_URL",
        [](const Configuration &c) { return c.placeSearchBaseUrl().toString(); }, "https://nominatim.openstreetmap.org",
        "http://[::1]:8082/search", "http://[::1]:8082/search", "http://localhost:9997"},
    {"map", "place_search_interval_ms", "OSTREL_PLACE_SEARCH_INTERVAL_MS",
        [](const Configuration &c) { return QString::number(c.placeSearchInterval().count()); }, "1000", "60000",
        "60000", "0"},
    {"map", "place_search_concurrency", "OSTREL_PLACE_SEARCH_CONCURRENCY",
        [](const Configuration &c) { return QString::number(c.placeSearchConcurrency()); }, "1", "6", "6", "2"},
    {"map", "place_search_timeout_ms", "OSTREL_PLACE_SEARCH_TIMEOUT_MS",
        [](const Configuration &c) { return QString::number(c.placeSearchTimeout().count()); }, "10000", "120000",
        "120000", "250"},
    {"map", "tile_url", "OSTREL_MAP_TILE_URL", [](const Configuration &c) { return c.mapTileUrl(); },
        "https://tile.openstreetmap.org/{z}/{x}/{y}.png", "http://127.0.0.1:8083/{z}/{x}/{y}.png",
        "http://127.0.0.1:8083/{z}/{x}/{y}.png", "http://localhost:9996/tiles/{z}/{x}/{y}.png"},
    {"map", "tile_attribution", "OSTREL_MAP_TILE_ATTRIBUTION",
        [](const Configuration &c) { return c.mapTileAttribution(); }, "© OpenStreetMap contributors",
        "Tiles © Example Maps", "Tiles © Example Maps", "© Other Maps"},
    {"map", "location", "OSTREL_LOCATION",
        [](const Configuration &c) {
            // The location is compared as text at 10 significant digits, so "52.37, 4.89" in the
            // file comes back as "52.37,4.89", and no location gives the empty string the default
            // row expects.
            const auto at = c.fixedLocation();
            return at
                ? QString::number(at->latitude, 'g', 10) + QLatin1Char(',') + QString::number(at->longitude, 'g', 10)
                : QString();
        },
        "", "52.37, 4.89", "52.37,4.89", "-33.8688,151.2093"},
    {"camera", "source", "OSTREL_CAMERA_SOURCE", [](const Configuration &c) { return c.cameraSource(); }, "",
        "/srv/shelf photos", "/srv/shelf photos", "simulated"},
    {"display", "renderer", "OSTREL_RENDERER",
        [](const Configuration &c) {
            // Maps the enum back to a lower-case spelling, so the file's "Software" passing as
            // "software" shows that the reader ignores case.
            switch (c.renderer()) {
            case Configuration::Renderer::Automatic:
                return QStringLiteral("auto");
            case Configuration::Renderer::Software:
                return QStringLiteral("software");
            case Configuration::Renderer::OpenGL:
                return QStringLiteral("opengl");
            }
            // Reached only if the enum holds none of the three values; the empty string then fails
            // every expectation.
            return QString();
        },
        "auto", "Software", "software", "opengl"},
};

class ConfigurationTest : public ::testing::Test
{
protected:
    // Each call writes a new numbered file, ostrel-0.conf, ostrel-1.conf and so on. The QFile
    // closes at scope end, so the bytes are on disk before the path is used, and EXPECT is used
    // because ASSERT cannot return from a function that returns a value.
    QString writeFile(const QByteArray &contents)
    {
        const QString path = m_dir.filePath(QStringLiteral("ostrel-%1.conf").arg(m_files++));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    // Removed with the fixture, so no test sees another's files.
    QTemporaryDir m_dir;
    int m_files = 0;
};

TEST_F(ConfigurationTest, DefaultsWithoutFileOrEnvironment)
{
    // The file does not exist, and the empty hash stands in for the environment.
    const Configuration configuration(m_dir.filePath(QStringLiteral("missing.conf")), {});
    for (const Setting &setting : kSettings)
        EXPECT_EQ(setting.get(configuration), QString::fromUtf8(setting.defaultValue)) << setting.variable;
    // Both the bot token and the chat id default to empty, so there are no credentials.
    EXPECT_FALSE(configuration.hasTelegramCredentials());
}

TEST_F(ConfigurationTest, FileValuesAndEnvironmentOverrides)
{
    QByteArray contents = "# written by hand\n";
    for (const Setting &setting : kSettings)
        contents += QByteArray("[") + setting.section + "]\n" + setting.key + " = " + setting.fileValue + "  \n";
    const QString path = writeFile(contents);

    const Configuration fromFile(path, {});
    for (const Setting &setting : kSettings)
        EXPECT_EQ(setting.get(fromFile), QString::fromUtf8(setting.fromFile)) << setting.variable;
    // The file supplies both a token and a chat id.
    EXPECT_TRUE(fromFile.hasTelegramCredentials());

    // Each variable overrides its own file value alone, trimmed; the others are set but empty, which counts as
    // unset.
    for (const Setting &overridden : kSettings) {
        SCOPED_TRACE(overridden.variable);
        // Every variable is present but empty, which must not override the file.
        QHash<QString, QString> environment;
        for (const Setting &setting : kSettings)
            environment.insert(QString::fromUtf8(setting.variable), QString());
        // A leading space and a trailing newline check that overrides are trimmed too.
        environment.insert(
            QLatin1String(overridden.variable), QStringLiteral(" %1\n").arg(QString::fromUtf8(overridden.override)));
        const Configuration configuration(path, environment);
        for (const Setting &setting : kSettings) {
            // Rows are compared by address, so only the overridden row expects its override.
            const char *expected = &setting == &overridden ? setting.override : setting.fromFile;
            EXPECT_EQ(setting.get(configuration), QString::fromUtf8(expected)) << setting.variable;
        }
    }
}

TEST_F(ConfigurationTest, ProgramConfigurationTakesEveryVariableFromTheProcessEnvironment)
{
    // Sets the real process environment, with spaces that must be trimmed.
    for (const Setting &setting : kSettings)
        qputenv(setting.variable, QByteArray(" ") + setting.override + " ");
    // The default constructor reads the process environment. The variables are removed straight
    // after, so the expectations below pass only if the values were taken at construction.
    const Configuration configuration;
    for (const Setting &setting : kSettings)
        qunsetenv(setting.variable);
    for (const Setting &setting : kSettings)
        EXPECT_EQ(setting.get(configuration), QString::fromUtf8(setting.override)) << setting.variable;
}

TEST_F(ConfigurationTest, TheFixedLocationIsReadAgainOnEveryAsk)
{
    // The map asks each time it opens: a location written into the file in the meantime counts, and the
    // environment still wins over the file.
    const QString path = m_dir.filePath(QStringLiteral("later.conf"));
    // No file yet, so there is no location.
    EXPECT_FALSE(Configuration::readFixedLocation(path, {}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[map]\nlocation = 48.85, 2.35\n");
    file.close();
    const auto fromFile = Configuration::readFixedLocation(path, {});
    ASSERT_TRUE(fromFile);
    EXPECT_DOUBLE_EQ(fromFile->latitude, 48.85);
    EXPECT_DOUBLE_EQ(fromFile->longitude, 2.35);
    // The file still says 48.85; the environment's 1.5 must win.
    const auto fromEnvironment
        = Configuration::readFixedLocation(path, {{QStringLiteral("OSTREL_LOCATION"), QStringLiteral("1.5,-2.5")}});
    ASSERT_TRUE(fromEnvironment);
    EXPECT_DOUBLE_EQ(fromEnvironment->latitude, 1.5);
}

TEST_F(ConfigurationTest, TheRendererReadAloneIsTheOneTheWholeConfigurationReads)
{
    // The program reads it alone before anything starts, to know whether to probe OpenGL; it must be the
    // value the window is later drawn with.
    const QString path = m_dir.filePath(QStringLiteral("renderer.conf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[display]\nrenderer = software\n");
    file.close();
    const QString missing = m_dir.filePath(QStringLiteral("missing.conf"));
    const struct
    {
        const char *name;
        QString file;
        QHash<QString, QString> environment;
        Configuration::Renderer expected;
    } cases[] = {
        {"default", missing, {}, Configuration::Renderer::Automatic},
        {"file", path, {}, Configuration::Renderer::Software},
        {"environment over file", path, {{QStringLiteral("OSTREL_RENDERER"), QStringLiteral("OpenGL")}},
            Configuration::Renderer::OpenGL},
        {"unusable value", missing, {{QStringLiteral("OSTREL_RENDERER"), QStringLiteral("vulkan")}},
            Configuration::Renderer::Automatic},
    };
    // The static readRenderer and a full Configuration must agree in every case, including the
    // mixed-case "OpenGL" and the fallback to Automatic for "vulkan".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Configuration::readRenderer(c.file, c.environment), c.expected);
        EXPECT_EQ(Configuration(c.file, c.environment).renderer(), c.expected);
    }
}

/// Collects every Qt message sent while alive.
class MessageCapture
{
public:
    // Qt takes a plain function pointer with no context, so the captured state is static. The
    // previous handler is kept and restored on destruction.
    MessageCapture() { s_previous = qInstallMessageHandler(&MessageCapture::handle); }
    ~MessageCapture() { qInstallMessageHandler(s_previous); }
    static QStringList take()
    {
        // Returns the messages and empties the list in one step under the lock, since Qt may call
        // the handler from any thread.
        std::lock_guard lock(s_mutex);
        return std::exchange(s_messages, {});
    }

private:
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        std::lock_guard lock(s_mutex);
        // The category is kept in front of the text so a failing test shows where a message came
        // from.
        s_messages << QString::fromUtf8(context.category) + QLatin1Char(' ') + message;
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline std::mutex s_mutex;
    static inline QStringList s_messages;
};

TEST_F(ConfigurationTest, UnusableValuesFallBackWithoutLoggingThem)
{
    struct Case
    {
        const char *variable;
        const char *value;
    };
    // The numeric cases sit just past the accepted limits: interval 60001 is rejected while 60000
    // from the file is kept, concurrency 0 and 7 are rejected while 1 and 6 pass, and timeout 99
    // and 120001 are rejected while 250 and 120000 pass. A latitude of 95.5 is out of range.
    const Case cases[] = {
        {"OSTREL_OFF_API_BASE_URL", "world.openfoodfacts.org"},
        {"OSTREL_OFF_API_BASE_URL", "file:///etc/passwd"},
        {"OSTREL_OFF_API_BASE_URL", "http://host/?q=secretish"},
        {"OSTREL_TELEGRAM_API_BASE_URL", "ftp://api.telegram.org"},
        {"OSTREL_REACHABILITY_HOST", "https://world.openfoodfacts.org/"},
        {"OSTREL_REACHABILITY_HOST", "two words"},
        {"OSTREL_TELEGRAM_BOT_TOKEN", "123:abc/../../other?x=1"},
        {"OSTREL_TELEGRAM_BOT_TOKEN", "123:abc def"},
        {"OSTREL_SUPPORT_EMAIL", "help@example.org?cc=someone@else.org"},
        {"OSTREL_SUPPORT_EMAIL", "not an address"},
        {"OSTREL_PLACE_SEARCH_BASE_URL", "javascript:alert(1)"},
        {"OSTREL_MAP_TILE_URL", "tiles/{z}/{x}/{y}.png"},
        {"OSTREL_PLACE_SEARCH_INTERVAL_MS", "-1"},
        {"OSTREL_PLACE_SEARCH_INTERVAL_MS", "1s"},
        {"OSTREL_PLACE_SEARCH_INTERVAL_MS", "2.5"},
        {"OSTREL_PLACE_SEARCH_INTERVAL_MS", "60001"},
        {"OSTREL_PLACE_SEARCH_INTERVAL_MS", "99999999999"},
        {"OSTREL_PLACE_SEARCH_CONCURRENCY", "0"},
        {"OSTREL_PLACE_SEARCH_CONCURRENCY", "7"},
        {"OSTREL_PLACE_SEARCH_CONCURRENCY", "+2"},
        {"OSTREL_PLACE_SEARCH_CONCURRENCY", "many"},
        {"OSTREL_PLACE_SEARCH_TIMEOUT_MS", "99"},
        {"OSTREL_PLACE_SEARCH_TIMEOUT_MS", "120001"},
        {"OSTREL_LOCATION", "95.5,10.25"},
        {"OSTREL_LOCATION", "52.37"},
        {"OSTREL_LOCATION", "north,east"},
        {"OSTREL_RENDERER", "vulkan"},
        {"OSTREL_RENDERER", "soft"},
    };
    // With a token in the file, a rejected token override must fall back to the file's value
    // rather than the empty default, showing that a bad value falls back to the next source.
    const QString path = writeFile("[telegram]\nbot_token = 42:fromFile\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variable);
        // Finds the table row for the case's variable; every case must name a known variable.
        const Setting *setting = nullptr;
        for (const Setting &candidate : kSettings) {
            if (QByteArray(candidate.variable) == c.variable)
                setting = &candidate;
        }
        ASSERT_NE(setting, nullptr);
        // Every case except the bot token falls back to its default, because the file only sets
        // the token.
        const QString fallback = QByteArray(c.variable) == "OSTREL_TELEGRAM_BOT_TOKEN"
            ? QStringLiteral("42:fromFile")
            : QString::fromLatin1(setting->defaultValue);
        // Lives for one iteration, so each case's messages are taken alone and the handler is
        // restored before the next.
        MessageCapture capture;
        const Configuration configuration(path, {{QLatin1String(c.variable), QLatin1String(c.value)}});
        EXPECT_EQ(setting->get(configuration), fallback) << c.value;
        const QStringList messages = MessageCapture::take();
        // Exactly one message per unusable value, neither silence nor repeats.
        ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(messages.first().contains(QLatin1String(c.variable)));
        // The message must name the variable but never echo the value, such as a URL's query
        // string or a malformed token.
        EXPECT_FALSE(messages.first().contains(QLatin1String(c.value))) << messages.first().toStdString();
    }
}

} // namespace
} // namespace ostrel
