/*
 * Joins the settings page to its services. The theme is read and changed through the weakly held
 * ProductViewModel, and the avoidance flags through the owned SettingsAvoidanceModel, which also
 * keeps the SettingsStore. Mails are composed by FeedbackMail and handed to the UrlOpener. Each
 * setter returns early on an unchanged value and emits only on a change. The view model's
 * selectedColorChanged is forwarded as this object's own signal, and that one signal drives both
 * swatches and selectedColor.
 */
#include "app/settings/SettingsController.h"

#include "data/GradientColor.h"
#include "platform/Theme.h"
#include "platform/UrlOpener.h"

#include <QCoreApplication>
#include <QUrl>
#include <QVariantMap>

namespace ostrel {

// Both objects are children of this controller and are destroyed with it; the product is detached,
// so it belongs to no store.
SettingsController::SettingsController(QObject *parent)
    : QObject(parent)
    , m_avoidances(new SettingsAvoidanceModel(this))
    , m_allergyProduct(Product::createDetached(this))
{ }

SettingsController::~SettingsController() = default;

void SettingsController::setProductViewModel(ProductViewModel *model)
{
    if (m_productViewModel == model)
        return;
    // Stops the old view model's theme changes from being forwarded.
    disconnect(m_themeConnection);
    m_productViewModel = model;
    if (m_productViewModel)
        m_themeConnection = connect(m_productViewModel, &ProductViewModel::selectedColorChanged, this,
            &SettingsController::selectedColorChanged);
    // Both are emitted because the new view model, or none, can change the selected theme; with
    // none, selectedColor reads empty and no swatch is selected.
    emit productViewModelChanged();
    emit selectedColorChanged();
}

void SettingsController::setSettings(SettingsStore *settings)
{
    // The store is kept only by the avoidance model, so that is where it is compared.
    if (m_avoidances->settings() == settings)
        return;
    m_avoidances->setSettings(settings);
    emit settingsChanged();
}

void SettingsController::setUrlOpener(UrlOpener *opener)
{
    if (m_urlOpener == opener)
        return;
    m_urlOpener = opener;
    emit urlOpenerChanged();
}

void SettingsController::setSupportEmail(const QString &address)
{
    if (m_supportEmail == address)
        return;
    m_supportEmail = address;
    emit supportEmailChanged();
}

void SettingsController::setDeveloperName(const QString &name)
{
    if (m_developerName == name)
        return;
    m_developerName = name;
    emit developerNameChanged();
}

void SettingsController::setIconCreditSite(const QString &site)
{
    if (m_iconCreditSite == site)
        return;
    m_iconCreditSite = site;
    emit iconCreditSiteChanged();
}

QString SettingsController::productName()
{
    return QStringLiteral("Ostrel");
}

QString SettingsController::compatibility()
{
    return FeedbackMail::systemName();
}

QString SettingsController::version()
{
    const QString version = QCoreApplication::applicationVersion();
    // An application without a version still shows "1.0" in the about row.
    return version.isEmpty() ? QStringLiteral("1.0") : version;
}

QVariantList SettingsController::swatches() const
{
    QVariantList swatches;
    // Rebuilt on every read, so the "selected" entry reflects the view model at the moment QML
    // re-reads after selectedColorChanged.
    for (const GradientColor theme : allGradientColors) {
        const auto [top, bottom] = gradientColors(theme);
        swatches.append(QVariantMap {
            {QStringLiteral("name"), rawValue(theme)},
            {QStringLiteral("top"), top},
            {QStringLiteral("middle"), gradientMiddle(theme)},
            {QStringLiteral("bottom"), bottom},
            {QStringLiteral("selected"), m_productViewModel && m_productViewModel->selectedColor() == theme},
            // The theme's text colour: a white mark would fade to 1.5:1 on the Yellow swatch.
            {QStringLiteral("checkmarkColor"), textColor(theme)},
        });
    }
    return swatches;
}

QString SettingsController::selectedColor() const
{
    return m_productViewModel ? m_productViewModel->selectedColorName() : QString();
}

void SettingsController::setShowingPopover(bool showing)
{
    if (m_showingPopover == showing)
        return;
    m_showingPopover = showing;
    emit showingPopoverChanged();
}

void SettingsController::setShowingAllergyView(bool showing)
{
    if (m_showingAllergyView == showing)
        return;
    m_showingAllergyView = showing;
    emit showingAllergyViewChanged();
}

void SettingsController::setFactsSource(FactsSource source)
{
    // An empty function makes send() fall back to FeedbackMail::Facts::current().
    m_factsSource = std::move(source);
}

void SettingsController::chooseColor(const QString &name)
{
    // An unknown name gives no theme, and a missing view model leaves nothing to set; either way
    // the tap does nothing.
    const std::optional<GradientColor> theme = gradientColorFromRawValue(name);
    if (theme && m_productViewModel)
        m_productViewModel->setSelectedColor(*theme);
}

void SettingsController::setAvoiding(const QString &key, bool on)
{
    // The model ignores keys outside its seven and does nothing without a store.
    m_avoidances->setOn(key, on);
}

void SettingsController::showIconCredits()
{
    setShowingPopover(true);
}

void SettingsController::openAllergies()
{
    setShowingAllergyView(true);
}

void SettingsController::closeAllergies()
{
    setShowingAllergyView(false);
}

void SettingsController::sendBugReport()
{
    send(FeedbackMail::Kind::BugReport);
}

void SettingsController::sendFeedback()
{
    send(FeedbackMail::Kind::Feedback);
}

void SettingsController::send(FeedbackMail::Kind kind)
{
    // Read now, not when the screen was made: a tap composes a fresh message from the facts of that moment.
    FeedbackMail::Facts facts = m_factsSource ? m_factsSource() : FeedbackMail::Facts::current(QString());
    // Replaces whatever address the source filled in, including a test's. Blanks around the
    // configured address are dropped, and an empty one leaves the mail without a recipient.
    facts.supportAddress = m_supportEmail.trimmed();
    // Subject and body are percent-encoded, but the address goes in as it is, so a character
    // StrictMode refuses in the address makes the URL invalid.
    const QUrl url(FeedbackMail::link(kind, facts, &FeedbackMail::localised), QUrl::StrictMode);
    // A link that does not parse (an address the configuration should have refused) is dropped silently, as
    // is anything the desktop does with a good one: the program never learns whether a mail was written.
    if (url.isValid() && m_urlOpener)
        m_urlOpener->openUrl(url);
}

} // namespace ostrel
