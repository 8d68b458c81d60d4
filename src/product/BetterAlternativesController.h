#pragma once

#include "data/OpenFoodFactsClient.h"
#include "engine/ProductRecommendation.h"
#include "product/VerdictSectionController.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <optional>

namespace ostrel {

class ScannedProduct;

/// The alternatives card of the detail screen: up to three products of the user's own scan history that the
/// engine scores as better choices than the shown one, best first, each ready to show as a row (picture,
/// name, brand, chips, reasons) and to open on a tap.
///
/// The alternatives are scored from the analyses the shared verdict cache keeps of the history. While the
/// cache is still analysing more than a few history products on its workers (after start-up, or after a
/// history was loaded anew), the card shows its placeholder and fills in when the cache says it is done:
/// analysing them here instead would hold the main thread for as long as the workers take.
///
/// Pictures: the alternative's stored picture when it has one that reads as a picture, otherwise its
/// picture address, fetched through the lookup client (never stored; kept only as long as the card).
///
/// (The base class is named with its namespace because Qt 6.4's type registrar does not resolve an
/// unqualified one, and QML tooling would then not know the inherited properties.)
class BetterAlternativesController : public ostrel::VerdictSectionController
{
    Q_OBJECT
    QML_ELEMENT

    /// Fetches pictures of alternatives without a stored one; null shows the "photo" symbol for those.
    Q_PROPERTY(
        ostrel::OpenFoodFactsClient *lookupClient READ lookupClient WRITE setLookupClient NOTIFY lookupClientChanged)
    /// One map per alternative, in the engine's order:
    /// - id: the alternative's record identifier; product: the stored Product, to open its detail screen;
    /// - name / nameIsPlaceholder: the product's name as stored, or true when it has none to show (absent, empty
    ///   or only blanks: ProductTitle; QML then shows "unknown_product"); brand / brandIsPlaceholder: the brand,
    ///   or true when it is absent ("unknown_brand");
    /// - statusKey, statusColor: the alternative's own verdict status chip;
    /// - alertsText, alertsColor: the personal-alerts chip (green without alerts, orange with);
    /// - scoreText, scoreColor: the score chip (blue);
    /// - reasonKeys: localisation keys of at most the first three reasons;
    /// - imageSource: the picture as a data URL, empty while there is none; imagePhase: "picture" (shown),
    ///   "loading" (a download is under way) or "failed" (no picture to be had).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    /// Whether there is any alternative; without, the card shows its placeholder row.
    Q_PROPERTY(bool hasAlternatives READ hasAlternatives NOTIFY rowsChanged)

public:
    /// The detail screen asks for at most this many alternatives.
    static constexpr qsizetype maximumAlternatives = 3;
    /// A row lists at most this many reasons.
    static constexpr qsizetype shownReasons = 3;
    /// The most history products still waiting for the cache's workers that the card analyses on the spot
    /// rather than wait for them: at some 55 µs a product, under 4 ms of a 16 ms frame. A few new entries
    /// (a scan) are analysed at once, so the rows do not blink through the placeholder.
    static constexpr qsizetype mostAnalysedOnTheSpot = 64;

    explicit BetterAlternativesController(QObject *parent = nullptr);
    ~BetterAlternativesController() override;

    [[nodiscard]] OpenFoodFactsClient *lookupClient() const;
    void setLookupClient(OpenFoodFactsClient *client);

    [[nodiscard]] const QList<ProductRecommendation> &recommendations() const { return m_recommendations; }
    [[nodiscard]] QVariantList rows() const { return m_rows; }
    [[nodiscard]] bool hasAlternatives() const { return !m_rows.isEmpty(); }

    /// The row's picture could not be drawn after all (stored bytes whose header read well but whose body
    /// did not decode): the row falls back to the picture address.
    Q_INVOKABLE void pictureFailed(const QString &id);

signals:
    void lookupClientChanged();
    void rowsChanged();

protected:
    void refresh() override;

private:
    /// Every engine call of the card goes through here.
    [[nodiscard]] QList<ProductRecommendation> analyse(
        const Product &current, const QList<ScannedProduct *> &entries) const;
    void rebuildRows();
    /// The picture to show for a product and its phase; starts a download when one is needed.
    [[nodiscard]] std::pair<QString, QString> picture(const QString &id, const Product *product);

    QPointer<OpenFoodFactsClient> m_lookupClient;
    // To the cache being prepared while the card waits for it.
    QMetaObject::Connection m_preparedConnection;
    QList<ProductRecommendation> m_recommendations;
    QHash<QString, QPointer<Product>> m_products;
    // Downloaded pictures by address: the bytes, or nullopt when the download failed.
    QHash<QString, std::optional<QByteArray>> m_downloads;
    QSet<QString> m_pendingDownloads;
    QSet<QString> m_undecodableStored;
    QVariantList m_rows;
};

} // namespace ostrel
