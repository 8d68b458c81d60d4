#pragma once

namespace ostrel {

class Product;
class StoreContext;
struct ApiProduct;

/// Creates the stored records of a fetched product in `context`: the product with every attribute the
/// lookup keeps, and its nutrient record, where only the values the answer gave are given (an absent one
/// reads 0, not given). Nothing is saved.
Product *createProductRecords(StoreContext &context, const ApiProduct &fetched);

} // namespace ostrel
