#pragma once

#include "report/ReportFlowController.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// What the report form shows and what its taps do. The form holds no value of its own: every choice and
/// every keystroke goes to the draft of the flow it is given, and everything shown is read back from there, so
/// a form closed without a reset shows the same draft when it opens again.
///
/// Rows are given as fixed lists of maps: `value` (the raw value, also the row's identity), `labelKey`
/// (localisation key of the label) and `symbol` (issues only); the row whose value is the selected one is marked.
/// The lists never change, so a tap re-marks rows instead of making them anew.
class ReportSheetController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The flow whose draft the form edits; null shows the defaults and ignores every tap.
    Q_PROPERTY(ostrel::ReportFlowController *flow READ flow WRITE setFlow NOTIFY flowChanged)
    /// One row per kind of problem, in declaration order.
    Q_PROPERTY(QVariantList issueRows READ issueRows CONSTANT)
    /// Raw value of the kind of problem chosen.
    Q_PROPERTY(QString selectedIssue READ selectedIssue NOTIFY issueChanged)
    /// Whether the expected-status choice shows: only for a wrong vegan status.
    Q_PROPERTY(bool showsExpectedStatus READ showsExpectedStatus NOTIFY issueChanged)
    /// One option per expected status, in declaration order (two per row).
    Q_PROPERTY(QVariantList expectedStatusOptions READ expectedStatusOptions CONSTANT)
    /// Raw value of the expected status chosen.
    Q_PROPERTY(QString selectedExpectedStatus READ selectedExpectedStatus NOTIFY expectedStatusChanged)
    /// The description, as the flow keeps it (cut to maxReasonLength).
    Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY reasonChanged)
    /// Whether submit is enabled (and drawn red rather than gray): reports can be sent, none is on its way, and
    /// the trimmed description is not empty.
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)
    /// Whether the report the form shows is on its way: the choices and the description cannot be changed, submit
    /// says so, and cancel only closes the form.
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    /// Localisation key of submit's text: "submit", or "report_sending" while the report is on its way.
    Q_PROPERTY(QString submitTextKey READ submitTextKey NOTIFY sendingChanged)
    /// Localisation key of cancel's text: "cancel", or "close" while the report is on its way (it only closes).
    Q_PROPERTY(QString cancelTextKey READ cancelTextKey NOTIFY sendingChanged)
    /// Whether the form explains that reports are not set up in this build (no sender with a destination), in
    /// place of offering a submit that cannot work. False without a flow, which has nothing to say yet.
    Q_PROPERTY(bool showsNotSetUp READ showsNotSetUp NOTIFY setUpChanged)
    /// The longest description kept, in user-perceived characters.
    Q_PROPERTY(int maxReasonLength READ maxReasonLength CONSTANT)
    /// Whether the description is close enough to its limit for the count to show (from 90 % of it).
    Q_PROPERTY(bool showsReasonLength READ showsReasonLength NOTIFY reasonChanged)
    /// The count under the field: "length/limit" in user-perceived characters, digits only.
    Q_PROPERTY(QString reasonLengthText READ reasonLengthText NOTIFY reasonChanged)
    /// Whether to say that the description was cut at its limit: set when a change (a paste) brought more than
    /// the limit, cleared once the description is below it again or another form is shown.
    Q_PROPERTY(bool reasonWasCut READ reasonWasCut NOTIFY reasonWasCutChanged)

public:
    explicit ReportSheetController(QObject *parent = nullptr);

    [[nodiscard]] ReportFlowController *flow() const { return m_flow; }
    void setFlow(ReportFlowController *flow);

    [[nodiscard]] static QVariantList issueRows();
    [[nodiscard]] QString selectedIssue() const;
    [[nodiscard]] bool showsExpectedStatus() const;
    [[nodiscard]] static QVariantList expectedStatusOptions();
    [[nodiscard]] QString selectedExpectedStatus() const;
    [[nodiscard]] QString reason() const;
    void setReason(const QString &reason);
    [[nodiscard]] bool canSubmit() const;
    [[nodiscard]] bool showsNotSetUp() const;
    [[nodiscard]] static int maxReasonLength() { return ReportTypes::MaxDetailsLength; }
    [[nodiscard]] bool showsReasonLength() const;
    [[nodiscard]] QString reasonLengthText() const;
    [[nodiscard]] bool sending() const;
    [[nodiscard]] QString submitTextKey() const;
    [[nodiscard]] QString cancelTextKey() const;
    [[nodiscard]] bool reasonWasCut() const { return m_reasonWasCut; }

    /// Chooses the issue with this raw value; an unknown value changes nothing.
    Q_INVOKABLE void selectIssue(const QString &value);
    /// Chooses the expected status with this raw value; an unknown value changes nothing.
    Q_INVOKABLE void selectExpectedStatus(const QString &value);
    /// Submit: hands over to the flow only while canSubmit.
    Q_INVOKABLE void submit();
    /// Cancel: hands over to the flow at any time.
    Q_INVOKABLE void cancel();

signals:
    void flowChanged();
    void issueChanged();
    void expectedStatusChanged();
    void reasonChanged();
    void setUpChanged();
    void canSubmitChanged();
    void sendingChanged();
    void reasonWasCutChanged();

private:
    [[nodiscard]] ProductReportIssue issue() const;
    [[nodiscard]] ReportedVeganStatus expectedStatus() const;

    QPointer<ReportFlowController> m_flow;
    void setReasonWasCut(bool cut);

    QList<QMetaObject::Connection> m_connections;
    bool m_reasonWasCut = false;
};

} // namespace ostrel
