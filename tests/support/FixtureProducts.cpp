/*
 * Builds the products that tests and screenshots show, and loads them into an on-disk store.
 * handmadeProducts builds four products in code, and recordedProducts decodes the JSON answers in
 * the fixtures folder. FixtureStore writes each product's records plus one history entry per
 * product, saves once, and only then creates the view model over the saved context. It keeps a
 * name-to-record list in insertion order, which product() and names() read. Its destructor drops
 * the model before the store.
 */
#include "FixtureProducts.h"

#include "data/PersistenceController.h"
#include "data/Product.h"
#include "data/ProductRecords.h"
#include "data/ProductResponse.h"
#include "data/ProductViewModel.h"
#include "data/ScannedProduct.h"
#include "data/StoreContext.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace ostrel::fixtures {

namespace {

// Only kcal, fat, sugars, proteins and alcohol vary. Saturated fat is a quarter of fat and
// carbohydrates are twice the sugars, while fiber and salt are fixed. For example, nutriments(46,
// 1.5, 4.1, 0.6, 0) gives saturated fat 0.375 and carbohydrates 8.2.
ApiNutriments nutriments(double kcal, double fat, double sugars, double proteins, double alcohol)
{
    ApiNutriments values;
    values.energy_kcal = kcal;
    values.fat = fat;
    values.saturated_fat = fat / 4;
    values.sugars = sugars;
    values.carbohydrates = sugars * 2;
    values.proteins = proteins;
    values.fiber = 3.1;
    values.salt = 0.4;
    values.alcohol = alcohol;
    return values;
}

} // namespace

QList<FixtureProduct> handmadeProducts()
{
    QList<FixtureProduct> products;

    ApiProduct vegan;
    vegan.code = QStringLiteral("4006040008703");
    vegan.product_name = QStringLiteral("Oat & Hazelnut Drink");
    vegan.brands = QStringLiteral("Green Fields");
    vegan.categories = QStringLiteral("Plant-based foods, Beverages, Plant milks, Oat drinks");
    vegan.ingredients_text
        = QStringLiteral("Water, oats 12%, hazelnuts 2%, sunflower oil, sea salt, calcium carbonate");
    vegan.labels = QStringList {QStringLiteral("Vegan"), QStringLiteral("Organic")};
    vegan.ingredients_analysis_tags
        = QStringList {QStringLiteral("en:palm-oil-free"), QStringLiteral("en:vegan"), QStringLiteral("en:vegetarian")};
    vegan.additives_tags = QStringList {QStringLiteral("en:e170")};
    vegan.manufacturing_places = QStringLiteral("Hamburg, Germany");
    vegan.purchase_places = QStringLiteral("Berlin");
    vegan.stores = QStringLiteral("Bio Markt, Edeka");
    vegan.countries = QStringLiteral("Germany");
    vegan.nutriments = nutriments(46, 1.5, 4.1, 0.6, 0);
    products.append({QStringLiteral("vegan"), vegan});

    ApiProduct nonVegan;
    nonVegan.code = QStringLiteral("8001234567895");
    nonVegan.product_name = QStringLiteral("Tiramisu Liqueur Cake");
    nonVegan.brands = QStringLiteral("Dolce Casa");
    nonVegan.categories = QStringLiteral("Desserts, Cakes, Frozen desserts");
    nonVegan.ingredients_text = QStringLiteral(
        "Sugar, wheat flour, mascarpone (milk), eggs, gelatine, marsala wine, cocoa, palm oil, soy lecithin, "
        "glucose syrup, honey, natural flavouring, E120, E471, may contain traces of nuts");
    nonVegan.allergens = QStringLiteral("en:milk, en:eggs, en:gluten");
    nonVegan.labels = QStringList {QStringLiteral("Made in Italy")};
    // No "en:non-vegan" tag: the database's own verdict would decide alone and leave no findings, while this
    // product is the one whose verdict shows reasons and warnings.
    nonVegan.ingredients_analysis_tags = QStringList {QStringLiteral("en:palm-oil")};
    nonVegan.additives_tags
        = QStringList {QStringLiteral("en:e120"), QStringLiteral("en:e471"), QStringLiteral("en:e322")};
    nonVegan.manufacturing_places = QStringLiteral("Verona, Italy");
    nonVegan.stores = QStringLiteral("Coop");
    nonVegan.nutriments = nutriments(355, 22.5, 31.0, 5.2, 1.8);
    products.append({QStringLiteral("non_vegan"), nonVegan});

    // Only the barcode is set, so every other field keeps its ApiProduct default.
    ApiProduct noData;
    noData.code = QStringLiteral("1405000000000");
    products.append({QStringLiteral("no_data"), noData});

    // Tags and entities are kept as literal text in every field. The ingredient list ends with
    // "Salt & pepper" unescaped, so escaped and plain ampersands appear in the same text.
    ApiProduct markup;
    markup.code = QStringLiteral("3000000000017");
    markup.product_name = QStringLiteral("<b>Bold</b> Salt &amp; Pepper <img src=\"x.png\">");
    markup.brands = QStringLiteral("<i>Brand</i> &amp; Co");
    markup.categories = QStringLiteral("<b>Snacks</b>, Salt &amp; pepper, <img src=x>");
    markup.ingredients_text
        = QStringLiteral("Potatoes, <b>milk</b> powder, salt &amp; pepper, <img src=\"x.png\">, Salt & pepper");
    markup.labels = QStringList {QStringLiteral("<b>label</b>")};
    markup.manufacturing_places = QStringLiteral("<b>Factory</b> &amp; Co");
    markup.purchase_places = QStringLiteral("<a href=\"http://example.invalid\">link</a>");
    markup.stores = QStringLiteral("<u>Store</u>");
    markup.nutriments = nutriments(520, 30, 2, 6, 0);
    products.append({QStringLiteral("markup"), markup});

    return products;
}

