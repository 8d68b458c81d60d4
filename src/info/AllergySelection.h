#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace ostrel {

/// The allergen groups a user watches, as stored under "selectedAllergies".
///
/// Older versions stored each group by its title in the language of the moment, so after a language change
/// every choice silently stopped being watched. A stored value is now read as a group key or as the group's
/// title in any bundled language, and the choice is written back as keys, which never change. Values that
/// name no group (a group of a later version, say) are kept as they are so that writing does not lose them.
class AllergySelection
{
public:
    AllergySelection() = default;

    /// The selection a stored array stands for; repeats of one group (by key and by an old title) count once.
    [[nodiscard]] static AllergySelection fromStored(const QStringList &stored);
    /// What to store: the chosen keys in card order, then the unrecognised values in their stored order.
    [[nodiscard]] QStringList toStored() const;

    [[nodiscard]] bool contains(const QString &key) const { return m_keys.contains(key); }
    /// Adds the group when absent, removes it when present; returns whether it is chosen now.
    bool toggle(const QString &key);
    /// The chosen keys, in card order.
    [[nodiscard]] QStringList keys() const;
    /// Stored values that name no group.
    [[nodiscard]] QStringList unrecognised() const { return m_unrecognised; }

    friend bool operator==(const AllergySelection &, const AllergySelection &) = default;

private:
    QSet<QString> m_keys;
    QStringList m_unrecognised;
};

} // namespace ostrel
