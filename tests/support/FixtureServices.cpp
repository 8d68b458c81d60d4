/*
 * These services record calls instead of acting on them. The share target counts pictures and
 * keeps the last size, the URL opener keeps every address, and the review requester counts
 * requests. install builds one shared instance, installs each group's services, and ties language
 * changes to the engine's retranslation.
 */
#include "FixtureServices.h"

#include <QQmlEngine>

namespace ostrel::test {

void RecordingShareTarget::sharePicture(const QImage &picture)
{
    m_lastSize = picture.size();
    ++m_count;
    emit countChanged();
    // The notice is numbered by the running count, so the second share reads "Shared picture 2".
    emit notice(QStringLiteral("Shared picture %1").arg(m_count));
}

void RecordingUrlOpener::openUrl(const QUrl &url)
{
    m_opened.append(url);
    emit openedChanged();
}

void RecordingReviewRequester::requestReview()
{
    ++m_count;
    emit countChanged();
}

FixtureServices &FixtureServices::install(QQmlEngine *engine)
{
    static auto *services = new FixtureServices; // never deleted: QML singletons point into it until the end
    ScreenServices::install(&services->screen);
    AppServices::install(&services->app);
    ScanServices::install(&services->scan);
    ProductServices::install(&services->product);
    MapServices::install(&services->map);
    ReportServices::install(&services->report);
    // Each call adds a connection for the engine passed in.
    QObject::connect(&services->localisation, &Localisation::languageChanged, engine, &QQmlEngine::retranslate);
    return *services;
}

} // namespace ostrel::test
