#pragma once

#include "platform/Configuration.h"

#include <QObject>

#include <memory>

class QNetworkAccessManager;
class QQmlEngine;

namespace ostrel {

class ApplicationRoot;
class LocationProvider;
class Localisation;
class OpenFoodFactsClient;
class PlaceSearchClient;
class PersistenceController;
class ProductViewModel;
class Reachability;
class Services;
class SettingsStore;
class ShareTarget;
class TelegramService;
class TileFetcher;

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
    /// singleton that QML reads them from. The shared product view model follows once onboarding is
    /// complete (see ApplicationRoot): at once when it was completed in an earlier run.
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
    [[nodiscard]] ProductViewModel *productViewModel() const { return m_productViewModel; }
    /// The window's root content: onboarding or the main tab view.
    [[nodiscard]] ApplicationRoot &root() const { return *m_root; }
    [[nodiscard]] Services &services() const { return *m_services; }

private:
    Configuration m_configuration;
    SettingsStore *m_settings;
    Localisation *m_localisation;
    PersistenceController *m_store;
    QNetworkAccessManager *m_network;
    std::unique_ptr<Reachability> m_reachability;
    OpenFoodFactsClient *m_lookupClient;
    ProductViewModel *m_productViewModel = nullptr;
    ShareTarget *m_shareTarget;
    TelegramService *m_reportSender;
    TileFetcher *m_tileFetcher;
    PlaceSearchClient *m_placeSearchClient;
    LocationProvider *m_locationProvider;
    Services *m_services;
    ApplicationRoot *m_root;
};

} // namespace ostrel
