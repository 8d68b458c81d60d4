/*
 * Turns the product's barcode into a region name through the shared Country tables, and derives
 * the country names and flags from that name each time QML reads them. setProduct drops its
 * connections to the previous product and connects to the new one's code changes and destruction;
 * every path ends in refreshRegion, which emits regionChanged only when the name actually differs.
 * The ThemeWatcher owns the view model, and its signals are passed on as productViewModelChanged
 * and textColorChanged.
 */
#include "product/CountryController.h"

#include "data/GradientColor.h"
#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "platform/Console.h"
#include "product/Country.h"
#include "product/ThemeWatcher.h"

#include <QVariantMap>

namespace ostrel {

CountryController::CountryController(QObject *parent)
    : QObject(parent)
    , m_country(Country::shared())
    , m_theme(new ThemeWatcher(this))
{
    connect(m_theme, &ThemeWatcher::productViewModelChanged, this, &CountryController::productViewModelChanged);
    // Only the text colour depends on the theme, so a theme change reaches QML as textColorChanged
    // alone.
    connect(m_theme, &ThemeWatcher::themeChanged, this, &CountryController::textColorChanged);
}

CountryController::~CountryController() = default;

Product *CountryController::product() const
{
    return m_product;
}

void CountryController::setProduct(Product *product)
{
    if (m_product == product)
        return;
    // Connections to the previous product go first; otherwise its later code changes would still
    // rewrite this controller's region.
    for (const QMetaObject::Connection &connection : std::as_const(m_productConnections))
        disconnect(connection);
    m_productConnections.clear();
    m_product = product;
    if (product) {
        m_productConnections.append(connect(product, &Product::codeChanged, this, &CountryController::refreshRegion));
        // A destroyed product also triggers a refresh, so the last product's region does not
        // linger.
        m_productConnections.append(connect(product, &QObject::destroyed, this, &CountryController::refreshRegion));
    }
    emit productChanged();
    // Called after productChanged so the region follows the new product. When both products give
    // the same region, no regionChanged follows.
    refreshRegion();
}

ProductViewModel *CountryController::productViewModel() const
{
    return m_theme->productViewModel();
}

void CountryController::setProductViewModel(ProductViewModel *model)
{
    m_theme->setProductViewModel(model);
}

void CountryController::refreshRegion()
{
    // A product without a code is looked up as the empty text, which lies in no range.
    const QString code = m_product ? m_product->codeOrEmpty() : QString();
    const QString region = m_country.regionName(code).value_or(QString());
    // Two codes starting "400" give the same region, so switching between those products emits
    // nothing and the bindings on names and flags stay as they are.
    if (region == m_regionName)
        return;
    m_regionName = region;
    emit regionChanged();
}

QStringList CountryController::countryNames() const
{
    // An empty region never reaches the splitting rules and gives no names.
    if (m_regionName.isEmpty())
        return {};
    return m_country.countryNames(m_regionName);
}

QVariantList CountryController::flags() const
{
    QVariantList flags;
    for (const QString &name : countryNames()) {
        // Names without a flag are skipped and the rest keep their order. Of the three names
        // "Denmark, Faroe Islands and Greenland" splits into, any that the table lacks drops out.
        if (const auto flag = m_country.flag(name))
            flags.append(QVariantMap {{QStringLiteral("name"), name}, {QStringLiteral("flag"), *flag}});
    }
    return flags;
}

QColor CountryController::textColor() const
{
    // Without a view model the application's starting theme, Black, applies.
    return ostrel::textColor(m_theme->selectedColor());
}

void CountryController::tapFlag(const QString &countryName) const
{
    Console::line(QStringLiteral("Tapped on flag of ") + countryName);
}

} // namespace ostrel
