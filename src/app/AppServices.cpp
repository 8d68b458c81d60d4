/*
 * Copies the shell's services and texts into constant members, read by QML as constant properties.
 */
#include "app/AppServices.h"

namespace ostrel {

// The opener and requester are held by QPointer, so each reads as null once its object is deleted.
AppServices::AppServices(const Shell &shell, QObject *parent)
    : QObject(parent)
    , m_urlOpener(shell.urlOpener)
    , m_reviewRequester(shell.reviewRequester)
    , m_supportEmail(shell.supportEmail)
    , m_developerName(shell.developerName)
    , m_iconCreditSite(shell.iconCreditSite)
    , m_storeProblem(shell.storeProblem)
    , m_storeFilePath(shell.storeFilePath)
{ }

} // namespace ostrel
