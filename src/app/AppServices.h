#pragma once

#include "data/PersistenceController.h"
#include "data/ScreenServices.h"
#include "platform/InstalledSingleton.h"
#include "platform/ReviewRequester.h"
#include "platform/UrlOpener.h"

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// What the shell's pages read (window, tabs, onboarding, home, settings): the shared services, the desktop's
/// stand-ins for opening links and asking for a review, the about texts of the configuration and the state of
/// the local store. One instance, built complete by the composition root and installed before the engine loads.
// The base is named with its namespace: Qt 6.4's type registrar finds a base class for QML (and qmllint) only
// by its qualified name (6.5 also looks in the enclosing namespace).
class AppServices
    : public ostrel::ScreenServices
    , public InstalledSingleton<AppServices>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    /// What opens mail links and web addresses; null opens nothing.
    Q_PROPERTY(ostrel::UrlOpener *urlOpener READ urlOpener CONSTANT)
    /// What asks the store for a rating; null asks nothing.
    Q_PROPERTY(ostrel::ReviewRequester *reviewRequester READ reviewRequester CONSTANT)
    /// Texts of whoever runs the program, from the configuration: the support address of the feedback and
    /// bug-report mails, the developer's name and the credited icon site of the settings' about rows.
    Q_PROPERTY(QString supportEmail READ supportEmail CONSTANT)
    Q_PROPERTY(QString developerName READ developerName CONSTANT)
    Q_PROPERTY(QString iconCreditSite READ iconCreditSite CONSTANT)
    /// Why the local store could not be opened (None when it opened) and where its file is, so the window can
    /// tell the user.
    Q_PROPERTY(ostrel::PersistenceController::LoadProblem storeProblem READ storeProblem CONSTANT)
    Q_PROPERTY(QString storeFilePath READ storeFilePath CONSTANT)

public:
    /// The shell's own services.
    struct Shell
    {
        UrlOpener *urlOpener = nullptr;
        ReviewRequester *reviewRequester = nullptr;
        QString supportEmail;
        QString developerName;
        QString iconCreditSite;
        PersistenceController::LoadProblem storeProblem = PersistenceController::LoadProblem::None;
        QString storeFilePath;
    };

    AppServices(QBindable<ProductViewModel *> productViewModel, SettingsStore *settings,
        OpenFoodFactsClient *lookupClient, const Shell &shell, QObject *parent = nullptr);

    [[nodiscard]] UrlOpener *urlOpener() const { return m_urlOpener; }
    [[nodiscard]] ReviewRequester *reviewRequester() const { return m_reviewRequester; }
    [[nodiscard]] QString supportEmail() const { return m_supportEmail; }
    [[nodiscard]] QString developerName() const { return m_developerName; }
    [[nodiscard]] QString iconCreditSite() const { return m_iconCreditSite; }
    [[nodiscard]] PersistenceController::LoadProblem storeProblem() const { return m_storeProblem; }
    [[nodiscard]] QString storeFilePath() const { return m_storeFilePath; }

private:
    const QPointer<UrlOpener> m_urlOpener;
    const QPointer<ReviewRequester> m_reviewRequester;
    const QString m_supportEmail;
    const QString m_developerName;
    const QString m_iconCreditSite;
    const PersistenceController::LoadProblem m_storeProblem;
    const QString m_storeFilePath;
};

} // namespace ostrel
