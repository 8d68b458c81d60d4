/*
 * Reads the stored allergy array into chosen group keys plus unmatched values and writes it back;
 * a value counts as chosen only if the detector resolves it and the card catalogue offers that
 * group, and the written keys follow card order.
 */
#include "info/AllergySelection.h"

#include "data/AllergenDetector.h"
#include "info/AllergenCatalogue.h"

namespace ostrel {

AllergySelection AllergySelection::fromStored(const QStringList &stored)
{
    AllergySelection selection;
    for (const QString &value : stored) {
        // The detector knows every bundled language's titles; the card table decides what is offered.
        const AllergenGroup *group = AllergenDetector::groupForStoredValue(value);
        if (group && AllergenCatalogue::group(group->key))
            selection.m_keys.insert(group->key);
        else if (!value.isEmpty() && !selection.m_unrecognised.contains(value))
            selection.m_unrecognised.append(value);
    }
    return selection;
}

QStringList AllergySelection::toStored() const
{
    return keys() + m_unrecognised;
}

bool AllergySelection::toggle(const QString &key)
{
    // QSet::remove returns true only when the key was present, so one lookup both detects a pick
    // and undoes it.
    if (m_keys.remove(key))
        return false;
    m_keys.insert(key);
    return true;
}

QStringList AllergySelection::keys() const
{
    QStringList ordered;
    for (const AllergenCardGroup &group : AllergenCatalogue::groups()) {
        if (m_keys.contains(group.key))
            ordered.append(group.key);
    }
    return ordered;
}

} // namespace ostrel
