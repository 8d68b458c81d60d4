/*
 * The constructor reads the onboarding flag once and then re-runs evaluate() on every store write
 * of that key. evaluate() updates the flag property and, once the flag is true, makes the view
 * model a single time.
 */
#include "app/shell/ApplicationRoot.h"

#include "data/ProductViewModel.h"
#include "data/SettingsKeys.h"
#include "platform/SettingsStore.h"

namespace ostrel {

ApplicationRoot::ApplicationRoot(SettingsStore *settings, ViewModelFactory makeViewModel, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_makeViewModel(std::move(makeViewModel))
{
    if (m_settings) {
        connect(m_settings, &SettingsStore::valueChanged, this, [this](const QString &key) {
            if (key == hasCompletedOnboardingKey)
                evaluate();
        });
    }
    evaluate();
}

ApplicationRoot::~ApplicationRoot() = default;

void ApplicationRoot::evaluate()
{
    const bool completed = m_settings && m_settings->boolValue(hasCompletedOnboardingKey, false);
    if (completed != m_hasCompletedOnboarding) {
        m_hasCompletedOnboarding = completed;
        emit hasCompletedOnboardingChanged();
    }
    // The owned pointer guards the single factory call; a null factory leaves the view model null
    // for good.
    if (completed && !m_ownedViewModel && m_makeViewModel) {
        m_ownedViewModel = m_makeViewModel();
        // Emits productViewModelChanged.
        m_productViewModel = m_ownedViewModel.get();
    }
}

} // namespace ostrel
