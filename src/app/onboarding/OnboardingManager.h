#pragma once

#include "app/onboarding/OnboardingItem.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// The onboarding pager's pages. Starts empty; loadItems() puts in the three introduction pages, with their
/// texts in the language installed at that moment.
class OnboardingManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The pages in order, as onboardingItem values.
    Q_PROPERTY(QVariantList items READ itemValues NOTIFY itemsChanged)
    /// How many pages there are.
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)

public:
    explicit OnboardingManager(QObject *parent = nullptr);

    [[nodiscard]] QList<OnboardingItem> items() const { return m_items; }
    [[nodiscard]] QVariantList itemValues() const;
    [[nodiscard]] int count() const { return int(m_items.size()); }

    /// Replaces the pages by the three introduction pages, each with a new identifier and no emoji; titles and
    /// texts are looked up now, so a later change of language needs another load.
    Q_INVOKABLE void loadItems();

signals:
    void itemsChanged();

private:
    QList<OnboardingItem> m_items;
};

} // namespace ostrel
