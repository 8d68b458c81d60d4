#pragma once

#include "data/OpenFoodFactsClient.h"
#include "data/ProductViewModel.h"
#include "platform/SettingsStore.h"

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace ostrel {

/// The application's long-lived services as one QML singleton, so every screen reaches the same
/// instances without each parent handing them down.
///
/// The composition root (or a test's set-up) fills one instance and installs it before the QML engine
/// loads anything; QML then reads `Services.productViewModel` and so on. Controllers never read the
/// singleton: pages hand them what they need as properties, so controllers stay testable with any services.
class Services : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    /// The shared product view model: theme, history, detected allergens, comparison.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel CONSTANT)
    /// The settings store every stored choice lives in.
    Q_PROPERTY(ostrel::SettingsStore *settings READ settings CONSTANT)
    /// The Open Food Facts client, for product pictures through the application's one network manager.
    Q_PROPERTY(ostrel::OpenFoodFactsClient *lookupClient READ lookupClient CONSTANT)
    /// Where a picture of the window goes when the user shares it (a ShareTarget); null shares nothing.
    Q_PROPERTY(QObject *shareTarget READ shareTarget CONSTANT)
    /// The configured camera source ("camera/source"): empty for the machine's camera, a picture, a folder
    /// of pictures or a video file standing in for it, or "simulated". Empty unless the composition root
    /// sets it.
    Q_PROPERTY(QString cameraSource READ cameraSource CONSTANT)
    /// Where correction reports are sent (a report sender of the report library); null sends nothing.
    Q_PROPERTY(QObject *reportSender READ reportSender CONSTANT)
    /// What a product detail screen makes to carry its report flow (form, introduction, thank-you sheet,
    /// failure alert): a component of the report library, given the screen's product and services. Null: the
    /// screen has no report flow.
    Q_PROPERTY(QQmlComponent *reportFlow READ reportFlow CONSTANT)
    /// Where the map screen loads its tiles (a TileFetcher of the map library); null shows no tiles.
    Q_PROPERTY(QObject *tileFetcher READ tileFetcher CONSTANT)
    /// The place search service of the map screen (a PlaceSearchBackend of the map library); null finds nothing.
    Q_PROPERTY(QObject *placeSearchClient READ placeSearchClient CONSTANT)
    /// Where the user is, for the map screen (a LocationProvider of the map library); null: never located.
    Q_PROPERTY(QObject *locationProvider READ locationProvider CONSTANT)

public:
    Services(ProductViewModel *productViewModel, SettingsStore *settings, OpenFoodFactsClient *lookupClient,
        QObject *shareTarget, QObject *parent = nullptr);
    ~Services() override;

    [[nodiscard]] ProductViewModel *productViewModel() const { return m_productViewModel; }
    [[nodiscard]] SettingsStore *settings() const { return m_settings; }
    [[nodiscard]] OpenFoodFactsClient *lookupClient() const { return m_lookupClient; }
    [[nodiscard]] QObject *shareTarget() const { return m_shareTarget; }
    [[nodiscard]] QString cameraSource() const { return m_cameraSource; }
    /// Set before install(): screens read it once, when they make their camera.
    void setCameraSource(const QString &source) { m_cameraSource = source; }
    [[nodiscard]] QObject *reportSender() const { return m_reportSender; }
    /// Set before install(), like the camera source.
    void setReportSender(QObject *sender) { m_reportSender = sender; }
    [[nodiscard]] QQmlComponent *reportFlow() const { return m_reportFlow; }
    /// Set once the engine exists and before it loads a screen (the component belongs to that engine).
    void setReportFlow(QQmlComponent *component) { m_reportFlow = component; }
    // The map's services: set before install(), like the camera source.
    [[nodiscard]] QObject *tileFetcher() const { return m_tileFetcher; }
    void setTileFetcher(QObject *fetcher) { m_tileFetcher = fetcher; }
    [[nodiscard]] QObject *placeSearchClient() const { return m_placeSearchClient; }
    void setPlaceSearchClient(QObject *client) { m_placeSearchClient = client; }
    [[nodiscard]] QObject *locationProvider() const { return m_locationProvider; }
    void setLocationProvider(QObject *provider) { m_locationProvider = provider; }

    /// Makes `services` the instance QML gets; call before the engine loads. The caller keeps ownership.
    static void install(Services *services);
    /// The installed instance, or null.
    [[nodiscard]] static Services *installed();

    /// QML factory: the installed instance, kept in C++ ownership. Fails loudly when none is installed,
    /// since every screen would otherwise show nothing.
    static Services *create(QQmlEngine *engine, QJSEngine *scriptEngine);

private:
    QPointer<ProductViewModel> m_productViewModel;
    QPointer<SettingsStore> m_settings;
    QPointer<OpenFoodFactsClient> m_lookupClient;
    QPointer<QObject> m_shareTarget;
    QString m_cameraSource;
    QPointer<QObject> m_reportSender;
    QPointer<QQmlComponent> m_reportFlow;
    QPointer<QObject> m_tileFetcher;
    QPointer<QObject> m_placeSearchClient;
    QPointer<QObject> m_locationProvider;
};

} // namespace ostrel
