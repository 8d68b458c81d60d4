#pragma once

#include "FixtureProducts.h"

#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "data/ScannedProduct.h"
#include "data/StoreContext.h"
#include "platform/Localisation.h"
#include "platform/SettingsStore.h"

#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace ostrel::test {

/// The scan tab's history over the hand-made fixture products (history: vegan, non_vegan, no_data, markup),
/// with the English tables installed, and ways to add the entries the fixtures lack: a second entry of a
/// product (an offline re-scan) and an entry without a product.
class HistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_store = std::make_unique<fixtures::FixtureStore>(m_dir.path(), fixtures::handmadeProducts());
    }

    [[nodiscard]] Product *product(const char *name) const { return m_store->product(QString::fromLatin1(name)); }
    [[nodiscard]] ProductViewModel &model() const { return m_store->productViewModel(); }
    [[nodiscard]] SettingsStore &settings() const { return m_store->settings(); }
    [[nodiscard]] QList<ScannedProduct *> history() const { return model().scannedProducts(); }

    /// Appends a history entry for `product` (null: an entry without one), saves and reloads the history.
    ScannedProduct *addEntry(Product *product)
    {
        StoreContext &context = *model().viewContext();
        ScannedProduct *entry = context.createScannedProduct();
        entry->setId(QUuid::createUuid());
        if (product)
            entry->setProducts(product);
        EXPECT_TRUE(model().saveContext());
        return entry;
    }

    Localisation m_english {QStringLiteral("en")};
    QTemporaryDir m_dir;
    std::unique_ptr<fixtures::FixtureStore> m_store;
};

} // namespace ostrel::test
