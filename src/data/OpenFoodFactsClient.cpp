#include "data/OpenFoodFactsClient.h"

#include "platform/Console.h"
#include "platform/MainQueue.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThreadPool>

namespace ostrel {

namespace {

bool isDotSegment(QStringView piece)
{
    return piece == u"." || piece == u"..";
}

// The HTTP status of an answer, or nullopt when no HTTP answer arrived.
std::optional<int> httpStatus(const QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        return std::nullopt;
    }
    return status.toInt();
}

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

// A failure of the transfer itself: no HTTP answer, or a 2xx answer whose
// body broke off (timeout, closed connection). A non-2xx answer also sets an
// error on the reply, but that one is told by its status.
bool isTransportError(const QNetworkReply *reply)
{
    if (reply->error() == QNetworkReply::NoError) {
        return false;
    }
    const std::optional<int> status = httpStatus(reply);
    return !status || isSuccess(*status);
}

// Qt reports a transfer timeout as a cancelled operation. This client never
// cancels a request itself, so a cancellation here is the timeout; say so.
QString transportErrorText(const QNetworkReply *reply)
{
    if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError) {
        return QStringLiteral("The request timed out.");
    }
    return reply->errorString();
}

// Set on a reply that limitBody() abandoned, so its end is not taken for a timeout.
constexpr const char *tooLargeProperty = "ostrelTooLarge";

