#pragma once

#include "data/SettingsKeys.h"

#include <QSet>
#include <QString>

#include <optional>

namespace ostrel {

class Product;

/// The shopping list is stored under savedProductIdentifiersKey (SettingsKeys.h).

/// A product's identifier in the shopping list: "barcode:" and the trimmed,
/// lower-cased code when there is one; otherwise "object:" and the record's
/// permanent identifier URI, so products without a barcode can be saved too.
[[nodiscard]] QString savedProductIdentifier(const std::optional<QString> &code, const QString &objectUri);
[[nodiscard]] QString savedProductIdentifier(const Product &product);

/// The identifiers held in a stored text. An empty or unreadable text (not a
/// JSON array of strings) holds none.
[[nodiscard]] QSet<QString> decodeSavedProductIdentifiers(const QString &stored);

/// The stored text for a set: a compact JSON array, sorted ascending.
[[nodiscard]] QString encodeSavedProductIdentifiers(const QSet<QString> &identifiers);

/// The stored text after toggling one identifier: removed when present, added
/// otherwise. The caller writes the result back.
[[nodiscard]] QString toggleSavedProductIdentifier(const QString &identifier, const QString &stored);
[[nodiscard]] QString toggleSavedProduct(const Product &product, const QString &stored);

} // namespace ostrel
