#include "app/onboarding/OnboardingManager.h"

#include <QtGlobal>

namespace ostrel {

namespace {

struct Page
{
    const char *image;
    const char *titleKey;
    const char *contentKey;
    const char *animation;
};

// The image names stand in for the animations when those cannot be shown: the first is a symbol, the other two
// pictures of the application's resources.
constexpr Page pages[] = {
    {"barcode.viewfinder", QT_TRID_NOOP("onboarding_1_title"), QT_TRID_NOOP("onboarding_1_content"), "Animation - 1"},
    {"onboard2", QT_TRID_NOOP("onboarding_2_title"), QT_TRID_NOOP("onboarding_2_content"), "Animation - 2"},
    {"offline", QT_TRID_NOOP("onboarding_3_title"), QT_TRID_NOOP("onboarding_3_content"), "Animation - 3"},
};

} // namespace

OnboardingManager::OnboardingManager(QObject *parent)
    : QObject(parent)
{ }

QVariantList OnboardingManager::itemValues() const
{
    QVariantList values;
    values.reserve(m_items.size());
    for (const OnboardingItem &item : m_items)
        values.append(QVariant::fromValue(item));
    return values;
}

void OnboardingManager::loadItems()
{
    QList<OnboardingItem> items;
    for (const Page &page : pages) {
        items.append(OnboardingItem(QString(), QString::fromLatin1(page.image), qtTrId(page.titleKey),
            qtTrId(page.contentKey), QString::fromLatin1(page.animation)));
    }
    m_items = std::move(items);
    emit itemsChanged();
}

} // namespace ostrel
