#pragma once

#include "data/GradientColor.h"
#include "data/Product.h"
#include "data/ProductLookupOutcome.h"
#include "data/ScannedProduct.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace ostrel {

class OpenFoodFactsClient;
class Reachability;
class SettingsStore;
class StoreContext;
class VerdictCache;
struct ApiProduct;

/// The one observable object the product screens share: the scan history as last read from the store, the
/// most recent scan, the products picked for comparison, the allergens found in the product on screen, the
/// background theme and the not-found pop-up flag with what the pop-up tells. Its operations look a barcode up, keep an ingredient scan
/// as a product, detect allergens, and read, save and delete history entries.
///
/// Everything runs on the main thread; every published value changes there and announces the change through
/// its signal. The model holds references only: the records belong to the store context.
class ProductViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The product view model is made by the application's composition root.")

    /// The scan history as last read from the store, in the store's order (oldest first). A new lookup or
    /// ingredient scan joins at the end before its save, where the store keeps it, so the reload after the save
    /// finds the same order, and an entry whose save failed stays where the next start would show it.
    Q_PROPERTY(QList<ostrel::ScannedProduct *> scannedProducts READ scannedProducts NOTIFY scannedProductsChanged)
    /// The history entry of the last successful lookup or ingredient scan; null until there is one.
    Q_PROPERTY(ostrel::ScannedProduct *mostRecentlyScannedProduct READ mostRecentlyScannedProduct NOTIFY
            mostRecentlyScannedProductChanged)
    /// Products picked for the side-by-side comparison, oldest first; never stored. When the history reloads,
    /// picks whose product is no longer in it are dropped.
    Q_PROPERTY(QList<ostrel::Product *> selectedProductsForComparison READ selectedProductsForComparison WRITE
            setSelectedProductsForComparison NOTIFY selectedProductsForComparisonChanged)
    /// For the product last analysed: allergen group name (current language) to where it was found.
    Q_PROPERTY(QVariantMap detectedAllergies READ detectedAllergiesMap WRITE setDetectedAllergiesMap NOTIFY
            detectedAllergiesChanged)
    /// The background theme as its raw value ("White", "Blue", "Purple", "Yellow", "Black"); every
    /// assignment is stored under "BackgroundGradient". Unknown texts are refused.
    Q_PROPERTY(QString selectedColor READ selectedColorName WRITE setSelectedColorName NOTIFY selectedColorChanged)
    /// Top colour of the theme's gradient.
    Q_PROPERTY(QColor gradientTop READ gradientTop NOTIFY selectedColorChanged)
    /// Bottom colour of the theme's gradient.
    Q_PROPERTY(QColor gradientBottom READ gradientBottom NOTIFY selectedColorChanged)
    /// The colour of the gradient's middle stop, mixed in linear light (see ostrel::gradientMiddle).
    Q_PROPERTY(QColor gradientMiddle READ gradientMiddle NOTIFY selectedColorChanged)
    /// Text colour on the theme's gradient: white on Black, black otherwise.
    Q_PROPERTY(QColor textColor READ textColor NOTIFY selectedColorChanged)
    /// Colour of captions and hints on the theme's gradient (ostrel::secondaryTextColor).
    Q_PROPERTY(QColor secondaryTextColor READ secondaryTextColor NOTIFY selectedColorChanged)
    /// Whether the not-found pop-up is shown. Raising it this way tells of a product the database does not
    /// hold; showPopup() tells another cause.
    Q_PROPERTY(bool showingPopup READ showingPopup WRITE setShowingPopup NOTIFY showingPopupChanged)

