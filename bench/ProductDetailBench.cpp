// Building the whole content of the product detail screen with 10,000 entries in the history: every
// section controller the screen declares, given its inputs the way QML gives them, every property and
// list row read once. A frame is 16 ms; opening the screen must fit in one.
#include "BenchHistory.h"
#include "data/AvoidanceSettings.h"
#include "data/PersistenceController.h"
#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "data/ScannedProduct.h"
#include "data/StoreContext.h"
#include "data/VerdictCache.h"
#include "platform/Localisation.h"
#include "platform/SettingsStore.h"
#include "product/BetterAlternativesController.h"
#include "product/CategoryListController.h"
#include "product/CountryController.h"
#include "product/IngredientInsightsController.h"
#include "product/IngredientsController.h"
#include "product/NutrimentsController.h"
#include "product/PosNegNutrimentsController.h"
#include "product/ProductDetailController.h"
#include "product/ResultController.h"
#include "product/SupplyChainController.h"
#include "product/VerdictEvidenceController.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QQmlParserStatus>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace ostrel {
namespace {

constexpr int historySize = 10'000;
// The history entry the screen is opened on; its categories share words with thousands of others, so
// the alternatives score thousands of candidates.
constexpr int shownEntry = 4;

/// The application's services over a store of `historySize` history entries, as after start-up: the
/// history loaded and analysed ahead. Two of the avoidance flags are on, as a user who set some has them.
class DetailScreenServices
{
public:
    [[nodiscard]] ProductViewModel &model() const { return *m_model; }
    [[nodiscard]] SettingsStore &settings() const { return *m_settings; }
    [[nodiscard]] Product *shown() const { return m_model->scannedProducts().at(shownEntry)->products(); }

    /// A view model as the application makes at start-up, over the same store: it loads the history
    /// and analyses it ahead; returns once that is done, or at once with `untilAnalysed` false.
    void restart(bool untilAnalysed = true)
    {
        m_model.reset();
        m_model = std::make_unique<ProductViewModel>(m_store->viewContext(), m_settings.get(), nullptr, nullptr);
        if (untilAnalysed)
            waitForPreparation(*m_model->verdictCache());
    }

    DetailScreenServices()
        : m_settings(std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("settings.ini"))))
        , m_store(std::make_unique<PersistenceController>(m_dir.filePath(QStringLiteral("ScannedProduct.sqlite"))))
    {
        m_settings->setBool(QStringLiteral("avoidanceProfileAvoidPalmOil"), true);
        m_settings->setBool(QStringLiteral("avoidanceProfileAvoidHighSugar"), true);
        fillHistory(*m_store->viewContext(), historySize);
        restart();
        if (m_model->scannedProducts().size() != historySize)
            qFatal("the benchmark history is incomplete");
    }

private:
    QTemporaryDir m_dir;
    Localisation m_language {QStringLiteral("en")};
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<PersistenceController> m_store;
    std::unique_ptr<ProductViewModel> m_model;
};

void setIfPresent(QObject &object, const char *name, const QVariant &value)
{
    if (object.metaObject()->indexOfProperty(name) >= 0)
        object.setProperty(name, value);
}

/// Every property of a section as QML would bind to it, and every row and role of its list models.
void readEverything(const QObject &section)
{
    const QMetaObject *meta = section.metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QVariant value = meta->property(i).read(&section);
        benchmark::DoNotOptimize(value.constData());
        if (const auto *model = value.value<QAbstractItemModel *>()) {
            const QList<int> roles = model->roleNames().keys();
            for (int row = 0; row < model->rowCount(); ++row) {
                for (const int role : roles)
                    benchmark::DoNotOptimize(model->data(model->index(row, 0), role));
            }
        }
    }
}

using Sections = std::vector<std::unique_ptr<QObject>>;

