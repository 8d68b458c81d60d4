#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace ostrel::test {

/// How a product's name may be stored, and whether a screen that titles the product with it shows its
/// placeholder instead (data/ProductTitle): one case of each kind, for the tests of every such screen.
struct StoredName
{
    const char *tag;
    std::optional<QString> stored;
    bool placeholder;

    /// The name the screen's model gives: the stored text, or empty beside its placeholder flag.
    [[nodiscard]] QString shown() const { return placeholder ? QString() : *stored; }
};

inline const QList<StoredName> &storedNames()
{
    static const QList<StoredName> names = {
        {"absent", std::nullopt, true},
        {"empty", QStringLiteral(""), true},
        {"blanks", QStringLiteral(u" \t\u00a0\n\u3000"), true},
        {"blanks_around", QStringLiteral(u"\u00a0 Oat bar\t"), false},
        {"markup", QStringLiteral("<b>Oat</b> &amp; bar"), false},
    };
    return names;
}

} // namespace ostrel::test
