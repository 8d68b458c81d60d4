#pragma once

#include "platform/Configuration.h"

#include <QObject>

#include <memory>

class QNetworkAccessManager;
class QQmlEngine;

namespace ostrel {

class AppServices;
class ApplicationRoot;
class LocationProvider;
class Localisation;
class MapServices;
class OpenFoodFactsClient;
class PlaceSearchClient;
class PersistenceController;
class ProductServices;
class ProductViewModel;
class Reachability;
class ReportServices;
class ReviewRequester;
class ScanServices;
class ScreenServices;
class SettingsStore;
class ShareTarget;
class TelegramService;
class TileFetcher;
class UrlOpener;

/// Composition root: builds the long-lived services once and hands them to whoever needs them.
///
/// Built once in main() before the QML engine, and kept until the process ends. The application
/// and its self-test prepare their engine through it, so both see the same services.
class AppContext : public QObject
{
    Q_OBJECT
public:
    /// Builds the services: settings store and configuration from their default files, the
    /// translation tables of the system language, the local store, the one network access manager,
    /// the Open Food Facts client, the Telegram client that sends correction reports, the map's tile
    /// fetcher, place search client and location provider, the desktop's URL opener, and the services
    /// singleton of each screen library that QML reads them from, which it installs. The shared product
    /// view model follows once onboarding is complete (see ApplicationRoot): at once when it was completed
    /// in an earlier run.
    explicit AppContext(QObject *parent = nullptr);
    ~AppContext() override;

    /// Makes `engine` ready to load the application's QML: the import path of our modules, and
    /// retranslation whenever the language changes.
    void prepareEngine(QQmlEngine &engine);

    [[nodiscard]] SettingsStore &settings() const { return *m_settings; }
    [[nodiscard]] Localisation &localisation() const { return *m_localisation; }
    [[nodiscard]] const Configuration &configuration() const { return m_configuration; }
    [[nodiscard]] PersistenceController &store() const { return *m_store; }
    [[nodiscard]] QNetworkAccessManager &network() const { return *m_network; }
    /// The shared view model; null until onboarding is complete.
    [[nodiscard]] ProductViewModel *productViewModel() const;
    /// The window's root content: onboarding or the main tab view.
    [[nodiscard]] ApplicationRoot &root() const { return *m_root; }

private:
    // Built in the order declared here and destroyed in the reverse order: each service uses only those
    // declared above it, so none outlives what it uses. The clients go before the network manager, so their
    // unfinished requests are aborted while it still exists. None of them is a QObject child of this object,
    // whose own destructor would delete children only after these members are gone.
    Configuration m_configuration;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<Localisation> m_localisation;
    // The process-wide store: not ours to delete.
    PersistenceController *m_store;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<Reachability> m_reachability;
    std::unique_ptr<OpenFoodFactsClient> m_lookupClient;
    std::unique_ptr<ShareTarget> m_shareTarget;
    std::unique_ptr<TelegramService> m_reportSender;
    std::unique_ptr<TileFetcher> m_tileFetcher;
    std::unique_ptr<PlaceSearchClient> m_placeSearchClient;
    std::unique_ptr<LocationProvider> m_locationProvider;
    std::unique_ptr<UrlOpener> m_urlOpener;
    std::unique_ptr<ReviewRequester> m_reviewRequester;
    // Owns the view model, which uses the store, the settings, the lookup client and the reachability test.
    std::unique_ptr<ApplicationRoot> m_root;
    // What QML reads: the shared services, which follow the root's view model, and one singleton per screen
    // library that has services of its own.
    std::unique_ptr<ScreenServices> m_screenServices;
    std::unique_ptr<AppServices> m_appServices;
    std::unique_ptr<ScanServices> m_scanServices;
    std::unique_ptr<ProductServices> m_productServices;
    std::unique_ptr<MapServices> m_mapServices;
    std::unique_ptr<ReportServices> m_reportServices;
};

} // namespace ostrel
