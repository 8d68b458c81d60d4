#pragma once

namespace ostrel {

class Product;
class StoreContext;
struct ApiProduct;

/// Creates the stored records of a fetched product in `context`: the product with every attribute the
/// lookup keeps, and its nutrient record, where an absent value is stored as 0. Nothing is saved.
Product *createProductRecords(StoreContext &context, const ApiProduct &fetched);

} // namespace ostrel
