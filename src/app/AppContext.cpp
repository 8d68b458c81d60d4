#include "app/AppContext.h"

#include <QQmlEngine>

namespace ostrel {

AppContext::AppContext(QObject *parent)
    : QObject(parent)
{ }

void AppContext::prepareEngine(QQmlEngine &engine)
{
    // Qt 6.4 does not search the resource root of qt_add_qml_module by default (6.5 does).
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

} // namespace ostrel
