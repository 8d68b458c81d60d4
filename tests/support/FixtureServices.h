#pragma once

#include "FixtureProducts.h"
#include "data/Services.h"
#include "platform/Localisation.h"
#include "platform/ReviewRequester.h"
#include "platform/ShareTarget.h"
#include "platform/UrlOpener.h"

#include <QImage>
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
/// record.
struct FixtureServices
{
    QTemporaryDir folder;
    Localisation localisation {QStringLiteral("en")};
    fixtures::FixtureStore store {
        folder.path(), fixtures::handmadeProducts() + fixtures::recordedProducts(QStringLiteral(OSTREL_SHARED_DIR))};
    RecordingShareTarget share;
    RecordingUrlOpener urlOpener;
    RecordingReviewRequester reviewRequester;
    Services services {&store.productViewModel(), &store.settings(), nullptr, &share};

    FixtureServices();

    /// The run's one instance, made on first use and kept until the process ends (QML singletons point
    /// into it); installed as the Services singleton, with `engine` retranslated on language changes.
    static FixtureServices &install(QQmlEngine *engine);
};

} // namespace ostrel::test
