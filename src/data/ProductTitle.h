#pragma once

#include <QString>

#include <optional>

namespace ostrel {

class Product;

/// The name a screen titles a product with: the history and shopping-list cards, the detail screen's header,
/// the rows of better alternatives, and the compare screens' tile, columns, healthier card and badge card.
///
/// A name that is empty or made only of blanks (QChar::isSpace: spaces, tabs, line breaks, the no-break space
/// and the other Unicode spaces) would leave a title nobody can see or tap, so it is shown as no name at all:
/// the screen puts its placeholder text in its place ("unknown_product", whose English text this library's
/// table holds, or the card's or header's own). Any other name is shown exactly as stored, blanks around it
/// included, and as plain text. Only what is shown changes: the stored name stays as it was.
class ProductTitle
{
public:
    /// The stored name when it has a character that is not a blank; none otherwise.
    [[nodiscard]] static std::optional<QString> name(const std::optional<QString> &stored);
    /// The product's name as above; none without a product.
    [[nodiscard]] static std::optional<QString> name(const Product *product);
};

} // namespace ostrel
