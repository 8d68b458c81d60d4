#include "FixtureServices.h"

#include "report/ReportSender.h"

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
    void send(const QString &text, Completion completion) override
    {
        m_texts.append(text);
        m_completions.append(std::move(completion));
        emit changed();
    }

    [[nodiscard]] int pending() const { return int(m_completions.size()); }
    [[nodiscard]] int sentCount() const { return int(m_texts.size()); }
    [[nodiscard]] QString lastText() const { return m_texts.isEmpty() ? QString() : m_texts.last(); }

    /// Answers the oldest report not yet answered.
    Q_INVOKABLE void answer(bool accepted)
    {
        if (m_completions.isEmpty())
            return;
        Completion completion = m_completions.takeFirst();
        emit changed();
        completion(accepted);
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
    QStringList m_texts;
    QList<Completion> m_completions;
};

} // namespace

void ostrelQmlTestSetup(QQmlEngine *engine)
{
    ostrel::test::FixtureServices &services = ostrel::test::FixtureServices::install(engine);
    static RecordingReportSender *sender = nullptr;
    if (!sender) {
        sender = new RecordingReportSender; // lives for the whole run, as the services do
        // A test-only type: the test executable has no QML module of its own to declare it in.
        qmlRegisterSingletonInstance("Ostrel.ReportTest", 1, 0, "ReportTestSender", sender);
    }
    services.services.setReportSender(sender);
}

#include "ReportQmlTestSetup.moc"
