/*
 * Runs place searches against a Nominatim-style service. search() looks the request address up in
 * a cache and, on a live hit, answers through a zero-delay timer; otherwise it queues the request
 * on the throttle, which hands a release to send(). send() issues the GET, aborts oversized
 * answers, returns the throttle slot when the reply finishes, and calls finish() only while the
 * caller's context exists. finish() turns the outcome into an error text or parsed items, and
 * remember() caches the items by address, evicting the oldest-inserted address once cacheCapacity
 * is reached.
 */
#include "map/PlaceSearchClient.h"

#include "data/OpenFoodFactsClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

namespace ostrel {

namespace {

// Marks a reply the client abandoned for its size.
constexpr char oversizeProperty[] = "ostrelOversize";

// Six fixed decimals never use exponent notation, and the same region always gives the same text,
// which the address-keyed cache relies on.
QString number(double value)
{
    return QString::number(value, 'f', 6);
}

// Nominatim gives coordinates as texts; accept numbers too.
std::optional<double> coordinate(const QJsonValue &value)
{
    // A JSON number is taken as is. A string must parse whole as a number. Any other type,
    // including a missing value, gives nullopt.
    bool ok = value.isDouble();
    double result = value.toDouble();
    if (value.isString())
        result = value.toString().toDouble(&ok);
    return ok ? std::optional(result) : std::nullopt;
}

} // namespace

PlaceSearchClient::PlaceSearchClient(QNetworkAccessManager *network, QUrl baseUrl, QObject *parent)
    : PlaceSearchClient(network, std::move(baseUrl), defaultInterval, defaultMaxConcurrent, parent)
{ }

PlaceSearchClient::PlaceSearchClient(QNetworkAccessManager *network, QUrl baseUrl, std::chrono::milliseconds interval,
    int maxConcurrent, QObject *parent)
    : PlaceSearchBackend(parent)
    , m_network(network)
    , m_baseUrl(std::move(baseUrl))
    , m_throttle(interval, maxConcurrent)
{ }

PlaceSearchClient::PlaceSearchClient(
    QNetworkAccessManager *network, const Configuration &configuration, QObject *parent)
    : PlaceSearchClient(network, configuration.placeSearchBaseUrl(), configuration.placeSearchInterval(),
        configuration.placeSearchConcurrency(), parent)
{
    // The configured timeout replaces the default after delegation; the cache lifetime keeps
    // defaultCacheLifetime.
    m_transferTimeout = configuration.placeSearchTimeout();
}

QUrl PlaceSearchClient::searchUrl(const QString &query, const MapRegion &region) const
{
    QUrl url = m_baseUrl;
    QString path = url.path();
    // Trailing slashes are stripped, so a base path ending in '/' still gives a single '/search'
    // rather than '//search'.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/search"));
    // Example: centre longitude 10 with delta 0.05 gives west 9.975 and east 10.025; the viewbox
    // below is ordered west, north, east, south.
    const double west = region.centerLongitude - region.longitudeDelta / 2;
    const double east = region.centerLongitude + region.longitudeDelta / 2;
    const double north = region.centerLatitude + region.latitudeDelta / 2;
    const double south = region.centerLatitude - region.latitudeDelta / 2;
    QUrlQuery items;
    items.addQueryItem(QStringLiteral("q"), QString::fromLatin1(QUrl::toPercentEncoding(query)));
    items.addQueryItem(QStringLiteral("format"), QStringLiteral("jsonv2"));
    items.addQueryItem(QStringLiteral("viewbox"),
        QStringList {number(west), number(north), number(east), number(south)}.join(QLatin1Char(',')));
    items.addQueryItem(QStringLiteral("bounded"), QStringLiteral("1"));
    items.addQueryItem(QStringLiteral("limit"), QString::number(resultLimit));
    url.setQuery(items);
    return url;
}

// Only the amenity and shop keys lead to a category; any other key gives nullopt.
std::optional<PlaceCategory> PlaceSearchClient::categoryFor(const QString &key, const QString &value)
{
    if (key == u"amenity") {
        if (value == u"restaurant" || value == u"fast_food" || value == u"food_court" || value == u"biergarten")
            return PlaceCategory::restaurant;
        if (value == u"cafe" || value == u"ice_cream")
            return PlaceCategory::cafe;
        if (value == u"marketplace")
            return PlaceCategory::foodMarket;
        return std::nullopt;
    }
    if (key == u"shop") {
        if (value == u"bakery" || value == u"pastry")
            return PlaceCategory::bakery;
        static const QStringList foodShops {QStringLiteral("supermarket"), QStringLiteral("convenience"),
            QStringLiteral("greengrocer"), QStringLiteral("health_food"), QStringLiteral("deli"),
            QStringLiteral("farm"), QStringLiteral("organic"), QStringLiteral("food"), QStringLiteral("frozen_food"),
            QStringLiteral("spices"), QStringLiteral("tea"), QStringLiteral("coffee")};
        if (foodShops.contains(value))
            return PlaceCategory::foodMarket;
        // Vacant shops are tagged shop=vacant; there is nothing to visit.
        if (value.isEmpty() || value == u"vacant" || value == u"no")
            return std::nullopt;
        // Any shop value not listed above, for instance a clothes shop, counts as a store.
        return PlaceCategory::store;
    }
    return std::nullopt;
}

std::optional<QList<PlaceSearchItem>> PlaceSearchClient::parse(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // Invalid JSON, or a top level that is not an array, fails the whole answer; a bad element
    // only drops that element.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<PlaceSearchItem> items;
    for (const QJsonValue &value : document.array()) {
        const QJsonObject object = value.toObject();
        // The key is read from "category" when present, else from "class". A non-object element
        // becomes an empty object, gets no category, and is skipped.
        const std::optional<PlaceCategory> category = categoryFor(
            object.value(QLatin1String(object.contains(QLatin1String("category")) ? "category" : "class")).toString(),
            object.value(QLatin1String("type")).toString());
        const std::optional<double> latitude = coordinate(object.value(QLatin1String("lat")));
        const std::optional<double> longitude = coordinate(object.value(QLatin1String("lon")));
        // Elements lacking a shown category or either coordinate are skipped, so the list may be
        // shorter than the answer, or empty.
        if (!category || !latitude || !longitude)
            continue;
        PlaceSearchItem item;
        // The service sends an empty name for an unnamed feature, or none at all.
        const QString name = object.value(QLatin1String("name")).toString();
        // An empty or missing name leaves item.name unset.
        if (!name.isEmpty())
            item.name = name;
        item.category = category;
        item.latitude = *latitude;
        item.longitude = *longitude;
        items.append(item);
    }
    return items;
}

void PlaceSearchClient::search(const QString &query, const MapRegion &region, QObject *context, Callback done)
{
    const QUrl url = searchUrl(query, region);
    // Expired entries are not removed here; they stay until remember() overwrites or evicts them.
    // A hit never touches the throttle.
    if (const auto cached = m_cache.constFind(url); cached != m_cache.constEnd() && !cached->expiry.hasExpired()) {
        // Still asynchronous, as a network answer would be.
        QTimer::singleShot(0, context ? context : this, [items = cached->items, done = std::move(done)] {
            done({std::nullopt, items});
        });
        return;
    }
    // context travels as a QPointer, so if the caller is destroyed before the throttle starts the
    // request, it reads as null by the time send() runs.
    m_throttle.submit(context,
        [this, url, context = QPointer<QObject>(context), done = std::move(done)](
            RequestThrottle::Release release) { send(url, context, done, std::move(release)); });
}

void PlaceSearchClient::send(const QUrl &url, QObject *context, const Callback &done, RequestThrottle::Release release)
{
    if (!m_network) {
        // The slot is given back at once because no reply will arrive to return it. This failure
        // is marked unreachable.
        release();
        QTimer::singleShot(0, context ? context : this, [done] {
            done({QStringLiteral("No network access is available."), std::nullopt, true});
        });
        return;
    }
    QNetworkRequest request(url);
    // The timeout is passed in whole milliseconds, truncated to int.
    request.setTransferTimeout(static_cast<int>(m_transferTimeout.count()));
    // The public service's usage policy asks every application to name itself.
    request.setHeader(QNetworkRequest::UserAgentHeader, OpenFoodFactsClient::userAgent());
    request.setRawHeader("Accept", "application/json");
    QNetworkReply *reply = m_network->get(request);
    // Parenting the reply to the client keeps it from outliving the client; each finished reply is
    // deleteLater'd in either branch below.
    reply->setParent(this);
    const auto abandonIfLarge = [reply](qint64 received, qint64) {
        // isFinished() avoids aborting a reply that already ended. Example: with the 2 MiB limit,
        // a progress report of 2,097,153 bytes aborts.
        if (received > maxAnswerBytes && !reply->isFinished()) {
            // Told apart from the transfer timeout, which ends the same way.
            reply->setProperty(oversizeProperty, true);
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::downloadProgress, reply, abandonIfLarge);
    // The throttle's slot is given back whatever became of the caller.
    connect(reply, &QNetworkReply::finished, this, [release = std::move(release)] { release(); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url, context = QPointer<QObject>(context), done] {
        // A caller destroyed meanwhile gets no callback; the reply is only freed.
        if (context)
            finish(reply, url, context, done);
        else
            reply->deleteLater();
    });
}

// The order of checks matters: abort() for size also leaves OperationCanceledError, so the
// oversize mark must be read before the timeout check or it would count as a timeout.
void PlaceSearchClient::finish(QNetworkReply *reply, const QUrl &url, QObject *, const Callback &done)
{
    // deleteLater keeps the reply readable for the rest of this call.
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->property(oversizeProperty).toBool()) {
        done({QStringLiteral("The search service's answer was too large."), std::nullopt});
        return;
    }
    if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError) {
        // Besides the size limit, only the transfer timeout aborts a request (Qt 6.4 reports it as cancelled).
        done({QStringLiteral("The request timed out."), std::nullopt, true});
        return;
    }
    // A status outside 200–299 is an answer the service did give, so unreachable stays false.
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        done({QStringLiteral("The search service answered with HTTP status %1.").arg(status.toInt()), std::nullopt});
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // No HTTP answer at all: the connection itself failed.
        done({reply->errorString(), std::nullopt, !status.isValid()});
        return;
    }
    const std::optional<QList<PlaceSearchItem>> items = parse(reply->readAll());
    if (!items) {
        done({QStringLiteral("The search service's answer could not be read."), std::nullopt});
        return;
    }
    // Only a parsed answer is cached; every error is asked again next time.
    remember(url, *items);
    done({std::nullopt, *items});
}

void PlaceSearchClient::remember(const QUrl &url, const QList<PlaceSearchItem> &items)
{
    // A lifetime of zero or less turns caching off.
    if (m_cacheLifetime.count() <= 0)
        return;
    // A refreshed address keeps its place in the order, so eviction goes by first insertion, not
    // by last use. Example: with 128 entries stored, a new 129th address first removes the oldest
    // one.
    if (!m_cache.contains(url)) {
        while (m_cacheOrder.size() >= static_cast<size_t>(cacheCapacity)) {
            m_cache.remove(m_cacheOrder.front());
            m_cacheOrder.pop_front();
        }
        m_cacheOrder.push_back(url);
    }
    m_cache.insert(url, {items, QDeadlineTimer(m_cacheLifetime)});
}

} // namespace ostrel
