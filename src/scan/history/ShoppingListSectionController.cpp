/*
 * Drives the shopping-list section: it holds the saved products it is handed, passes them, the
 * avoidance profile and the verdict cache on to the card model, and derives the header's count
 * text, the background opacity, the badge and count colours and the card width. Theme and
 * view-model changes reach it through ThemeWatcher and settings changes through SettingsWatcher,
 * and both are re-emitted as this object's own signals. A language change of the current verdict
 * cache refreshes every card and the count text. Removing a product only rewrites the stored
 * identifier set; the shown products change when new ones are set.
 */
#include "scan/history/ShoppingListSectionController.h"

#include "data/SavedProductIdentifiers.h"
#include "data/VerdictCache.h"
#include "platform/ColourContrast.h"
#include "platform/Localisation.h"
#include "platform/Theme.h"
#include "product/SettingsWatcher.h"
#include "product/ThemeWatcher.h"

#include <algorithm>

namespace ostrel {

ShoppingListSectionController::ShoppingListSectionController(QObject *parent)
    : QObject(parent)
    , m_cards(new ShoppingListModel(this))
    , m_theme(new ThemeWatcher(this))
    , m_settingsWatcher(new SettingsWatcher({}, this))
{
    connect(m_theme, &ThemeWatcher::productViewModelChanged, this, [this] {
        // Drops the connection to the previous cache so a replaced cache no longer refreshes the
        // cards; on the first change the connection is empty and disconnecting does nothing.
        disconnect(m_languageConnection);
        // With no view model, or one without a cache, the model gets null and no language
        // connection is kept.
        VerdictCache *cache = productViewModel() ? productViewModel()->verdictCache() : nullptr;
        if (cache) {
            m_languageConnection = connect(cache, &VerdictCache::languageChanged, this, [this] {
                m_cards->refreshAll();
                emit countTextChanged();
            });
        }
        m_cards->setVerdictCache(cache);
        emit productViewModelChanged();
    });
    connect(m_theme, &ThemeWatcher::themeChanged, this, &ShoppingListSectionController::themeChanged);
    connect(
        m_settingsWatcher, &SettingsWatcher::settingsChanged, this, &ShoppingListSectionController::settingsChanged);
}

ShoppingListSectionController::~ShoppingListSectionController() = default;

void ShoppingListSectionController::setSavedProducts(const QList<Product *> &products)
{
    // The same pointers in the same order return early: no signals fire and the model is not
    // handed the list again.
    if (products == m_savedProducts)
        return;
    m_savedProducts = products;
    m_cards->setProducts(products);
    emit savedProductsChanged();
    emit countTextChanged();
}

QVariantList ShoppingListSectionController::savedProductsValue() const
{
    QVariantList products;
    products.reserve(m_savedProducts.size());
    for (Product *product : m_savedProducts)
        products.append(QVariant::fromValue(product));
    return products;
}

void ShoppingListSectionController::setSavedProductsValue(const QVariantList &products)
{
    QList<Product *> given;
    given.reserve(products.size());
    for (const QVariant &value : products) {
        // Entries holding no QObject, or an object that is not a Product, are skipped, so
        // [product, 3, product2] gives two products.
        if (auto *product = qobject_cast<Product *>(value.value<QObject *>()))
            given.append(product);
    }
    setSavedProducts(given);
}

ProductViewModel *ShoppingListSectionController::productViewModel() const
{
    return m_theme->productViewModel();
}

void ShoppingListSectionController::setProductViewModel(ProductViewModel *model)
{
    m_theme->setProductViewModel(model);
}

SettingsStore *ShoppingListSectionController::settings() const
{
    return m_settingsWatcher->settings();
}

void ShoppingListSectionController::setSettings(SettingsStore *settings)
{
    m_settingsWatcher->setSettings(settings);
}

void ShoppingListSectionController::setAvoidanceProfile(const QVariant &profile)
{
    // A value that cannot convert becomes a default AvoidanceProfile, which then compares like any
    // other profile.
    const AvoidanceProfile given
        = profile.canConvert<AvoidanceProfile>() ? profile.value<AvoidanceProfile>() : AvoidanceProfile {};
    if (given == m_avoidanceProfile)
        return;
    m_avoidanceProfile = given;
    m_cards->setAvoidanceProfile(given);
    emit avoidanceProfileChanged();
}

QString ShoppingListSectionController::countText() const
{
    // Formatted through Localisation so the digits follow the current language; the language
    // connection re-emits countTextChanged for this.
    return Localisation::format("%lld", {count()});
}

double ShoppingListSectionController::backgroundOpacity() const
{
    // 0.74 on the White theme, 0.9 on every other.
    return m_theme->isSelected(GradientColor::White) ? 0.74 : 0.9;
}

QColor ShoppingListSectionController::countBadgeFill()
{
    QColor fill = Theme::yellow();
    fill.setAlphaF(0.18F);
    return fill;
}

QColor ShoppingListSectionController::countBadgeBackground(double sectionOpacity, const QColor &gradient)
{
    QColor section = Theme::secondarySystemBackground();
    section.setAlphaF(float(sectionOpacity));
    // Layers in painting order: the section at its opacity over the gradient colour, then the
    // badge fill over that result.
    return composite(countBadgeFill(), composite(section, gradient));
}

QColor ShoppingListSectionController::countTextColor() const
{
    // Yellow on its own light tint reads at about 1.1:1; the count takes the shade that reads on the badge
    // at both ends of the gradient.
    constexpr double bodyTextContrast = 4.5;
    const auto [top, bottom] = gradientColors(m_theme->selectedColor());
    QColor text = Theme::yellow();
    // Each pass starts from the shade the previous gradient end produced, so the result has been
    // checked against the top and then the bottom.
    for (const QColor &end : {top, bottom})
        text = readableShade(text, countBadgeBackground(backgroundOpacity(), end), bodyTextContrast);
    return text;
}

double ShoppingListSectionController::cardWidth(double sectionWidth)
{
    // A width of zero or less, before layout gives one, yields the full 242.
    if (sectionWidth <= 0)
        return maximumCardWidth;
    // For example, 250 gives 200 and 400 gives 320, capped at 242; the cap takes over above 302.5.
    return std::min(0.8 * sectionWidth, maximumCardWidth);
}

void ShoppingListSectionController::removeProduct(Product *product)
{
    SettingsStore *settings = this->settings();
    // A null product or no settings store leaves everything unchanged.
    if (!product || !settings)
        return;
    const QString key = savedProductIdentifiersKey;
    // An identifier not in the decoded set leaves it as it was, but the set is still written back.
    QSet<QString> saved = decodeSavedProductIdentifiers(settings->stringValue(key));
    saved.remove(savedProductIdentifier(*product));
    // The content that gave this section its products follows the stored list and hands over new ones.
    settings->setString(key, encodeSavedProductIdentifiers(saved));
}

} // namespace ostrel
