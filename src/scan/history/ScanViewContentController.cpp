/*
 * Ties the scan tab's content to the shared view model and the settings store. A theme watcher
 * reports which view model is set and the theme, and two settings watchers report the stored saved
 * identifiers and the avoidance flags. Each history change goes to the history model, updates the
 * empty flags and rebuilds the shopping list. Each change of the saved text is decoded, handed to
 * the model's marks and also rebuilds the shopping list. The view model's connections are remade
 * whenever the view model changes, so only the current one's history and language reach the rows.
 */
#include "scan/history/ScanViewContentController.h"

#include "data/AvoidanceSettings.h"
#include "data/SavedProductIdentifiers.h"
#include "data/VerdictCache.h"
#include "platform/ColourContrast.h"
#include "platform/Theme.h"
#include "product/SettingsWatcher.h"
#include "product/ThemeWatcher.h"
#include "scan/history/StoredPicture.h"
#include "scan/tab/ScanTabColors.h"

#include <QQmlEngine>

namespace ostrel {

namespace {

// What a history card shows under its chip wherever it stands on the page: its white fill over the theme's
// gradient, which runs from the top over the middle to the bottom, mixed in sRGB between them as Qt Quick draws.
QList<QColor> cardColours(GradientColor theme, double fillOpacity)
{
    const auto [top, bottom] = gradientColors(theme);
    const QColor middle = gradientMiddle(theme);
    QColor fill = Theme::white();
    // The fill's alpha is the theme's card opacity, for example 0.9 on Blue.
    fill.setAlphaF(float(fillOpacity));
    // Steps of 2 % resolve the gradient as finely as the shades of the chips' labels are searched.
    constexpr int steps = 50;
    QList<QColor> colours;
    // Two colours per step over steps 0 to 50 inclusive: 102 in all, the upper and the lower half
    // of the gradient interleaved.
    colours.reserve(2 * (steps + 1));
    for (int step = 0; step <= steps; ++step) {
        // Runs 0, 0.02, … 1, so the middle colour appears twice: at the end of the upper half and
        // at the start of the lower.
        const double at = double(step) / steps;
        colours.append(composite(fill, mixInSrgb(top, middle, at)));
        colours.append(composite(fill, mixInSrgb(middle, bottom, at)));
    }
    return colours;
}

} // namespace

ScanViewContentController::ScanViewContentController(QObject *parent)
    : QObject(parent)
    , m_model(new ScanHistoryModel(this))
    , m_theme(new ThemeWatcher(this))
    , m_savedWatcher(new SettingsWatcher({savedProductIdentifiersKey}, this))
    , m_avoidanceWatcher(new SettingsWatcher(avoidanceSettingsKeys(), this))
{
    // The old model's history and language connections are dropped first, so a replaced model can
    // no longer push its history or language into the rows.
    connect(m_theme, &ThemeWatcher::productViewModelChanged, this, [this] {
        disconnect(m_historyConnection);
        disconnect(m_languageConnection);
        ProductViewModel *model = m_theme->productViewModel();
        VerdictCache *cache = model ? model->verdictCache() : nullptr;
        if (model) {
            m_historyConnection = connect(
                model, &ProductViewModel::scannedProductsChanged, this, &ScanViewContentController::onHistoryChanged);
        }
        // The rows hold keys and stored texts only, but the alert texts and the names' fallbacks are read
        // again with the rest of the row.
        if (cache)
            m_languageConnection
                = connect(cache, &VerdictCache::languageChanged, m_model, &ScanHistoryModel::refreshAll);
        // The cache is handed over before the history is reloaded, so the new rows read their
        // verdicts from the new model's cache; with no model the rows are cleared.
        m_model->setVerdictCache(cache);
        emit productViewModelChanged();
        onHistoryChanged();
    });
    const auto followTheme
        = [this] { m_model->setCardColours(cardColours(m_theme->selectedColor(), cardFillOpacity())); };
    connect(m_theme, &ThemeWatcher::themeChanged, this, followTheme);
    connect(m_theme, &ThemeWatcher::themeChanged, this, &ScanViewContentController::themeChanged);
    // Run once here so the labels are judged against the starting theme and not the model's white.
    followTheme();
    // setSettings gives both watchers the same store, so this one handler re-reads the saved list
    // and the avoidance profile, and the property announces once.
    connect(m_savedWatcher, &SettingsWatcher::settingsChanged, this, [this] {
        emit settingsChanged();
        onSavedChanged();
        onAvoidanceChanged();
    });
    connect(m_savedWatcher, &SettingsWatcher::valueChanged, this, &ScanViewContentController::onSavedChanged);
    connect(m_avoidanceWatcher, &SettingsWatcher::valueChanged, this, &ScanViewContentController::onAvoidanceChanged);
}

ScanViewContentController::~ScanViewContentController() = default;

void ScanViewContentController::classBegin()
{
    installStoredPictureProvider(qmlEngine(this));
}

ProductViewModel *ScanViewContentController::productViewModel() const
{
    return m_theme->productViewModel();
}

void ScanViewContentController::setProductViewModel(ProductViewModel *model)
{
    m_theme->setProductViewModel(model);
}

SettingsStore *ScanViewContentController::settings() const
{
    return m_savedWatcher->settings();
}

void ScanViewContentController::setSettings(SettingsStore *settings)
{
    // The avoidance watcher takes the store first, so whatever the saved watcher's change sets off
    // finds both watchers on the new store.
    m_avoidanceWatcher->setSettings(settings);
    m_savedWatcher->setSettings(settings);
}

QVariantList ScanViewContentController::shoppingListProductsValue() const
{
    QVariantList products;
    products.reserve(m_shoppingListProducts.size());
    for (Product *product : m_shoppingListProducts)
        products.append(QVariant::fromValue(product));
    return products;
}

QColor ScanViewContentController::textColor() const
{
    return scanTabColors(m_theme->selectedColor()).text;
}

double ScanViewContentController::cardFillOpacity() const
{
    switch (m_theme->selectedColor()) {
    case GradientColor::White:
        return 0.7;
    case GradientColor::Black:
        return 0.92;
    case GradientColor::Blue:
    case GradientColor::Purple:
    case GradientColor::Yellow:
        break;
    }
    // Blue, Purple and Yellow all leave the switch and share 0.9.
    return 0.9;
}

QString ScanViewContentController::savedText() const
{
    const SettingsStore *settings = this->settings();
    return settings ? settings->stringValue(savedProductIdentifiersKey) : QString();
}

bool ScanViewContentController::isSaved(Product *product) const
{
    // A null product is never saved.
    return product && m_saved.contains(savedProductIdentifier(*product));
}

void ScanViewContentController::toggleSaved(Product *product)
{
    SettingsStore *settings = this->settings();
    // Without a product or a store nothing is written.
    if (!product || !settings)
        return;
    // The store announces the write, and the marks and the shopping list follow from there.
    settings->setString(savedProductIdentifiersKey, toggleSavedProduct(*product, savedText()));
}

void ScanViewContentController::deleteEntry(ScannedProduct *entry)
{
    ProductViewModel *model = productViewModel();
    if (!model || !entry)
        return;
    // Found by pointer, so another entry of the same product stays. The position is in the view
    // model's oldest-first order, not the card's row.
    const qsizetype position = model->scannedProducts().indexOf(entry);
    if (position >= 0)
        model->deleteProducts({static_cast<int>(position)});
}

void ScanViewContentController::onHistoryChanged()
{
    const ProductViewModel *model = productViewModel();
    const QList<ScannedProduct *> history = model ? model->scannedProducts() : QList<ScannedProduct *>();
    m_model->setHistory(history);
    // isEmpty is announced only when it flips. showingEmptyState is compared before and after,
    // because a pending lookup keeps it false either way.
    if (m_isEmpty != history.isEmpty()) {
        const bool wasShowingEmptyState = showingEmptyState();
        m_isEmpty = history.isEmpty();
        emit isEmptyChanged();
        if (showingEmptyState() != wasShowingEmptyState)
            emit showingEmptyStateChanged();
    }
    // Entries may have come or gone, so the shopping list is rebuilt.
    updateShoppingList();
}

void ScanViewContentController::setLookupPending(bool pending)
{
    if (pending == m_lookupPending)
        return;
    const bool wasShowingEmptyState = showingEmptyState();
    m_lookupPending = pending;
    emit lookupPendingChanged();
    // Only announced when the flag flip also changes the empty state, that is while the history is
    // empty.
    if (showingEmptyState() != wasShowingEmptyState)
        emit showingEmptyStateChanged();
}

void ScanViewContentController::onSavedChanged()
{
    // m_saved also answers isSaved and gates the shopping-list walk.
    m_saved = decodeSavedProductIdentifiers(savedText());
    m_model->setSavedIdentifiers(m_saved);
    updateShoppingList();
}

void ScanViewContentController::onAvoidanceChanged()
{
    const SettingsStore *settings = this->settings();
    // Without a store the profile is the default. Equal profiles are not announced, for example
    // when a flag is toggled back.
    const AvoidanceProfile profile = settings ? avoidanceProfileFromSettings(*settings) : AvoidanceProfile {};
    if (profile == m_avoidanceProfile)
        return;
    m_avoidanceProfile = profile;
    emit avoidanceProfileChanged();
}

void ScanViewContentController::updateShoppingList()
{
    QList<Product *> products;
    const ProductViewModel *model = productViewModel();
    // Without saved identifiers the history is not walked at all: most users never save a product.
    if (model && !m_saved.isEmpty()) {
        // The first entry of a product wins. With history A(p1), B(p2), C(p1) and both saved, the
        // list is [p1, p2].
        QSet<QString> met;
        for (const ScannedProduct *entry : model->scannedProducts()) {
            Product *product = entry ? entry->products() : nullptr;
            if (!product)
                continue;
            const QString identifier = savedProductIdentifier(*product);
            if (m_saved.contains(identifier) && !met.contains(identifier)) {
                met.insert(identifier);
                products.append(product);
            }
        }
    }
    // Compared by pointer: the same products in the same order send no signal, but a new Product
    // object for the same identifier counts as a change.
    if (products == m_shoppingListProducts)
        return;
    m_shoppingListProducts = std::move(products);
    emit shoppingListProductsChanged();
}

} // namespace ostrel
