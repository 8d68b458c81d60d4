#pragma once

#include "report/ReportFlowController.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ostrel {

/// What the report form shows and what its taps do. The form holds no value of its own: every choice and
/// every keystroke goes to the draft of the flow it is given, and everything shown is read back from there, so
/// a form closed without a reset shows the same draft when it opens again.
///
/// Rows are given as fixed lists of maps: `value` (the raw value, also the row's identity), `labelKey`
/// (localisation key of the label) and `symbol` (issues only); the row whose value is the selected one is marked.
/// The lists never change, so a tap re-marks rows instead of making them anew.
///
/// The description keeps no more than goes out: a form's limit of characters as the user counts them, and the
/// room the report on this product has for it (ReportMessage::sentDetails(), which the message follows too), which
/// characters of several code units (emoji, flags) reach first. The count, its limit and the note of a cut say
/// what is sent.
///
/// When the form leaves its opening place is decided here too. It opens at its top, the flag and the title in
/// view whatever the window's size, with the keyboard in the description wherever that lies; the description is
/// brought into view once the user types in it, clicks it or moves to it with the keyboard
/// (revealDetailsRequested()), and not when the form gives it the focus as it opens.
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
    /// The description, as the flow keeps it: no more than goes out (see the class comment).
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
    /// Localisation key of the line under the title: what becomes of a report, or, in a build that cannot send
    /// (showsNotSetUp), only what the form is for, with no promise of what follows.
    Q_PROPERTY(QString subtitleKey READ subtitleKey NOTIFY setUpChanged)
    /// The form's own limit of the description, in user-perceived characters from its first word on (the blanks
    /// before it are never sent); the report's room for it can end it sooner (reasonLimit).
    Q_PROPERTY(int maxReasonLength READ maxReasonLength CONSTANT)
    /// The most user-perceived characters the description's words can reach as it stands: maxReasonLength, or
    /// fewer where the report's room for it ends sooner (every character added takes one code unit or more of that
    /// room). Right after a cut, the length kept, from the first word on.
    Q_PROPERTY(int reasonLimit READ reasonLimit NOTIFY reasonChanged)
    /// Whether the description is close enough to its limit for the count to show (from 90 % of reasonLimit).
    Q_PROPERTY(bool showsReasonLength READ showsReasonLength NOTIFY reasonChanged)
    /// The count under the field: "sent/reasonLimit" in user-perceived characters, digits only, where "sent" is
    /// what goes out were the report sent now: the description without the blanks before and after its words.
    Q_PROPERTY(QString reasonLengthText READ reasonLengthText NOTIFY reasonChanged)
    /// Whether to say that the description was cut: set when a change (a paste) brought more than goes out,
    /// cleared by the next change that is kept whole, or when another form is shown.
    Q_PROPERTY(bool reasonWasCut READ reasonWasCut NOTIFY reasonWasCutChanged)
    /// The translated "report_details_cut" pattern, with its placeholder for the number of characters kept; the
    /// page passes qsTrId's text so a change of language shows. Empty: the installed translation.
    Q_PROPERTY(QString reasonCutPattern READ reasonCutPattern WRITE setReasonCutPattern NOTIFY reasonCutTextChanged)
    /// The note of a cut: how many characters were kept, in the locale's digits.
    Q_PROPERTY(QString reasonCutText READ reasonCutText NOTIFY reasonCutTextChanged)
    /// Whether the form still stands where it opened, at its top: until the user scrolls it, moves the focus
    /// within it or types. The page keeps it there while its layout settles.
    Q_PROPERTY(bool atOpening READ atOpening NOTIFY atOpeningChanged)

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
    [[nodiscard]] QString subtitleKey() const;
    [[nodiscard]] static int maxReasonLength() { return ReportTypes::MaxDetailsLength; }
    [[nodiscard]] int reasonLimit() const;
    [[nodiscard]] bool showsReasonLength() const;
    [[nodiscard]] QString reasonLengthText() const;
    [[nodiscard]] bool sending() const;
    [[nodiscard]] QString submitTextKey() const;
    [[nodiscard]] QString cancelTextKey() const;
    [[nodiscard]] bool reasonWasCut() const { return m_reasonWasCut; }
    [[nodiscard]] QString reasonCutPattern() const { return m_reasonCutPattern; }
    void setReasonCutPattern(const QString &pattern);
    [[nodiscard]] QString reasonCutText() const;
    [[nodiscard]] bool atOpening() const { return m_atOpening; }

    /// What `text`, typed or pasted into the field, keeps: its first maxReasonLength characters, cut further to
    /// what the report on the flow's product sends of it. Whole characters only.
    [[nodiscard]] QString keptReason(const QString &text) const;

    /// The description took the keyboard focus for `reason` (a Qt::FocusReason): brought into view when the
    /// user moved there (Tab, a click, a shortcut), not when the form gave it the focus as it opened, nor when
    /// the window came back to the front.
    Q_INVOKABLE void detailsFocused(int reason);
    /// A click in the description, focused already or not: the user is there.
    Q_INVOKABLE void detailsClicked();
    /// A key pressed in the description (a Qt::Key): brought into view unless it leaves the field (Tab, Escape)
    /// or is a modifier on its own.
    Q_INVOKABLE void detailsKeyPressed(int key);
    /// The user scrolled the form or moved the focus within it: it no longer keeps its opening place.
    Q_INVOKABLE void leaveOpening();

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
    void reasonCutTextChanged();
    void atOpeningChanged();
    /// The description is to be scrolled into view, whole as far as the form can scroll.
    void revealDetailsRequested();

private:
    void requestRevealDetails();
    /// What the report on the flow's product sends of `text` as the description.
    [[nodiscard]] ReportMessage::SentDetails sentOf(const QString &text) const;
    [[nodiscard]] ProductReportIssue issue() const;
    [[nodiscard]] ReportedVeganStatus expectedStatus() const;

    QPointer<ReportFlowController> m_flow;
    void setReasonWasCut(bool cut);

    QList<QMetaObject::Connection> m_connections;
    bool m_reasonWasCut = false;
    /// User-perceived characters kept by the last cut.
    int m_keptLength = 0;
    QString m_reasonCutPattern;
    bool m_atOpening = true;
    /// The run the reports come from, read once: only its versions matter to the room, and they do not change.
    mutable std::optional<ReportMessage::Environment> m_environment;
};

} // namespace ostrel
