#pragma once

#include "map/PlaceSearchBackend.h"
#include "map/RequestThrottle.h"
#include "platform/Configuration.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <deque>

class QNetworkAccessManager;
class QNetworkReply;

namespace ostrel {

/// Place search against a Nominatim-compatible service: GET <base>/search with the query, format=jsonv2 and
/// the region as a bounded viewbox. Requests go through a throttle (public instances allow about one a
/// second), each has a transfer timeout and ends as an error when it runs out, and answers are cached for a
/// while by address, so a repeated run at the same place asks nothing. A search that got no answer at all
/// (refused, failed connection, timeout) is marked unreachable, so a caller can stop sending the rest.
///
/// The service's categories (key and value of the OpenStreetMap tag) become PlaceCategory values; results of
/// any other kind are dropped.
class PlaceSearchClient : public PlaceSearchBackend
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The place search client is made by the application's composition root.")

public:
    static constexpr std::chrono::milliseconds defaultInterval = Configuration::defaultPlaceSearchInterval;
    static constexpr int defaultMaxConcurrent = Configuration::defaultPlaceSearchConcurrency;
    static constexpr std::chrono::milliseconds defaultTransferTimeout = Configuration::defaultPlaceSearchTimeout;
    static constexpr std::chrono::milliseconds defaultCacheLifetime {10 * 60 * 1000};
    /// Results asked for per query; the service's own ceiling is 40.
    static constexpr int resultLimit = 40;
    static constexpr int cacheCapacity = 128;
    /// Largest answer read, in bytes; a real one is a few tens of kilobytes.
    static constexpr qint64 maxAnswerBytes = 2 * 1024 * 1024;

    /// `network` must outlive the client. `baseUrl` is the service's address without "/search".
    PlaceSearchClient(QNetworkAccessManager *network, QUrl baseUrl, QObject *parent = nullptr);
    /// Sends no two requests closer than `interval` and at most `maxConcurrent` at once (see RequestThrottle).
    PlaceSearchClient(QNetworkAccessManager *network, QUrl baseUrl, std::chrono::milliseconds interval,
        int maxConcurrent, QObject *parent = nullptr);
    /// The service, pace and timeout that the configuration gives.
    PlaceSearchClient(QNetworkAccessManager *network, const Configuration &configuration, QObject *parent = nullptr);

    void search(const QString &query, const MapRegion &region, QObject *context, Callback done) override;

    /// The request address for one query and region.
    [[nodiscard]] QUrl searchUrl(const QString &query, const MapRegion &region) const;
    /// The category of an OpenStreetMap tag (jsonv2 "category" and "type"), or nullopt for a kind the map
    /// does not show.
    [[nodiscard]] static std::optional<PlaceCategory> categoryFor(const QString &key, const QString &value);
    /// The items of a jsonv2 answer, or nullopt when it is not one.
    [[nodiscard]] static std::optional<QList<PlaceSearchItem>> parse(const QByteArray &body);

    [[nodiscard]] RequestThrottle &throttle() { return m_throttle; }
    void setTransferTimeout(std::chrono::milliseconds timeout) { m_transferTimeout = timeout; }
    void setCacheLifetime(std::chrono::milliseconds lifetime) { m_cacheLifetime = lifetime; }

private:
    struct CacheEntry
    {
        QList<PlaceSearchItem> items;
        QDeadlineTimer expiry;
    };

    void send(const QUrl &url, QObject *context, const Callback &done, RequestThrottle::Release release);
    void finish(QNetworkReply *reply, const QUrl &url, QObject *context, const Callback &done);
    void remember(const QUrl &url, const QList<PlaceSearchItem> &items);

    QPointer<QNetworkAccessManager> m_network;
    QUrl m_baseUrl;
    RequestThrottle m_throttle;
    std::chrono::milliseconds m_transferTimeout = defaultTransferTimeout;
    std::chrono::milliseconds m_cacheLifetime = defaultCacheLifetime;
    QHash<QUrl, CacheEntry> m_cache;
    std::deque<QUrl> m_cacheOrder;
};

} // namespace ostrel
