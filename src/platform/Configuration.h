#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <optional>

namespace ostrel {

/// Where the remote services are and the texts that belong to whoever runs the program: read once from the
/// INI file ostrel.conf (see defaultFilePath()), each value overridable by an OSTREL_... environment
/// variable, so that tests and demos point the program at servers on loopback.
///
/// Precedence: a non-empty environment variable, then a non-empty value in the file, then the default.
/// Values are trimmed. A value that is not usable (a base address that is not an http or https URL with a
/// host, a host name with spaces or slashes, a bot token with characters a token never has, an e-mail
/// address that would break a mail link, a number that is not a whole number in its range) is ignored with a
/// warning that names the key, never the value.
///
/// The Telegram bot token and chat id have no default and must never be written to any log; this class
/// has no debug-print operator for that reason.
class Configuration
{
public:
    /// Reads defaultFilePath() and the process environment.
    Configuration();
    /// Reads filePath (a missing file gives the defaults) and the given environment (name to value).
    Configuration(const QString &filePath, const QHash<QString, QString> &environment);

    /// <generic config dir>/ostrel/ostrel.conf, e.g. ~/.config/ostrel/ostrel.conf.
    [[nodiscard]] static QString defaultFilePath();
    /// Names of the OSTREL_... environment variables that override the file, in the file's order.
    [[nodiscard]] static QStringList environmentVariables();

