// The home screen's visit with 10,000 entries in the history: counting the visit, drawing the fact and the
// two shares, as after start-up (the history analysed ahead) and after a product changed since (every
// entry's analysis is checked against its record again). A visit must fit in a frame, 16 ms. For scale,
// the shares over a history nothing has analysed yet, which the screen waits for instead of computing.
#include "BenchHistory.h"
#include "app/home/HomeController.h"
#include "app/home/HomeShares.h"
#include "data/PersistenceController.h"
#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "data/ScannedProduct.h"
#include "data/StoreContext.h"
#include "data/VerdictCache.h"
#include "platform/Localisation.h"
#include "platform/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

namespace ostrel {
namespace {

constexpr int historySize = 10'000;

/// A store of `historySize` entries and a view model over it that has analysed the history ahead, as the
/// application has shortly after start-up.
class HomeServices
{
public:
    [[nodiscard]] ProductViewModel &model() const { return *m_model; }
    [[nodiscard]] SettingsStore &settings() const { return *m_settings; }

    HomeServices()
        : m_settings(std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("settings.ini"))))
        , m_store(std::make_unique<PersistenceController>(m_dir.filePath(QStringLiteral("ScannedProduct.sqlite"))))
    {
        fillHistory(*m_store->viewContext(), historySize);
        m_model = std::make_unique<ProductViewModel>(m_store->viewContext(), m_settings.get(), nullptr, nullptr);
        waitForPreparation(*m_model->verdictCache());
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

// One whole visit: the counter written to the settings file, a fact drawn, the shares computed.
void BM_HomeVisit_Analysed(benchmark::State &state)
{
    HomeServices &services = runWide<HomeServices>();
    HomeController controller;
    controller.setProductViewModel(&services.model());
    controller.setSettings(&services.settings());
    for (auto _ : state) {
        controller.refresh();
        if (controller.sharesPending())
            state.SkipWithError("the shares waited for an analysis");
        benchmark::DoNotOptimize(controller.nonVeganPercent());
    }
    state.counters["nonVeganPercent"] = controller.nonVeganPercent();
    state.counters["veganPercent"] = controller.veganPercent();
}
BENCHMARK(BM_HomeVisit_Analysed)->Unit(benchmark::kMillisecond);

// The shares alone, the history analysed and unchanged since.
void BM_HomeShares_Analysed(benchmark::State &state)
{
    ProductViewModel &model = runWide<HomeServices>().model();
    for (auto _ : state)
        benchmark::DoNotOptimize(homeShares(tallyHistory(model.scannedProducts(), *model.verdictCache())));
}
BENCHMARK(BM_HomeShares_Analysed)->Unit(benchmark::kMillisecond);

// The shares alone after one product of the history changed: every analysis is checked against its
// record's revision once, and the changed product is analysed again on the spot.
void BM_HomeShares_AfterAnEdit(benchmark::State &state)
{
    HomeServices &services = runWide<HomeServices>();
    ProductViewModel &model = services.model();
    Product *edited = model.scannedProducts().at(historySize / 2)->products();
    int edit = 0;
    for (auto _ : state) {
        state.PauseTiming();
        edited->setText(Product::Text::product_name, QStringLiteral("Edited %1").arg(++edit));
        state.ResumeTiming();
        benchmark::DoNotOptimize(homeShares(tallyHistory(model.scannedProducts(), *model.verdictCache())));
    }
}
BENCHMARK(BM_HomeShares_AfterAnEdit)->Unit(benchmark::kMillisecond);

// For scale: the shares with a cache that has analysed nothing, so every product is analysed on the spot.
void BM_HomeShares_NothingAnalysed(benchmark::State &state)
{
    HomeServices &services = runWide<HomeServices>();
    const QList<ScannedProduct *> history = services.model().scannedProducts();
    for (auto _ : state) {
        state.PauseTiming();
        auto cache = std::make_unique<VerdictCache>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(homeShares(tallyHistory(history, *cache)));
        state.PauseTiming();
        cache.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HomeShares_NothingAnalysed)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace ostrel
