#include "data/ProductViewModel.h"

#include "data/AllergenDetector.h"
#include "data/ApiProduct.h"
#include "data/IngredientScan.h"
#include "data/Nutriments.h"
#include "data/OpenFoodFactsClient.h"
#include "data/ProductRecords.h"
#include "data/Reachability.h"
#include "data/SettingsKeys.h"
#include "data/StoreContext.h"
#include "data/VerdictCache.h"
#include "platform/Console.h"
#include "platform/MainQueue.h"
#include "platform/SettingsStore.h"

#include <QUuid>

#include <algorithm>
#include <memory>

namespace ostrel {

namespace {

// Origin tag of an entry made by a barcode lookup, online or from the store.
const QString lookupEntryTag = QStringLiteral("SomeUserDefaultsKey");

QString localised(const char *key)
{
    return qtTrId(key);
}

// Calls a lookup's completion at most once, whichever path ends the lookup.
ProductViewModel::LookupCompletion once(ProductViewModel::LookupCompletion completion)
{
    auto pending = std::make_shared<ProductViewModel::LookupCompletion>(std::move(completion));
    return [pending](const LookupResult &result) {
        if (!*pending)
            return;
        const auto call = std::move(*pending);
        *pending = nullptr;
        call(result);
    };
}

// The message follows from the cause alone, in the pop-up's words, so the console line says what the pop-up
// says: a code the database lacks is "not found" however the database put it, and a lookup that could not be
// done is never called a product not found.
const char *messageKey(LookupFailure cause)
{
    switch (cause) {
    case LookupFailure::notFound:
        return "product_not_found";
    case LookupFailure::offline:
        return "lookup_failed_offline";
    case LookupFailure::unreachable:
        return "lookup_failed_unreachable";
    case LookupFailure::errorAnswer:
        break;
    }
    return "lookup_failed_error_answer";
}

LookupResult failedLookup(LookupFailure cause)
{
    return {cause, localised(messageKey(cause))};
}

} // namespace

ProductViewModel::ProductViewModel(StoreContext *viewContext, SettingsStore *settings, OpenFoodFactsClient *client,
    Reachability *reachability, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
    , m_settings(settings)
    , m_client(client)
    , m_reachability(reachability)
    , m_verdictCache(new VerdictCache(this))
{
    std::optional<QString> storedTheme;
    if (m_settings && m_settings->contains(backgroundGradientKey))
        storedTheme = m_settings->stringValue(backgroundGradientKey);
    // Read without writing back: the stored text stays as it is until the user picks a theme.
    m_selectedColor = gradientColorFromStored(storedTheme);
    fetchProducts();
}

ProductViewModel::~ProductViewModel() = default;

void ProductViewModel::setScannedProducts(const QList<ScannedProduct *> &products)
{
    m_scannedProducts = products;
    m_verdictCache->prepare(m_scannedProducts);
    // A picked product whose entries were all deleted is gone from the store (or goes at the next save); the
    // comparison must never read it, and no tile is left to unpick it. The selection is trimmed before the
    // history is announced, so whoever reacts to the new history already sees the matching selection.
    QList<Product *> kept;
    for (Product *picked : std::as_const(m_selectedProductsForComparison)) {
        const bool inHistory = std::any_of(m_scannedProducts.cbegin(), m_scannedProducts.cend(),
            [picked](const ScannedProduct *entry) { return entry && entry->products() == picked; });
        if (inHistory && !picked->isDeleted())
            kept.append(picked);
    }
    setSelectedProductsForComparison(kept);
    emit scannedProductsChanged();
}

void ProductViewModel::addToHistory(ScannedProduct *entry)
{
    // At the end, where the store keeps a new entry (saved or not): the reload after the save then finds the
    // same order, so the history list sees one new entry and no reordering, and a failed save leaves the
    // entry where the next start would show it. A reload while the lookup was under way (another save) may
    // already have brought the unsaved entry in.
    if (m_scannedProducts.contains(entry))
        return;
    QList<ScannedProduct *> history = m_scannedProducts;
    history.append(entry);
    setScannedProducts(history);
}

void ProductViewModel::setMostRecentlyScannedProduct(ScannedProduct *entry)
{
    m_mostRecentlyScannedProduct = entry;
    emit mostRecentlyScannedProductChanged();
}

void ProductViewModel::setSelectedProductsForComparison(const QList<Product *> &products)
{
    QList<Product *> kept;
    kept.reserve(products.size());
    std::copy_if(products.cbegin(), products.cend(), std::back_inserter(kept), [](Product *p) { return p; });
    if (kept == m_selectedProductsForComparison)
        return;
    m_selectedProductsForComparison = kept;
    emit selectedProductsForComparisonChanged();
}

void ProductViewModel::setDetectedAllergies(const QMap<QString, QString> &allergies)
{
    if (allergies == m_detectedAllergies)
        return;
    m_detectedAllergies = allergies;
    emit detectedAllergiesChanged();
}

QVariantMap ProductViewModel::detectedAllergiesMap() const
{
    QVariantMap map;
    for (auto it = m_detectedAllergies.cbegin(); it != m_detectedAllergies.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

void ProductViewModel::setDetectedAllergiesMap(const QVariantMap &allergies)
{
    QMap<QString, QString> map;
    for (auto it = allergies.cbegin(); it != allergies.cend(); ++it)
        map.insert(it.key(), it.value().toString());
    setDetectedAllergies(map);
}

void ProductViewModel::setShowingPopup(bool showing)
{
    if (showing)
        setPopupCause(LookupFailure::notFound);
    if (showing == m_showingPopup)
        return;
    m_showingPopup = showing;
    emit showingPopupChanged();
}

void ProductViewModel::showPopup(LookupFailure cause)
{
    // The cause first: the pop-up appears with its own words, never with the previous ones.
    setPopupCause(cause);
    if (m_showingPopup)
        return;
    m_showingPopup = true;
    emit showingPopupChanged();
}

void ProductViewModel::setPopupCause(LookupFailure cause)
{
    if (cause == m_popupCause)
        return;
    m_popupCause = cause;
    emit popupCauseChanged();
}

void ProductViewModel::setSelectedColor(GradientColor color)
{
    const bool changed = color != m_selectedColor;
    m_selectedColor = color;
    persistSelectedColor();
    if (changed)
        emit selectedColorChanged();
}

void ProductViewModel::setSelectedColorName(const QString &raw)
{
    if (const auto color = gradientColorFromRawValue(raw))
        setSelectedColor(*color);
    else
        qWarning("Ignoring unknown theme %s", qPrintable(raw));
}

void ProductViewModel::persistSelectedColor()
{
    if (m_settings)
        m_settings->setString(backgroundGradientKey, rawValue(m_selectedColor));
}

void ProductViewModel::fetchProducts()
{
    const FetchResult<ScannedProduct> result = m_viewContext->fetchScannedProducts();
    if (!result.ok()) {
        Console::line(QStringLiteral("Failed to fetch products: ") + result.error);
        return;
    }
    setScannedProducts(result.records);
}

bool ProductViewModel::saveContext()
{
    const SaveResult result = m_viewContext->save();
    if (!result.ok()) {
        Console::line(QStringLiteral("Could not save product: ") + result.error);
        emit saveFailed(result.error);
        return false;
    }
    fetchProducts();
    return true;
}

void ProductViewModel::deleteProducts(const QList<int> &positions)
{
    QList<int> sorted = positions;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // Positions refer to the list as it was when the call began, so the list is not touched while deleting.
    const QList<ScannedProduct *> history = m_scannedProducts;
    for (const int position : sorted) {
        if (position >= 0 && position < history.size())
            m_viewContext->deleteRecord(history.at(position));
    }
    const SaveResult result = m_viewContext->save();
    if (!result.ok()) {
        Console::line(QStringLiteral("Could not delete product: ") + result.error);
        emit saveFailed(result.error);
    }
    // The reload hides the deleted entries even after a failed save: the fetch sees pending deletions.
    fetchProducts();
}

void ProductViewModel::addToComparison(Product *product)
{
    if (!product)
        return;
    QList<Product *> products = m_selectedProductsForComparison;
    if (products.size() > 1)
        products.removeFirst();
    products.append(product);
    m_selectedProductsForComparison = products;
    emit selectedProductsForComparisonChanged();
}

void ProductViewModel::detectAllergies(Product *product)
{
    QMap<QString, QString> result;
    if (product && m_settings)
        result = AllergenDetector::detect(m_settings->stringListValue(selectedAllergiesKey), product->facts());
    MainQueue::post(this, [this, result] { setDetectedAllergies(result); });
}

ScannedProduct *ProductViewModel::createEntry(const QString &tag, Product *product)
{
    ScannedProduct *entry = m_viewContext->createScannedProduct();
    entry->setId(QUuid::createUuid());
    entry->setUserDefaultsKey(tag);
    entry->setProducts(product);
    return entry;
}

void ProductViewModel::fetchProduct(const QString &barcode, LookupCompletion completion)
{
    const LookupCompletion complete = once(std::move(completion));
    const QString code = barcode.trimmed();
    // A read that is no code at all cannot be in the database.
    if (code.isEmpty() || !OpenFoodFactsClient::encodeBarcode(code)) {
        complete(failedLookup(LookupFailure::notFound));
        return;
    }

    if (!m_reachability || !m_reachability->isNetworkReachable()) {
        const FetchResult<Product> found = m_viewContext->fetchProductsByCode(code, 1);
        if (!found.ok()) {
            Console::line(QStringLiteral("Error fetching product from Core Data: ") + found.error);
            complete(failedLookup(LookupFailure::offline));
            return;
        }
        if (found.records.isEmpty()) {
            complete(failedLookup(LookupFailure::offline));
            return;
        }
        useOfflineProduct(found.records.constFirst(), complete);
        return;
    }

    if (!m_client) {
        Console::line(QStringLiteral("Invalid URL"));
        complete(failedLookup(LookupFailure::unreachable));
        return;
    }
    const bool started = m_client->fetchProduct(code, this, [this, complete](const ProductLookupOutcome &outcome) {
        using Kind = ProductLookupOutcome::Kind;
        switch (outcome.kind) {
        case Kind::found:
            saveFetchedProduct(outcome.response->product, complete);
            return;
        case Kind::notFound:
        case Kind::notFoundByErrorStatus:
            complete(failedLookup(LookupFailure::notFound));
            return;
        case Kind::transportError:
            complete(failedLookup(LookupFailure::unreachable));
            return;
        // An answer that cannot be read is an error answer like any other. The pop-up is the caller's to raise:
        // only the caller knows whether the user still waits for this lookup or has cancelled or replaced it.
        case Kind::decodingError:
        case Kind::unknownError:
            break;
        }
        complete(failedLookup(LookupFailure::errorAnswer));
    });
    // The client has written "Invalid URL" when no address could be formed: the database cannot be asked.
    if (!started)
        complete(failedLookup(LookupFailure::unreachable));
}

void ProductViewModel::useOfflineProduct(Product *product, LookupCompletion completion)
{
    ScannedProduct *entry = createEntry(lookupEntryTag, product);
    MainQueue::post(this, [this, entry, completion] {
        setMostRecentlyScannedProduct(entry);
        addToHistory(entry);
        // Saved at once: left pending, the entry would be lost if the app ended before some later save.
        saveContext();
        completion(LookupResult {});
    });
}

void ProductViewModel::saveFetchedProduct(const ApiProduct &fetched, LookupCompletion completion)
{
    Product *product = createProductRecords(*m_viewContext, fetched);
    ScannedProduct *entry = createEntry(lookupEntryTag, product);

    const QPointer<Product> guardedProduct(product);
    auto storeImageData = [this, guardedProduct, entry, completion](const std::optional<QByteArray> &bytes) {
        // A failed download still ends in a stored product, without image.
        if (bytes && guardedProduct)
            guardedProduct->setImageData(*bytes);
        publishSavedProduct(entry, completion);
    };
    const bool fetchingImage = m_client && m_client->fetchImage(fetched.image_url, this, storeImageData);
    if (!fetchingImage)
        publishSavedProduct(entry, completion);
}

void ProductViewModel::publishSavedProduct(ScannedProduct *entry, const LookupCompletion &completion)
{
    setMostRecentlyScannedProduct(entry);
    addToHistory(entry);
    saveContext();
    completion(LookupResult {});
}

Product *ProductViewModel::saveIngredientScan(
    const std::optional<QString> &barcode, const QString &scannedText, const IngredientScanCompletion &completion)
{
    Product *product = m_viewContext->createProduct();
    ScannedProduct *entry = createEntry(IngredientScan::newEntryTag(), product);

    const QString ingredients = IngredientScan::ingredientText(scannedText);
    if (barcode)
        product->setCode(barcode->trimmed());
    product->setProduct_name(localised("ingredient_scan_result"));
    product->setBrands(localised("ingredient_scan"));
    if (!ingredients.isEmpty())
        product->setCategories(localised("ingredient_scan"));
    product->setIngredients(ingredients);
    product->setAdditives_tags(IngredientScan::extractAdditiveTags(ingredients));
    product->setLabels(QStringList());
    product->setIngredients_analysis_tags(QStringList());
    product->setNutriments(m_viewContext->createNutriments());

    setMostRecentlyScannedProduct(entry);
    addToHistory(entry);
    saveContext();
    if (completion)
        completion(product);
    return product;
}

} // namespace ostrel