/// One section declared as in its QML file: its inputs set between the start and the end of the
/// declaration, the screen's appear action, then everything it shows read.
template <typename Section>
QObject &declare(Sections &sections, const QVariantMap &inputs)
{
    auto section = std::make_unique<Section>();
    auto *status = dynamic_cast<QQmlParserStatus *>(section.get());
    if (status)
        status->classBegin();
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it)
        setIfPresent(*section, it.key().toLatin1().constData(), it.value());
    if (status)
        status->componentComplete();
    if (section->metaObject()->indexOfMethod("appear()") >= 0)
        QMetaObject::invokeMethod(section.get(), "appear");
    readEverything(*section);
    sections.push_back(std::move(section));
    return *sections.back();
}

/// The detail screen's content for `product`, in the order the screen declares it (nutrition as a
/// list, as the screen opens).
Sections buildDetailContent(Product *product, ProductViewModel &model, SettingsStore &settings)
{
    const QVariantMap inputs {{QStringLiteral("product"), QVariant::fromValue(product)},
        {QStringLiteral("productViewModel"), QVariant::fromValue(&model)},
        {QStringLiteral("settings"), QVariant::fromValue(&settings)}, {QStringLiteral("availableWidth"), 350.0},
        {QStringLiteral("rowWidth"), 350.0}};
    const auto with = [&inputs](const QVariantMap &more) {
        QVariantMap all = inputs;
        all.insert(more);
        return all;
    };
    Sections sections;
    QObject &screen = declare<ProductDetailController>(sections, inputs);
    declare<CountryController>(sections, inputs);
    declare<CategoryListController>(sections, with({{QStringLiteral("categories"), screen.property("categories")}}));
    declare<ResultController>(sections, inputs);
    declare<VerdictEvidenceController>(sections, inputs);
    declare<IngredientInsightsController>(sections, inputs);
    declare<BetterAlternativesController>(sections, inputs);
    declare<IngredientsController>(sections, with({{QStringLiteral("ingredients"), product->ingredientsOrEmpty()}}));
    QObject &nutrition = declare<NutrimentsController>(sections, inputs);
    declare<SupplyChainController>(sections,
        with({{QStringLiteral("manufacturingPlaces"), product->manufacturing_placesOrEmpty()},
            {QStringLiteral("purchasePlaces"), product->purchase_placesOrEmpty()},
            {QStringLiteral("stores"), product->storesOrEmpty()}}));
    declare<PosNegNutrimentsController>(sections,
        with({{QStringLiteral("positiveNutriments"), nutrition.property("positiveNutriments")},
            {QStringLiteral("negativeNutriments"), nutrition.property("negativeNutriments")}}));
    return sections;
}

// What one screen leaves behind (allergens published a moment later, the report introduction timer)
// runs and goes away outside the measurement.
void closeScreen(Sections &sections)
{
    sections.clear();
    QCoreApplication::processEvents();
}

