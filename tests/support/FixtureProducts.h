#pragma once

#include "data/ApiProduct.h"

#include <QList>
#include <QString>

#include <memory>

class QTemporaryDir;

namespace ostrel {

class PersistenceController;
class Product;
class ProductViewModel;
class SettingsStore;

namespace fixtures {

/// One product the screens are shown with, and the name tests and screenshots use for it.
struct FixtureProduct
{
    QString name; ///< "vegan", "non_vegan", "no_data", "markup", or "off_<barcode>" for a recorded answer
    ApiProduct product;
};

/// The hand-made products: a vegan one with a vegan label; a non-vegan one with reasons, warnings,
/// alcohol, allergens and GMO ingredients; one with nothing but its barcode; and one whose every text
/// holds markup ("<b>", "<img src=...>", "&amp;") that must show literally.
[[nodiscard]] QList<FixtureProduct> handmadeProducts();

/// The recorded Open Food Facts answers of tests/fixtures/off, in file-name order.
[[nodiscard]] QList<FixtureProduct> recordedProducts();

/// A store, a settings file and a product view model in one folder, filled with products and saved:
/// what the screen tests and the screenshot tool show. The history holds the products in the given order.
class FixtureStore
{
public:
    FixtureStore(const QString &folder, const QList<FixtureProduct> &products);
    ~FixtureStore();

    [[nodiscard]] SettingsStore &settings() const { return *m_settings; }
    [[nodiscard]] ProductViewModel &productViewModel() const { return *m_model; }
    /// The stored product of a fixture, or null when there is none of that name.
    [[nodiscard]] Product *product(const QString &name) const;
    /// The fixture names, in history order.
    [[nodiscard]] QStringList names() const;

private:
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<PersistenceController> m_store;
    std::unique_ptr<ProductViewModel> m_model;
    QList<std::pair<QString, Product *>> m_products;
};

} // namespace fixtures
} // namespace ostrel
