#pragma once

#include "data/Product.h"
#include "data/ProductViewModel.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class Country;
class ThemeWatcher;

/// The region where the product's barcode was registered, as the detail header shows it: whether it
/// shows at all, one line per country, the flags and the text colour; and what a tap on a flag does.
///
/// Follows the product's code and the theme. Region and country names are fixed English texts from the
/// barcode-prefix table, never localised; only the caption is.
class CountryController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The product whose code is looked up; null or without a code shows nothing.
    Q_PROPERTY(ostrel::Product *product READ product WRITE setProduct NOTIFY productChanged)
    /// The shared view model: the theme sets the text colour.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)

    /// Whether the region shows; when false the view draws nothing, caption included, and takes no space.
    Q_PROPERTY(bool showsRegion READ showsRegion NOTIFY regionChanged)
    /// The region's name; empty when the code falls in no range.
    Q_PROPERTY(QString regionName READ regionName NOTIFY regionChanged)
    /// The country names of the region, one line each, in order.
    Q_PROPERTY(QStringList countryNames READ countryNames NOTIFY regionChanged)
    /// The flags, in the order of the names: each { name: country name, flag: emoji }. Names without a
    /// flag are left out.
    Q_PROPERTY(QVariantList flags READ flags NOTIFY regionChanged)
    /// Colour of the caption and the name lines: white on the Black theme, black on the others.
    Q_PROPERTY(QColor textColor READ textColor NOTIFY textColorChanged)

public:
    explicit CountryController(QObject *parent = nullptr);
    ~CountryController() override;

    [[nodiscard]] Product *product() const;
    void setProduct(Product *product);
    [[nodiscard]] ProductViewModel *productViewModel() const;
    void setProductViewModel(ProductViewModel *model);

    [[nodiscard]] bool showsRegion() const { return !m_regionName.isEmpty(); }
    [[nodiscard]] QString regionName() const { return m_regionName; }
    [[nodiscard]] QStringList countryNames() const;
    [[nodiscard]] QVariantList flags() const;
    [[nodiscard]] QColor textColor() const;

    /// A tap on a country's flag: writes "Tapped on flag of <name>" to the console, nothing else.
    Q_INVOKABLE void tapFlag(const QString &countryName) const;

signals:
    void productChanged();
    void productViewModelChanged();
    void regionChanged();
    void textColorChanged();

private:
    void refreshRegion();

    const Country &m_country;
    ThemeWatcher *m_theme;
    QPointer<Product> m_product;
    QList<QMetaObject::Connection> m_productConnections;
    QString m_regionName;
};

} // namespace ostrel