// Abandons a reply as soon as its body is known to be longer than `limit`
// bytes: by the length the server announces in its headers, by what has
// arrived, or by what is waiting to be read after decompression. The body is
// thus never held in memory much beyond the limit, whatever the address
// points at.
void limitBody(QNetworkReply *reply, qint64 limit)
{
    const auto check = [reply, limit](qint64 received) {
        if (reply->property(tooLargeProperty).toBool() || reply->isFinished()) {
            return;
        }
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if ((announced.isValid() && announced.toLongLong() > limit) || received > limit
            || reply->bytesAvailable() > limit) {
            reply->setProperty(tooLargeProperty, true);
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [check] { check(0); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [check] { check(0); });
    QObject::connect(
        reply, &QNetworkReply::downloadProgress, reply, [check](qint64 received, qint64) { check(received); });
}

bool isTooLarge(const QNetworkReply *reply)
{
    return reply->property(tooLargeProperty).toBool();
}

// The database answers a code it does not hold with HTTP 404 and a product answer of status 0: that is a
// product it lacks, not a failure of the lookup. A 404 without such a body (a web server's own error page) is
// an address the database does not serve.
bool saysNotHeld(int status, const QByteArray &body)
{
    if (status != 404) {
        return false;
    }
    const std::variant<ProductResponse, DecodingError> decoded = ProductResponse::decode(body);
    const auto *response = std::get_if<ProductResponse>(&decoded);
    return response && response->status != 1;
}

bool decodesAsImage(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Reading the whole image (not only the header) refuses truncated files;
    // the reader's allocation limit refuses decompression bombs.
    return !reader.read().isNull();
}

} // namespace

OpenFoodFactsClient::OpenFoodFactsClient(QNetworkAccessManager *network, QUrl apiBaseUrl, QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_apiBaseUrl(std::move(apiBaseUrl))
{ }

std::optional<QString> OpenFoodFactsClient::encodeBarcode(const QString &trimmedCode)
{
    if (trimmedCode.isEmpty() || !trimmedCode.isValidUtf16()) {
        return std::nullopt;
    }
    // QUrl turns %2E back into "." (dots need no escaping), so dots cannot be
    // hidden; refuse the pieces that would climb the path instead. The code
    // is followed by ".json", so it never forms a dot-segment by itself, but a
    // server that decodes %2F before routing would see these.
    for (const QStringView piece : QStringView(trimmedCode).tokenize(u'/')) {
        for (const QStringView part : piece.tokenize(u'\\')) {
            if (isDotSegment(part)) {
                return std::nullopt;
            }
        }
    }
    // Everything but the unreserved characters is escaped, "/" included, so
    // the code stays one path segment.
    return QString::fromLatin1(QUrl::toPercentEncoding(trimmedCode));
}

std::optional<QUrl> OpenFoodFactsClient::productUrl(const QString &trimmedCode) const
{
    const std::optional<QString> encoded = encodeBarcode(trimmedCode);
    const QString scheme = m_apiBaseUrl.scheme().toLower();
    if (!encoded || !m_apiBaseUrl.isValid() || m_apiBaseUrl.host().isEmpty()
        || (scheme != u"https" && scheme != u"http")) {
        return std::nullopt;
    }
    QString basePath = m_apiBaseUrl.path(QUrl::FullyEncoded);
    while (basePath.endsWith(u'/')) {
        basePath.chop(1);
    }
    QUrl url = m_apiBaseUrl;
    url.setQuery(QString());
    url.setFragment(QString());
    url.setPath(basePath + QStringLiteral("/api/v0/product/") + *encoded + QStringLiteral(".json"), QUrl::TolerantMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    return url;
}

QString OpenFoodFactsClient::userAgent()
{
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty()) {
        version = QStringLiteral("1.0");
    }
    return QStringLiteral("Ostrel - Linux - Version ") + version;
}

bool OpenFoodFactsClient::fetchProduct(const QString &trimmedCode, QObject *context, ProductCallback done)
{
    const std::optional<QUrl> url = productUrl(trimmedCode);
    if (!url || !m_network) {
        Console::line(QStringLiteral("Invalid URL"));
        return false;
    }
    QNetworkRequest request(*url);
    request.setTransferTimeout(static_cast<int>(m_transferTimeout.count()));
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    request.setRawHeader("Accept", "application/json");

    QNetworkReply *reply = m_network->get(request);
    // The reply is this client's to delete, even if the caller's context goes
    // away first and its callback is dropped.
    reply->setParent(this);
    limitBody(reply, maxProductAnswerBytes);
    connect(reply, &QNetworkReply::finished, context ? context : this,
        [reply, trimmedCode, done = std::move(done)] { handleProductResponse(reply, trimmedCode, done); });
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    return true;
}

void OpenFoodFactsClient::handleProductResponse(
    QNetworkReply *reply, const QString &trimmedCode, const ProductCallback &done)
{
    if (isTooLarge(reply)) {
        Console::line(
            QStringLiteral("Error fetching product: The answer is larger than %1 bytes.").arg(maxProductAnswerBytes));
        done({ProductLookupOutcome::Kind::unknownError, std::nullopt});
        return;
    }
    if (isTransportError(reply)) {
        Console::line(QStringLiteral("Error fetching product: ") + transportErrorText(reply));
        done({ProductLookupOutcome::Kind::transportError, std::nullopt});
        return;
    }
    if (const std::optional<int> status = httpStatus(reply); status && !isSuccess(*status)) {
        Console::line(QStringLiteral("Open Food Facts returned HTTP %1 for barcode %2").arg(*status).arg(trimmedCode));
        done({saysNotHeld(*status, reply->readAll()) ? ProductLookupOutcome::Kind::notFoundByErrorStatus
                                                     : ProductLookupOutcome::Kind::unknownError,
            std::nullopt});
        return;
    }
    const QByteArray body = reply->readAll();
    if (body.isEmpty()) {
        Console::line(QStringLiteral("No data received"));
        done({ProductLookupOutcome::Kind::unknownError, std::nullopt});
        return;
    }
    // Decoding the largest answers takes well under a millisecond, so it runs
    // here rather than on a worker.
    std::variant<ProductResponse, DecodingError> decoded = ProductResponse::decode(body);
    if (const auto *error = std::get_if<DecodingError>(&decoded)) {
        if (error->kind == DecodingError::Kind::valueNotFound) {
            Console::line(QStringLiteral("Value not found: ") + error->expectedType + QStringLiteral(", ")
                + error->debugDescription);
        } else {
            Console::line(QStringLiteral("Error decoding product response: ") + error->localizedDescription());
        }
        done({ProductLookupOutcome::Kind::decodingError, std::nullopt});
        return;
    }
    ProductResponse &response = std::get<ProductResponse>(decoded);
    if (response.status != 1) {
        Console::line(qtTrId("product_not_found"));
        done({ProductLookupOutcome::Kind::notFound, std::nullopt});
        return;
    }
    done({ProductLookupOutcome::Kind::found, std::move(response)});
}

std::optional<QUrl> OpenFoodFactsClient::imageUrl(const std::optional<QString> &imageUrlText)
{
    if (!imageUrlText) {
        return std::nullopt;
    }
    const QUrl url(imageUrlText->trimmed(), QUrl::StrictMode);
    // Image addresses are database text: fetch only web addresses, never a
    // local file or another protocol.
    if (!url.isValid() || url.host().isEmpty()) {
        return std::nullopt;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https") {
        return std::nullopt;
    }
    return url;
}

bool OpenFoodFactsClient::fetchImage(const std::optional<QString> &imageUrlText, QObject *context, ImageCallback done)
{
    const std::optional<QUrl> url = imageUrl(imageUrlText);
    if (!url || !m_network) {
        return false;
    }
    QNetworkRequest request(*url);
    request.setTransferTimeout(static_cast<int>(m_transferTimeout.count()));
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    QNetworkReply *reply = m_network->get(request);
    reply->setParent(this);
    limitBody(reply, maxImageBytes);
    QObject *receiver = context ? context : this;
    connect(reply, &QNetworkReply::finished, receiver,
        [reply, receiver, done = std::move(done)] { handleImageResponse(reply, receiver, done); });
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    return true;
}

void OpenFoodFactsClient::handleImageResponse(QNetworkReply *reply, QObject *receiver, const ImageCallback &done)
{
    if (isTooLarge(reply)) {
        Console::line(
            QStringLiteral("Error fetching image data: the image is larger than %1 bytes").arg(maxImageBytes));
        done(std::nullopt);
        return;
    }
    if (isTransportError(reply)) {
        Console::line(QStringLiteral("Error fetching image data: ") + transportErrorText(reply));
        done(std::nullopt);
        return;
    }
    if (const std::optional<int> status = httpStatus(reply); status && !isSuccess(*status)) {
        Console::line(QStringLiteral("Error fetching image data: HTTP %1").arg(*status));
        done(std::nullopt);
        return;
    }
    // Decoding a picture of up to maxImageBytes takes long enough to drop frames, so it runs on a worker and
    // the answer comes back to the main thread; it is dropped there when the receiver has gone meanwhile. The
    // guard is taken here, on the main thread, where the receiver is known to be alive.
    QThreadPool::globalInstance()->start(
        [body = reply->readAll(), guard = QPointer<QObject>(receiver), done]() mutable {
            const bool isImage = decodesAsImage(body);
            MainQueue::post(guard, [body = std::move(body), isImage, done = std::move(done)] {
                if (!isImage) {
                    Console::line(QStringLiteral("Error fetching image data: the answer is not an image"));
                    done(std::nullopt);
                    return;
                }
                done(body);
            });
        });
}

} // namespace ostrel
