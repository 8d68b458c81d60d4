#pragma once

#include "FixtureProducts.h"
#include "app/AppServices.h"
#include "data/ScreenServices.h"
#include "map/MapServices.h"
#include "platform/Localisation.h"
#include "platform/ReviewRequester.h"
#include "platform/ShareTarget.h"
#include "platform/UrlOpener.h"
#include "product/ProductServices.h"
#include "report/ReportServices.h"
#include "scan/ScanServices.h"

#include <QImage>
#include <QProperty>
#include <QSize>
#include <QTemporaryDir>
#include <QUrl>

class QQmlEngine;

namespace ostrel::test {

/// Keeps what was shared, so a test can check the picture that reached it.
class RecordingShareTarget : public ShareTarget
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QSize lastSize READ lastSize NOTIFY countChanged)

public:
    using ShareTarget::ShareTarget;
    void sharePicture(const QImage &picture) override;
    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] QSize lastSize() const { return m_lastSize; }

signals:
    void countChanged();

private:
    int m_count = 0;
    QSize m_lastSize;
};

/// Keeps every address it was asked to open, so a test can read the mail link instead of a mail program.
class RecordingUrlOpener : public UrlOpener
{
    Q_OBJECT
    Q_PROPERTY(QList<QUrl> opened READ opened NOTIFY openedChanged)

public:
    using UrlOpener::UrlOpener;
    void openUrl(const QUrl &url) override;
    [[nodiscard]] QList<QUrl> opened() const { return m_opened; }

signals:
    void openedChanged();

private:
    QList<QUrl> m_opened;
};

/// Counts the review requests it was asked for.
class RecordingReviewRequester : public ReviewRequester
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using ReviewRequester::ReviewRequester;
    void requestReview() override;
    [[nodiscard]] int count() const { return m_count; }

signals:
    void countChanged();

private:
    int m_count = 0;
};

/// Everything the screens of a Qt Quick test read, for the whole run: a store of the fixture products (hand-made
/// and recorded) in a temporary folder, English texts, and a share target, URL opener and review requester that
/// record, as the shared services and those of every screen library. No pictures are downloaded, no camera is opened
/// (the scanners' camera is simulated), no report is sent and the map has no services of its own: a test hands
/// a screen what it needs beyond that, or installs a singleton of its own.
struct FixtureServices
{
    QTemporaryDir folder;
    Localisation localisation {QStringLiteral("en")};
    fixtures::FixtureStore store {
        folder.path(), fixtures::handmadeProducts() + fixtures::recordedProducts()};
    RecordingShareTarget share;
    RecordingUrlOpener urlOpener;
    RecordingReviewRequester reviewRequester;
    QProperty<ProductViewModel *> productViewModel {&store.productViewModel()};
    ScreenServices screen {&productViewModel, &store.settings(), nullptr};
    AppServices app {AppServices::Shell {.urlOpener = &urlOpener,
        .reviewRequester = &reviewRequester,
        .supportEmail = {},
        .developerName = {},
        .iconCreditSite = {},
        .storeProblem = PersistenceController::LoadProblem::None,
        .storeFilePath = {}}};
    ScanServices scan {QStringLiteral("simulated")};
    ProductServices product {&share};
    MapServices map {nullptr, nullptr, nullptr};
    ReportServices report {nullptr};

    /// The run's one instance, made on first use and kept until the process ends (QML singletons point
    /// into it); its singletons installed, with `engine` retranslated on language changes.
    static FixtureServices &install(QQmlEngine *engine);
};

} // namespace ostrel::test
