/*
 * Builds the rows of a list of better alternatives to the current product. refresh() scores the
 * scanned history against the product, through the shared VerdictCache when there is one and
 * otherwise on the spot, and remembers each recommended product's record by id. rebuildRows() then
 * turns every recommendation into a QVariantMap for QML and announces the rows only when they
 * differ. A row's picture comes from the product's stored image bytes, otherwise from a download
 * started through the lookup client. Finished downloads, addresses in flight and stored pictures
 * that failed to decode are all kept, and each change among them builds the rows again.
 */
#include "product/BetterAlternativesController.h"

#include "data/OpenFoodFactsClient.h"
#include "data/Product.h"
#include "data/ProductTitle.h"
#include "data/ProductViewModel.h"
#include "data/ScannedProduct.h"
#include "data/VerdictCache.h"
#include "engine/AdditiveChecker.h"
#include "platform/Theme.h"
#include "product/VerdictPresentation.h"

#include <QBuffer>
#include <QImageReader>

namespace ostrel {

namespace {

// The values of a row's imagePhase.
const QString phasePicture = QStringLiteral("picture");
const QString phaseLoading = QStringLiteral("loading");
const QString phaseFailed = QStringLiteral("failed");

// The bytes as a data URL that an Image decodes off the main thread, or empty when they do not read as a
// picture. Only the header is read here: decoding a whole photograph would cost the main thread a frame.
QString pictureSource(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // canRead() and size() read only the header, so broken bytes further in still pass here and
    // fail later, in the Image.
    if (!reader.canRead() || !reader.size().isValid())
        return {};
    // The reader's format name makes the type: "png" gives "image/png".
    const QByteArray mimeType = QByteArrayLiteral("image/") + reader.format();
    return QStringLiteral("data:%1;base64,%2")
        .arg(QString::fromLatin1(mimeType), QString::fromLatin1(bytes.toBase64()));
}

} // namespace

BetterAlternativesController::BetterAlternativesController(QObject *parent)
    : VerdictSectionController(true, parent)
{ }

BetterAlternativesController::~BetterAlternativesController() = default;

OpenFoodFactsClient *BetterAlternativesController::lookupClient() const
{
    return m_lookupClient;
}

void BetterAlternativesController::setLookupClient(OpenFoodFactsClient *client)
{
    if (m_lookupClient == client)
        return;
    m_lookupClient = client;
    emit lookupClientChanged();
    // Pictures that failed for want of a client may be had now.
    m_downloads.removeIf([](const auto &entry) { return !entry.value().has_value(); });
    rebuildRows();
}

void BetterAlternativesController::pictureFailed(const QString &id)
{
    // Each id is marked once; from then on picture() skips its stored bytes and uses the product's
    // image address.
    if (m_undecodableStored.contains(id))
        return;
    m_undecodableStored.insert(id);
    rebuildRows();
}

QList<ProductRecommendation> BetterAlternativesController::analyse(
    const Product &current, const QList<ScannedProduct *> &entries) const
{
    // The shared cache keeps every history product's analysis: only the scoring runs here.
    if (VerdictCache *cache = productViewModel()->verdictCache())
        return cache->recommendations(current, entries, avoidanceProfile(), maximumAlternatives);
    HistoryProducts history;
    history.reserve(entries.size());
    for (const ScannedProduct *entry : entries) {
        // A null entry, or one without a product, stays in the list as nullopt, so positions keep
        // matching entries; refresh() looks records up by historyIndex.
        const Product *candidate = entry ? entry->products() : nullptr;
        history.append(candidate ? std::optional(candidate->facts()) : std::nullopt);
    }
    // A checker per computation: its texts are in the language current now.
    const AdditiveChecker checker;
    return ostrel::recommendations(current.facts(), history, avoidanceProfile(), maximumAlternatives, checker);
}

void BetterAlternativesController::refresh()
{
    m_products.clear();
    // Drops any earlier wait, so one prepared signal cannot schedule two refreshes.
    disconnect(m_preparedConnection);
    QList<ProductRecommendation> found;
    VerdictCache *cache = productViewModel() ? productViewModel()->verdictCache() : nullptr;
    // With more pending analyses than mostAnalysedOnTheSpot, the list stays empty until prepared
    // triggers scheduleRefresh().
    if (product() && cache && cache->pendingCount() > mostAnalysedOnTheSpot) {
        // A history of thousands would stop the screen for half a second here; the placeholder shows until the
        // workers are done.
        m_preparedConnection
            = connect(cache, &VerdictCache::prepared, this, &BetterAlternativesController::scheduleRefresh);
    } else if (product() && productViewModel()) {
        const QList<ScannedProduct *> entries = productViewModel()->scannedProducts();
        found = analyse(*product(), entries);
        for (const ProductRecommendation &recommendation : std::as_const(found))
            m_products.insert(recommendation.id, entries.at(recommendation.historyIndex)->products());
    }
    // Empty when there is no product, no view model, or the cache is still working.
    m_recommendations = std::move(found);
    rebuildRows();
}

void BetterAlternativesController::rebuildRows()
{
    QVariantList rows;
    for (const ProductRecommendation &recommendation : std::as_const(m_recommendations)) {
        // nullptr for an id without a record; picture() then reports failed.
        Product *record = m_products.value(recommendation.id);
        const ProductFacts &facts = recommendation.product;
        const std::optional<QString> name = ProductTitle::name(facts.product_name);
        const auto [imageSource, imagePhase] = picture(recommendation.id, record);
        rows.append(QVariantMap {
            {QStringLiteral("id"), recommendation.id},
            {QStringLiteral("product"), QVariant::fromValue(record)},
            {QStringLiteral("name"), name.value_or(QString())},
            {QStringLiteral("nameIsPlaceholder"), !name.has_value()},
            {QStringLiteral("brand"), facts.brands.value_or(QString())},
            {QStringLiteral("brandIsPlaceholder"), !facts.brands.has_value()},
            {QStringLiteral("statusKey"), statusDisplayKey(recommendation.verdictStatus)},
            {QStringLiteral("statusColor"), statusColor(recommendation.verdictStatus)},
            {QStringLiteral("alertsText"), alertCountText(recommendation.personalAlertCount)},
            {QStringLiteral("alertsColor"), recommendation.personalAlertCount == 0 ? Theme::green() : Theme::orange()},
            {QStringLiteral("scoreText"), scoreText(recommendation.score)},
            {QStringLiteral("scoreColor"), Theme::blue()},
            {QStringLiteral("reasonKeys"), recommendation.reasonKeys.mid(0, shownReasons)},
            {QStringLiteral("imageSource"), imageSource},
            {QStringLiteral("imagePhase"), imagePhase},
        });
    }
    // Downloads and client changes rebuild often; equal rows emit nothing, so QML does not redraw.
    if (rows == m_rows)
        return;
    m_rows = std::move(rows);
    emit rowsChanged();
}

std::pair<QString, QString> BetterAlternativesController::picture(const QString &id, const Product *product)
{
    if (!product)
        return {QString(), phaseFailed};
    // Stored bytes come first unless marked undecodable. Bytes whose header does not read fall
    // through to the address.
    if (product->imageData() && !m_undecodableStored.contains(id)) {
        const QString stored = pictureSource(*product->imageData());
        if (!stored.isEmpty())
            return {stored, phasePicture};
    }

    const std::optional<QString> &address = product->image_url();
    // Downloads are keyed by address, so products sharing an address share one download. Every
    // product without an address shares the empty key.
    const QString key = address.value_or(QString());
    if (const auto downloaded = m_downloads.constFind(key); downloaded != m_downloads.cend()) {
        // A recorded failure, or bytes that do not read as a picture, gives failed.
        const QString source = downloaded->has_value() ? pictureSource(**downloaded) : QString();
        return {source, source.isEmpty() ? phaseFailed : phasePicture};
    }
    // Already in flight: a rebuild during the download does not start a second fetch.
    if (m_pendingDownloads.contains(key))
        return {QString(), phaseLoading};
    if (!m_lookupClient || !OpenFoodFactsClient::imageUrl(address)) {
        // The failure is recorded, so later rebuilds do not retry until setLookupClient() clears
        // failures.
        m_downloads.insert(key, std::nullopt);
        return {QString(), phaseFailed};
    }
    const bool started = m_lookupClient->fetchImage(address, this, [this, key](const std::optional<QByteArray> &bytes) {
        // On completion the key leaves the pending set and its result is stored, including nullopt
        // on failure, before the rows are built again.
        m_pendingDownloads.remove(key);
        m_downloads.insert(key, bytes);
        rebuildRows();
    });
    if (!started) {
        m_downloads.insert(key, std::nullopt);
        return {QString(), phaseFailed};
    }
    // Marked pending only once the fetch has really started.
    m_pendingDownloads.insert(key);
    return {QString(), phaseLoading};
}

} // namespace ostrel
