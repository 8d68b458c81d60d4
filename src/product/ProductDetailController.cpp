/*
 * Backs the product detail screen: name and image, allergy rows, categories and ingredients, the
 * nutrition mode toggle, toolbar and allergy colours, the saved bookmark, the report feature
 * introduction, and sharing a picture of the window. Three watchers feed it: a ProductWatcher
 * limited to product attributes, a ThemeWatcher for the view model and theme, and a
 * SettingsWatcher on the saved-identifiers key. Their signals fan out to the screen's notify
 * signals. Most properties are computed when read. The stored state is the chart flag, the
 * introduction flag, the share target, the allergies connection and the vegan label, which
 * onProductEdited refreshes. appear() asks for allergy detection and schedules the introduction.
 */
#include "product/ProductDetailController.h"

#include "data/OpenFoodFactsClient.h"
#include "data/Product.h"
#include "data/ProductTitle.h"
#include "data/ProductViewModel.h"
#include "data/SavedProductIdentifiers.h"
#include "data/SettingsKeys.h"
#include "engine/AdditiveChecker.h"
#include "engine/TextWords.h"
#include "platform/ColourContrast.h"
#include "platform/Console.h"
#include "platform/MainQueue.h"
#include "platform/SettingsStore.h"
#include "platform/ShareTarget.h"
#include "platform/Theme.h"
#include "product/CategoryPalette.h"
#include "product/ProductWatcher.h"
#include "product/SettingsWatcher.h"
#include "product/ThemeWatcher.h"

#include <QQuickWindow>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>

