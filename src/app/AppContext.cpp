#include "app/AppContext.h"

#include "app/AppServices.h"
#include "app/shell/ApplicationRoot.h"
#include "data/OpenFoodFactsClient.h"
#include "data/PersistenceController.h"
#include "data/ProductViewModel.h"
#include "data/SystemReachability.h"
#include "info/InfoServices.h"
#include "map/ConfiguredLocationProvider.h"
#include "map/MapServices.h"
#include "map/PlaceSearchClient.h"
#include "map/PositioningLocationProvider.h"
#include "map/TileFetcher.h"
#include "platform/DesktopShare.h"
#include "platform/Localisation.h"
#include "platform/ReviewRequester.h"
#include "platform/SettingsStore.h"
#include "platform/UrlOpener.h"
#include "product/ProductServices.h"
#include "report/ReportServices.h"
#include "report/TelegramService.h"
#include "scan/ScanServices.h"

#include <QNetworkAccessManager>
#include <QQmlEngine>

namespace ostrel {

namespace {

// A configured location wins over the machine's positioning, which many desktops lack. It is read again each
// time the map asks, so the way the map's alerts give (write a location into the file, open the map again)
// works without a restart.
std::unique_ptr<LocationProvider> makeLocationProvider()
{
    return std::make_unique<ConfiguredLocationProvider>(
        []() -> std::optional<QGeoCoordinate> {
            if (const auto fixed = Configuration::readFixedLocation())
                return QGeoCoordinate(fixed->latitude, fixed->longitude);
            return std::nullopt;
        },
        [] { return new PositioningLocationProvider; });
}

std::unique_ptr<TileFetcher> makeTileFetcher(QNetworkAccessManager *network, const Configuration &configuration)
{
    auto fetcher = std::make_unique<TileFetcher>(network, configuration.mapTileUrl());
    fetcher->setAttribution(configuration.mapTileAttribution());
    return fetcher;
}

// Every detail screen loads its report flow from this file of the report library.
const QUrl reportFlowFile(QStringLiteral("qrc:/qt/qml/Ostrel/Report/ReportFlow.qml"));

} // namespace

AppContext::AppContext(QObject *parent)
    : QObject(parent)
    , m_settings(std::make_unique<SettingsStore>())
    , m_localisation(std::make_unique<Localisation>())
    // The store opens before any screen exists; when it cannot be loaded the failure is on the
    // console and the history stays empty in memory, so the lookup still works for this run.
    , m_store(&PersistenceController::shared())
    , m_network(std::make_unique<QNetworkAccessManager>())
    , m_reachability(std::make_unique<SystemReachability>(m_configuration.reachabilityHost()))
    , m_lookupClient(std::make_unique<OpenFoodFactsClient>(m_network.get(), m_configuration.offApiBaseUrl()))
    , m_shareTarget(std::make_unique<DesktopShare>())
    , m_reportSender(std::make_unique<TelegramService>(m_network.get(), m_configuration.telegramApiBaseUrl(),
          m_configuration.telegramBotToken(), m_configuration.telegramChatId()))
    , m_tileFetcher(makeTileFetcher(m_network.get(), m_configuration))
    , m_placeSearchClient(std::make_unique<PlaceSearchClient>(m_network.get(), m_configuration))
    , m_locationProvider(makeLocationProvider())
    , m_urlOpener(std::make_unique<DesktopUrlOpener>())
    , m_reviewRequester(std::make_unique<ReviewRequester>())
    , m_root(std::make_unique<ApplicationRoot>(m_settings.get(),
          [this] {
              // Its construction loads the history from the store.
              return std::make_unique<ProductViewModel>(
                  m_store->viewContext(), m_settings.get(), m_lookupClient.get(), m_reachability.get());
          }))
    , m_appServices(
          std::make_unique<AppServices>(m_root->bindableProductViewModel(), m_settings.get(), m_lookupClient.get(),
              AppServices::Shell {
                  .urlOpener = m_urlOpener.get(),
                  .reviewRequester = m_reviewRequester.get(),
                  .supportEmail = m_configuration.supportEmail(),
                  .developerName = m_configuration.developerName(),
                  .iconCreditSite = m_configuration.iconCreditSite(),
                  .storeProblem = m_store->loadProblem(),
                  .storeFilePath = m_store->filePath(),
              }))
    , m_scanServices(std::make_unique<ScanServices>(
          m_root->bindableProductViewModel(), m_settings.get(), m_lookupClient.get(), m_configuration.cameraSource()))
    , m_productServices(std::make_unique<ProductServices>(m_root->bindableProductViewModel(), m_settings.get(),
          m_lookupClient.get(), m_shareTarget.get(), reportFlowFile))
    , m_infoServices(
          std::make_unique<InfoServices>(m_root->bindableProductViewModel(), m_settings.get(), m_lookupClient.get()))
    , m_mapServices(
          std::make_unique<MapServices>(m_tileFetcher.get(), m_placeSearchClient.get(), m_locationProvider.get()))
    , m_reportServices(std::make_unique<ReportServices>(m_reportSender.get()))
{
    AppServices::install(m_appServices.get());
    ScanServices::install(m_scanServices.get());
    ProductServices::install(m_productServices.get());
    InfoServices::install(m_infoServices.get());
    MapServices::install(m_mapServices.get());
    ReportServices::install(m_reportServices.get());
}

AppContext::~AppContext() = default;

ProductViewModel *AppContext::productViewModel() const
{
    return m_root->productViewModel();
}

void AppContext::prepareEngine(QQmlEngine &engine)
{
    // Qt 6.4 does not search the resource root of qt_add_qml_module by default (6.5 does).
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    connect(m_localisation.get(), &Localisation::languageChanged, &engine, &QQmlEngine::retranslate);
}

} // namespace ostrel
