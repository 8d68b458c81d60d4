#include "CompareTestProducts.h"
#include "FixtureServices.h"

#include "data/ScannedProduct.h"
#include "data/StoreContext.h"

#include <QDir>
#include <QQmlEngine>

#include <memory>

namespace {

// Histories of the compare tab's tests beyond the fixture services' one, each made on first use.
class InfoTestFixtures : public QObject
{
    Q_OBJECT
    /// 10,000 history entries (5,000 rows of tiles), the four compared products over and over: as long as a
    /// user's history gets, without storing 10,000 products.
    Q_PROPERTY(ostrel::ProductViewModel *longHistory READ longHistory CONSTANT)
    /// Two products, the older one named, the newer one with a name of nothing but blanks.
    Q_PROPERTY(ostrel::ProductViewModel *shortHistory READ shortHistory CONSTANT)

public:
    static constexpr int longHistoryEntries = 10000;

    [[nodiscard]] ostrel::ProductViewModel *longHistory()
    {
        if (!m_long) {
            const QList<ostrel::fixtures::FixtureProduct> products = ostrel::test::comparedProducts();
            m_long = std::make_unique<ostrel::fixtures::FixtureStore>(folder("long"), products);
            ostrel::ProductViewModel &model = m_long->productViewModel();
            for (qsizetype i = products.size(); i < longHistoryEntries; ++i) {
                ostrel::ScannedProduct *entry = model.viewContext()->createScannedProduct();
                entry->setId(QUuid::createUuid());
                entry->setProducts(m_long->product(products.at(i % products.size()).name));
            }
            model.saveContext();
        }
        return &m_long->productViewModel();
    }

    [[nodiscard]] ostrel::ProductViewModel *shortHistory()
    {
        if (!m_short) {
            QList<ostrel::fixtures::FixtureProduct> products = ostrel::test::comparedProducts().mid(0, 2);
            products[1].product.product_name = QStringLiteral(u" \u00a0\t\n");
            m_short = std::make_unique<ostrel::fixtures::FixtureStore>(folder("short"), products);
        }
        return &m_short->productViewModel();
    }

private:
    [[nodiscard]] QString folder(const char *name) const
    {
        const QString path = QDir(m_folder.path()).filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        return path;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<ostrel::fixtures::FixtureStore> m_long;
    std::unique_ptr<ostrel::fixtures::FixtureStore> m_short;
};

} // namespace

void ostrelQmlTestSetup(QQmlEngine *engine)
{
    ostrel::test::FixtureServices::install(engine);
    static InfoTestFixtures *fixtures = nullptr;
    if (!fixtures) {
        fixtures = new InfoTestFixtures; // lives for the whole run, as the services do
        // A test-only type: the test executable has no QML module of its own to declare it in.
        qmlRegisterSingletonInstance("Ostrel.InfoTest", 1, 0, "InfoTest", fixtures);
    }
}

#include "InfoQmlTestSetup.moc"
