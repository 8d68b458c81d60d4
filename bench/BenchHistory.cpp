/*
 * Builds the benchmark history from real data: variedProducts() takes the recorded product answers
 * in turn and gives each one a corpus row's code, name, ingredients and nutrients, plus a few
 * categories drawn from all the recorded ones. fillHistory() stores those products as scanned
 * entries and saves once. waitForPreparation() blocks in an event loop until a verdict cache
 * reports it has prepared.
 */
#include "BenchHistory.h"

#include "data/ProductRecords.h"
#include "data/ProductResponse.h"
#include "data/ScannedProduct.h"
#include "data/StoreContext.h"
#include "data/VerdictCache.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QUuid>

namespace ostrel {

QList<ApiProduct> variedProducts(int count)
{
    QList<ApiProduct> recorded;
    // Only answers that decode and carry status 1 are kept, taken in file-name order.
    const QDir answers(QStringLiteral(OSTREL_FIXTURES_DIR "/off"));
    for (const QString &name : answers.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(answers.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const auto decoded = ProductResponse::decode(file.readAll());
        if (const auto *response = std::get_if<ProductResponse>(&decoded); response && response->status == 1)
            recorded.append(response->product);
    }
    QStringList categories;
    for (const ApiProduct &product : std::as_const(recorded)) {
        for (const QString &category : product.categories.value_or(QString()).split(u',', Qt::SkipEmptyParts))
            categories.append(category.trimmed());
    }
    // Duplicates are removed, so a category common to many answers is no likelier to be drawn than
    // a rare one.
    categories.removeDuplicates();
    quint32 draw = 1;
    const auto next = [&draw](qsizetype bound) {
        draw = draw * 1664525U + 1013904223U; // a fixed sequence: every run measures the same history
        // This returns 0 to bound - 1. Shifting drops the low bits before the modulo.
        return static_cast<qsizetype>((draw >> 8) % static_cast<quint32>(bound));
    };
    QFile corpus(QStringLiteral(OSTREL_FIXTURES_DIR "/ingredients-corpus.tsv"));
    // This check must come before the loop, which divides by recorded.size().
    if (recorded.isEmpty() || !corpus.open(QIODevice::ReadOnly))
        qFatal("the shared fixtures or the ingredient corpus are missing");
    // The header row is skipped.
    corpus.readLine(); // code, product_name, ingredients_text, fat, sugars, proteins, alcohol
    QList<ApiProduct> products;
    while (products.size() < count && !corpus.atEnd()) {
        const QStringList row = QString::fromUtf8(corpus.readLine()).chopped(1).split(u'\t');
        // Short rows are skipped and do not count toward `count`.
        if (row.size() < 7)
            continue;
        // The answers are reused in turn. With 3 recorded answers, product index 4 takes answer 1.
        ApiProduct product = recorded.at(products.size() % recorded.size());
        product.code = row[0];
        product.product_name = row[1];
        product.ingredients_text = row[2];
        ApiNutriments nutriments = product.nutriments.value_or(ApiNutriments {});
        const auto number
            = [](const QString &text) { return text.isEmpty() ? std::nullopt : std::optional(text.toDouble()); };
        nutriments.fat = number(row[3]);
        nutriments.sugars = number(row[4]);
        nutriments.proteins = number(row[5]);
        nutriments.alcohol = number(row[6]);
        product.nutriments = nutriments;
        QStringList own;
        // This draws 2 to 5 categories with replacement, so one product can repeat a category.
        for (qsizetype i = 2 + next(4); i > 0; --i)
            own.append(categories.at(next(categories.size())));
        product.categories = own.join(QStringLiteral(", "));
        products.append(std::move(product));
    }
    return products;
}

void fillHistory(StoreContext &context, int count, const QString &pictureHost)
{
    QList<ApiProduct> products = variedProducts(count);
    // A short corpus stops the program instead of measuring a smaller history.
    if (products.size() != count)
        qFatal("the ingredient corpus has fewer products than the benchmark history needs");
    for (ApiProduct &fetched : products) {
        // Only products that have a picture address are rewritten.
        if (!pictureHost.isEmpty() && fetched.image_url)
            fetched.image_url->replace(QStringLiteral("https://static.openfoodfacts.org"), pictureHost);
        ScannedProduct *entry = context.createScannedProduct();
        entry->setId(QUuid::createUuid());
        entry->setUserDefaultsKey(QStringLiteral("SomeUserDefaultsKey"));
        entry->setProducts(createProductRecords(context, fetched));
    }
    // One save follows all the inserts.
    if (!context.save().ok())
        qFatal("cannot fill the benchmark store");
}

void waitForPreparation(VerdictCache &cache)
{
    // Without this return, exec() would wait for a prepared signal that may never come.
    if (!cache.isPreparing())
        return;
    QEventLoop loop;
    // The connection is made before exec(), so a signal sent during the loop ends it.
    QObject::connect(&cache, &VerdictCache::prepared, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace ostrel
