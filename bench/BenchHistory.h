#pragma once

#include <QCoreApplication>

#include <memory>

#include "data/ApiProduct.h"

#include <QList>
#include <QString>

namespace ostrel {

class StoreContext;
class VerdictCache;

/// Real products: the recorded answers in turn (their labels, additives, addresses), each with the
/// name, ingredient text and nutrients of the next product of the ingredient corpus, and two to five of
/// the recorded categories, drawn so that nearly every product has categories of its own. The same
/// products in every run; at most as many as the corpus has lines.
[[nodiscard]] QList<ApiProduct> variedProducts(int count);

/// Stores `count` history entries of variedProducts() in `context` and saves; stops the program when that
/// fails, since a benchmark over a partial history measures nothing. With `pictureHost` (e.g.
/// "http://127.0.0.1:9"), the products' picture addresses point there instead of the public picture host,
/// so that a benchmark that shows them never goes out to the internet.
void fillHistory(StoreContext &context, int count, const QString &pictureHost = {});

/// Runs the event loop, asleep between events, until `cache` has analysed what it was given.
void waitForPreparation(VerdictCache &cache);

/// One T for the whole benchmark run, made on first use (its construction fills a store, which takes seconds)
/// and deleted while the application object still exists, since a store must close before the SQL driver goes.
template <typename T>
T &runWide()
{
    static std::unique_ptr<T> instance;
    if (!instance) {
        instance = std::make_unique<T>();
        qAddPostRoutine([] { instance.reset(); });
    }
    return *instance;
}

} // namespace ostrel
