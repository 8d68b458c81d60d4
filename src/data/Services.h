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

    /// The shared product view model: theme, history, detected allergens, comparison. Null until the
    /// application's main screens exist (a first run makes it when onboarding finishes).
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel NOTIFY productViewModelChanged)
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
    /// What opens mail links and web addresses (a UrlOpener of the platform library); null opens nothing.
    Q_PROPERTY(QObject *urlOpener READ urlOpener CONSTANT)
    /// What asks the store for a rating (a ReviewRequester of the platform library); null asks nothing.
    Q_PROPERTY(QObject *reviewRequester READ reviewRequester CONSTANT)
    /// Texts of whoever runs the program, from the configuration: the support address of the feedback and
    /// bug-report mails, the developer's name and the credited icon site of the settings' about rows.
    Q_PROPERTY(QString supportEmail READ supportEmail CONSTANT)
    Q_PROPERTY(QString developerName READ developerName CONSTANT)
    Q_PROPERTY(QString iconCreditSite READ iconCreditSite CONSTANT)
    /// Why the local store could not be opened (a PersistenceController::LoadProblem as a number; 0 when it
    /// opened) and where its file is, so the window can tell the user.
    Q_PROPERTY(int storeProblem READ storeProblem CONSTANT)
    Q_PROPERTY(QString storeFilePath READ storeFilePath CONSTANT)

public:
    Services(ProductViewModel *productViewModel, SettingsStore *settings, OpenFoodFactsClient *lookupClient,
        QObject *shareTarget, QObject *parent = nullptr);
    ~Services() override;

    [[nodiscard]] ProductViewModel *productViewModel() const { return m_productViewModel; }
    /// The composition root sets it once the view model exists; screens made later read it.
    void setProductViewModel(ProductViewModel *model);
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
    // The shell's desktop stand-ins: set before install(), like the camera source.
    [[nodiscard]] QObject *urlOpener() const { return m_urlOpener; }
    void setUrlOpener(QObject *opener) { m_urlOpener = opener; }
    [[nodiscard]] QObject *reviewRequester() const { return m_reviewRequester; }
    void setReviewRequester(QObject *requester) { m_reviewRequester = requester; }
    [[nodiscard]] int storeProblem() const { return m_storeProblem; }
    [[nodiscard]] QString storeFilePath() const { return m_storeFilePath; }
    /// Set before install(), like the camera source.
    void setStoreState(int problem, const QString &filePath)
    {
        m_storeProblem = problem;
        m_storeFilePath = filePath;
    }
    [[nodiscard]] QString supportEmail() const { return m_supportEmail; }
    [[nodiscard]] QString developerName() const { return m_developerName; }
    [[nodiscard]] QString iconCreditSite() const { return m_iconCreditSite; }
    /// Set before install(), like the camera source.
    void setAbout(const QString &supportEmail, const QString &developerName, const QString &iconCreditSite)
    {
        m_supportEmail = supportEmail;
        m_developerName = developerName;
        m_iconCreditSite = iconCreditSite;
    }

    /// Makes `services` the instance QML gets; call before the engine loads. The caller keeps ownership.
    static void install(Services *services);
    /// The installed instance, or null.
    [[nodiscard]] static Services *installed();

    /// QML factory: the installed instance, kept in C++ ownership. Fails loudly when none is installed,
    /// since every screen would otherwise show nothing.
    static Services *create(QQmlEngine *engine, QJSEngine *scriptEngine);

signals:
    void productViewModelChanged();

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
    QPointer<QObject> m_urlOpener;
    QPointer<QObject> m_reviewRequester;
    int m_storeProblem = 0;
    QString m_storeFilePath;
    QString m_supportEmail;
    QString m_developerName;
    QString m_iconCreditSite;
};

} // namespace ostrel
