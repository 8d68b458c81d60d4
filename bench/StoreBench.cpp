/*
 * Measures the history store holding 10,000 entries: opening it and loading every entry, saving
 * one new lookup's records with or without a picture, and saving followed by a full reload.
 * FilledStore writes the database once per process into a temporary directory, and each benchmark
 * opens its own PersistenceController on that file. The save benchmarks write into the shared
 * file, so its entry count grows past historySize as they run.
 */
#include "data/PersistenceController.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

namespace ostrel {
namespace {

constexpr int historySize = 10'000;
constexpr qsizetype imageBytes = 16 * 1024; // a product picture as the lookup stores it

// One history entry with every attribute a barcode lookup writes.
ScannedProduct *addLookupScan(StoreContext *context, int n, bool withImage)
{
    ScannedProduct *entry = context->createScannedProduct();
    entry->setId(QUuid::createUuid());
    entry->setUserDefaultsKey(QStringLiteral("SomeUserDefaultsKey"));
    Product *product = context->createProduct();
    // Codes are 3,000,000,000,000 plus n, so n = 42 gives "3000000000042", one distinct code per
    // n.
    product->setCode(QString::number(3'000'000'000'000LL + n));
    product->setProduct_name(QStringLiteral("Hazelnut spread with cocoa %1").arg(n));
    // Brands repeat every 300 entries, giving the store shared values as well as distinct ones.
    product->setBrands(QStringLiteral("Brand %1").arg(n % 300));
    product->setAllergens(QStringLiteral("en:milk,en:nuts,en:soybeans"));
    product->setCategories(QStringLiteral("Spreads, Sweet spreads, Cocoa and hazelnuts spreads, Breakfasts"));
    product->setCountries(QStringLiteral("France, Germany, Italy, Spain"));
    product->setImage_url(QStringLiteral("https://images.openfoodfacts.org/images/products/%1/front_en.jpg").arg(n));
    product->setIngredients(QStringLiteral(
        "Sugar, palm oil, hazelnuts 13%, skimmed milk powder 8.7%, fat-reduced cocoa 7.4%, emulsifier: lecithins "
        "(soya), vanillin. May contain traces of other nuts. Produced in a factory that also handles peanuts."));
    product->setAdditives_tags(QStringList {QStringLiteral("en:e322"), QStringLiteral("en:e322i")});
    product->setIngredients_analysis_tags(
        QStringList {QStringLiteral("en:palm-oil"), QStringLiteral("en:non-vegan"), QStringLiteral("en:vegetarian")});
    product->setLabels(QStringList {QStringLiteral("en:green-dot"), QStringLiteral("Sustainable palm oil")});
    product->setManufacturing_places(QStringLiteral("Villers-Écalles, France"));
    product->setPurchase_places(QStringLiteral("Paris"));
    product->setStores(QStringLiteral("Carrefour, Leclerc"));
    if (withImage)
        product->setImageData(QByteArray(imageBytes, char(n % 251)));
    Nutriments *nutriments = context->createNutriments();
    nutriments->setEnergy_kcal(539);
    nutriments->setFat(30.9);
    nutriments->setSaturated_fat(10.6);
    nutriments->setCarbohydrates(57.5);
    nutriments->setSugars(56.3);
    nutriments->setFiber(0);
    nutriments->setProteins(6.3);
    nutriments->setSalt(0.107);
    product->setNutriments(nutriments);
    entry->setProducts(product);
    return entry;
}

// A store file holding `historySize` entries, written once per process and shared by the benchmarks.
class FilledStore
{
public:
    static const FilledStore &get()
    {
        // A function-local static is built on the first call only, so the fill happens once; its
        // temporary directory lives until the process exits.
        static const FilledStore store;
        return store;
    }
    [[nodiscard]] QString path() const { return m_dir.filePath(QStringLiteral("ScannedProduct.sqlite")); }

private:
    FilledStore()
    {
        // The controller goes out of scope at the end of the constructor, before any benchmark
        // opens the same path.
        PersistenceController controller(path());
        for (int n = 0; n < historySize; ++n)
            addLookupScan(controller.viewContext(), n, true);
        const SaveResult saved = controller.viewContext()->save();
        // Every benchmark relies on the full file, so a failed fill stops the process instead of
        // measuring a partial store.
        if (!saved.ok())
            qFatal("cannot fill the benchmark store: %s", qPrintable(saved.error));
    }
    QTemporaryDir m_dir;
};

// What the application does at start: open the store and load the whole history.
void BM_OpenStoreAndLoadHistory(benchmark::State &state)
{
    const QString path = FilledStore::get().path();
    for (auto _ : state) {
        // The timed part covers both constructing the controller, which opens the file, and the
        // full fetch.
        auto controller = std::make_unique<PersistenceController>(path);
        const auto history = controller->viewContext()->fetchScannedProducts();
        if (history.records.size() != historySize)
            state.SkipWithError("history incomplete");
        benchmark::DoNotOptimize(history.records.data());
        // Closing is not part of the start; the application never does it.
        state.PauseTiming();
        controller.reset();
        state.ResumeTiming();
    }
}
// Wall time, because the disk work of opening and reading is what this measures.
BENCHMARK(BM_OpenStoreAndLoadHistory)->Unit(benchmark::kMillisecond)->UseRealTime();

// One barcode lookup's records created and saved into a store that already holds the history.
void BM_SaveOneNewScan(benchmark::State &state)
{
    PersistenceController controller(FilledStore::get().path());
    // The history is fetched once before timing, so each save runs with the entries already
    // loaded, as after start-up.
    StoreContext *context = controller.viewContext();
    (void)context->fetchScannedProducts();
    // New entries are numbered after the fill's 0 to 9,999.
    int n = historySize;
    for (auto _ : state) {
        // Argument 0 saves without picture data; argument 1 adds the 16 KiB picture.
        addLookupScan(context, n++, state.range(0) != 0);
        const SaveResult saved = context->save();
        if (!saved.ok())
            state.SkipWithError(qPrintable(saved.error));
    }
}
BENCHMARK(BM_SaveOneNewScan)->Arg(0)->Arg(1)->ArgName("image")->Unit(benchmark::kMillisecond)->UseRealTime();

// The save as the view model does it: write, then reload the history in the store's order.
void BM_SaveOneNewScanAndReloadHistory(benchmark::State &state)
{
    PersistenceController controller(FilledStore::get().path());
    StoreContext *context = controller.viewContext();
    (void)context->fetchScannedProducts();
    // Numbered from 20,000, after the fill's entries and the first entries the previous save
    // benchmark adds.
    int n = 2 * historySize;
    for (auto _ : state) {
        addLookupScan(context, n++, true);
        if (!context->save().ok())
            state.SkipWithError("save failed");
        // Using the reloaded count keeps the fetch from being optimised away, so the reload stays
        // in the timing.
        benchmark::DoNotOptimize(context->fetchScannedProducts().records.size());
    }
}
BENCHMARK(BM_SaveOneNewScanAndReloadHistory)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace ostrel
