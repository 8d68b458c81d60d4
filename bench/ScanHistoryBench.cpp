// The scan tab's history with 10,000 entries, drawn offscreen at phone size: from making the content to its
// first frame on screen, and the frames while the list scrolls through a few thousand cards. Opening must
// stay under 100 ms; a frame, under 16 ms.
#include "data/PersistenceController.h"
#include "data/Product.h"
#include "data/ProductRecords.h"
#include "data/ProductResponse.h"
#include "data/ProductViewModel.h"
#include "data/SavedProductIdentifiers.h"
#include "data/ScannedProduct.h"
#include "data/StoreContext.h"
#include "data/VerdictCache.h"
#include "platform/Localisation.h"
#include "platform/SettingsStore.h"
#include "scan/ScanServices.h"

#include "BenchHistory.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <ctime>
#include <memory>

Q_IMPORT_QML_PLUGIN(Ostrel_ScanPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_ProductPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_DataPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_PlatformPlugin)

namespace ostrel {
namespace {

constexpr int historySize = 10'000;

/// The benchmarks' varied products, without picture addresses: nothing is downloaded, every card draws its
/// stand-in.
QList<ApiProduct> historyProducts()
{
    QList<ApiProduct> products = variedProducts(historySize);
    for (ApiProduct &product : products)
        product.image_url.reset();
    return products;
}

/// The application's services over a store of `historySize` entries, with a few products on the shopping
/// list and two avoidance flags on, and a QML engine with them installed.
class ScanTabServices
{
public:
    [[nodiscard]] ProductViewModel &model() const { return *m_model; }
    [[nodiscard]] QQmlEngine &engine() const { return *m_engine; }

    /// A view model as the application makes at start-up; returns once the history is analysed, or at
    /// once with `untilAnalysed` false.
    void restart(bool untilAnalysed)
    {
        m_engine.reset();
        m_services.reset();
        m_model.reset();
        m_model = std::make_unique<ProductViewModel>(m_store->viewContext(), m_settings.get(), nullptr, nullptr);
        m_viewModel = m_model.get();
        m_services = std::make_unique<ScanServices>(&m_viewModel, m_settings.get(), nullptr, QString());
        ScanServices::install(m_services.get());
        m_engine = std::make_unique<QQmlEngine>();
        // Where the application's modules are (Qt 6.5 looks there by default).
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        if (untilAnalysed)
            waitForPreparation(*m_model->verdictCache());
    }

    ScanTabServices()
        : m_settings(std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("settings.ini"))))
        , m_store(std::make_unique<PersistenceController>(m_dir.filePath(QStringLiteral("ScannedProduct.sqlite"))))
    {
        m_settings->setBool(QStringLiteral("avoidanceProfileAvoidPalmOil"), true);
        m_settings->setBool(QStringLiteral("avoidanceProfileAvoidAlcohol"), true);
        StoreContext &context = *m_store->viewContext();
        QString saved = QStringLiteral("[]");
        int index = 0;
        for (const ApiProduct &fetched : historyProducts()) {
            ScannedProduct *entry = context.createScannedProduct();
            entry->setId(QUuid::createUuid());
            entry->setUserDefaultsKey(QStringLiteral("SomeUserDefaultsKey"));
            Product *product = createProductRecords(context, fetched);
            entry->setProducts(product);
            // Six saved products spread over the history, two of them among the newest.
            if (index % 2000 == 0 || index == historySize - 3)
                saved = toggleSavedProduct(*product, saved);
            ++index;
        }
        m_settings->setString(savedProductIdentifiersKey, saved);
        if (!context.save().ok())
            qFatal("cannot fill the benchmark store");
        restart(true);
        if (m_model->scannedProducts().size() != historySize)
            qFatal("the benchmark history is incomplete");
    }

private:
    QTemporaryDir m_dir;
    Localisation m_language {QStringLiteral("en")};
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<PersistenceController> m_store;
    std::unique_ptr<ProductViewModel> m_model;
    QProperty<ProductViewModel *> m_viewModel;
    std::unique_ptr<ScanServices> m_services;
    std::unique_ptr<QQmlEngine> m_engine;
};

// A phone-sized window holding the scan tab's content, as the scan tab shows it.
const char *tabWindow = R"(
import QtQuick
import Ostrel.Scan

Window {
    width: 390
    height: 844
    visible: true
    color: "black"

    ScanViewContent {
        objectName: "content"
        anchors.fill: parent
        productViewModel: ScanServices.productViewModel
        settings: ScanServices.settings
        lookupClient: ScanServices.lookupClient
        bottomMargin: 90
    }
}
)";

/// CPU time of the calling thread, in ms: what a frame cost the main thread (which also draws, with the
/// software scene graph of the offscreen platform), whatever else the machine was doing meanwhile.
double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// Runs the event loop until `window` has put a new frame on screen; false when none came in 5 s.
bool waitForFrame(QQuickWindow &window)
{
    QEventLoop loop;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    // A timer of the frame's own, gone with it: a single-shot timer would stay registered for its whole 5 s,
    // and the thousand of them piling up while scrolling slow down every timer the event loop fires.
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    timeout.start(5000);
    return loop.exec() == 0;
}

