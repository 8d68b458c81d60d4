/*
 * Fetches raster map tiles over HTTP with a disk cache of its own and a cap on parallel transfers.
 * setWanted is the entry point: it cancels transfers for tiles no longer wanted and rebuilds
 * m_queue in the caller's order. It also skips tiles still in their failure back-off and answers
 * cached tiles on the next event-loop turn. pump starts queued tiles through start while
 * m_inFlight is below m_maxParallel; finish frees the slot, decodes and caches the body, and pumps
 * again. m_inFlight, m_queue lookups and m_failedUntil all go through key(), so a tile in flight
 * is never started twice.
 */
#include "map/TileFetcher.h"

#include "data/OpenFoodFactsClient.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

Q_LOGGING_CATEGORY(lcTiles, "ostrel.map.tiles")

namespace ostrel {

namespace {

// The freshness an answer grants, from its Cache-Control; nullopt when it must not be kept.
std::optional<std::chrono::seconds> freshness(const QNetworkReply *reply)
{
    // The header is lowered first, so NO-STORE and Max-Age= are recognised too.
    const QByteArray control = reply->rawHeader("Cache-Control").toLower();
    // no-store wins over any max-age in the same header.
    if (control.contains("no-store")) {
        return std::nullopt;
    }
    for (const QByteArray &part : control.split(',')) {
        const QByteArray directive = part.trimmed();
        // Only max-age is read; other directives are ignored. Example: "public, max-age=86400"
        // keeps the tile for 86400 seconds.
        if (directive.startsWith("max-age=")) {
            bool ok = false;
            const qint64 seconds = directive.mid(8).toLongLong(&ok);
            // An unparsable or negative value is skipped and the loop tries the next directive;
            // max-age=0 is accepted and gives an entry that is already expired on its next lookup.
            if (ok && seconds >= 0) {
                return std::chrono::seconds {seconds};
            }
        }
    }
    // With no usable max-age the tile is kept for defaultFreshness.
    return std::chrono::duration_cast<std::chrono::seconds>(TileFetcher::defaultFreshness);
}

} // namespace

TileFetcher::TileFetcher(QNetworkAccessManager *network, QString urlTemplate, QString cacheDirectory, QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_urlTemplate(std::move(urlTemplate))
{
    // An empty directory argument means the standard cache location.
    m_cache.setCacheDirectory(cacheDirectory.isEmpty() ? defaultCacheDirectory() : cacheDirectory);
    m_cache.setMaximumCacheSize(cacheBytes);
}

TileFetcher::~TileFetcher()
{
    // The replies are children of this object and would be deleted with it, but each is
    // disconnected first so its finished signal, which abort may emit, cannot reach finish on a
    // fetcher being destroyed.
    for (QNetworkReply *reply : std::as_const(m_inFlight)) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

QString TileFetcher::defaultCacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/tiles");
}

std::optional<QUrl> TileFetcher::tileUrl(const QString &urlTemplate, const Tile &tile)
{
    const int count = MapProjection::tileCount(tile.z);
    // The bounds come from the tile's own zoom level: at z = 2 the count is 4, so x and y must lie
    // in 0..3.
    if (tile.z < 0 || tile.z > 30 || tile.x < 0 || tile.y < 0 || tile.x >= count || tile.y >= count) {
        return std::nullopt;
    }
    QString text = urlTemplate;
    // Every occurrence of each placeholder is replaced; a template without them yields the same
    // address for every tile.
    text.replace(QStringLiteral("{z}"), QString::number(tile.z))
        .replace(QStringLiteral("{x}"), QString::number(tile.x))
        .replace(QStringLiteral("{y}"), QString::number(tile.y));
    // StrictMode rejects malformed text instead of repairing it; a relative address, a missing
    // host or any scheme but http or https gives nullopt.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        return std::nullopt;
    }
    return url;
}

quint64 TileFetcher::key(const Tile &tile)
{
    // Packs z above bit 58 and x and y into the bits below, giving one integer per tile for the
    // hashes.
    return (quint64(tile.z) << 58) | (quint64(quint32(tile.x)) << 29) | quint64(quint32(tile.y));
}

void TileFetcher::setMaxParallel(int maxParallel)
{
    // A value below 1 becomes 1, so pump can always start at least one transfer.
    m_maxParallel = std::max(1, maxParallel);
    pump();
}

void TileFetcher::setWanted(const QList<Tile> &tiles)
{
    QHash<quint64, bool> wanted;
    for (const Tile &tile : tiles) {
        wanted.insert(key(tile), true);
    }
    // Transfers for tiles that left the view are abandoned: their slots go to what is shown now.
    for (auto it = m_inFlight.begin(); it != m_inFlight.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        QNetworkReply *reply = it.value();
        // Disconnecting before abort keeps finish from running for a cancelled tile, so it is
        // neither marked failed nor reported.
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
        it = m_inFlight.erase(it);
    }

    // The queue is rebuilt from scratch: tiles queued for the previous view and not wanted now are
    // dropped without any signal.
    m_queue.clear();
    QList<QPair<Tile, QImage>> fromCache;
    for (const Tile &tile : tiles) {
        const quint64 k = key(tile);
        // A tile already on the wire is neither queued again nor read from the cache; its own
        // finish will answer it.
        if (m_inFlight.contains(k)) {
            continue;
        }
        // A tile that failed less than retryAfterFailure ago is skipped silently; once its
        // deadline has passed the entry is removed and the tile is tried again.
        if (const auto failed = m_failedUntil.constFind(k); failed != m_failedUntil.constEnd()) {
            if (!failed->hasExpired()) {
                continue;
            }
            m_failedUntil.erase(failed);
        }
        // A tile with no valid address is dropped here without tileFailed.
        const std::optional<QUrl> url = tileUrl(m_urlTemplate, tile);
        if (!url) {
            continue;
        }
        if (std::optional<QImage> image = cachedImage(*url)) {
            fromCache.append({tile, std::move(*image)});
        } else {
            m_queue.append(tile);
        }
    }
    // Answers never arrive inside the caller's own call: it may be in the middle of laying out its tiles.
    if (!fromCache.isEmpty()) {
        // fromCache is copied into the lambda; the timer is tied to this object, so nothing is
        // emitted once the fetcher is gone.
        QTimer::singleShot(0, this, [this, fromCache] {
            for (const auto &[tile, image] : fromCache) {
                emit tileReady(tile, image);
            }
        });
    }
    pump();
}

std::optional<QImage> TileFetcher::cachedImage(const QUrl &url)
{
    // A missing entry, an expired one or one that does not decode as an image is a miss; the
    // latter two are also removed so they are not read again.
    const QNetworkCacheMetaData meta = m_cache.metaData(url);
    if (!meta.isValid()) {
        return std::nullopt;
    }
    if (meta.expirationDate().isValid() && meta.expirationDate() <= QDateTime::currentDateTimeUtc()) {
        m_cache.remove(url);
        return std::nullopt;
    }
    // The device from data() belongs to the caller, hence the unique_ptr.
    const std::unique_ptr<QIODevice> data(m_cache.data(url));
    if (!data) {
        return std::nullopt;
    }
    QImage image = QImage::fromData(data->readAll());
    if (image.isNull()) {
        m_cache.remove(url);
        return std::nullopt;
    }
    return image;
}

void TileFetcher::store(const QUrl &url, QNetworkReply *reply, const QByteArray &body)
{
    // An answer with no-store is not written at all; finish still delivers its image.
    const std::optional<std::chrono::seconds> keep = freshness(reply);
    if (!keep) {
        return;
    }
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setSaveToDisk(true);
    // The reply's headers go with the entry, but the expiry is set here from freshness, not taken
    // from those headers.
    meta.setRawHeaders(reply->rawHeaderPairs());
    meta.setExpirationDate(QDateTime::currentDateTimeUtc().addSecs(keep->count()));
    // prepare may give no device, in which case the tile is simply not kept.
    QIODevice *device = m_cache.prepare(meta);
    if (!device) {
        return;
    }
    // insert commits what was written, and the device belongs to the cache from then on.
    device->write(body);
    m_cache.insert(device);
}

void TileFetcher::pump()
{
    // Tiles start in queue order, most wanted first, until the slots are full; a tile whose
    // address no longer builds is discarded without taking a slot.
    while (!m_queue.isEmpty() && m_inFlight.size() < m_maxParallel) {
        const Tile tile = m_queue.takeFirst();
        if (const std::optional<QUrl> url = tileUrl(m_urlTemplate, tile)) {
            start(tile, *url);
        }
    }
}

void TileFetcher::start(const Tile &tile, const QUrl &url)
{
    if (!m_network) {
        // With the manager gone the tile fails on the next event-loop turn, keeping the rule that
        // answers come after the call that asked.
        QTimer::singleShot(0, this, [this, tile] { fail(tile); });
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(m_transferTimeout.count()));
    // Tile services block clients that do not say who they are.
    request.setHeader(QNetworkRequest::UserAgentHeader, OpenFoodFactsClient::userAgent());
    // Our own cache decides; the manager may have one of its own for other clients.
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // The reply becomes a child of the fetcher, so it is destroyed with it even if it never
    // finishes.
    QNetworkReply *reply = m_network->get(request);
    reply->setParent(this);
    m_inFlight.insert(key(tile), reply);
    // A declared or received size above maxTileBytes aborts the transfer, which reaches finish as
    // an error and so as a failure.
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64 total) {
        if (received > maxTileBytes || total > maxTileBytes) {
            reply->abort();
        }
    });
    // tile is captured by value, so finish still knows it after the queue has been rebuilt.
    connect(reply, &QNetworkReply::finished, this, [this, reply, tile] { finish(reply, tile); });
}

