#include "FixtureServices.h"

#include <QQmlEngine>

namespace ostrel::test {

void RecordingShareTarget::sharePicture(const QImage &picture)
{
    m_lastSize = picture.size();
    ++m_count;
    emit countChanged();
    emit notice(QStringLiteral("Shared picture %1").arg(m_count));
}

FixtureServices &FixtureServices::install(QQmlEngine *engine)
{
    static auto *services = new FixtureServices; // never deleted: QML singletons point into it until the end
    Services::install(&services->services);
    QObject::connect(&services->localisation, &Localisation::languageChanged, engine, &QQmlEngine::retranslate);
    return *services;
}

} // namespace ostrel::test
