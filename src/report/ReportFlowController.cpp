#include "report/ReportFlowController.h"

#include "platform/MainQueue.h"
#include "report/ReportSender.h"

#include <QLoggingCategory>
#include <QTextBoundaryFinder>

#include <utility>

namespace ostrel {

Q_LOGGING_CATEGORY(lcReportFlow, "ostrel.report.flow")

namespace {

bool sameDraft(const ReportMessage::Draft &a, const ReportMessage::Draft &b)
{
    return a.details == b.details && a.issue == b.issue && a.expectedStatus == b.expectedStatus;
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

void ReportFlowController::setSender(QObject *sender)
{
    if (m_sender == sender)
        return;
    m_sender = sender;
    emit senderChanged();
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
    if (text.size() <= limit)
        return text;
    // Back to the last boundary of a user-perceived character at or before the limit, so neither half of a
    // surrogate pair nor a letter without its accent is left at the end.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(limit);
    const qsizetype cut = finder.isAtBoundary() ? limit : finder.toPreviousBoundary();
    return text.left(cut < 0 ? 0 : cut);
}

void ReportFlowController::setReportReason(const QString &reason)
{
    const QString limited = limitedReason(reason);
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
    m_draft.issue = issue;
    emit selectedReportIssueChanged();
}

void ReportFlowController::setExpectedVeganStatus(ReportedVeganStatus status)
{
    if (m_draft.expectedStatus == status)
        return;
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
    submitReport();
    setShowReportSheet(false);
}

void ReportFlowController::cancel()
{
    resetReportForm();
    setShowReportSheet(false);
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
    const ReportMessage::Draft sentDraft = m_draft;
    const QPointer<QObject> guard(this);
    // The answer is handled a turn later on the main queue, whoever calls back and from wherever; a screen that
    // went away meanwhile gets nothing.
    auto handleReportResult = [guard, sentDraft](bool sent) {
        MainQueue::post(guard, [guard, sentDraft, sent] {
            if (auto *flow = qobject_cast<ReportFlowController *>(guard.data()))
                flow->applyReportResult(sent, sentDraft);
        });
    };

    ++m_pendingSends;
    if (m_pendingSends == 1)
        emit sendingChanged();

    auto *reportSender = qobject_cast<ReportSender *>(m_sender.data());
    const std::optional<QString> text = m_product ? m_composer(m_product->facts(), sentDraft) : std::nullopt;
    if (!reportSender || !text) {
        qCWarning(lcReportFlow) << (reportSender ? "No product to report on" : "No report sender configured");
        handleReportResult(false);
        return;
    }
    reportSender->send(*text, handleReportResult);
}

void ReportFlowController::applyReportResult(bool sent, const ReportMessage::Draft &sentDraft)
{
    --m_pendingSends;
    if (m_pendingSends == 0)
        emit sendingChanged();
    if (!sent) {
        // The draft stays for another try.
        setShowReportFailureAlert(true);
        return;
    }
    // The form may have been opened again while this report was under way: a draft typed since is the user's
    // next report, not this one, and stays; the thanks would cover the open form, so they are left out.
    if (sameDraft(m_draft, sentDraft))
        resetReportForm();
    if (!m_showReportSheet && !m_showWhatsNewSheet)
        setShowSuccessSheet(true);
}

void ReportFlowController::updateWhatsNewSheet()
{
    const bool due = m_detailController && m_detailController->showsReportIntroduction();
    const bool show = due && !m_showReportSheet && !m_showSuccessSheet;
    if (m_showWhatsNewSheet == show)
        return;
    m_showWhatsNewSheet = show;
    emit showWhatsNewSheetChanged();
}

} // namespace ostrel