public:
    /// Success, or why the lookup failed, with the message already in the user's language.
    using LookupCompletion = std::function<void(const LookupResult &result)>;
    using IngredientScanCompletion = std::function<void(Product *product)>;

    /// Reads the theme and loads the history. `client` and `reachability` serve the barcode lookup; without
    /// a reachability test the lookup answers from the store, without a client it cannot go online. All
    /// services must outlive the model.
    ProductViewModel(StoreContext *viewContext, SettingsStore *settings, OpenFoodFactsClient *client,
        Reachability *reachability, QObject *parent = nullptr);
    ~ProductViewModel() override;

    [[nodiscard]] StoreContext *viewContext() const { return m_viewContext; }
    /// The verdicts and analyses of the stored products, shared by every screen. Each history this model
    /// loads is analysed ahead on a worker, so screens that open later find it done.
    [[nodiscard]] VerdictCache *verdictCache() const { return m_verdictCache; }

    [[nodiscard]] QList<ScannedProduct *> scannedProducts() const { return m_scannedProducts; }
    [[nodiscard]] ScannedProduct *mostRecentlyScannedProduct() const { return m_mostRecentlyScannedProduct; }
    [[nodiscard]] QList<Product *> selectedProductsForComparison() const { return m_selectedProductsForComparison; }
    void setSelectedProductsForComparison(const QList<Product *> &products);
    [[nodiscard]] QMap<QString, QString> detectedAllergies() const { return m_detectedAllergies; }
    void setDetectedAllergies(const QMap<QString, QString> &allergies);
    [[nodiscard]] QVariantMap detectedAllergiesMap() const;
    void setDetectedAllergiesMap(const QVariantMap &allergies);
    [[nodiscard]] bool showingPopup() const { return m_showingPopup; }
    /// Shows the pop-up as telling of a product the database does not hold, or hides it (keeping what it
    /// told, so a pop-up on its way out does not change its words).
    void setShowingPopup(bool showing);
    /// Why the pop-up was last raised: what it tells while it shows.
    [[nodiscard]] LookupFailure popupCause() const { return m_popupCause; }
    /// Shows the pop-up telling of `cause`.
    void showPopup(LookupFailure cause);

    [[nodiscard]] GradientColor selectedColor() const { return m_selectedColor; }
    /// Sets the theme and stores its raw value, also when it does not change.
    void setSelectedColor(GradientColor color);
    [[nodiscard]] QString selectedColorName() const { return rawValue(m_selectedColor); }
    void setSelectedColorName(const QString &raw);
    [[nodiscard]] QColor gradientTop() const { return gradientColors(m_selectedColor).first; }
    [[nodiscard]] QColor gradientBottom() const { return gradientColors(m_selectedColor).second; }
    [[nodiscard]] QColor gradientMiddle() const { return ostrel::gradientMiddle(m_selectedColor); }
    [[nodiscard]] QColor textColor() const { return ostrel::textColor(m_selectedColor); }
    [[nodiscard]] QColor secondaryTextColor() const { return ostrel::secondaryTextColor(m_selectedColor); }

    /// Reads every history entry from the store into scannedProducts. On failure writes "Failed to fetch
    /// products: " and the error and keeps the list as it was.
    Q_INVOKABLE void fetchProducts();
    /// Saves the store and, when that works, reloads the history. On failure writes "Could not save product: "
    /// and the error; the changes stay pending. Returns whether the save worked.
    bool saveContext();
    /// Deletes the history entries at these positions of scannedProducts (positions as the list was when the
    /// call began; ones outside the list are ignored), saves and reloads the history.
    Q_INVOKABLE void deleteProducts(const QList<int> &positions);
    /// Appends a product to the comparison, first dropping the oldest when two are already picked.
    Q_INVOKABLE void addToComparison(ostrel::Product *product);
    /// Recomputes detectedAllergies for a product from the stored selection ("selectedAllergies") and
    /// publishes it in a later turn of the main loop, replacing the previous map.
    Q_INVOKABLE void detectAllergies(ostrel::Product *product);

    /// Looks a barcode up and, on success, makes its new history entry the most recent scan. Online it asks
    /// the product database and stores the answer; offline it finds the code among the stored products and
    /// adds an entry for it. `completion` is called exactly once: before this returns when the code is
    /// unusable, the address cannot be formed or the offline lookup fails, otherwise later on the main thread.
    /// A failure says why: the database does not hold the code, there is no network and the code is not stored,
    /// the database could not be reached, or it answered with an error. The lookup never raises the pop-up
    /// itself: the caller decides whether the answer still matters.
    void fetchProduct(const QString &barcode, LookupCompletion completion);

    /// Keeps an ingredient scan as a product of its own under `barcode` (absent when there is none), makes
    /// it the most recent scan and saves. Synchronous; `completion` gets the new product.
    Product *saveIngredientScan(const std::optional<QString> &barcode, const QString &scannedText,
        const IngredientScanCompletion &completion = {});

signals:
    void scannedProductsChanged();
    void mostRecentlyScannedProductChanged();
    void selectedProductsForComparisonChanged();
    void detectedAllergiesChanged();
    void selectedColorChanged();
    void showingPopupChanged();
    void popupCauseChanged();
    /// A save or a deletion did not reach the store: what the user did lives in memory only and is gone when
    /// the program ends. `error` is the store's English detail, for the console.
    void saveFailed(const QString &error);

private:
    void setScannedProducts(const QList<ScannedProduct *> &products);
    /// Shows a new entry at the history's newest end before it is saved.
    void addToHistory(ScannedProduct *entry);
    void setMostRecentlyScannedProduct(ScannedProduct *entry);
    void persistSelectedColor();

    void setPopupCause(LookupFailure cause);
    void useOfflineProduct(Product *product, LookupCompletion completion);
    void saveFetchedProduct(const ApiProduct &product, LookupCompletion completion);
    void publishSavedProduct(ScannedProduct *entry, const LookupCompletion &completion);
    ScannedProduct *createEntry(const QString &tag, Product *product);

    StoreContext *m_viewContext;
    QPointer<SettingsStore> m_settings;
    QPointer<OpenFoodFactsClient> m_client;
    Reachability *m_reachability;
    VerdictCache *m_verdictCache;

    QList<Product *> m_selectedProductsForComparison;
    QMap<QString, QString> m_detectedAllergies;
    ScannedProduct *m_mostRecentlyScannedProduct = nullptr;
    QList<ScannedProduct *> m_scannedProducts;
    bool m_showingPopup = false;
    LookupFailure m_popupCause = LookupFailure::notFound;
    GradientColor m_selectedColor = GradientColor::Black;
};

} // namespace ostrel
