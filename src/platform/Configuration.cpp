#include "platform/Configuration.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <functional>

Q_LOGGING_CATEGORY(lcConfiguration, "ostrel.platform.configuration")

namespace ostrel {

namespace {

/// One configuration value: its key in the file, its environment variable and its default.
struct Entry
{
    const char *fileKey;
    const char *environmentVariable;
    const char *defaultValue;
};

constexpr Entry kOffApiBaseUrl {
    "openfoodfacts/api_base_url", "OSTREL_OFF_API_BASE_URL", "https://world.openfoodfacts.org"};
constexpr Entry kReachabilityHost {
    "openfoodfacts/reachability_host", "OSTREL_REACHABILITY_HOST", "world.openfoodfacts.org"};
constexpr Entry kTelegramApiBaseUrl {
    "telegram/api_base_url", "OSTREL_TELEGRAM_API_BASE_URL", "https://api.telegram.org"};
constexpr Entry kTelegramBotToken {"telegram/bot_token", "OSTREL_TELEGRAM_BOT_TOKEN", ""};
constexpr Entry kTelegramChatId {"telegram/chat_id", "OSTREL_TELEGRAM_CHAT_ID", ""};
constexpr Entry kSupportEmail {"about/support_email", "OSTREL_SUPPORT_EMAIL", ""};
constexpr Entry kDeveloperName {"about/developer_name", "OSTREL_DEVELOPER_NAME", "The Ostrel developers"};
// The icon set bundled with the program.
constexpr Entry kIconCreditSite {"about/icon_credit_site", "OSTREL_ICON_CREDIT_SITE", "lucide.dev"};
constexpr Entry kPlaceSearchBaseUrl {
    "map/place_search_base_url", "OSTREL_PLACE_SEARCH_BASE_URL", "https://nominatim.openstreetmap.org"};
// Whole numbers; their defaults are Configuration's constants.
constexpr Entry kPlaceSearchInterval {"map/place_search_interval_ms", "OSTREL_PLACE_SEARCH_INTERVAL_MS", ""};
constexpr Entry kPlaceSearchConcurrency {"map/place_search_concurrency", "OSTREL_PLACE_SEARCH_CONCURRENCY", ""};
constexpr Entry kPlaceSearchTimeout {"map/place_search_timeout_ms", "OSTREL_PLACE_SEARCH_TIMEOUT_MS", ""};
constexpr Entry kMapTileUrl {"map/tile_url", "OSTREL_MAP_TILE_URL", "https://tile.openstreetmap.org/{z}/{x}/{y}.png"};
// The credit the tile service asks for; whoever points the map at another service names that one's here.
constexpr Entry kMapTileAttribution {
    "map/tile_attribution", "OSTREL_MAP_TILE_ATTRIBUTION", "© OpenStreetMap contributors"};
constexpr Entry kLocation {"map/location", "OSTREL_LOCATION", ""};
// A stand-in for the camera, for tests, demos and machines without one.
constexpr Entry kCameraSource {"camera/source", "OSTREL_CAMERA_SOURCE", ""};
// Software drawing or OpenGL for the windows; the command line's --renderer overrides it.
constexpr Entry kRenderer {"display/renderer", "OSTREL_RENDERER", "auto"};

// Every entry above, for the list of variables the program names to its users.
constexpr const Entry *kEntries[]
    = {&kOffApiBaseUrl, &kReachabilityHost, &kTelegramApiBaseUrl, &kTelegramBotToken, &kTelegramChatId, &kSupportEmail,
        &kDeveloperName, &kIconCreditSite, &kPlaceSearchBaseUrl, &kPlaceSearchInterval, &kPlaceSearchConcurrency,
        &kPlaceSearchTimeout, &kMapTileUrl, &kMapTileAttribution, &kLocation, &kCameraSource, &kRenderer};

class Reader
{
public:
    Reader(const QString &filePath, const QHash<QString, QString> &environment)
        : m_environment(environment)
    {
        if (QFileInfo::exists(filePath)) {
            m_file = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
            if (m_file->status() != QSettings::NoError) {
                qCWarning(lcConfiguration)
                    << "Could not read the configuration file" << filePath << "- using the defaults";
                m_file.reset();
            }
        }
    }

