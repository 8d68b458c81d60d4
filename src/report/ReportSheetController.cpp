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
    connect(this, &ReportSheetController::sendingChanged, this, &ReportSheetController::canSubmitChanged);
    connect(this, &ReportSheetController::reasonChanged, this, [this] {
        if (ReportFlowController::reasonLength(reason()) < maxReasonLength())
            setReasonWasCut(false);
    });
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
            connect(flow, &ReportFlowController::sendingChanged, this, &ReportSheetController::sendingChanged),
        };
    }
    emit flowChanged();
    emit issueChanged();
    emit expectedStatusChanged();
    emit reasonChanged();
    emit setUpChanged();
    emit sendingChanged();
    setReasonWasCut(false);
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
    if (!m_flow) {
        if (!reason.isEmpty())
            emit reasonChanged(); // nowhere to keep it: the field goes back to empty
        return;
    }
    m_flow->setReportReason(reason);
    // A paste that went beyond the limit was cut: say so, rather than drop the rest without a word. (While a
    // report is on its way the field goes back to its words, which is no cut.)
    if (!m_flow->sending() && m_flow->reportReason() != reason
        && reason.size() > ReportFlowController::limitedReason(reason).size())
        setReasonWasCut(true);
}

bool ReportSheetController::canSubmit() const
{
    return m_flow && m_flow->canSend() && !m_flow->sending() && !ReportMessage::trimmedDetails(reason()).isEmpty();
}

bool ReportSheetController::sending() const
{
    return m_flow && m_flow->sending();
}

QString ReportSheetController::submitTextKey() const
{
    return sending() ? QStringLiteral("report_sending") : QStringLiteral("submit");
}

QString ReportSheetController::cancelTextKey() const
{
    return sending() ? QStringLiteral("close") : QStringLiteral("cancel");
}

void ReportSheetController::setReasonWasCut(bool cut)
{
    if (m_reasonWasCut == cut)
        return;
    m_reasonWasCut = cut;
    emit reasonWasCutChanged();
}

bool ReportSheetController::showsNotSetUp() const
{
    return m_flow && !m_flow->canSend();
}

bool ReportSheetController::showsReasonLength() const
{
    // Only near the end: the count explains why typing stops, and is noise before that.
    return ReportFlowController::reasonLength(reason()) * 10 >= maxReasonLength() * 9;
}

QString ReportSheetController::reasonLengthText() const
{
    return QString::number(ReportFlowController::reasonLength(reason())) + u'/' + QString::number(maxReasonLength());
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