// Opened again on a product already shown: every analysis is kept.
void BM_OpenDetailScreen_Warm(benchmark::State &state)
{
    DetailScreenServices &services = runWide<DetailScreenServices>();
    Sections first = buildDetailContent(services.shown(), services.model(), services.settings());
    closeScreen(first);
    for (auto _ : state) {
        Sections sections = buildDetailContent(services.shown(), services.model(), services.settings());
        state.PauseTiming();
        closeScreen(sections);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDetailScreen_Warm)->Unit(benchmark::kMillisecond);

// The first screen opened after start-up: the history was analysed ahead when it loaded, the shown
// product's own insights and every section are made for the first time.
void BM_OpenDetailScreen_FirstAfterStart(benchmark::State &state)
{
    DetailScreenServices &services = runWide<DetailScreenServices>();
    for (auto _ : state) {
        state.PauseTiming();
        services.restart();
        state.ResumeTiming();
        Sections sections = buildDetailContent(services.shown(), services.model(), services.settings());
        state.PauseTiming();
        closeScreen(sections);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDetailScreen_FirstAfterStart)->Unit(benchmark::kMillisecond)->Iterations(20);

// Opened at once after start-up, while the history is still being analysed on the workers: no section may
// analyse it on the main thread meanwhile (the alternatives show their placeholder until the analysis is done).
void BM_OpenDetailScreen_DuringPreparation(benchmark::State &state)
{
    DetailScreenServices &services = runWide<DetailScreenServices>();
    for (auto _ : state) {
        state.PauseTiming();
        services.restart(false);
        state.ResumeTiming();
        Sections sections = buildDetailContent(services.shown(), services.model(), services.settings());
        state.PauseTiming();
        VerdictCache &cache = *services.model().verdictCache();
        if (!cache.isPreparing())
            state.SkipWithError("the history was analysed before the screen opened");
        waitForPreparation(cache);
        closeScreen(sections);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDetailScreen_DuringPreparation)->Unit(benchmark::kMillisecond)->Iterations(20);

// Opened right after a language switch: the texts of the shown product are made again in the new
// language; what the alternatives read of the history does not depend on it and is kept.
void BM_OpenDetailScreen_AfterLanguageSwitch(benchmark::State &state)
{
    DetailScreenServices &services = runWide<DetailScreenServices>();
    for (auto _ : state) {
        state.PauseTiming();
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &languageChange);
        state.ResumeTiming();
        Sections sections = buildDetailContent(services.shown(), services.model(), services.settings());
        state.PauseTiming();
        closeScreen(sections);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDetailScreen_AfterLanguageSwitch)->Unit(benchmark::kMillisecond);

// The verdict card coming on screen again, as the screen declares it (its verdict from the shared cache), or
// without a view model (the verdict computed afresh each time).
void BM_VerdictCardAppears(benchmark::State &state)
{
    DetailScreenServices &services = runWide<DetailScreenServices>();
    ResultController card;
    if (state.range(0) != 0)
        card.setProductViewModel(&services.model());
    card.setProduct(services.shown());
    for (auto _ : state)
        card.appear();
}
BENCHMARK(BM_VerdictCardAppears)->ArgName("fromCache")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The alternatives with nothing analysed ahead, every history product analysed on the spot: what a
// screen opened before the preparation after start-up ends would pay if the alternatives did not wait for it.
void BM_Alternatives_NothingAnalysed(benchmark::State &state)
{
    DetailScreenServices &services = runWide<DetailScreenServices>();
    const QList<ScannedProduct *> history = services.model().scannedProducts();
    const AvoidanceProfile profile = avoidanceProfileFromSettings(services.settings());
    for (auto _ : state) {
        state.PauseTiming();
        auto cache = std::make_unique<VerdictCache>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(cache->recommendations(*services.shown(), history, profile, 3));
        state.PauseTiming();
        cache.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Alternatives_NothingAnalysed)->Unit(benchmark::kMillisecond)->Iterations(3);

// For comparison, the alternatives as the engine computes them without the cache: every history
// product's data read and its verdict, words and alerts worked out on every call.
void BM_Alternatives_WithoutCache(benchmark::State &state)
{
    DetailScreenServices &services = runWide<DetailScreenServices>();
    const QList<ScannedProduct *> history = services.model().scannedProducts();
    const AvoidanceProfile profile = avoidanceProfileFromSettings(services.settings());
    for (auto _ : state) {
        HistoryProducts facts;
        facts.reserve(history.size());
        for (const ScannedProduct *entry : history)
            facts.append(entry->products()->facts());
        const AdditiveChecker checker;
        benchmark::DoNotOptimize(recommendations(services.shown()->facts(), facts, profile, 3, checker));
    }
}
BENCHMARK(BM_Alternatives_WithoutCache)->Unit(benchmark::kMillisecond)->Iterations(3);

// Analysing a loaded history ahead, as after start-up: Time is the wall time until every product is
// analysed (on every core but one), CPU the main thread's share (reading the products for the workers,
// keeping their results, laying out the alternatives' table), spread over many turns of the event loop.
void BM_PrepareHistory(benchmark::State &state)
{
    DetailScreenServices &services = runWide<DetailScreenServices>();
    const QList<ScannedProduct *> history = services.model().scannedProducts();
    for (auto _ : state) {
        state.PauseTiming();
        auto cache = std::make_unique<VerdictCache>();
        state.ResumeTiming();
        cache->prepare(history);
        waitForPreparation(*cache);
        state.PauseTiming();
        cache.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrepareHistory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
} // namespace ostrel
