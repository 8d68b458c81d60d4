#pragma once

#include "data/Product.h"
#include "product/ProductDetailController.h"
#include "report/ReportMessage.h"
#include "report/ReportSender.h"
#include "report/ReportTypes.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace ostrel {

/// Everything of the correction report on one product detail screen: the draft the form edits (description,
/// issue, expected status), which sheet or alert is up (the form, the thank-you sheet, the failure alert, the
/// one-time introduction), and the reports under way.
///
/// The page makes one per detail screen and hands it the product, the sender and the screen's own controller,
/// whose timer decides when the introduction is due and which stores that it was seen. Submitting composes the
/// message from the draft and the product, sends it, and closes the form at once; the answer comes back on the
/// main queue, a turn after the sender reports it.
///
/// One report of this screen is on its way at a time, and its draft stays as it was sent until the answer:
/// opened meanwhile, the form shows it as being sent, and neither a second submit, an edit nor cancel changes it
/// (cancel only closes the form). So a failure always finds the words it says are kept, and a report is never
/// sent twice nor told "not sent" while another copy of it went. Other detail screens have flows of their own
/// and send meanwhile; an answer returns to the flow that sent its report.
class ReportFlowController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The product reported on; without one nothing can be sent (a submission fails).
    Q_PROPERTY(ostrel::Product *product READ product WRITE setProduct NOTIFY productChanged)
    /// Where reports go. Null: reports are not set up.
    Q_PROPERTY(ostrel::ReportSender *reportSender READ reportSender WRITE setReportSender NOTIFY reportSenderChanged)
    /// Whether reports can be sent at all: there is a sender with somewhere to send to. Without it the form says
    /// so and cannot be submitted, and the introduction does not advertise the feature.
    Q_PROPERTY(bool canSend READ canSend NOTIFY reportSenderChanged)
    /// The detail screen's controller: it schedules the introduction on each appearance and records its
    /// dismissal. Null: no introduction.
    Q_PROPERTY(ostrel::ProductDetailController *detailController READ detailController WRITE setDetailController NOTIFY
            detailControllerChanged)

    /// Whether the form is up. Set by the report flag; cleared by cancel, submit, or any other way the form is
    /// closed (which keeps the draft).
    Q_PROPERTY(bool showReportSheet READ showReportSheet WRITE setShowReportSheet NOTIFY showReportSheetChanged)
    /// The description being typed, at most ReportTypes::MaxDetailsLength user-perceived characters from its
    /// first word on (a longer text is cut there, never inside a character; see limitedReason()).
    Q_PROPERTY(QString reportReason READ reportReason WRITE setReportReason NOTIFY reportReasonChanged)
    /// The kind of problem chosen; starts at "wrong vegan status".
    Q_PROPERTY(ostrel::ReportTypes::ProductReportIssue selectedReportIssue READ selectedReportIssue WRITE
            setSelectedReportIssue NOTIFY selectedReportIssueChanged)
    /// The status the user expects; starts at "not sure". Kept while another issue is chosen.
    Q_PROPERTY(ostrel::ReportTypes::ReportedVeganStatus expectedVeganStatus READ expectedVeganStatus WRITE
            setExpectedVeganStatus NOTIFY expectedVeganStatusChanged)
    /// Whether the thank-you sheet is up.
    Q_PROPERTY(bool showSuccessSheet READ showSuccessSheet WRITE setShowSuccessSheet NOTIFY showSuccessSheetChanged)
    /// Whether the alert saying a report was not sent is up.
    Q_PROPERTY(bool showReportFailureAlert READ showReportFailureAlert WRITE setShowReportFailureAlert NOTIFY
            showReportFailureAlertChanged)
    /// Localisation key of the alert's title, for the last report that was not sent, or whose arrival is unknown
    /// (no answer came in time, or the answer broke off).
    Q_PROPERTY(QString failureTitleKey READ failureTitleKey NOTIFY failureChanged)
    /// Localisation key of the alert's message: why the last report was not sent, as far as is known (not set
    /// up, too long for one message, refused by the service, too many reports, the service failing, no
    /// connection), or, after a timeout or an answer that broke off, that it may have arrived and sending it
    /// again is the user's choice.
    Q_PROPERTY(QString failureMessageKey READ failureMessageKey NOTIFY failureChanged)
    /// What fills the message's placeholders, as texts: the HTTP status, or the seconds to wait.
    Q_PROPERTY(QVariantList failureMessageArguments READ failureMessageArguments NOTIFY failureChanged)
    /// Whether the introduction of the report feature is up: while the screen's controller says it is due and
    /// neither the form nor the thank-you sheet is up (it waits for them, one sheet at a time).
    Q_PROPERTY(bool showWhatsNewSheet READ showWhatsNewSheet NOTIFY showWhatsNewSheetChanged)
    /// Whether a report is on its way (sent, its answer not yet handled). Meanwhile the draft cannot change and
    /// nothing else can be sent.
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)