    /// The configured text of entry, or its default when not set or when valid() rejects it.
    QString text(const Entry &entry, const std::function<bool(const QString &)> &valid = {}) const
    {
        for (const QString &candidate : {fromEnvironment(entry), fromFile(entry)}) {
            if (candidate.isEmpty())
                continue;
            if (!valid || valid(candidate))
                return candidate;
            // Name the key only: the value may be a secret.
            qCWarning(lcConfiguration) << "Ignoring an unusable value for" << entry.environmentVariable << "/"
                                       << entry.fileKey;
        }
        return QString::fromUtf8(entry.defaultValue);
    }

private:
    QString fromEnvironment(const Entry &entry) const
    {
        return m_environment.value(QLatin1String(entry.environmentVariable)).trimmed();
    }

    QString fromFile(const Entry &entry) const
    {
        if (!m_file)
            return {};
        const QVariant stored = m_file->value(QLatin1String(entry.fileKey));
        // The INI reader splits an unquoted value at commas; the text had them.
        if (stored.typeId() == QMetaType::QStringList)
            return stored.toStringList().join(QStringLiteral(", ")).trimmed();
        return stored.toString().trimmed();
    }

    QHash<QString, QString> m_environment;
    std::unique_ptr<QSettings> m_file;
};

bool isWebAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty() && !url.hasQuery() && !url.hasFragment();
}

/// Base addresses are joined with paths that start with "/".
QUrl baseUrl(const QString &text)
{
    QString trimmed = text;
    while (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    return QUrl(trimmed, QUrl::StrictMode);
}

bool isHostName(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9.:\\[\\]-]+$"));
    return shape.match(text).hasMatch();
}

bool isTileTemplate(const QString &text)
{
    // The placeholders are not valid URL characters; check the address with them filled in.
    QString sample = text;
    sample.replace(QLatin1String("{z}"), QLatin1String("1"))
        .replace(QLatin1String("{x}"), QLatin1String("1"))
        .replace(QLatin1String("{y}"), QLatin1String("1"));
    const QUrl url(sample, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty();
}

std::optional<Configuration::Coordinate> coordinate(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool latitudeOk = false;
    bool longitudeOk = false;
    const double latitude = parts[0].trimmed().toDouble(&latitudeOk);
    const double longitude = parts[1].trimmed().toDouble(&longitudeOk);
    if (!latitudeOk || !longitudeOk || !(latitude >= -90 && latitude <= 90) || !(longitude >= -180 && longitude <= 180))
        return std::nullopt;
    return Configuration::Coordinate {latitude, longitude};
}

/// A whole number in first..last written with digits only: no sign, unit, fraction or exponent, which a
/// reader could take for something else than milliseconds or a count.
std::optional<int> wholeNumber(const QString &text, int first, int last)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int value = text.toInt();
    if (value < first || value > last)
        return std::nullopt;
    return value;
}

/// The configured whole number of entry in first..last, or fallback.
int wholeNumber(const Reader &reader, const Entry &entry, int first, int last, int fallback)
{
    const QString text
        = reader.text(entry, [=](const QString &candidate) { return wholeNumber(candidate, first, last).has_value(); });
    return wholeNumber(text, first, last).value_or(fallback);
}

bool isBotToken(const QString &text)
{
    // The token becomes a segment of the request path: nothing that could end or escape that segment.
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9:_-]+$"));
    return shape.match(text).hasMatch();
}

bool isMailAddress(const QString &text)
{
    // It is written unencoded into a mailto link before "?subject=": no separators of the link.
    static const QRegularExpression shape(QStringLiteral("^[^\\s@?&#/%,;:<>\"]+@[^\\s@?&#/%,;:<>\"]+$"));
    return shape.match(text).hasMatch();
}

std::optional<Configuration::Coordinate> locationOf(const Reader &reader)
{
    return coordinate(reader.text(kLocation, [](const QString &text) { return coordinate(text).has_value(); }));
}

