#pragma once

#include "data/ApiProduct.h"

#include <QList>

namespace ostrel {

class StoreContext;

/// Real products: the recorded answers in turn (their labels, additives, addresses), each with the
/// name, ingredient text and nutrients of the next product of the ingredient corpus, and two to five of
/// the recorded categories, drawn so that nearly every product has categories of its own. The same
/// products in every run; at most as many as the corpus has lines.
[[nodiscard]] QList<ApiProduct> variedProducts(int count);

/// Stores `count` history entries of variedProducts() in `context` and saves; stops the program when that
/// fails, since a benchmark over a partial history measures nothing.
void fillHistory(StoreContext &context, int count);

} // namespace ostrel
