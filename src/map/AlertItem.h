#pragma once

#include <QString>
#include <QUuid>
#include <QVariantMap>

#include <optional>

namespace ostrel {

/// One alert of the map screen: a title and message (localisation keys), the button every alert has and an
/// optional second one. The screen shows the keys' translations.
struct AlertItem
{
    enum class ButtonStyle
    {
        defaultStyle,
        cancel
    };
    /// What pressing a button does beyond closing the alert.
    enum class ButtonAction
    {
        none,
        openSettings
    };

    struct Button
    {
        ButtonStyle style = ButtonStyle::defaultStyle;
        QString label; ///< localisation key
        ButtonAction action = ButtonAction::none;
        friend bool operator==(const Button &, const Button &) = default;
    };

    QUuid id;
    QString title; ///< localisation key
    QString message; ///< localisation key
    Button dismissButton;
    std::optional<Button> secondaryButton;

    /// Location use was refused: "ok" (cancel) and "open_settings".
    [[nodiscard]] static AlertItem locationAccessDenied();
    /// A search run found no place: one "ok".
    [[nodiscard]] static AlertItem noResults();
    /// No location could be had although nothing refused it (no positioning on the machine, no fix in time):
    /// one "ok"; the message says how to configure a location instead.
    [[nodiscard]] static AlertItem locationUnavailable();
    /// The place search service could not be reached, so the run was ended early: one "ok".
    [[nodiscard]] static AlertItem searchUnavailable();
    /// The place search service answered with an error (or with nothing readable), so no place could be found:
    /// one "ok".
    [[nodiscard]] static AlertItem searchFailed();

    /// What QML shows: id, title, message (both translated), titleKey, messageKey, dismissLabel, dismissCancel,
    /// hasSecondary, secondaryLabel, secondaryAction ("openSettings" or "").
    [[nodiscard]] QVariantMap toVariantMap() const;
};

} // namespace ostrel
