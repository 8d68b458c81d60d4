#include "report/ReportSheetController.h"

#include "platform/Localisation.h"

#include <QLocale>
#include <QVariantMap>

#include <algorithm>

namespace ostrel {

namespace {

const QString valueKey = QStringLiteral("value");
const QString labelKeyKey = QStringLiteral("labelKey");
const QString symbolKey = QStringLiteral("symbol");

// The description's length from its first word on, in user-perceived characters: what the limit counts. The
// blanks before the first word are never sent; those after the last are, once words follow them.
int lengthFromFirstWord(const QString &text)
{
    return ReportFlowController::reasonLength(text.mid(ReportMessage::leadingBlanks(text)));
}

// How many user-perceived characters of the description go out if it is sent as it stands: its words, without
// the blanks before and after them.
int sentLength(const QString &text)
{
    return ReportFlowController::reasonLength(ReportMessage::trimmedDetails(text));
}

} // namespace

ReportSheetController::ReportSheetController(QObject *parent)
    : QObject(parent)
{
    connect(this, &ReportSheetController::reasonChanged, this, &ReportSheetController::canSubmitChanged);
    connect(this, &ReportSheetController::setUpChanged, this, &ReportSheetController::canSubmitChanged);
    connect(this, &ReportSheetController::sendingChanged, this, &ReportSheetController::canSubmitChanged);
    // A draft emptied or shortened by the flow (a reset) has nothing cut any more.
    connect(this, &ReportSheetController::reasonChanged, this, [this] {
        if (lengthFromFirstWord(reason()) < m_keptLength)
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
            // The room for the description is the product's.
            connect(flow, &ReportFlowController::productChanged, this, &ReportSheetController::reasonChanged),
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

ReportMessage::SentDetails ReportSheetController::sentOf(const QString &text) const
{
    if (!m_environment)
        m_environment = ReportMessage::Environment::current();
    const ProductFacts product = m_flow && m_flow->product() ? m_flow->product()->facts() : ProductFacts {};
    const ReportMessage::Draft draft {text, issue(), expectedStatus()};
    return ReportMessage::sentDetails(product, draft, *m_environment);
}

QString ReportSheetController::keptReason(const QString &text) const
{
    const QString limited = ReportFlowController::limitedReason(text);
    const ReportMessage::SentDetails sent = sentOf(limited);
    if (!sent.cut)
        return limited;
    // The blanks before the words are not sent and stay; the words keep what is sent of them.
    return limited.left(ReportMessage::leadingBlanks(limited) + sent.text.size());
}

void ReportSheetController::setReason(const QString &reason)
{
    if (!m_flow) {
        if (!reason.isEmpty())
            emit reasonChanged(); // nowhere to keep it: the field goes back to empty
        return;
    }
    if (m_flow->sending()) {
        m_flow->setReportReason(reason); // the field goes back to the words on their way
        return;
    }
    const QString kept = keptReason(reason);
    // A paste that went beyond what is sent was cut: say so, rather than drop the rest without a word. Said
    // before the flow takes the text, so the count shown with it is already the one after the cut.
    if (kept != reason) {
        const int keptLength = lengthFromFirstWord(kept);
        if (m_keptLength != keptLength) {
            m_keptLength = keptLength;
            emit reasonCutTextChanged();
        }
        setReasonWasCut(true);
    } else {
        setReasonWasCut(false);
    }
    m_flow->setReportReason(kept);
    // The field holds more than was kept even when the draft did not change (a key typed at the limit): the
    // notification puts it back.
    if (kept != reason)
        emit reasonChanged();
    requestRevealDetails();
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

QString ReportSheetController::subtitleKey() const
{
    // "We will check the product and fix its data" is no promise a build without a report chat can keep.
    return showsNotSetUp() ? QStringLiteral("report_reason_message_not_set_up")
                           : QStringLiteral("report_reason_message");
}

int ReportSheetController::reasonLimit() const
{
    const QString text = reason();
    const int length = lengthFromFirstWord(text);
    // What a paste was cut to is as far as it could go: the limit it met.
    if (m_reasonWasCut)
        return length;
    // Each character added takes one code unit of the room or more, and the blanks now at the end are sent once
    // words follow them: the room left, from the first word on, is the most characters that can still come.
    const qsizetype left
        = std::max<qsizetype>(0, sentOf(text).room - (text.size() - ReportMessage::leadingBlanks(text)));
    return int(std::min<qsizetype>(maxReasonLength(), length + left));
}

bool ReportSheetController::showsReasonLength() const
{
    // Only near the end: the count explains why typing stops, and is noise before that.
    return sentLength(reason()) * 10 >= reasonLimit() * 9;
}

QString ReportSheetController::reasonLengthText() const
{
    return QString::number(sentLength(reason())) + u'/' + QString::number(reasonLimit());
}

void ReportSheetController::setReasonCutPattern(const QString &pattern)
{
    if (m_reasonCutPattern == pattern)
        return;
    m_reasonCutPattern = pattern;
    emit reasonCutTextChanged();
}

QString ReportSheetController::reasonCutText() const
{
    const QString pattern = m_reasonCutPattern.isEmpty() ? qtTrId("report_details_cut") : m_reasonCutPattern;
    return Localisation::fill(pattern, {QLocale().toString(m_keptLength)});
}

void ReportSheetController::detailsFocused(int reason)
{
    switch (Qt::FocusReason(reason)) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        requestRevealDetails();
        break;
    case Qt::ActiveWindowFocusReason: // the window came back with the focus where it was
    case Qt::PopupFocusReason: // a menu closed
    case Qt::MenuBarFocusReason:
    case Qt::OtherFocusReason: // the form giving the focus as it opens
    case Qt::NoFocusReason:
        break;
    }
}

void ReportSheetController::detailsClicked()
{
    requestRevealDetails();
}

void ReportSheetController::detailsKeyPressed(int key)
{
    switch (key) {
    case Qt::Key_Tab: // moves on: the next control is shown instead
    case Qt::Key_Backtab:
    case Qt::Key_Escape: // closes the form
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return;
    default:
        requestRevealDetails();
    }
}

void ReportSheetController::leaveOpening()
{
    if (!m_atOpening)
        return;
    m_atOpening = false;
    emit atOpeningChanged();
}

void ReportSheetController::requestRevealDetails()
{
    leaveOpening();
    emit revealDetailsRequested();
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