/// `count` different photographs of 400 by 400 pixels as JPEG files (about 30 kB each), the size a product's
/// stored picture has.
QList<QByteArray> storedPictures(int count)
{
    QList<QByteArray> pictures;
    for (int i = 0; i < count; ++i) {
        QImage image(400, 400, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 400, 400);
        gradient.setColorAt(0, QColor::fromHsv(i * 360 / count, 160, 230));
        gradient.setColorAt(1, QColor::fromHsv((i * 360 / count + 120) % 360, 200, 90));
        painter.fillRect(image.rect(), gradient);
        for (int stripe = 0; stripe < 40; ++stripe)
            painter.fillRect(QRect((stripe * 37 + i * 11) % 400, stripe * 10, 60 + stripe, 6),
                QColor::fromHsv(stripe * 9, 120, 250));
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 85);
        pictures.append(bytes);
    }
    return pictures;
}

std::unique_ptr<QQuickWindow> openTab(QQmlComponent &component)
{
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window)
        qFatal("cannot make the scan tab: %s", qPrintable(component.errorString()));
    return window;
}

// From making the content to its first frame: the component is compiled once, outside the measurement, as
// the application does when it loads the tab's stack. With the history analysed ahead (after start-up) and
// while its analysis still runs on the workers (opened at once).
void BM_OpenScanHistory(benchmark::State &state)
{
    ScanTabServices &services = runWide<ScanTabServices>();
    const bool analysedAhead = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        services.restart(analysedAhead);
        QQmlComponent component(&services.engine());
        component.setData(tabWindow, QUrl(QStringLiteral("qrc:/bench/ScanTab.qml")));
        if (!component.isReady())
            qFatal("%s", qPrintable(component.errorString()));
        state.ResumeTiming();
        std::unique_ptr<QQuickWindow> window = openTab(component);
        if (!waitForFrame(*window))
            state.SkipWithError("no frame");
        state.PauseTiming();
        window.reset();
        waitForPreparation(*services.model().verdictCache());
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenScanHistory)->ArgName("analysedAhead")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);

// Scrolling down through 3,000 cards at 120 points a frame (a fast fling), each frame drawn before the
// next step, without and with a stored picture on every card. Counters, in ms: the worst, 99th percentile and
// median frame from the step to the frame on screen (wall time, which a busy machine stretches), and the same
// for the main thread's CPU time per frame (the cards' making and binding and the software scene graph's
// drawing), with the count of frames over 16 ms of CPU. On a virtual machine the thread's CPU time also counts
// the moments its processor was taken away: a plain loop of fixed work shows the same rare 30-250 ms stalls,
// at other frames on each pass, so the worst frame and the 99th percentile vary from run to run. Set
// OSTREL_BENCH_FRAMES to list the frames over 16 ms.
void BM_ScrollScanHistory(benchmark::State &state)
{
    ScanTabServices &services = runWide<ScanTabServices>();
    services.restart(true);
    // Products found by a lookup keep their picture in the store; here every entry has one in memory (the
    // next restart reads the store again, without them).
    if (state.range(0) != 0) {
        const QList<QByteArray> pictures = storedPictures(64);
        qsizetype index = 0;
        for (ScannedProduct *entry : services.model().scannedProducts())
            entry->products()->setImageData(pictures.at(index++ % pictures.size()));
    }
    QQmlComponent component(&services.engine());
    component.setData(tabWindow, QUrl(QStringLiteral("qrc:/bench/ScanTab.qml")));
    std::unique_ptr<QQuickWindow> window = openTab(component);
    waitForFrame(*window);
    auto *list = window->findChild<QQuickItem *>(QStringLiteral("historyList"));
    if (!list)
        qFatal("no history list");
    constexpr int rows = 3000;
    constexpr double step = 120;
    std::vector<double> frames;
    std::vector<double> cpuFrames;
    for (auto _ : state) {
        state.PauseTiming();
        list->setProperty("contentY", list->property("originY").toDouble() - list->property("topMargin").toDouble());
        waitForFrame(*window);
        frames.clear();
        cpuFrames.clear();
        state.ResumeTiming();
        double target = 0;
        while (true) {
            const double rowHeight = list->property("contentHeight").toDouble() / historySize;
            if (target > rows * rowHeight)
                break;
            target += step;
            QElapsedTimer frame;
            frame.start();
            const double cpuStart = threadCpuMs();
            list->setProperty("contentY", target);
            window->update();
            if (!waitForFrame(*window)) {
                state.SkipWithError("no frame");
                break;
            }
            frames.push_back(static_cast<double>(frame.nsecsElapsed()) / 1e6);
            cpuFrames.push_back(threadCpuMs() - cpuStart);
        }
    }
    if (qEnvironmentVariableIsSet("OSTREL_BENCH_FRAMES")) {
        for (size_t i = 0; i < frames.size(); ++i) {
            if (frames[i] > 16)
                fprintf(stderr, "slow frame %zu: %.1f ms (main thread CPU %.1f ms)\n", i, frames[i], cpuFrames[i]);
        }
    }
    std::sort(frames.begin(), frames.end());
    std::sort(cpuFrames.begin(), cpuFrames.end());
    if (!frames.empty()) {
        state.counters["cpu_worst_ms"] = cpuFrames.back();
        state.counters["cpu_p99_ms"] = cpuFrames[cpuFrames.size() * 99 / 100];
        state.counters["cpu_median_ms"] = cpuFrames[cpuFrames.size() / 2];
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["cpu_slow_frames"]
            = static_cast<double>(std::count_if(cpuFrames.begin(), cpuFrames.end(), [](double ms) { return ms > 16; }));
        state.counters["worst_ms"] = frames.back();
        state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
        state.counters["median_ms"] = frames[frames.size() / 2];
    }
    window.reset();
}
BENCHMARK(BM_ScrollScanHistory)
    ->ArgName("storedPictures")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
} // namespace ostrel
