#pragma once

#include "scan/tab/ScanLookup.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel::test {

/// A lookup the test drives: lookups wait until the test answers them (in any order), or answer at once when
/// told to; an answer may make a product the most recent scan first, as the real model does before it calls
/// the completion. Saves answer at once with the product the test chose.
class FakeScanLookup : public ScanLookup
{
public:
    struct Pending
    {
        QString code;
        LookupCompletion completion;
    };
    struct Save
    {
        std::optional<QString> code;
        QString text;
    };

    void fetchProduct(const QString &code, LookupCompletion completion) override
    {
        if (answerAtOnce) {
            mostRecent = answerAtOnce->product;
            completion(answerAtOnce->result);
            return;
        }
        pending.append({code, std::move(completion)});
    }
    void saveIngredientScan(const std::optional<QString> &code, const QString &text, SaveCompletion completion) override
    {
        saves.append({code, text});
        mostRecent = savedProduct;
        completion(savedProduct);
    }
    [[nodiscard]] Product *mostRecentProduct() const override { return mostRecent; }
    [[nodiscard]] bool isHistoryEmpty() const override { return historyEmpty; }
    void showPopup(LookupFailure cause) override { popups.append(cause); }

    /// Answers the lookup at index of pending with a success; product first becomes the most recent scan.
    void succeed(int index, Product *product)
    {
        mostRecent = product;
        pending.at(index).completion(LookupResult {});
    }
    /// Answers the lookup at index of pending with a failure of that cause and message.
    void fail(int index, LookupFailure cause = LookupFailure::notFound,
        std::optional<QString> message = QStringLiteral("Product not found"))
    {
        pending.at(index).completion(LookupResult {cause, std::move(message)});
    }
    /// Answers with a success (making product the most recent scan) or a failure of a product not found.
    void answer(int index, bool success, Product *product = nullptr)
    {
        if (success)
            succeed(index, product);
        else
            fail(index);
    }
    [[nodiscard]] QStringList requestedCodes() const
    {
        QStringList codes;
        for (const Pending &p : pending)
            codes.append(p.code);
        return codes;
    }

    struct Answer
    {
        LookupResult result;
        Product *product = nullptr;
    };
    std::optional<Answer> answerAtOnce;
    QList<Pending> pending;
    QList<Save> saves;
    Product *mostRecent = nullptr;
    Product *savedProduct = nullptr;
    bool historyEmpty = false;
    /// The causes the pop-up was shown with, in order.
    QList<LookupFailure> popups;
};

} // namespace ostrel::test
