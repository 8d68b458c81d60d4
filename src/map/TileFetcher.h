#pragma once

#include "map/MapProjection.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QNetworkDiskCache>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace ostrel {

/// Loads XYZ raster tiles for the map: builds each tile's address from the configured template, keeps
/// answers in a disk cache of its own, and sends at most `maxParallel` requests at once through the
/// network manager it is given.
///
/// The map says which tiles it wants with setWanted(), most wanted first; each call replaces the whole
/// wish list, so the newest view is served first and tiles that left the view are dropped from the queue
/// or their transfer cancelled. A tile arrives once as tileReady() or tileFailed(), always later than the
/// call that asked for it, on this object's thread.
///
/// The cache is separate from the network manager's: the application shares one manager, and product
/// answers must not be kept on disk because the map wants its tiles kept.
class TileFetcher : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tile fetcher is made by the application's composition root.")
    /// The credit the tile service asks maps to show ("© OpenStreetMap contributors" for the default service).
    Q_PROPERTY(QString attribution READ attribution WRITE setAttribution NOTIFY attributionChanged)

public:
    using Tile = MapProjection::Tile;

    /// Public tile services ask clients to keep to a couple of connections; 4 keeps a phone-sized view
    /// filling quickly without hammering them.
    static constexpr int defaultMaxParallel = 4;
    /// A tile that has not arrived by then is given up and counted as failed.
    static constexpr std::chrono::milliseconds defaultTransferTimeout {15'000};
    /// How long a tile is kept when its answer says nothing about caching (the tile usage policy of
    /// OpenStreetMap asks for at least a week).
    static constexpr std::chrono::hours defaultFreshness {24 * 7};
    /// After a failure a tile is not asked for again for this long, so a broken server is not asked again
    /// on every small pan.
    static constexpr std::chrono::seconds retryAfterFailure {30};
    /// Largest tile answer read, in bytes: tiles are tens of kilobytes.
    static constexpr qint64 maxTileBytes = 2 * 1024 * 1024;
    /// Disk space the cache may take.
    static constexpr qint64 cacheBytes = 200 * 1024 * 1024;

    /// `network` must outlive the fetcher. `urlTemplate` holds {z}, {x} and {y}. `cacheDirectory` empty:
    /// defaultCacheDirectory().
    TileFetcher(
        QNetworkAccessManager *network, QString urlTemplate, QString cacheDirectory = {}, QObject *parent = nullptr);
    ~TileFetcher() override;

    /// <cache location>/tiles.
    [[nodiscard]] static QString defaultCacheDirectory();

    /// The address of a tile from a template with {z}, {x} and {y}; nullopt when the template does not
    /// give an http or https address with a host, or the tile lies outside its zoom level.
    [[nodiscard]] static std::optional<QUrl> tileUrl(const QString &urlTemplate, const Tile &tile);

    /// Replaces the wish list; `tiles` in order of preference, most wanted first.
    void setWanted(const QList<Tile> &tiles);

    [[nodiscard]] QString urlTemplate() const { return m_urlTemplate; }
    [[nodiscard]] QString attribution() const { return m_attribution; }
    void setAttribution(const QString &attribution);
    /// Requests on the wire now.
    [[nodiscard]] int inFlightCount() const { return static_cast<int>(m_inFlight.size()); }
    /// Tiles waiting for a free request slot.
    [[nodiscard]] int queuedCount() const { return static_cast<int>(m_queue.size()); }

    void setMaxParallel(int maxParallel);
    void setTransferTimeout(std::chrono::milliseconds timeout) { m_transferTimeout = timeout; }

signals:
    void attributionChanged();
    void tileReady(const ostrel::MapProjection::Tile &tile, const QImage &image);
    void tileFailed(const ostrel::MapProjection::Tile &tile);

private:
    [[nodiscard]] static quint64 key(const Tile &tile);
    [[nodiscard]] std::optional<QImage> cachedImage(const QUrl &url);
    void store(const QUrl &url, QNetworkReply *reply, const QByteArray &body);
    void start(const Tile &tile, const QUrl &url);
    void finish(QNetworkReply *reply, const Tile &tile);
    void fail(const Tile &tile);
    void pump();

    QPointer<QNetworkAccessManager> m_network;
    QString m_attribution = QStringLiteral("© OpenStreetMap contributors");
    QString m_urlTemplate;
    QNetworkDiskCache m_cache;
    QList<Tile> m_queue;
    QHash<quint64, QNetworkReply *> m_inFlight;
    QHash<quint64, QDeadlineTimer> m_failedUntil;
    int m_maxParallel = defaultMaxParallel;
    std::chrono::milliseconds m_transferTimeout = defaultTransferTimeout;
};

} // namespace ostrel
