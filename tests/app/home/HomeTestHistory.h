#pragma once

#include "FixtureProducts.h"
#include "data/ApiNutriments.h"
#include "data/ApiProduct.h"
#include "data/ProductViewModel.h"
#include "data/ScannedProduct.h"
#include "data/StoreContext.h"

#include <QUuid>

#include <memory>
#include <optional>

namespace ostrel::test {

/// What decides a history product's verdict for the home screen's rings.
enum class Verdict
{
    vegan, ///< the database's analysis says vegan
    nonVegan, ///< the database's analysis says non-vegan
    mayContain, ///< only an additive of uncertain source
    unknown, ///< no data at all
};

/// One history entry: a product with a verdict and an alcohol value (none: no nutrients at all), or an entry
/// without a product.
struct HistoryEntry
{
    std::optional<Verdict> verdict;
    std::optional<double> alcohol;
};

inline HistoryEntry entry(Verdict verdict, std::optional<double> alcohol = std::nullopt)
{
    return {verdict, alcohol};
}

inline HistoryEntry entryWithoutProduct()
{
    return {};
}

inline fixtures::FixtureProduct homeProduct(int number, Verdict verdict, std::optional<double> alcohol)
{
    ApiProduct product;
    product.code = QStringLiteral("20000000%1").arg(number, 5, 10, QLatin1Char('0'));
    switch (verdict) {
    case Verdict::vegan:
        product.ingredients_analysis_tags = QStringList {QStringLiteral("en:vegan")};
        break;
    case Verdict::nonVegan:
        product.ingredients_analysis_tags = QStringList {QStringLiteral("en:non-vegan")};
        break;
    case Verdict::mayContain:
        product.additives_tags = QStringList {QStringLiteral("en:e471")};
        break;
    case Verdict::unknown:
        break;
    }
    if (alcohol) {
        ApiNutriments values;
        values.alcohol = *alcohol;
        product.nutriments = values;
    }
    return {QStringLiteral("p%1").arg(number), product};
}

/// Stores `entries` in a fixture store in `folder`: the products first, then the entries without one, so
/// the view model's history holds them all.
inline std::unique_ptr<fixtures::FixtureStore> storeWith(const QString &folder, const QList<HistoryEntry> &entries)
{
    QList<fixtures::FixtureProduct> products;
    int productless = 0;
    for (const HistoryEntry &wanted : entries) {
        if (wanted.verdict)
            products.append(homeProduct(int(products.size()), *wanted.verdict, wanted.alcohol));
        else
            ++productless;
    }
    auto store = std::make_unique<fixtures::FixtureStore>(folder, products);
    if (productless > 0) {
        ProductViewModel &model = store->productViewModel();
        for (int i = 0; i < productless; ++i) {
            ScannedProduct *bare = model.viewContext()->createScannedProduct();
            bare->setId(QUuid::createUuid());
            bare->setUserDefaultsKey(QStringLiteral("SomeUserDefaultsKey"));
        }
        model.saveContext();
    }
    return store;
}

} // namespace ostrel::test
