#include "app/AppContext.h"

#include "app/ApplicationRoot.h"

#include "data/OpenFoodFactsClient.h"
#include "data/PersistenceController.h"
#include "data/ProductViewModel.h"
#include "data/Services.h"
#include "data/SystemReachability.h"
#include "map/ConfiguredLocationProvider.h"
#include "map/PlaceSearchClient.h"
#include "map/PositioningLocationProvider.h"
#include "map/TileFetcher.h"
#include "platform/DesktopShare.h"
#include "platform/Localisation.h"
#include "platform/ReviewRequester.h"
#include "platform/SettingsStore.h"
#include "platform/UrlOpener.h"
#include "report/TelegramService.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQmlEngine>

namespace ostrel {

namespace {

// A configured location wins over the machine's positioning, which many desktops lack. It is read again each
// time the map asks, so the way the map's alerts give (write a location into the file, open the map again)
// works without a restart.
LocationProvider *makeLocationProvider(QObject *parent)
{
    return new ConfiguredLocationProvider(
        []() -> std::optional<QGeoCoordinate> {
            if (const auto fixed = Configuration::readFixedLocation())
                return QGeoCoordinate(fixed->latitude, fixed->longitude);
            return std::nullopt;
        },
        [] { return new PositioningLocationProvider; }, parent);
}

} // namespace

AppContext::AppContext(QObject *parent)
    : QObject(parent)
    , m_settings(new SettingsStore(this))
    , m_localisation(new Localisation(this))
    // The store opens before any screen exists; when it cannot be loaded the failure is on the
    // console and the history stays empty in memory, so the lookup still works for this run.
    , m_store(&PersistenceController::shared())
    , m_network(new QNetworkAccessManager(this))
    , m_reachability(std::make_unique<SystemReachability>(m_configuration.reachabilityHost()))
    , m_lookupClient(new OpenFoodFactsClient(m_network, m_configuration.offApiBaseUrl(), this))
    , m_shareTarget(new DesktopShare(QString(), this))
    , m_reportSender(new TelegramService(m_network, m_configuration.telegramApiBaseUrl(),
          m_configuration.telegramBotToken(), m_configuration.telegramChatId(), this))
    , m_tileFetcher(new TileFetcher(m_network, m_configuration.mapTileUrl(), {}, this))
    , m_placeSearchClient(new PlaceSearchClient(m_network, m_configuration, this))
    , m_locationProvider(makeLocationProvider(this))
    , m_services(new Services(nullptr, m_settings, m_lookupClient, m_shareTarget, this))
    , m_root(new ApplicationRoot(
          m_settings,
          [this] {
              // Its construction loads the history from the store.
              m_productViewModel = new ProductViewModel(
                  m_store->viewContext(), m_settings, m_lookupClient, m_reachability.get(), this);
              return m_productViewModel;
          },
          this))
{
    m_services->setProductViewModel(m_root->productViewModel());
    connect(m_root, &ApplicationRoot::productViewModelChanged, m_services,
        [this] { m_services->setProductViewModel(m_root->productViewModel()); });
    m_services->setStoreState(static_cast<int>(m_store->loadProblem()), m_store->filePath());
    m_services->setCameraSource(m_configuration.cameraSource());
    m_services->setReportSender(m_reportSender);
    m_tileFetcher->setAttribution(m_configuration.mapTileAttribution());
    m_services->setTileFetcher(m_tileFetcher);
    m_services->setPlaceSearchClient(m_placeSearchClient);
    m_services->setLocationProvider(m_locationProvider);
    m_services->setUrlOpener(new DesktopUrlOpener(this));
    m_services->setReviewRequester(new ReviewRequester(this));
    m_services->setAbout(
        m_configuration.supportEmail(), m_configuration.developerName(), m_configuration.iconCreditSite());
    Services::install(m_services);
}

AppContext::~AppContext()
{
    // The view model and the client use the reachability test, which is not a child object: they go first.
    delete m_productViewModel;
    delete m_lookupClient;
    // Before the network manager (an earlier child), so its unfinished requests are aborted while the manager
    // still exists.
    delete m_reportSender;
    delete m_placeSearchClient;
    delete m_tileFetcher;
}

void AppContext::prepareEngine(QQmlEngine &engine)
{
    // Qt 6.4 does not search the resource root of qt_add_qml_module by default (6.5 does).
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    connect(m_localisation, &Localisation::languageChanged, &engine, &QQmlEngine::retranslate);
    // Every detail screen makes its report flow from this one component; it belongs to this engine and goes
    // with it (the services only watch it).
    auto *reportFlow
        = new QQmlComponent(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Ostrel/Report/ReportFlow.qml")), &engine);
    if (reportFlow->isError())
        qWarning().noquote() << "The report flow cannot be loaded:" << reportFlow->errorString();
    m_services->setReportFlow(reportFlow);
}

} // namespace ostrel
