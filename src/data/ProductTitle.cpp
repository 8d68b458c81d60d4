#include "data/ProductTitle.h"

#include "data/Product.h"

#include <algorithm>

namespace ostrel {

std::optional<QString> ProductTitle::name(const std::optional<QString> &stored)
{
    // Every Unicode blank lies in the Basic Multilingual Plane, so a surrogate half is never one and a name
    // of characters beyond it counts as named.
    if (!stored || std::ranges::all_of(*stored, [](QChar c) { return c.isSpace(); }))
        return std::nullopt;
    return stored;
}

std::optional<QString> ProductTitle::name(const Product *product)
{
    return product ? name(product->product_name()) : std::nullopt;
}

} // namespace ostrel