Configuration::Renderer rendererOf(const Reader &reader)
{
    return Configuration::rendererFromText(reader.text(kRenderer, [](const QString &text) {
        return Configuration::rendererFromText(text).has_value();
    })).value_or(Configuration::Renderer::Automatic);
}

QHash<QString, QString> processEnvironment()
{
    QHash<QString, QString> variables;
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QStringList names = environment.keys();
    for (const QString &name : names) {
        if (name.startsWith(QLatin1String("OSTREL_")))
            variables.insert(name, environment.value(name));
    }
    return variables;
}

} // namespace

Configuration::Configuration()
    : Configuration(defaultFilePath(), processEnvironment())
{ }

Configuration::Configuration(const QString &filePath, const QHash<QString, QString> &environment)
{
    const Reader reader(filePath, environment);
    m_offApiBaseUrl = baseUrl(reader.text(kOffApiBaseUrl, isWebAddress));
    m_reachabilityHost = reader.text(kReachabilityHost, isHostName);
    m_telegramApiBaseUrl = baseUrl(reader.text(kTelegramApiBaseUrl, isWebAddress));
    m_telegramBotToken = reader.text(kTelegramBotToken, isBotToken);
    m_telegramChatId = reader.text(kTelegramChatId);
    m_supportEmail = reader.text(kSupportEmail, isMailAddress);
    m_developerName = reader.text(kDeveloperName);
    m_iconCreditSite = reader.text(kIconCreditSite);
    m_placeSearchBaseUrl = baseUrl(reader.text(kPlaceSearchBaseUrl, isWebAddress));
    m_placeSearchInterval = std::chrono::milliseconds(wholeNumber(reader, kPlaceSearchInterval, 0,
        static_cast<int>(maxPlaceSearchInterval.count()), static_cast<int>(defaultPlaceSearchInterval.count())));
    m_placeSearchConcurrency
        = wholeNumber(reader, kPlaceSearchConcurrency, 1, maxPlaceSearchConcurrency, defaultPlaceSearchConcurrency);
    m_placeSearchTimeout = std::chrono::milliseconds(
        wholeNumber(reader, kPlaceSearchTimeout, static_cast<int>(minPlaceSearchTimeout.count()),
            static_cast<int>(maxPlaceSearchTimeout.count()), static_cast<int>(defaultPlaceSearchTimeout.count())));
    m_mapTileUrl = reader.text(kMapTileUrl, isTileTemplate);
    m_mapTileAttribution = reader.text(kMapTileAttribution);
    m_fixedLocation = locationOf(reader);
    m_cameraSource = reader.text(kCameraSource);
    m_renderer = rendererOf(reader);
}

Configuration::Renderer Configuration::readRenderer()
{
    return readRenderer(defaultFilePath(), processEnvironment());
}

Configuration::Renderer Configuration::readRenderer(const QString &filePath, const QHash<QString, QString> &environment)
{
    return rendererOf(Reader(filePath, environment));
}

std::optional<Configuration::Coordinate> Configuration::readFixedLocation()
{
    return readFixedLocation(defaultFilePath(), processEnvironment());
}

std::optional<Configuration::Coordinate> Configuration::readFixedLocation(
    const QString &filePath, const QHash<QString, QString> &environment)
{
    return locationOf(Reader(filePath, environment));
}

QString Configuration::defaultFilePath()
{
    // Our own folder under the generic location, beside the settings file, whatever application and
    // organisation names the executable sets.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/ostrel/ostrel.conf");
}

QStringList Configuration::environmentVariables()
{
    QStringList names;
    for (const Entry *entry : kEntries)
        names.append(QLatin1String(entry->environmentVariable));
    return names;
}

std::optional<Configuration::Renderer> Configuration::rendererFromText(const QString &text)
{
    const QString name = text.trimmed().toLower();
    if (name == QLatin1String("auto"))
        return Renderer::Automatic;
    if (name == QLatin1String("software"))
        return Renderer::Software;
    if (name == QLatin1String("opengl"))
        return Renderer::OpenGL;
    return std::nullopt;
}

bool Configuration::hasTelegramCredentials() const
{
    return !m_telegramBotToken.isEmpty() && !m_telegramChatId.isEmpty();
}

} // namespace ostrel
