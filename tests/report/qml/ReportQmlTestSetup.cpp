#include "FixtureServices.h"

#include "report/ReportSender.h"
#include "report/ReportServices.h"

#include <QQmlEngine>

namespace {

// Keeps every report and answers only when a test says so, as the chat's service answers later.
class RecordingReportSender : public ostrel::ReportSender
{
    Q_OBJECT
    /// Reports sent and not yet answered.
    Q_PROPERTY(int pending READ pending NOTIFY changed)
    /// How many reports were sent in all.
    Q_PROPERTY(int sentCount READ sentCount NOTIFY changed)
    /// The text of the last report sent.
    Q_PROPERTY(QString lastText READ lastText NOTIFY changed)

public:
    /// `configured` false plays a build without a destination for reports.
    explicit RecordingReportSender(bool configured)
        : m_configured(configured)
    { }

    void send(const QString &text, Completion completion) override
    {
        m_texts.append(text);
        m_completions.append(std::move(completion));
        emit changed();
    }

    [[nodiscard]] int pending() const { return int(m_completions.size()); }
    [[nodiscard]] int sentCount() const { return int(m_texts.size()); }
    [[nodiscard]] QString lastText() const { return m_texts.isEmpty() ? QString() : m_texts.last(); }

    [[nodiscard]] bool isConfigured() const override { return m_configured; }

    /// Answers the oldest report not yet answered: accepted, or not sent for want of a connection.
    Q_INVOKABLE void answer(bool accepted) { answerWith(accepted ? Result::accept() : Result::unreachable()); }
    /// Answers the oldest report not yet answered with the service's refusal; a negative wait is none.
    Q_INVOKABLE void refuse(int httpStatus, int retryAfterSeconds = -1)
    {
        answerWith(
            Result::refused(httpStatus, retryAfterSeconds < 0 ? std::nullopt : std::optional<int>(retryAfterSeconds)));
    }
    /// Forgets everything sent, answering nothing.
    Q_INVOKABLE void reset()
    {
        m_texts.clear();
        m_completions.clear();
        emit changed();
    }

signals:
    void changed();

private:
    void answerWith(const Result &result)
    {
        if (m_completions.isEmpty())
            return;
        Completion completion = m_completions.takeFirst();
        emit changed();
        completion(result);
    }

    bool m_configured;
    QStringList m_texts;
    QList<Completion> m_completions;
};

} // namespace

void ostrelQmlTestSetup(QQmlEngine *engine)
{
    ostrel::test::FixtureServices::install(engine);
    static ostrel::ReportServices *reportServices = nullptr;
    if (!reportServices) {
        // All live for the whole run, as the services do.
        auto *sender = new RecordingReportSender(true);
        auto *unconfigured = new RecordingReportSender(false);
        // Test-only types: the test executable has no QML module of its own to declare them in.
        qmlRegisterSingletonInstance("Ostrel.ReportTest", 1, 0, "ReportTestSender", sender);
        qmlRegisterSingletonInstance("Ostrel.ReportTest", 1, 0, "ReportTestUnconfiguredSender", unconfigured);
        reportServices = new ostrel::ReportServices(sender);
    }
    // Every flow sends through the recording sender, in place of the fixture's none.
    ostrel::ReportServices::install(reportServices);
}

#include "ReportQmlTestSetup.moc"
