#include "report/ReportFlowController.h"

#include "platform/Localisation.h"
#include "platform/MainQueue.h"

#include <QLoggingCategory>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

namespace ostrel {

Q_LOGGING_CATEGORY(lcReportFlow, "ostrel.report.flow")

namespace {

bool isServerError(int httpStatus)
{
    return httpStatus >= 500 && httpStatus <= 599;
}

// The wait worth naming to the user: a service that asks for a second or none is as good as "a little while",
// and "1 seconds" would read badly.
std::optional<int> namedWait(const ReportSender::Result &result)
{
    if (result.retryAfterSeconds && *result.retryAfterSeconds >= 2)
        return result.retryAfterSeconds;
    return std::nullopt;
}

std::optional<QString> composeWithCurrentEnvironment(const ProductFacts &product, const ReportMessage::Draft &draft)
{
    return ReportMessage::compose(product, draft, ReportMessage::Environment::current());
}

} // namespace

ReportFlowController::ReportFlowController(QObject *parent)
    : QObject(parent)
    , m_composer(composeWithCurrentEnvironment)
{ }

ReportFlowController::~ReportFlowController() = default;

void ReportFlowController::setProduct(Product *product)
{
    if (m_product == product)
        return;
    m_product = product;
    emit productChanged();
}

void ReportFlowController::setReportSender(ReportSender *sender)
{
    if (m_reportSender == sender)
        return;
    m_reportSender = sender;
    emit reportSenderChanged();
    updateWhatsNewSheet();
}

bool ReportFlowController::canSend() const
{
    return m_reportSender && m_reportSender->isConfigured();
}

QString ReportFlowController::failureTitleKey() const
{
    using Kind = ReportSender::Result::Kind;
    switch (m_failure.kind) {
    case Kind::NotConfigured:
        return QStringLiteral("report_not_set_up_title");
    case Kind::TimedOut:
    case Kind::AnswerBrokenOff:
        // Not "not sent": the service may have taken the report and only been slow to say so, or said so in an
        // answer that was lost on the way.
        return QStringLiteral("report_unconfirmed_title");
    case Kind::Accepted:
    case Kind::Refused:
    case Kind::Unreachable:
    case Kind::Abandoned:
    case Kind::TooLong:
        break;
    }
    return QStringLiteral("report_failed_title");
}

QString ReportFlowController::failureMessageKey() const
{
    using Kind = ReportSender::Result::Kind;
    switch (m_failure.kind) {
    case Kind::NotConfigured:
        return QStringLiteral("report_not_set_up_message");
    case Kind::Unreachable:
        return QStringLiteral("report_failed_message");
    case Kind::TimedOut:
        return QStringLiteral("report_unconfirmed_message");
    case Kind::AnswerBrokenOff:
        return QStringLiteral("report_unconfirmed_broken_message");
    case Kind::TooLong:
        return QStringLiteral("report_failed_too_long_message");
    case Kind::Refused:
        if (m_failure.httpStatus == 429) {
            return namedWait(m_failure) ? QStringLiteral("report_failed_busy_retry_message")
                                        : QStringLiteral("report_failed_busy_message");
        }
        return isServerError(m_failure.httpStatus) ? QStringLiteral("report_failed_server_message")
                                                   : QStringLiteral("report_failed_refused_message");
    case Kind::Accepted:
    case Kind::Abandoned:
        break;
    }
    return QStringLiteral("report_failed_generic_message");
}

QVariantList ReportFlowController::failureMessageArguments() const
{
    if (m_failure.kind != ReportSender::Result::Kind::Refused)
        return {};
    if (m_failure.httpStatus == 429) {
        const std::optional<int> wait = namedWait(m_failure);
        return wait ? QVariantList {QString::number(*wait)} : QVariantList {};
    }
    return {QString::number(m_failure.httpStatus)};
}

QString ReportFlowController::formatted(const QString &pattern, const QVariantList &arguments)
{
    return Localisation::fill(pattern, arguments);
}

void ReportFlowController::setDetailController(ProductDetailController *controller)
{
    if (m_detailController == controller)
        return;
    disconnect(m_introductionConnection);
    m_detailController = controller;
    if (controller)
        m_introductionConnection = connect(controller, &ProductDetailController::showsReportIntroductionChanged, this,
            &ReportFlowController::updateWhatsNewSheet);
    emit detailControllerChanged();
    updateWhatsNewSheet();
}

void ReportFlowController::setShowReportSheet(bool show)
{
    if (m_showReportSheet == show)
        return;
    m_showReportSheet = show;
    emit showReportSheetChanged();
    updateWhatsNewSheet();
}

QString ReportFlowController::limitedReason(const QString &text)
{
    const int limit = ReportTypes::MaxDetailsLength;
    // The blanks before the first word are never sent: the limit counts from there, as the form's count does
    // (blanks beyond as many as the limit are counted, so no paste of blanks is kept whole however long).
    const qsizetype leading = std::min<qsizetype>(ReportMessage::leadingBlanks(text), limit);
    // Every character takes at least one code unit, so a text of no more units is within the limit.
    if (text.size() - leading <= limit)
        return text;
    // Cut at the end of the last user-perceived character that fits, so neither half of a surrogate pair nor a
    // letter without its accent, nor part of an emoji sequence, is left at the end.
    return text.left(leading + ReportMessage::endOfCharacters(text.mid(leading), limit));
}

int ReportFlowController::reasonLength(const QString &text)
{
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (boundaries.toNextBoundary() >= 0)
        ++count;
    return count;
}

void ReportFlowController::setReportReason(const QString &reason)
{
    // The words on their way stay as they were sent; the field goes back to them.
    const QString limited = m_sending ? m_draft.details : limitedReason(reason);
    if (m_draft.details == limited) {
        // The field holds more than the limit allows: the notification puts it back to the kept text.
        if (limited != reason)
            emit reportReasonChanged();
        return;
    }
    m_draft.details = limited;
    emit reportReasonChanged();
}

void ReportFlowController::setSelectedReportIssue(ProductReportIssue issue)
{
    if (m_draft.issue == issue)
        return;
    if (m_sending) {
        emit selectedReportIssueChanged(); // the choice shown goes back to the one on its way
        return;
    }
    m_draft.issue = issue;
    emit selectedReportIssueChanged();
}

void ReportFlowController::setExpectedVeganStatus(ReportedVeganStatus status)
{
    if (m_draft.expectedStatus == status)
        return;
    if (m_sending) {
        emit expectedVeganStatusChanged();
        return;
    }
    m_draft.expectedStatus = status;
    emit expectedVeganStatusChanged();
}

void ReportFlowController::setShowSuccessSheet(bool show)
{
    if (m_showSuccessSheet == show)
        return;
    m_showSuccessSheet = show;
    emit showSuccessSheetChanged();
    updateWhatsNewSheet();
}

void ReportFlowController::setShowReportFailureAlert(bool show)
{
    if (m_showReportFailureAlert == show)
        return;
    m_showReportFailureAlert = show;
    emit showReportFailureAlertChanged();
}

void ReportFlowController::setComposer(Composer composer)
{
    m_composer = composer ? std::move(composer) : Composer(composeWithCurrentEnvironment);
}

void ReportFlowController::openForm()
{
    setShowReportSheet(true);
}

void ReportFlowController::submit()
{
    if (m_sending)
        return;
    submitReport();
    setShowReportSheet(false);
}

void ReportFlowController::cancel()
{
    if (!m_sending)
        resetReportForm();
    setShowReportSheet(false);
}

void ReportFlowController::setSending(bool sending)
{
    if (m_sending == sending)
        return;
    m_sending = sending;
    emit sendingChanged();
}

void ReportFlowController::resetReportForm()
{
    setReportReason(QString());
    setSelectedReportIssue(defaultProductReportIssue);
    setExpectedVeganStatus(defaultReportedVeganStatus);
}

void ReportFlowController::dismissSuccess()
{
    setShowSuccessSheet(false);
}

void ReportFlowController::dismissFailureAlert()
{
    setShowReportFailureAlert(false);
}

void ReportFlowController::dismissIntroduction()
{
    if (m_detailController)
        m_detailController->dismissReportIntroduction();
    updateWhatsNewSheet();
}

void ReportFlowController::submitReport()
{
    if (ReportMessage::trimmedDetails(m_draft.details).isEmpty()) {
        resetReportForm();
        return;
    }
    const QPointer<QObject> guard(this);
    // The answer is handled a turn later on the main queue, whoever calls back and from wherever; a screen that
    // went away meanwhile gets nothing.
    auto handleReportResult = [guard](const ReportSender::Result &result) {
        MainQueue::post(guard, [guard, result] {
            if (auto *flow = qobject_cast<ReportFlowController *>(guard.data()))
                flow->applyReportResult(result);
        });
    };

    setSending(true);

    if (!canSend()) {
        qCWarning(lcReportFlow) << "Reports are not set up: no report sender with a destination";
        handleReportResult(ReportSender::Result::notConfigured());
        return;
    }
    if (!m_product) {
        qCWarning(lcReportFlow) << "No product to report on";
        handleReportResult(ReportSender::Result::abandoned());
        return;
    }
    const std::optional<QString> text = m_composer(m_product->facts(), m_draft);
    if (!text) {
        // Sending the rest would lose what tells the report apart, and thanking for it would be untrue.
        qCWarning(lcReportFlow) << "The report does not fit into one message; nothing was sent";
        handleReportResult(ReportSender::Result::tooLong());
        return;
    }
    m_reportSender->send(*text, handleReportResult);
}

void ReportFlowController::applyReportResult(const ReportSender::Result &result)
{
    // Only one report is on its way at a time, so this answer is about the draft as it stands.
    setSending(false);
    if (!result.accepted()) {
        if (m_failure != result) {
            m_failure = result;
            emit failureChanged();
        }
        // The draft stays for another try (the form, if open, can be edited and submitted again); after a timeout
        // or an answer that broke off, whether to send it again is the user's to decide, as it may have arrived.
        setShowReportFailureAlert(true);
        return;
    }
    resetReportForm();
    // A form opened again meanwhile showed this report on its way: it is done with, and the thanks take its place.
    setShowReportSheet(false);
    if (!m_showWhatsNewSheet)
        setShowSuccessSheet(true);
}

void ReportFlowController::updateWhatsNewSheet()
{
    const bool due = m_detailController && m_detailController->showsReportIntroduction();
    // A build that cannot send does not advertise reports; the introduction waits for one that can.
    const bool show = due && canSend() && !m_showReportSheet && !m_showSuccessSheet;
    if (m_showWhatsNewSheet == show)
        return;
    m_showWhatsNewSheet = show;
    emit showWhatsNewSheetChanged();
}

} // namespace ostrel