QList<FixtureProduct> recordedProducts()
{
    QList<FixtureProduct> products;
    // OSTREL_FIXTURES_DIR is a string literal macro, pasted together with "/off" at compile time.
    const QDir folder(QStringLiteral(OSTREL_FIXTURES_DIR "/off"));
    // QDir::Name sorts the files by name, which gives the file-name order. A file that cannot be
    // opened is skipped without notice.
    for (const QString &file : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile answer(folder.filePath(file));
        if (!answer.open(QIODevice::ReadOnly))
            continue;
        const auto decoded = ProductResponse::decode(answer.readAll());
        // Decoding yields a variant. Only a ProductResponse with status 1 is kept, and every other
        // alternative or status is dropped. The name is "off_" plus the file name without its last
        // suffix, so "123.json" becomes "off_123".
        if (const auto *response = std::get_if<ProductResponse>(&decoded); response && response->status == 1)
            products.append({QStringLiteral("off_") + QFileInfo(file).completeBaseName(), response->product});
    }
    return products;
}

FixtureStore::FixtureStore(const QString &folder, const QList<FixtureProduct> &products)
    : m_settings(std::make_unique<SettingsStore>(QDir(folder).filePath(QStringLiteral("settings.ini"))))
    , m_store(std::make_unique<PersistenceController>(QDir(folder).filePath(QStringLiteral("ScannedProduct.sqlite"))))
{
    StoreContext &context = *m_store->viewContext();
    for (const FixtureProduct &fixture : products) {
        // Each product gets its own history entry with a fresh UUID, and every entry shares the
        // same user defaults key.
        Product *product = createProductRecords(context, fixture.product);
        ScannedProduct *entry = context.createScannedProduct();
        entry->setId(QUuid::createUuid());
        entry->setUserDefaultsKey(QStringLiteral("SomeUserDefaultsKey"));
        entry->setProducts(product);
        // Names are not checked for uniqueness. When a name repeats, product() finds the first
        // entry.
        m_products.append({fixture.name, product});
    }
    // A single save commits all the records and entries together.
    context.save();
    // The model is created only after the save, on the same context and settings. Its last two
    // arguments are null.
    m_model = std::make_unique<ProductViewModel>(&context, m_settings.get(), nullptr, nullptr);
}

FixtureStore::~FixtureStore()
{
    // The model is released first, then the store. m_settings is destroyed after this body, so it
    // outlives both.
    m_model.reset();
    m_store.reset();
}

// This is a linear search that returns the first entry whose name matches, or null when none does.
Product *FixtureStore::product(const QString &name) const
{
    for (const auto &[fixtureName, product] : m_products) {
        if (fixtureName == name)
            return product;
    }
    return nullptr;
}

// The names come out in insertion order, which is the order in which the history entries were
// created.
QStringList FixtureStore::names() const
{
    QStringList names;
    for (const auto &entry : m_products)
        names.append(entry.first);
    return names;
}

} // namespace ostrel::fixtures
