#pragma once

#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ostrel {

/// One introduction page of the onboarding pager: its picture and its two texts, fixed at creation.
///
/// The picture is, in order of preference, the vector animation named localAnimationName (with image as its
/// stand-in picture), the symbol or picture named image, or the emoji. Two items are equal when all six fields
/// are, identifiers included, so two loads of the same pages never compare equal.
class OnboardingItem
{
    Q_GADGET
    QML_VALUE_TYPE(onboardingItem)

    /// The page's identifier as text (a fresh random UUID per created item).
    Q_PROPERTY(QString id READ idText CONSTANT)
    /// Character shown as the picture when the item names neither an animation nor an image.
    Q_PROPERTY(QString emoji READ emoji CONSTANT)
    /// The animation's stand-in picture, or the picture itself when there is no animation: a symbol name or the
    /// name of a picture of the resources.
    Q_PROPERTY(QString image READ image CONSTANT)
    /// The page title, already localised.
    Q_PROPERTY(QString title READ title CONSTANT)
    /// The page text, already localised.
    Q_PROPERTY(QString content READ content CONSTANT)
    /// Name of the page's vector animation (":/animations/<name>.json"); empty when it has none.
    Q_PROPERTY(QString localAnimationName READ localAnimationNameText CONSTANT)
    /// Whether the item names an animation (an empty name is still a name).
    Q_PROPERTY(bool hasLocalAnimation READ hasLocalAnimation CONSTANT)

public:
    OnboardingItem() = default;
    /// An item with a fresh random identifier.
    OnboardingItem(QString emoji, QString image, QString title, QString content,
        std::optional<QString> localAnimationName = std::nullopt);
    /// An item with the given identifier.
    OnboardingItem(const QUuid &id, QString emoji, QString image, QString title, QString content,
        std::optional<QString> localAnimationName = std::nullopt);

    [[nodiscard]] QUuid id() const { return m_id; }
    [[nodiscard]] QString idText() const { return m_id.toString(QUuid::WithoutBraces); }
    [[nodiscard]] QString emoji() const { return m_emoji; }
    [[nodiscard]] QString image() const { return m_image; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString content() const { return m_content; }
    [[nodiscard]] std::optional<QString> localAnimationName() const { return m_localAnimationName; }
    [[nodiscard]] QString localAnimationNameText() const { return m_localAnimationName.value_or(QString()); }
    [[nodiscard]] bool hasLocalAnimation() const { return m_localAnimationName.has_value(); }

    friend bool operator==(const OnboardingItem &, const OnboardingItem &) = default;

private:
    QUuid m_id;
    QString m_emoji;
    QString m_image;
    QString m_title;
    QString m_content;
    std::optional<QString> m_localAnimationName;
};

} // namespace ostrel
