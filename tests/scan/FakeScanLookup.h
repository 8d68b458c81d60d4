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
            completion(answerAtOnce->success, answerAtOnce->message);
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
    void setShowingPopup(bool showing) override { popupWrites.append(showing); }

    /// Answers the lookup at index of pending; on success with product it first becomes the most recent scan.
    void answer(int index, bool success, Product *product = nullptr, std::optional<QString> message = {})
    {
        if (success)
            mostRecent = product;
        pending.at(index).completion(success, message);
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
        bool success;
        Product *product = nullptr;
        std::optional<QString> message;
    };
    std::optional<Answer> answerAtOnce;
    QList<Pending> pending;
    QList<Save> saves;
    Product *mostRecent = nullptr;
    Product *savedProduct = nullptr;
    bool historyEmpty = false;
    QList<bool> popupWrites;
};

} // namespace ostrel::test
