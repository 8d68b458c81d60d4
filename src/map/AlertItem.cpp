/*
 * Builds the map screen's alerts, each with its keys and buttons and a new id. toVariantMap
 * flattens one alert for QML, keeping the title and message keys beside their translations and
 * turning the optional second button into a flag, a label and an action name.
 */
#include "map/AlertItem.h"

#include "platform/Localisation.h"

namespace ostrel {

AlertItem AlertItem::locationAccessDenied()
{
    // Each call makes a new id, so two alerts of the same kind are still told apart. Only this
    // alert has a cancel-style button and a second button.
    return {QUuid::createUuid(), QStringLiteral("location_access_denied"), QStringLiteral("location_enable_settings"),
        Button {ButtonStyle::cancel, QStringLiteral("ok"), ButtonAction::none},
        Button {ButtonStyle::defaultStyle, QStringLiteral("open_settings"), ButtonAction::openSettings}};
}

AlertItem AlertItem::noResults()
{
    // With no second button, the map reports hasSecondary false and an empty secondaryLabel and
    // secondaryAction.
    return {QUuid::createUuid(), QStringLiteral("map_no_results_title"), QStringLiteral("map_no_results_message"),
        Button {ButtonStyle::defaultStyle, QStringLiteral("ok"), ButtonAction::none}, std::nullopt};
}

AlertItem AlertItem::locationUnavailable()
{
    return {QUuid::createUuid(), QStringLiteral("location_unavailable_title"),
        QStringLiteral("location_unavailable_message"),
        Button {ButtonStyle::defaultStyle, QStringLiteral("ok"), ButtonAction::none}, std::nullopt};
}

AlertItem AlertItem::searchUnavailable()
{
    return {QUuid::createUuid(), QStringLiteral("map_search_unavailable_title"),
        QStringLiteral("map_search_unavailable_message"),
        Button {ButtonStyle::defaultStyle, QStringLiteral("ok"), ButtonAction::none}, std::nullopt};
}

AlertItem AlertItem::searchFailed()
{
    // This alert shares its title key with searchUnavailable and differs only in its message.
    return {QUuid::createUuid(), QStringLiteral("map_search_unavailable_title"),
        QStringLiteral("map_search_failed_message"),
        Button {ButtonStyle::defaultStyle, QStringLiteral("ok"), ButtonAction::none}, std::nullopt};
}

QVariantMap AlertItem::toVariantMap() const
{
    // Localisation::text takes a C string, so each key is converted to UTF-8 for the lookup.
    const auto translated = [](const QString &key) { return Localisation::text(key.toUtf8().constData()); };
    // secondaryAction is empty both without a second button and for one whose action is none. QML
    // can therefore tell an "open settings" button only by this value.
    return {
        {QStringLiteral("id"), id.toString(QUuid::WithoutBraces)},
        {QStringLiteral("titleKey"), title},
        {QStringLiteral("messageKey"), message},
        {QStringLiteral("title"), translated(title)},
        {QStringLiteral("message"), translated(message)},
        {QStringLiteral("dismissLabel"), translated(dismissButton.label)},
        {QStringLiteral("dismissCancel"), dismissButton.style == ButtonStyle::cancel},
        {QStringLiteral("hasSecondary"), secondaryButton.has_value()},
        {QStringLiteral("secondaryLabel"), secondaryButton ? translated(secondaryButton->label) : QString()},
        {QStringLiteral("secondaryAction"),
            secondaryButton && secondaryButton->action == ButtonAction::openSettings ? QStringLiteral("openSettings")
                                                                                     : QString()},
    };
}

} // namespace ostrel