void TileFetcher::finish(QNetworkReply *reply, const Tile &tile)
{
    reply->deleteLater();
    // Removing the entry first frees its slot for the pump calls below; deleteLater keeps the
    // reply readable for the rest of this method.
    m_inFlight.remove(key(tile));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A transport error or any status outside 200..299 fails the tile; a reply with no status
    // reads as 0 and fails too.
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        qCWarning(lcTiles) << "Tile" << tile.z << tile.x << tile.y << "failed:" << status << reply->errorString();
        fail(tile);
        pump();
        return;
    }
    const QByteArray body = reply->readAll();
    // Decoding a 256 pixel tile takes about a millisecond, and at most a few arrive per frame.
    const QImage image = QImage::fromData(body);
    if (image.isNull()) {
        qCWarning(lcTiles) << "Tile" << tile.z << tile.x << tile.y << "is not an image";
        fail(tile);
        pump();
        return;
    }
    // The raw body is cached rather than the decoded image, so a later cachedImage decodes exactly
    // what the server sent.
    store(reply->url(), reply, body);
    emit tileReady(tile, image);
    pump();
}

void TileFetcher::fail(const Tile &tile)
{
    // The deadline starts now; setWanted skips the tile until it has expired.
    m_failedUntil.insert(key(tile), QDeadlineTimer(retryAfterFailure));
    emit tileFailed(tile);
}

void TileFetcher::setAttribution(const QString &attribution)
{
    // Setting the same text again emits nothing.
    if (m_attribution == attribution)
        return;
    m_attribution = attribution;
    emit attributionChanged();
}

} // namespace ostrel
