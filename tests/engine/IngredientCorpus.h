#pragma once

#include "engine/ProductFacts.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel::test {

/// The shared corpus of real ingredient texts: one product per line, tab
/// separated (code, name, ingredients, fat, sugars, proteins, alcohol), first
/// line the column names. Every `stride`-th product is read, so CI can run a
/// sample while a sanitizer run reads them all (stride 1).
inline QList<ProductFacts> readIngredientCorpus(int stride)
{
    QList<ProductFacts> products;
    QFile file(QStringLiteral(OSTREL_FIXTURES_DIR "/ingredients-corpus.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return products;
    file.readLine(); // column names
    const auto number = [](const QString &text) -> double {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok ? value : 0.0;
    };
    for (int line = 0; !file.atEnd(); ++line) {
        const QByteArray raw = file.readLine();
        if (line % stride != 0)
            continue;
        const QStringList fields = QString::fromUtf8(raw).chopped(raw.endsWith('\n') ? 1 : 0).split(u'\t');
        ProductFacts product;
        product.identity = QString::number(line);
        product.code = fields.value(0);
        product.product_name = fields.value(1);
        product.ingredients = fields.value(2);
        NutrimentFacts nutriments;
        nutriments.fat = number(fields.value(3));
        nutriments.sugars = number(fields.value(4));
        nutriments.proteins = number(fields.value(5));
        nutriments.alcohol = number(fields.value(6));
        product.nutriments = nutriments;
        products.append(product);
    }
    return products;
}

} // namespace ostrel::test
