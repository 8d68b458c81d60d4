#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace ostrel {

/// Where a finished correction report goes. The report flow knows only this, so its tests can hand it a
/// recording sender, and the application the Telegram client.
class ReportSender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Report senders are made by the application's composition root.")

    /// Whether this sender has somewhere to send to. A build without it cannot send, and says so before the
    /// user writes a report rather than after. Fixed for the sender's life.
    Q_PROPERTY(bool configured READ isConfigured CONSTANT)

public:
    /// How a message fared, so the user learns what went wrong rather than one text for every failure.
    struct Result
    {
        enum class Kind
        {
            /// The receiving service took the message.
            Accepted,
            /// Nothing was sent: there is no destination (no bot token or chat).
            NotConfigured,
            /// The service answered, and not with acceptance: `httpStatus` says how.
            Refused,
            /// Not sent: no connection, or the connection failed before the message went out whole.
            Unreachable,
            /// The transfer timed out before an answer came. The message may well have reached the service, which
            /// was only slow to say so: whether it arrived is unknown, so sending it again may post it twice.
            TimedOut,
            /// Not sent for a reason of the application's own (it was shutting down, or had nothing to send).
            Abandoned,
            /// Not sent: the report could not be made to fit into one message of the receiving service.
            TooLong,
            /// The message went out whole, or the service began to answer (its status, or part of its answer,
            /// came), and the connection failed before an answer came whole. The message reached the service,
            /// which may well have taken it: as after a timeout, sending it again may post it twice.
            AnswerBrokenOff,
        };

        Kind kind = Kind::Abandoned;
        /// The HTTP status of a refusal; 0 otherwise.
        int httpStatus = 0;
        /// Seconds the service asked to wait before the next try (a refusal for too many requests), when it
        /// said.
        std::optional<int> retryAfterSeconds;

        [[nodiscard]] bool accepted() const { return kind == Kind::Accepted; }
        friend bool operator==(const Result &, const Result &) = default;

        [[nodiscard]] static Result accept() { return {Kind::Accepted, 0, std::nullopt}; }
        [[nodiscard]] static Result notConfigured() { return {Kind::NotConfigured, 0, std::nullopt}; }
        [[nodiscard]] static Result refused(int httpStatus, std::optional<int> retryAfterSeconds = std::nullopt)
        {
            return {Kind::Refused, httpStatus, retryAfterSeconds};
        }
        [[nodiscard]] static Result unreachable() { return {Kind::Unreachable, 0, std::nullopt}; }
        [[nodiscard]] static Result timedOut() { return {Kind::TimedOut, 0, std::nullopt}; }
        [[nodiscard]] static Result abandoned() { return {Kind::Abandoned, 0, std::nullopt}; }
        [[nodiscard]] static Result tooLong() { return {Kind::TooLong, 0, std::nullopt}; }
        [[nodiscard]] static Result answerBrokenOff() { return {Kind::AnswerBrokenOff, 0, std::nullopt}; }
    };

    /// How the message fared.
    using Completion = std::function<void(const Result &result)>;

    explicit ReportSender(QObject *parent = nullptr)
        : QObject(parent)
    { }
    ~ReportSender() override = default;

    /// Starts sending `text` and returns at once. `completion` is called exactly once, on this object's
    /// thread (the main thread), never before send() has returned. A caller whose own object may be gone by
    /// then guards its completion (a QPointer), as the answer can take a minute.
    virtual void send(const QString &text, Completion completion) = 0;

    /// Whether messages can go anywhere at all; a sender that is not configured answers every message with
    /// Result::Kind::NotConfigured.
    [[nodiscard]] virtual bool isConfigured() const { return true; }
};

} // namespace ostrel
