#pragma once

#include "FixtureProducts.h"
#include "data/Services.h"
#include "platform/Localisation.h"
#include "platform/ShareTarget.h"

#include <QImage>
#include <QSize>
#include <QTemporaryDir>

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

/// Everything the screens of a Qt Quick test read, for the whole run: a store of the fixture products (hand-made
/// and recorded) in a temporary folder, English texts and a share target that records.
struct FixtureServices
{
    QTemporaryDir folder;
    Localisation localisation {QStringLiteral("en")};
    fixtures::FixtureStore store {
        folder.path(), fixtures::handmadeProducts() + fixtures::recordedProducts(QStringLiteral(OSTREL_SHARED_DIR))};
    RecordingShareTarget share;
    Services services {&store.productViewModel(), &store.settings(), nullptr, &share};

    /// The run's one instance, made on first use and kept until the process ends (QML singletons point
    /// into it); installed as the Services singleton, with `engine` retranslated on language changes.
    static FixtureServices &install(QQmlEngine *engine);
};

} // namespace ostrel::test
