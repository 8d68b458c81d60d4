#pragma once

#include "data/ProductLookupOutcome.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace ostrel {

/// The HTTP side of a barcode lookup: builds the request for one code on the
/// configured API host, checks and decodes the answer, writes the fixed
/// console line of each failure, and hands the caller a typed outcome. Also
/// downloads product images. Everything runs on the thread that owns the
/// network access manager (the main thread), except the decoding of a
/// downloaded picture, which runs on a worker; callbacks arrive on the main
/// thread, and a callback is dropped when its context object is destroyed
/// first.
class OpenFoodFactsClient : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The lookup client is made by the application's composition root.")

public:
    using ProductCallback = std::function<void(const ProductLookupOutcome &)>;
    using ImageCallback = std::function<void(const std::optional<QByteArray> &)>;

    /// Requests default to this long before they give up.
    static constexpr std::chrono::milliseconds defaultTransferTimeout {60'000};
    /// Largest product answer read, in bytes. Real answers are tens to a few hundred kilobytes; a larger
    /// one is abandoned as it arrives instead of being held in memory.
    static constexpr qint64 maxProductAnswerBytes = 5 * 1024 * 1024;
    /// Largest product image read, in bytes. Image addresses are database text and may point anywhere;
    /// the database's own pictures are a few hundred kilobytes.
    static constexpr qint64 maxImageBytes = 10 * 1024 * 1024;

    /// `network` must outlive the client. `apiBaseUrl` is the API host, e.g.
    /// https://world.openfoodfacts.org (a path prefix is kept).
    OpenFoodFactsClient(QNetworkAccessManager *network, QUrl apiBaseUrl, QObject *parent = nullptr);

    /// The trimmed code percent-encoded as one path segment ("/" becomes
    /// %2F). nullopt for an empty code, invalid UTF-16, or a code that holds a
    /// "." or ".." piece between slashes, which a server that decodes %2F
    /// would read as a step up the path.
    [[nodiscard]] static std::optional<QString> encodeBarcode(const QString &trimmedCode);

    /// The request address for a trimmed code on the configured http(s) host,
    /// or nullopt when none can be formed.
    [[nodiscard]] std::optional<QUrl> productUrl(const QString &trimmedCode) const;

    /// "Ostrel - Linux - Version " and the application version ("1.0" when unset).
    [[nodiscard]] static QString userAgent();

    /// Starts the request for a trimmed code and returns true; `done` is called
    /// once, later, on this object's thread. When no address can be formed it
    /// writes "Invalid URL", returns false and never calls `done`. An answer
    /// longer than `maxProductAnswerBytes` is written as a transport error ("Error fetching product: ") but
    /// ends as an unknown error: the database did answer.
    bool fetchProduct(const QString &trimmedCode, QObject *context, ProductCallback done);

    /// The address of a product image when it is a valid http or https URL;
    /// other schemes (file:, ftp:, data:, ...) are never fetched.
    [[nodiscard]] static std::optional<QUrl> imageUrl(const std::optional<QString> &imageUrlText);

    /// Starts downloading an image and returns true; `done` later receives the
    /// bytes of a 2xx answer of at most `maxImageBytes` that decode as an image,
    /// else nullopt (with the console line "Error fetching image data: " and
    /// the reason). The bytes are decoded on a worker thread; `done` is still
    /// called on this object's thread, and dropped when `context` is gone by
    /// then. Returns false, and never calls `done`, when `imageUrl` gives no
    /// address.
    bool fetchImage(const std::optional<QString> &imageUrlText, QObject *context, ImageCallback done);

    [[nodiscard]] QUrl apiBaseUrl() const { return m_apiBaseUrl; }

    /// How long a request started from now on may take before it fails (defaultTransferTimeout until set), as
    /// the map's clients take theirs.
    void setTransferTimeout(std::chrono::milliseconds timeout) { m_transferTimeout = timeout; }

private:
    // Static: a reply may finish while this client is being destroyed.
    static void handleProductResponse(QNetworkReply *reply, const QString &trimmedCode, const ProductCallback &done);
    static void handleImageResponse(QNetworkReply *reply, QObject *receiver, const ImageCallback &done);

    QPointer<QNetworkAccessManager> m_network;
    QUrl m_apiBaseUrl;
    std::chrono::milliseconds m_transferTimeout = defaultTransferTimeout;
};

} // namespace ostrel
