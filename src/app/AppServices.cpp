#include "app/AppServices.h"

namespace ostrel {

AppServices::AppServices(QBindable<ProductViewModel *> productViewModel, SettingsStore *settings,
    OpenFoodFactsClient *lookupClient, const Shell &shell, QObject *parent)
    : ScreenServices(productViewModel, settings, lookupClient, parent)
    , m_urlOpener(shell.urlOpener)
    , m_reviewRequester(shell.reviewRequester)
    , m_supportEmail(shell.supportEmail)
    , m_developerName(shell.developerName)
    , m_iconCreditSite(shell.iconCreditSite)
    , m_storeProblem(shell.storeProblem)
    , m_storeFilePath(shell.storeFilePath)
{ }

} // namespace ostrel
