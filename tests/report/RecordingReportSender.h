#pragma once

#include "report/ReportSender.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <utility>

namespace ostrel::test {

/// A sender that keeps every message and answers only when the test says so, as a real one answers later.
class RecordingReportSender : public ReportSender
{
public:
    using ReportSender::ReportSender;

    void send(const QString &text, Completion completion) override
    {
        texts.append(text);
        completions.append(std::move(completion));
    }

    /// Answers the `index`th message sent (each one once).
    void answer(qsizetype index, bool accepted)
    {
        ASSERT_LT(index, completions.size()) << "only " << completions.size() << " messages were sent";
        Completion completion = std::exchange(completions[index], Completion());
        ASSERT_TRUE(completion) << "message " << index << " was answered already";
        completion(accepted);
    }

    QStringList texts;
    QList<Completion> completions;
};

} // namespace ostrel::test
