#pragma once

#include "report/ReportSender.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

namespace ostrel {

/// Results in a failed check's message.
inline void PrintTo(const ReportSender::Result &result, std::ostream *out)
{
    static const char *const kinds[] = {"accepted", "not configured", "refused", "unreachable", "timed out",
        "abandoned", "too long", "answer broken off"};
    *out << kinds[static_cast<int>(result.kind)];
    if (result.httpStatus != 0)
        *out << " HTTP " << result.httpStatus;
    if (result.retryAfterSeconds)
        *out << " retry after " << *result.retryAfterSeconds << " s";
}

} // namespace ostrel

namespace ostrel::test {

/// A sender that keeps every message and answers only when the test says so, as a real one answers later.
class RecordingReportSender : public ReportSender
{
public:
    /// `configured` false plays a build without a destination for reports.
    explicit RecordingReportSender(bool configured = true)
        : m_configured(configured)
    { }

    void send(const QString &text, Completion completion) override
    {
        texts.append(text);
        completions.append(std::move(completion));
    }

    [[nodiscard]] bool isConfigured() const override { return m_configured; }

    /// Answers the `index`th message sent (each one once).
    void answer(qsizetype index, const Result &result)
    {
        ASSERT_LT(index, completions.size()) << "only " << completions.size() << " messages were sent";
        Completion completion = std::exchange(completions[index], Completion());
        ASSERT_TRUE(completion) << "message " << index << " was answered already";
        completion(result);
    }

    /// Accepted, or not sent for want of a connection.
    void answer(qsizetype index, bool accepted) { answer(index, accepted ? Result::accept() : Result::unreachable()); }

    QStringList texts;
    QList<Completion> completions;

private:
    bool m_configured;
};

} // namespace ostrel::test