namespace ostrel {

namespace {

// Shown half a second after the screen, so the introduction does not cover the screen's own arrival.
constexpr std::chrono::milliseconds reportIntroductionDelay {500};

// A label such as "non-vegan" or "not vegan" contains a vegan keyword but says the opposite.
bool deniesVeganism(const QString &loweredLabel)
{
    // Matches "non", "not" or "no" at the start or after a character that is neither letter nor
    // digit, then one or more spaces or hyphens, then "vegan". "not vegan" and "non-vegan" match;
    // "nonvegan" does not. The pattern is compiled once and expects already-lowered text.
    static const QRegularExpression denial(QStringLiteral(R"((?:^|[^\p{L}\p{N}])(?:non|not|no)[\s\-]+vegan)"),
        QRegularExpression::UseUnicodePropertiesOption);
    return denial.match(loweredLabel).hasMatch();
}

} // namespace

ProductDetailController::ProductDetailController(QObject *parent)
    : QObject(parent)
    // Any stored attribute of the product may change what the screen shows; nothing it shows comes from the
    // nutrient values (the sections that show them follow those themselves).
    , m_watcher(new ProductWatcher(this, ProductWatcher::Scope::ProductOnly))
    , m_theme(new ThemeWatcher(this))
    , m_settingsWatcher(new SettingsWatcher({savedProductIdentifiersKey}, this))
{
    // Each product edit refreshes the vegan label and re-announces the product-derived properties.
    connect(m_watcher, &ProductWatcher::changed, this, &ProductDetailController::onProductEdited);
    connect(m_theme, &ThemeWatcher::productViewModelChanged, this, &ProductDetailController::productViewModelChanged);
    connect(m_theme, &ThemeWatcher::themeChanged, this, &ProductDetailController::themeChanged);
    // The allergy rows carry a colour derived from the theme, so a theme change re-announces them.
    connect(m_theme, &ThemeWatcher::themeChanged, this, &ProductDetailController::allergyRowsChanged);
    // A different settings store can hold a different saved list, so the saved state is
    // re-announced.
    connect(m_settingsWatcher, &SettingsWatcher::settingsChanged, this, [this] {
        emit settingsChanged();
        emit savedChanged();
    });
    connect(m_settingsWatcher, &SettingsWatcher::valueChanged, this, &ProductDetailController::savedChanged);
}

ProductDetailController::~ProductDetailController() = default;

Product *ProductDetailController::product() const
{
    return m_watcher->product();
}

void ProductDetailController::setProduct(Product *product)
{
    m_watcher->setProduct(product);
}

void ProductDetailController::onProductEdited()
{
    // The label is refreshed before the signals, so anything reading it in response already sees
    // the new value.
    refreshVeganLabel();
    emit productChanged();
    // nutritionModeColor depends on the product name, and the saved identifier is derived from the
    // product, so both are announced on any edit.
    emit themeChanged();
    emit savedChanged();
}

ProductViewModel *ProductDetailController::productViewModel() const
{
    return m_theme->productViewModel();
}

void ProductDetailController::setProductViewModel(ProductViewModel *model)
{
    if (m_theme->productViewModel() == model)
        return;
    // The connection to the old model is dropped first, so its allergy changes no longer reach
    // this screen; a null model gets no new connection.
    disconnect(m_allergiesConnection);
    if (model)
        m_allergiesConnection = connect(
            model, &ProductViewModel::detectedAllergiesChanged, this, &ProductDetailController::allergyRowsChanged);
    m_theme->setProductViewModel(model);
    // The rows now come from the new model, or are empty without one.
    emit allergyRowsChanged();
}

SettingsStore *ProductDetailController::settings() const
{
    return m_settingsWatcher->settings();
}

void ProductDetailController::setSettings(SettingsStore *settings)
{
    m_settingsWatcher->setSettings(settings);
}

ShareTarget *ProductDetailController::shareTarget() const
{
    return m_shareTarget;
}

void ProductDetailController::setShareTarget(ShareTarget *target)
{
    if (m_shareTarget == target)
        return;
    m_shareTarget = target;
    emit shareTargetChanged();
}

QString ProductDetailController::productName() const
{
    return ProductTitle::name(product()).value_or(QString());
}

bool ProductDetailController::nameIsPlaceholder() const
{
    // True exactly when ProductTitle gives no name, in which case productName is empty.
    return !ProductTitle::name(product()).has_value();
}

QUrl ProductDetailController::imageUrl() const
{
    // The same test the client applies before it fetches: only web addresses, never a file or another scheme.
    const Product *product = this->product();
    return product ? OpenFoodFactsClient::imageUrl(product->image_url()).value_or(QUrl()) : QUrl();
}

QVariantList ProductDetailController::allergyRows() const
{
    QVariantList rows;
    if (!productViewModel())
        return rows;
    // A QMap iterates its keys in ascending order, the order the block lists them in.
    const QMap<QString, QString> detected = productViewModel()->detectedAllergies();
    const QColor color = allergyTextColor();
    for (auto it = detected.cbegin(); it != detected.cend(); ++it) {
        // An allergy with an empty value gives no row.
        if (it.value().isEmpty())
            continue;
        rows.append(QVariantMap {{QStringLiteral("key"), it.key()},
            {QStringLiteral("text"), it.key() + QStringLiteral(": ") + it.value()}, {QStringLiteral("color"), color}});
    }
    return rows;
}

bool ProductDetailController::showsCategories() const
{
    const Product *product = this->product();
    return product && product->categories().has_value();
}

QStringList ProductDetailController::categories() const
{
    const Product *product = this->product();
    if (!product || !product->categories())
        return {};
    // The string is split on commas with no trimming: "a, b" gives "a" and " b", and an empty
    // stored string gives one empty item even though showsCategories is true.
    return product->categories()->split(u',');
}

bool ProductDetailController::showsIngredients() const
{
    const Product *product = this->product();
    // An empty ingredients string counts as no ingredients.
    return product && !product->ingredients().value_or(QString()).isEmpty();
}

void ProductDetailController::setShowsNutritionChart(bool shows)
{
    if (m_showsNutritionChart == shows)
        return;
    m_showsNutritionChart = shows;
    emit showsNutritionChartChanged();
}

QString ProductDetailController::nutritionModeSymbol() const
{
    // The symbol and text key name the mode the toggle switches to: a list while the chart shows,
    // a chart while the list shows.
    return m_showsNutritionChart ? QStringLiteral("list.bullet") : QStringLiteral("chart.pie");
}

QString ProductDetailController::nutritionModeTextKey() const
{
    return m_showsNutritionChart ? QStringLiteral("list") : QStringLiteral("chart");
}

QColor ProductDetailController::nutritionModeColor() const
{
    const Product *product = this->product();
    // Without a product or a name, the fixed "product" still gives a stable palette colour.
    const QString name
        = product ? product->product_name().value_or(QStringLiteral("product")) : QStringLiteral("product");
    // Only the Black theme picks the dark palette.
    const bool dark = m_theme->isSelected(GradientColor::Black);
    return paletteColor(name, dark);
}

QColor ProductDetailController::allergyFill() const
{
    QColor tint = Theme::red();
    tint.setAlphaF(0.1F);
    // A faint red over black on a dark theme and over white otherwise.
    return composite(tint, isDarkTheme(m_theme->selectedColor()) ? Theme::black() : Theme::white());
}

QColor ProductDetailController::allergyTextColor() const
{
    constexpr double bodyTextContrast = 4.5;
    // The red is shaded until it reaches 4.5:1 against that fill.
    return readableShade(Theme::red(), allergyFill(), bodyTextContrast);
}

QColor ProductDetailController::toolbarSymbolColor(const QColor &color, GradientColor theme)
{
    constexpr double symbolContrast = 3.0;
    // Symbols are checked against the first colour of the theme's gradient at 3:1.
    return readableShade(color, gradientColors(theme).first, symbolContrast);
}

QColor ProductDetailController::reportFlagColor() const
{
    return toolbarSymbolColor(Theme::red(), m_theme->selectedColor());
}

QColor ProductDetailController::savedBookmarkColor() const
{
    return toolbarSymbolColor(Theme::yellow(), m_theme->selectedColor());
}

bool ProductDetailController::isSaved() const
{
    const Product *product = this->product();
    const SettingsStore *settings = this->settings();
    if (!product || !settings)
        return false;
    // The stored value is one encoded string, decoded here and searched for this product's
    // identifier.
    return decodeSavedProductIdentifiers(settings->stringValue(savedProductIdentifiersKey))
        .contains(savedProductIdentifier(*product));
}

QString ProductDetailController::bookmarkSymbol() const
{
    return isSaved() ? QStringLiteral("bookmark.fill") : QStringLiteral("bookmark");
}

QString ProductDetailController::bookmarkActionKey() const
{
    return isSaved() ? QStringLiteral("remove_from_shopping_list") : QStringLiteral("add_to_shopping_list");
}

QString ProductDetailController::findVeganLabel(const QStringList &labels)
{
    // Built once on first use from a checker's vegan labels, so the keyword list stays as it was
    // then for the rest of the process.
    static const QStringList keywords = [] {
        QStringList lowered;
        for (const QString &keyword : AdditiveChecker().veganLabels()) {
            const QString form = TextWords::matchingForm(keyword);
            // An empty keyword would be found in every label.
            if (!form.isEmpty())
                lowered.append(form);
        }
        return lowered;
    }();
    for (const QString &label : labels) {
        // Labels and keywords go through the same matchingForm, so the containment test compares
        // like with like.
        const QString lowered = TextWords::matchingForm(label);
        if (deniesVeganism(lowered))
            continue;
        // The first label that contains a keyword wins, and the keyword itself is returned, not
        // the label.
        for (const QString &keyword : keywords) {
            if (lowered.contains(keyword)) {
                Console::line(QStringLiteral("Found vegan label: ") + keyword + QStringLiteral(" in ") + lowered);
                return keyword;
            }
        }
    }
    return {};
}

void ProductDetailController::appear()
{
    // Detection needs both a view model and a product; either missing skips it.
    if (ProductViewModel *model = productViewModel(); model && product())
        model->detectAllergies(product());
    // An unset flag reads as not seen, so the introduction is scheduled.
    if (settings() && !settings()->boolValue(hasSeenReportFeatureIntroKey, false)) {
        MainQueue::postAfter(this, reportIntroductionDelay, [this] {
            // Seen meanwhile (on another screen): the introduction stays closed.
            if (settings() && settings()->boolValue(hasSeenReportFeatureIntroKey, false))
                return;
            // The flag is set and announced only if it is not set already, so a repeated appear
            // does not emit twice.
            if (!m_showsReportIntroduction) {
                m_showsReportIntroduction = true;
                emit showsReportIntroductionChanged();
            }
        });
    }
}

void ProductDetailController::toggleNutritionMode()
{
    setShowsNutritionChart(!m_showsNutritionChart);
}

void ProductDetailController::toggleSaved()
{
    const Product *product = this->product();
    SettingsStore *settings = this->settings();
    if (!product || !settings)
        return;
    // toggleSavedProduct gives the new encoded list, which replaces the stored string whole.
    settings->setString(
        savedProductIdentifiersKey, toggleSavedProduct(*product, settings->stringValue(savedProductIdentifiersKey)));
}

void ProductDetailController::dismissReportIntroduction()
{
    // The flag is stored before closing, so a timer still pending from appear finds it and keeps
    // the introduction closed.
    if (SettingsStore *settings = this->settings())
        settings->setBool(hasSeenReportFeatureIntroKey, true);
    if (m_showsReportIntroduction) {
        m_showsReportIntroduction = false;
        emit showsReportIntroductionChanged();
    }
}

void ProductDetailController::shareWindow(QQuickWindow *window)
{
    ShareTarget *const target = m_shareTarget;
    if (!window || !target)
        return;
    // The whole window as it is on screen: bars and the current scroll position included.
    const QImage picture = window->grabWindow();
    // A grab that gives no picture shares nothing.
    if (picture.isNull())
        return;
    target->sharePicture(picture);
}

void ProductDetailController::refreshVeganLabel()
{
    const Product *product = this->product();
    const QString found = product ? findVeganLabel(product->labels().value_or(QStringList())) : QString();
    // Becomes empty when there is no product or no label names a vegan keyword.
    m_veganLabel = found;
}

} // namespace ostrel
