/*
 * Builds onboarding items, with a given identifier or with a fresh random one from
 * QUuid::createUuid, moving each string into the item.
 */
#include "app/onboarding/OnboardingItem.h"

#include <utility>

namespace ostrel {

// Delegates to the identified constructor so both paths set the fields the same way.
OnboardingItem::OnboardingItem(
    QString emoji, QString image, QString title, QString content, std::optional<QString> localAnimationName)
    : OnboardingItem(QUuid::createUuid(), std::move(emoji), std::move(image), std::move(title), std::move(content),
        std::move(localAnimationName))
{ }

OnboardingItem::OnboardingItem(const QUuid &id, QString emoji, QString image, QString title, QString content,
    std::optional<QString> localAnimationName)
    : m_id(id)
    , m_emoji(std::move(emoji))
    , m_image(std::move(image))
    , m_title(std::move(title))
    , m_content(std::move(content))
    , m_localAnimationName(std::move(localAnimationName))
{ }

} // namespace ostrel