public:
    /// Turns a draft about a product into the text to send; nullopt, for a draft whose description is not blank,
    /// means the report cannot be put into one message, and nothing is sent. The report message's own
    /// composition unless a test replaces it.
    using Composer = std::function<std::optional<QString>(const ProductFacts &, const ReportMessage::Draft &)>;

    explicit ReportFlowController(QObject *parent = nullptr);
    ~ReportFlowController() override;

    [[nodiscard]] Product *product() const { return m_product; }
    void setProduct(Product *product);
    [[nodiscard]] ReportSender *reportSender() const { return m_reportSender; }
    void setReportSender(ReportSender *sender);
    [[nodiscard]] bool canSend() const;
    [[nodiscard]] ProductDetailController *detailController() const { return m_detailController; }
    void setDetailController(ProductDetailController *controller);

    [[nodiscard]] bool showReportSheet() const { return m_showReportSheet; }
    void setShowReportSheet(bool show);
    [[nodiscard]] QString reportReason() const { return m_draft.details; }
    void setReportReason(const QString &reason);
    [[nodiscard]] ProductReportIssue selectedReportIssue() const { return m_draft.issue; }
    void setSelectedReportIssue(ProductReportIssue issue);
    [[nodiscard]] ReportedVeganStatus expectedVeganStatus() const { return m_draft.expectedStatus; }
    void setExpectedVeganStatus(ReportedVeganStatus status);
    [[nodiscard]] bool showSuccessSheet() const { return m_showSuccessSheet; }
    void setShowSuccessSheet(bool show);
    [[nodiscard]] bool showReportFailureAlert() const { return m_showReportFailureAlert; }
    void setShowReportFailureAlert(bool show);
    [[nodiscard]] bool showWhatsNewSheet() const { return m_showWhatsNewSheet; }
    [[nodiscard]] bool sending() const { return m_sending; }
    [[nodiscard]] QString failureTitleKey() const;
    [[nodiscard]] QString failureMessageKey() const;
    [[nodiscard]] QVariantList failureMessageArguments() const;

    /// `pattern` (a translated text) with its placeholders filled from `arguments`, for the alert's binding,
    /// which must look the key up itself to follow a change of language.
    Q_INVOKABLE static QString formatted(const QString &pattern, const QVariantList &arguments);

    /// The draft as it stands.
    [[nodiscard]] ReportMessage::Draft draft() const { return m_draft; }
    /// `text` cut to the description's limit: its first ReportTypes::MaxDetailsLength user-perceived characters
    /// from its first word on (the blanks before it, which are never sent, are not counted).
    [[nodiscard]] static QString limitedReason(const QString &text);
    /// How long a description is as the user counts it: in user-perceived characters (extended grapheme
    /// clusters), so an emoji, a flag, a family of joined emoji or a letter with its accents counts once.
    [[nodiscard]] static int reasonLength(const QString &text);

    /// Replaces the composition (null restores the report message's own).
    void setComposer(Composer composer);

    /// The report flag: opens the form on the draft as it stands.
    Q_INVOKABLE void openForm();
    /// The form's submit: sends the draft when its trimmed description is not empty (otherwise resets the draft
    /// and sends nothing), and closes the form either way. Does nothing while a report is on its way.
    Q_INVOKABLE void submit();
    /// The form's cancel: resets the draft and closes the form; while a report is on its way, only closes it
    /// (the report is not called back, and its words must be there should it fail).
    Q_INVOKABLE void cancel();
    /// Back to an empty description, "wrong vegan status" and "not sure".
    Q_INVOKABLE void resetReportForm();
    /// The thank-you sheet went away.
    Q_INVOKABLE void dismissSuccess();
    /// The failure alert went away.
    Q_INVOKABLE void dismissFailureAlert();
    /// The introduction went away, however it was closed: recorded, so it does not come again.
    Q_INVOKABLE void dismissIntroduction();

signals:
    void productChanged();
    void reportSenderChanged();
    void detailControllerChanged();
    void showReportSheetChanged();
    void reportReasonChanged();
    void selectedReportIssueChanged();
    void expectedVeganStatusChanged();
    void showSuccessSheetChanged();
    void showReportFailureAlertChanged();
    void showWhatsNewSheetChanged();
    void sendingChanged();
    void failureChanged();

private:
    void submitReport();
    void applyReportResult(const ReportSender::Result &result);
    void setSending(bool sending);
    void updateWhatsNewSheet();

    QPointer<Product> m_product;
    QPointer<ReportSender> m_reportSender;
    QPointer<ProductDetailController> m_detailController;
    QMetaObject::Connection m_introductionConnection;
    Composer m_composer;
    ReportMessage::Draft m_draft;
    bool m_showReportSheet = false;
    bool m_showSuccessSheet = false;
    bool m_showReportFailureAlert = false;
    bool m_showWhatsNewSheet = false;
    bool m_sending = false;
    /// How the last report that was not sent fared; "abandoned" before any.
    ReportSender::Result m_failure;
};

} // namespace ostrel
