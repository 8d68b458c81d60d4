#pragma once

#include "engine/ProductFacts.h"

#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace ostrel {

/// One allergen group the detector knows: its key (also its localisation
/// key), its keywords in several languages, and the whole-word pattern built
/// from them.
struct AllergenGroup
{
    QString key;
    QStringList keywords;
    /// Any of the lower-cased keywords with no letter, mark or digit on
    /// either side (markup such as "_" around a word does not hide it).
    QRegularExpression wordPattern;
};

/// Finds the allergen groups a user watches in a product's texts.
///
/// The user's choice is kept under "selectedAllergies". Older versions stored
/// each group by its display name in the language of the moment, so a later
/// language change made every choice silently unknown. A stored value is
/// therefore matched against the group's key, its name in the current
/// language and its name in every bundled language; new choices can store the
/// key, which never changes.
class AllergenDetector
{
public:
    /// The 16 groups in their fixed order: the selection screen's order, so keys and cards line up.
    [[nodiscard]] static const std::vector<AllergenGroup> &groups();

    /// The group a stored selection value stands for, or nullptr.
    [[nodiscard]] static const AllergenGroup *groupForStoredValue(const QString &value);

    /// The group's display name in the current language.
    [[nodiscard]] static QString displayName(const AllergenGroup &group);

    /// For each selected group found in the product: its current display name
    /// mapped to the localised reason, ": " and where it was found. Fields are
    /// searched in this order and the first hit wins: ingredients (whole
    /// words), allergens (contained text), product name (whole words),
    /// categories (contained text; a keyword of four letters must start a
    /// word and a shorter one be a word, so "Mushrooms" names no "room").
    [[nodiscard]] static QMap<QString, QString> detect(const QStringList &selection, const ProductFacts &product);
};

} // namespace ostrel
