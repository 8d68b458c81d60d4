#pragma once

#include "data/ProductViewModel.h"

#include <QObject>
#include <QPointer>
#include <QProperty>

#include <functional>
#include <memory>

namespace ostrel {

class ProductViewModel;
class SettingsStore;

/// The window's root content as a state machine: onboarding until the stored flag "hasCompletedOnboarding"
/// is true, then the main tab view with the one shared product view model.
///
/// The view model is made by the given factory the moment the flag is (or becomes) true, and never before:
/// its construction loads the whole history, which a user still on the first pages does not need. It is
/// made once per run and kept as long as this object; nothing sets the flag back, and should anything do so the
/// view model stays.
class ApplicationRoot : public QObject
{
    Q_OBJECT
    /// Whether onboarding was finished, in this run or an earlier one.
    Q_PROPERTY(bool hasCompletedOnboarding READ hasCompletedOnboarding NOTIFY hasCompletedOnboardingChanged)
    /// The shared view model; null until onboarding is complete.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel NOTIFY productViewModelChanged BINDABLE
            bindableProductViewModel)

public:
    using ViewModelFactory = std::function<std::unique_ptr<ProductViewModel>()>;

    /// Reads the flag from settings and follows every later write of it. makeViewModel is called at most once.
    ApplicationRoot(SettingsStore *settings, ViewModelFactory makeViewModel, QObject *parent = nullptr);
    ~ApplicationRoot() override;

    [[nodiscard]] bool hasCompletedOnboarding() const { return m_hasCompletedOnboarding; }
    [[nodiscard]] ProductViewModel *productViewModel() const { return m_productViewModel; }
    /// For what follows the view model: the screens' services.
    [[nodiscard]] QBindable<ProductViewModel *> bindableProductViewModel() { return &m_productViewModel; }

signals:
    void hasCompletedOnboardingChanged();
    void productViewModelChanged();

private:
    void evaluate();

    QPointer<SettingsStore> m_settings;
    ViewModelFactory m_makeViewModel;
    bool m_hasCompletedOnboarding = false;
    std::unique_ptr<ProductViewModel> m_ownedViewModel;
    Q_OBJECT_BINDABLE_PROPERTY(
        ApplicationRoot, ProductViewModel *, m_productViewModel, &ApplicationRoot::productViewModelChanged)
};

} // namespace ostrel
