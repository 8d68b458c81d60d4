#pragma once

#include "FixtureProducts.h"
#include "StoredNames.h"
#include "data/ApiNutriments.h"
#include "data/ApiProduct.h"

namespace ostrel::test {

/// A product for the comparison tests: a barcode, a name (none when `name` is empty) and its values per
/// 100 g. Without ingredient data its verdict adds nothing to a penalty.
inline fixtures::FixtureProduct comparedProduct(const QString &fixtureName, const QString &code, const QString &name,
    double sugars, double fat, double kcal, double alcohol, double proteins)
{
    ApiProduct product;
    product.code = code;
    if (!name.isEmpty())
        product.product_name = name;
    ApiNutriments values;
    values.sugars = sugars;
    values.fat = fat;
    values.energy_kcal = kcal;
    values.alcohol = alcohol;
    values.proteins = proteins;
    product.nutriments = values;
    return {fixtureName, product};
}

/// Three products a, b, c (history in that order) and one without a name.
inline QList<fixtures::FixtureProduct> comparedProducts()
{
    return {
        comparedProduct(
            QStringLiteral("a"), QStringLiteral("1000000000001"), QStringLiteral("Apple crisps"), 3, 5, 100, 0, 10),
        comparedProduct(
            QStringLiteral("b"), QStringLiteral("1000000000002"), QStringLiteral("Bean chips"), 2, 5, 150, 0, 10),
        comparedProduct(
            QStringLiteral("c"), QStringLiteral("1000000000003"), QStringLiteral("Cocoa drink"), 7, 20, 200, 0, 80),
        comparedProduct(QStringLiteral("unnamed"), QStringLiteral("1000000000004"), QString(), 1, 1, 10, 0, 1),
    };
}

} // namespace ostrel::test
