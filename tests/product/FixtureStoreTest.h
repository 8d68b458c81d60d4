#pragma once

#include "FixtureProducts.h"

#include "data/Product.h"
#include "platform/Localisation.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace ostrel::test {

/// The hand-made products and "database_says", a product the database's own ingredient analysis calls
/// non-vegan, whose text also names cheese and the additive E471.
[[nodiscard]] inline QList<fixtures::FixtureProduct> productsWithDatabaseVerdict()
{
    ApiProduct databaseSays;
    databaseSays.code = QStringLiteral("4000000000011");
    databaseSays.product_name = QStringLiteral("Cheese crackers");
    databaseSays.ingredients_text = QStringLiteral("wheat flour, cheese 20%, E471");
    databaseSays.additives_tags = QStringList {QStringLiteral("en:e471")};
    databaseSays.ingredients_analysis_tags = QStringList {QStringLiteral("en:non-vegan")};
    return fixtures::handmadeProducts()
        + QList<fixtures::FixtureProduct> {{QStringLiteral("database_says"), databaseSays}};
}

/// A test over fixture products in a store of its own, with the English tables installed (the engine's
/// findings and the computed texts are compared as a user reads them): the store, its settings and view
/// model, and the products by fixture name.
class FixtureStoreTest : public ::testing::Test
{
protected:
    /// Fills a new store with `products`; call it under ASSERT_NO_FATAL_FAILURE.
    void open(const QList<fixtures::FixtureProduct> &products)
    {
        ASSERT_TRUE(m_dir.isValid());
        m_store = std::make_unique<fixtures::FixtureStore>(m_dir.path(), products);
    }

    /// The stored product of a fixture; null when there is none of that name.
    [[nodiscard]] Product *product(const char *name) const { return m_store->product(QString::fromLatin1(name)); }

    Localisation m_english {QStringLiteral("en")};
    QTemporaryDir m_dir;
    std::unique_ptr<fixtures::FixtureStore> m_store;
};

} // namespace ostrel::test
