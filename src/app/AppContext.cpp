#include "app/AppContext.h"

#include "platform/Localisation.h"
#include "platform/SettingsStore.h"

#include <QQmlEngine>

namespace ostrel {

AppContext::AppContext(QObject *parent)
    : QObject(parent)
    , m_settings(new SettingsStore(this))
    , m_localisation(new Localisation(this))
{ }

AppContext::~AppContext() = default;

void AppContext::prepareEngine(QQmlEngine &engine)
{
    // Qt 6.4 does not search the resource root of qt_add_qml_module by default (6.5 does).
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    connect(m_localisation, &Localisation::languageChanged, &engine, &QQmlEngine::retranslate);
}

} // namespace ostrel