    /// Open Food Facts API base address, without a trailing slash ("https://world.openfoodfacts.org").
    [[nodiscard]] QUrl offApiBaseUrl() const { return m_offApiBaseUrl; }
    /// Host whose reachability stands for having network ("world.openfoodfacts.org").
    [[nodiscard]] QString reachabilityHost() const { return m_reachabilityHost; }
    /// Telegram Bot API base address, without a trailing slash ("https://api.telegram.org").
    [[nodiscard]] QUrl telegramApiBaseUrl() const { return m_telegramApiBaseUrl; }
    /// Secret: the Telegram bot token; empty when not configured.
    [[nodiscard]] QString telegramBotToken() const { return m_telegramBotToken; }
    /// The Telegram chat that receives correction reports; empty when not configured.
    [[nodiscard]] QString telegramChatId() const { return m_telegramChatId; }
    /// Whether both the bot token and the chat id are configured.
    [[nodiscard]] bool hasTelegramCredentials() const;
    /// Support address of the feedback and bug-report mails; empty when not configured.
    [[nodiscard]] QString supportEmail() const { return m_supportEmail; }
    /// The developer's name shown in the settings' about rows.
    [[nodiscard]] QString developerName() const { return m_developerName; }
    /// The credited icon site shown in the settings' about rows.
    [[nodiscard]] QString iconCreditSite() const { return m_iconCreditSite; }
    /// Base address of the place search used by the map, without a trailing slash.
    [[nodiscard]] QUrl placeSearchBaseUrl() const { return m_placeSearchBaseUrl; }
    /// Public place search instances allow one request a second from one client at a time and ban clients that
    /// send faster; a server of one's own can take more.
    static constexpr std::chrono::milliseconds defaultPlaceSearchInterval {1000};
    static constexpr int defaultPlaceSearchConcurrency = 1;
    /// Largest accepted pause between two place searches: a run sends over a dozen searches, so a longer pause
    /// would keep the map searching for many minutes.
    static constexpr std::chrono::milliseconds maxPlaceSearchInterval {60'000};
    /// Largest accepted number of place searches at once: the network manager opens at most six connections
    /// to one host, and more would only wait inside it.
    static constexpr int maxPlaceSearchConcurrency = 6;
    /// How long a place search may go without receiving a byte before it counts as failed. The first search
    /// of a run that fails so ends the run (the service is taken for unreachable), so this is also how long
    /// the map waits on a service that never answers before it says so.
    static constexpr std::chrono::milliseconds defaultPlaceSearchTimeout {10'000};
    static constexpr std::chrono::milliseconds minPlaceSearchTimeout {100};
    static constexpr std::chrono::milliseconds maxPlaceSearchTimeout {120'000};
    /// Least time between the starts of two place searches (0 to maxPlaceSearchInterval milliseconds).
    [[nodiscard]] std::chrono::milliseconds placeSearchInterval() const { return m_placeSearchInterval; }
    /// Most place searches under way at once (1 to maxPlaceSearchConcurrency).
    [[nodiscard]] int placeSearchConcurrency() const { return m_placeSearchConcurrency; }
    /// The transfer timeout of one place search (minPlaceSearchTimeout to maxPlaceSearchTimeout).
    [[nodiscard]] std::chrono::milliseconds placeSearchTimeout() const { return m_placeSearchTimeout; }
    /// Map tile address template with {z}, {x} and {y} placeholders.
    [[nodiscard]] QString mapTileUrl() const { return m_mapTileUrl; }
    /// The credit the tile service asks maps to show ("© OpenStreetMap contributors").
    [[nodiscard]] QString mapTileAttribution() const { return m_mapTileAttribution; }
    /// A point on the earth in degrees (latitude -90..90, longitude -180..180).
    struct Coordinate
    {
        double latitude = 0;
        double longitude = 0;
    };
    /// A fixed location for the map ("lat,lon" in degrees), for machines without positioning, demos and tests;
    /// nullopt when not configured, and the machine's positioning is used.
    [[nodiscard]] std::optional<Coordinate> fixedLocation() const { return m_fixedLocation; }
    /// The fixed location as defaultFilePath() and the process environment give it now, read afresh on every
    /// call: the map reads it each time it opens, so a location written into the file counts without a
    /// restart.
    [[nodiscard]] static std::optional<Coordinate> readFixedLocation();
    /// The same from filePath and the given environment.
    [[nodiscard]] static std::optional<Coordinate> readFixedLocation(
        const QString &filePath, const QHash<QString, QString> &environment);
    /// Where camera frames come from: empty for the machine's camera, else the path of a picture, a folder of
    /// pictures or a video file, or "simulated" (read by the scanner's CameraSource).
    [[nodiscard]] QString cameraSource() const { return m_cameraSource; }
    /// Which of Qt Quick's scene graphs draws the windows (see SceneGraphBackend).
    enum class Renderer
    {
        /// Software where OpenGL is only a rasteriser on the processor, else Qt's choice.
        Automatic,
        Software,
        OpenGL,
    };
    /// "auto", "software" or "opengl", in any case; nullopt for anything else.
    [[nodiscard]] static std::optional<Renderer> rendererFromText(const QString &text);
    /// The configured scene graph; Automatic by default.
    [[nodiscard]] Renderer renderer() const { return m_renderer; }
    /// The configured scene graph as defaultFilePath() and the process environment give it, read alone: the
    /// program decides whether to probe OpenGL before anything else is made.
    [[nodiscard]] static Renderer readRenderer();
    /// The same from filePath and the given environment.
    [[nodiscard]] static Renderer readRenderer(const QString &filePath, const QHash<QString, QString> &environment);

private:
    QUrl m_offApiBaseUrl;
    QString m_reachabilityHost;
    QUrl m_telegramApiBaseUrl;
    QString m_telegramBotToken;
    QString m_telegramChatId;
    QString m_supportEmail;
    QString m_developerName;
    QString m_iconCreditSite;
    QUrl m_placeSearchBaseUrl;
    std::chrono::milliseconds m_placeSearchInterval = defaultPlaceSearchInterval;
    int m_placeSearchConcurrency = defaultPlaceSearchConcurrency;
    std::chrono::milliseconds m_placeSearchTimeout = defaultPlaceSearchTimeout;
    QString m_mapTileUrl;
    QString m_mapTileAttribution;
    std::optional<Coordinate> m_fixedLocation;
    QString m_cameraSource;
    Renderer m_renderer = Renderer::Automatic;
};

} // namespace ostrel
