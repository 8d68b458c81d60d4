/*
 * Keeps one installed Services instance in a file-level guarded pointer and hands it to QML
 * through the singleton factory, which throws a script error when nothing was installed.
 */
#include "data/Services.h"

#include "data/OpenFoodFactsClient.h"
#include "data/ProductViewModel.h"
#include "platform/SettingsStore.h"

#include <QJSEngine>

namespace ostrel {

namespace {
// A QPointer, so it reads as null once the installed instance is destroyed.
QPointer<Services> s_installed;
}

Services::Services(ProductViewModel *productViewModel, SettingsStore *settings, OpenFoodFactsClient *lookupClient,
    QObject *shareTarget, QObject *parent)
    : QObject(parent)
    , m_productViewModel(productViewModel)
    , m_settings(settings)
    , m_lookupClient(lookupClient)
    , m_shareTarget(shareTarget)
{ }

Services::~Services()
{
    // Clears only when this object is the installed one; destroying another instance leaves the
    // install in place.
    if (s_installed == this)
        s_installed = nullptr;
}

void Services::setProductViewModel(ProductViewModel *model)
{
    // An unchanged model emits no change signal.
    if (m_productViewModel == model)
        return;
    m_productViewModel = model;
    emit productViewModelChanged();
}

void Services::install(Services *services)
{
    s_installed = services;
}

Services *Services::installed()
{
    return s_installed;
}

Services *Services::create(QQmlEngine *, QJSEngine *scriptEngine)
{
    if (!s_installed) {
        scriptEngine->throwError(QStringLiteral("No services were installed before the QML engine loaded"));
        return nullptr;
    }
    // The engine must not delete an object the composition root owns.
    QJSEngine::setObjectOwnership(s_installed, QJSEngine::CppOwnership);
    return s_installed;
}

} // namespace ostrel
