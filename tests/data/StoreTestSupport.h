#pragma once

#include "data/PersistenceController.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace ostrel::test {

/// A store file in a fresh temporary folder, with a way to close and reopen it as a later run would.
class StoreFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        open();
    }

    [[nodiscard]] QString storePath() const { return m_dir.filePath(QStringLiteral("ScannedProduct.sqlite")); }

    void open()
    {
        m_store = std::make_unique<PersistenceController>(storePath());
        ASSERT_TRUE(m_store->isLoaded()) << m_store->loadError().toStdString();
    }

    void reopen()
    {
        m_store.reset();
        open();
    }

    [[nodiscard]] StoreContext *context() const { return m_store->viewContext(); }

    /// Runs one statement on the store's own connection (to break or inspect the file).
    bool sql(const QString &statement) const
    {
        QSqlQuery query(m_store->database());
        return query.exec(statement);
    }

    /// A single-value query on the store's connection.
    QVariant sqlValue(const QString &statement) const
    {
        QSqlQuery query(m_store->database());
        if (!query.exec(statement) || !query.next())
            return {};
        return query.value(0);
    }

    /// A history entry with its product and nutrient record, as a barcode lookup builds it.
    ScannedProduct *addScan(const QString &code, const QString &name = QStringLiteral("Product"))
    {
        ScannedProduct *entry = context()->createScannedProduct();
        entry->setId(QUuid::createUuid());
        entry->setUserDefaultsKey(QStringLiteral("SomeUserDefaultsKey"));
        Product *product = context()->createProduct();
        product->setCode(code);
        product->setProduct_name(name);
        Nutriments *nutriments = context()->createNutriments();
        nutriments->setSugars(12.5);
        product->setNutriments(nutriments);
        entry->setProducts(product);
        return entry;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<PersistenceController> m_store;
};

} // namespace ostrel::test
