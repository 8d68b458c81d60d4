#include "report/ReportSheetController.h"

#include <QVariantMap>

namespace ostrel {

namespace {

const QString valueKey = QStringLiteral("value");
const QString labelKeyKey = QStringLiteral("labelKey");
const QString symbolKey = QStringLiteral("symbol");

} // namespace

ReportSheetController::ReportSheetController(QObject *parent)
    : QObject(parent)
{
    connect(this, &ReportSheetController::reasonChanged, this, &ReportSheetController::canSubmitChanged);
    connect(this, &ReportSheetController::setUpChanged, this, &ReportSheetController::canSubmitChanged);
}

void ReportSheetController::setFlow(ReportFlowController *flow)
{
    if (m_flow == flow)
        return;
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_flow = flow;
    if (flow) {
        m_connections = {
            connect(
                flow, &ReportFlowController::selectedReportIssueChanged, this, &ReportSheetController::issueChanged),
            connect(flow, &ReportFlowController::expectedVeganStatusChanged, this,
                &ReportSheetController::expectedStatusChanged),
            connect(flow, &ReportFlowController::reportReasonChanged, this, &ReportSheetController::reasonChanged),
            connect(flow, &ReportFlowController::reportSenderChanged, this, &ReportSheetController::setUpChanged),
        };
    }
    emit flowChanged();
    emit issueChanged();
    emit expectedStatusChanged();
    emit reasonChanged();
    emit setUpChanged();
}

ProductReportIssue ReportSheetController::issue() const
{
    return m_flow ? m_flow->selectedReportIssue() : defaultProductReportIssue;
}

ReportedVeganStatus ReportSheetController::expectedStatus() const
{
    return m_flow ? m_flow->expectedVeganStatus() : defaultReportedVeganStatus;
}

QVariantList ReportSheetController::issueRows()
{
    QVariantList rows;
    for (const ProductReportIssue issue : allProductReportIssues) {
        rows.append(QVariantMap {
            {valueKey, ReportTypes::rawValue(issue)},
            {labelKeyKey, QString::fromLatin1(ReportTypes::labelKey(issue))},
            {symbolKey, ReportTypes::symbol(issue)},
        });
    }
    return rows;
}

bool ReportSheetController::showsExpectedStatus() const
{
    return issue() == ProductReportIssue::WrongVeganStatus;
}

QString ReportSheetController::selectedIssue() const
{
    return ReportTypes::rawValue(issue());
}

QVariantList ReportSheetController::expectedStatusOptions()
{
    QVariantList options;
    for (const ReportedVeganStatus status : allReportedVeganStatuses) {
        options.append(QVariantMap {
            {valueKey, ReportTypes::rawValue(status)},
            {labelKeyKey, QString::fromLatin1(ReportTypes::labelKey(status))},
        });
    }
    return options;
}

QString ReportSheetController::selectedExpectedStatus() const
{
    return ReportTypes::rawValue(expectedStatus());
}

QString ReportSheetController::reason() const
{
    return m_flow ? m_flow->reportReason() : QString();
}

void ReportSheetController::setReason(const QString &reason)
{
    if (m_flow)
        m_flow->setReportReason(reason);
    else if (!reason.isEmpty())
        emit reasonChanged(); // nowhere to keep it: the field goes back to empty
}

bool ReportSheetController::canSubmit() const
{
    return m_flow && m_flow->canSend() && !ReportMessage::trimmedDetails(reason()).isEmpty();
}

bool ReportSheetController::showsNotSetUp() const
{
    return m_flow && !m_flow->canSend();
}

bool ReportSheetController::showsReasonLength() const
{
    // Only near the end: the count explains why typing stops, and is noise before that.
    return reason().size() * 10 >= maxReasonLength() * 9;
}

QString ReportSheetController::reasonLengthText() const
{
    return QString::number(reason().size()) + u'/' + QString::number(maxReasonLength());
}

void ReportSheetController::selectIssue(const QString &value)
{
    if (const auto issue = productReportIssueFromRaw(value); issue && m_flow)
        m_flow->setSelectedReportIssue(*issue);
}

void ReportSheetController::selectExpectedStatus(const QString &value)
{
    if (const auto status = reportedVeganStatusFromRaw(value); status && m_flow)
        m_flow->setExpectedVeganStatus(*status);
}

void ReportSheetController::submit()
{
    if (m_flow && canSubmit())
        m_flow->submit();
}

void ReportSheetController::cancel()
{
    if (m_flow)
        m_flow->cancel();
}

} // namespace ostrel
