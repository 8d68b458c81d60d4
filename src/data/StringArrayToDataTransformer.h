#pragma once

#include <QStringList>
#include <QVariant>

#include <optional>

namespace ostrel {

/// Turns the optional string lists of a product into the stored column value and back.
///
/// An absent list is stored as NULL and a present one as a JSON array of strings, so an empty list and an
/// absent one stay apart. Reading accepts only a JSON array whose every element is a string; anything else
/// reads as absent, and the caller leaves the stored value untouched unless the list is set again.
class StringArrayToDataTransformer
{
public:
    /// The value to bind for a list: a null variant for an absent list, the JSON text otherwise.
    [[nodiscard]] static QVariant transformedValue(const std::optional<QStringList> &list);
    /// The list a stored value holds; nullopt for NULL and for anything that is not an array of strings.
    [[nodiscard]] static std::optional<QStringList> reverseTransformedValue(const QVariant &stored);
};

} // namespace ostrel
