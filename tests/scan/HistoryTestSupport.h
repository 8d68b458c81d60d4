#pragma once

#include "FixtureProducts.h"

#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "data/ScannedProduct.h"
#include "data/StoreContext.h"
#include "platform/Localisation.h"
#include "platform/SettingsStore.h"

#include <QColor>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace ostrel::test {

/// A colour as Qt Quick may put it on screen at darkest: 8 bits a channel, rounded down. Each layer of a picture
/// (the theme's gradient, a card over it, a chip over that) may come out up to a step darker than computed.
inline QColor asDrawn(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    // The small lift keeps a channel that is a whole step in exact arithmetic from falling to the one below.
    const auto step = [](float channel) { return int(std::floor(channel * 255.0F + 1e-3F)); };
    return {step(rgb.redF()), step(rgb.greenF()), step(rgb.blueF())};
}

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
