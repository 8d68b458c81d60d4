#include "report/ReportSheetController.h"

#include "FixtureProducts.h"
#include "RecordingReportSender.h"

#include "platform/Localisation.h"
#include "platform/ManualMainQueue.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ostrel {
namespace {

// The form over a flow of its own, on a stored product.
class ReportSheetControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_store = std::make_unique<fixtures::FixtureStore>(m_dir.path(), fixtures::handmadeProducts());
        m_flow.setProduct(m_store->product(QStringLiteral("vegan")));
        m_flow.setReportSender(&m_sender);
        m_flow.openForm();
        m_form.setFlow(&m_flow);
    }

    static QStringList column(const QVariantList &rows, const char *key)
    {
        QStringList values;
        for (const QVariant &row : rows)
            values.append(row.toMap().value(QString::fromLatin1(key)).toString());
        return values;
    }

    ManualMainQueue m_queue;
    Localisation m_english {QStringLiteral("en")};
    QTemporaryDir m_dir;
    std::unique_ptr<fixtures::FixtureStore> m_store;
    test::RecordingReportSender m_sender;
    ReportFlowController m_flow;
    ReportSheetController m_form;
};

TEST_F(ReportSheetControllerTest, StartsWithTheDefaultsAndAGrayDisabledSubmit)
{
    EXPECT_EQ(column(ReportSheetController::issueRows(), "value"),
        QStringList({"wrongVeganStatus", "missingIngredients", "wrongProductDetails", "other"}));
    EXPECT_EQ(column(ReportSheetController::issueRows(), "labelKey"),
        QStringList({"report_issue_wrong_status", "report_issue_missing_ingredients", "report_issue_wrong_details",
            "report_issue_other"}));
    EXPECT_EQ(column(ReportSheetController::issueRows(), "symbol"),
        QStringList({"leaf.circle", "text.badge.plus", "info.circle", "ellipsis.circle"}));
    EXPECT_EQ(column(ReportSheetController::expectedStatusOptions(), "value"),
        QStringList({"vegan", "nonVegan", "mayContain", "notSure"}));
    EXPECT_EQ(column(ReportSheetController::expectedStatusOptions(), "labelKey"),
        QStringList({"report_expected_vegan", "report_expected_non_vegan", "report_expected_may_contain",
            "report_expected_not_sure"}));

    EXPECT_EQ(m_form.selectedIssue(), QStringLiteral("wrongVeganStatus"));
    EXPECT_TRUE(m_form.showsExpectedStatus());
    EXPECT_EQ(m_form.selectedExpectedStatus(), QStringLiteral("notSure"));
    EXPECT_EQ(m_form.reason(), QString());
    EXPECT_FALSE(m_form.canSubmit());
}

TEST_F(ReportSheetControllerTest, TheExpectedStatusShowsForAWrongVeganStatusOnlyAndKeepsItsChoice)
{
    m_form.selectExpectedStatus(QStringLiteral("mayContain"));
    struct Case
    {
        const char *issue;
        bool showsStatus;
    };
    const Case cases[] = {
        {"missingIngredients", false},
        {"wrongProductDetails", false},
        {"other", false},
        {"wrongVeganStatus", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.issue);
        m_form.selectIssue(QString::fromLatin1(c.issue));
        // The choice is the flow's draft, read back from there.
        EXPECT_EQ(m_form.selectedIssue(), QString::fromLatin1(c.issue));
        EXPECT_EQ(ReportTypes::rawValue(m_flow.selectedReportIssue()), QString::fromLatin1(c.issue));
        EXPECT_EQ(m_form.showsExpectedStatus(), c.showsStatus);
        // Hidden or not, the earlier choice stays.
        EXPECT_EQ(m_form.selectedExpectedStatus(), QStringLiteral("mayContain"));
    }

    // Unknown values (a wrong letter case included) change nothing.
    m_form.selectIssue(QStringLiteral("Other"));
    m_form.selectExpectedStatus(QStringLiteral("maybe"));
    EXPECT_EQ(m_flow.selectedReportIssue(), ProductReportIssue::WrongVeganStatus);
    EXPECT_EQ(m_flow.expectedVeganStatus(), ReportedVeganStatus::MayContain);
}

TEST_F(ReportSheetControllerTest, SubmitNeedsWordsBesidesBlanks)
{
    struct Case
    {
        QString reason;
        bool enabled;
    };
    const Case cases[] = {
        {QString(), false},
        {QStringLiteral("   "), false},
        {QStringLiteral("\n\t \r\n"), false},
        {QStringLiteral("\u00a0\u2028 "), false},
        {QStringLiteral("x"), true},
        {QStringLiteral("  \n x \n "), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        m_form.setReason(c.reason);
        EXPECT_EQ(m_flow.reportReason(), c.reason);
        EXPECT_EQ(m_form.canSubmit(), c.enabled);

        // A disabled submit does nothing at all; an enabled one hands over to the flow, which closes the form.
        m_form.submit();
        EXPECT_EQ(m_sender.texts.size(), c.enabled ? 1 : 0);
        EXPECT_EQ(m_flow.showReportSheet(), !c.enabled);
        // One report at a time: this one is answered before the next case.
        if (c.enabled) {
            m_sender.answer(m_sender.completions.size() - 1, true);
            m_queue.runPending();
        }
        m_sender.texts.clear();
        m_flow.openForm();
    }
}

// A build that cannot send says so in the form and offers no submit, whatever is typed; its subtitle promises
// nothing of what a sent report brings.
TEST_F(ReportSheetControllerTest, WithoutADestinationTheFormSaysSoAndCannotBeSubmitted)
{
    EXPECT_FALSE(m_form.showsNotSetUp());
    EXPECT_EQ(m_form.subtitleKey(), QStringLiteral("report_reason_message"));
    m_form.setReason(QStringLiteral("Has honey"));
    ASSERT_TRUE(m_form.canSubmit());

    test::RecordingReportSender unconfigured(false);
    QSignalSpy canSubmitChanged(&m_form, &ReportSheetController::canSubmitChanged);
    QSignalSpy setUpChanged(&m_form, &ReportSheetController::setUpChanged);
    m_flow.setReportSender(&unconfigured);

    EXPECT_GE(canSubmitChanged.count(), 1);
    EXPECT_GE(setUpChanged.count(), 1);
    EXPECT_TRUE(m_form.showsNotSetUp());
    EXPECT_EQ(m_form.subtitleKey(), QStringLiteral("report_reason_message_not_set_up"));
    EXPECT_EQ(qtTrId("report_reason_message_not_set_up"), QStringLiteral("Describe what is wrong with this product."));
    EXPECT_FALSE(m_form.canSubmit());
    m_form.submit();
    EXPECT_TRUE(m_flow.showReportSheet());
    EXPECT_TRUE(unconfigured.texts.isEmpty());
    EXPECT_EQ(m_form.reason(), QStringLiteral("Has honey"));

    m_flow.setReportSender(&m_sender);
    EXPECT_FALSE(m_form.showsNotSetUp());
    EXPECT_EQ(m_form.subtitleKey(), QStringLiteral("report_reason_message"));
    EXPECT_TRUE(m_form.canSubmit());
}

TEST_F(ReportSheetControllerTest, CancelHandsOverToTheFlowAtAnyTime)
{
    m_form.setReason(QStringLiteral("Draft"));
    m_form.selectIssue(QStringLiteral("other"));
    m_form.cancel();
    EXPECT_FALSE(m_flow.showReportSheet());
    EXPECT_EQ(m_form.reason(), QString());
    EXPECT_EQ(m_form.selectedIssue(), QStringLiteral("wrongVeganStatus"));
    EXPECT_TRUE(m_sender.texts.isEmpty());
}

// Letters: the form takes 2,000 characters, counts near the end and says when a paste was cut; deleting below
// the limit ends the note.
TEST_F(ReportSheetControllerTest, TheDescriptionStopsAtItsLimitAndCountsNearIt)
{
    const int limit = ReportSheetController::maxReasonLength();
    EXPECT_EQ(limit, 2000);
    struct Case
    {
        qsizetype typed;
        qsizetype kept;
        bool showsCount;
        const char *count;
        bool saysCut;
    };
    // In order: a paste beyond the limit is cut and says so; typing at the limit keeps saying it; deleting
    // below the limit ends it.
    const Case cases[] = {
        {1799, 1799, false, "1799/2000", false},
        {1800, 1800, true, "1800/2000", false},
        {2000, 2000, true, "2000/2000", false},
        {2600, 2000, true, "2000/2000", true},
        {2001, 2000, true, "2000/2000", true},
        {1999, 1999, true, "1999/2000", false},
    };
    // A letter of one code unit, and one of two that the report still has room for 2,000 of.
    for (const QString &character : {QStringLiteral("w"), QStringLiteral("\u00E9")}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << character.toStdString() << ", " << c.typed);
            m_form.setReason(character.repeated(c.typed));
            EXPECT_EQ(m_form.reason(), character.repeated(c.kept));
            EXPECT_EQ(m_flow.reportReason(), character.repeated(c.kept));
            EXPECT_EQ(m_form.showsReasonLength(), c.showsCount);
            EXPECT_EQ(m_form.reasonLengthText(), QString::fromLatin1(c.count));
            EXPECT_EQ(m_form.reasonWasCut(), c.saysCut);
            if (c.saysCut) {
                EXPECT_EQ(m_form.reasonCutText(),
                    QStringLiteral("Only the first 2,000 characters were kept: a report takes no more."));
            }
        }
    }
}

// The count under the field says what goes out: the blanks before the first word and after the last are not
// sent and not counted, and those before the first word take nothing of the limit.
TEST_F(ReportSheetControllerTest, TheCountSaysWhatGoesOut)
{
    const QString words = QStringLiteral("Lists no whey ") + QString(1886, u'w');
    ASSERT_EQ(words.size(), 1900);
    struct Case
    {
        const char *name;
        QString typed;
        QString sent;
        const char *count;
    };
    const Case cases[] = {
        {"blank lines before", QString(5, u'\n') + words, words, "1900/2000"},
        {"blanks after", words + QStringLiteral(" \n\n"), words, "1900/2000"},
        {"blanks on both sides", QStringLiteral("\n \t\n") + words + QStringLiteral("\n "), words, "1900/2000"},
        {"blank lines before words at the limit", QString(5, u'\n') + words + QString(100, u'x'),
            words + QString(100, u'x'), "2000/2000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_form.setReason(c.typed);
        EXPECT_EQ(m_form.reason(), c.typed);
        EXPECT_FALSE(m_form.reasonWasCut());
        EXPECT_TRUE(m_form.showsReasonLength());
        EXPECT_EQ(m_form.reasonLengthText(), QString::fromLatin1(c.count));

        m_form.submit();
        ASSERT_EQ(m_sender.texts.size(), 1);
        EXPECT_TRUE(m_sender.texts.first().contains(
            QStringLiteral("\n\U0001F4DD User Details: ") + c.sent + QStringLiteral("\n\U0001F4F1 App Version: ")));
        m_sender.answer(0, true);
        m_queue.runPending();
        m_sender.texts.clear();
        m_sender.completions.clear();
        m_flow.openForm();
    }
}

// Characters of several code units fill the report before the form's 2,000: a paste of them keeps what goes out,
// and the count, its limit and the note say how many characters that is. The report sent carries exactly the
// words the form shows, the user's words whole, its product named.
TEST_F(ReportSheetControllerTest, TheFormKeepsAndSaysWhatTheReportSends)
{
    struct Case
    {
        const char *name;
        QString character;
    };
    const Case cases[] = {
        {"emoji", QStringLiteral("\U0001F600")},
        {"joined families", QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466")},
        {"flags", QStringLiteral("\U0001F1EB\U0001F1F7")},
        {"skin-toned emoji", QStringLiteral("\U0001F44D\U0001F3FD")},
        {"letters with a combining accent", QStringLiteral("e\u0301")},
        {"mixed", QStringLiteral("a\U0001F600\U0001F1EB\U0001F1F7&\U0001F44D\U0001F3FD")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy reasonChanged(&m_form, &ReportSheetController::reasonChanged);
        const QString pasted
            = QStringLiteral("Start ") + c.character.repeated(ReportSheetController::maxReasonLength());
        m_form.setReason(pasted);

        const QString kept = m_form.reason();
        const int keptLength = ReportFlowController::reasonLength(kept);
        ASSERT_TRUE(pasted.startsWith(kept));
        EXPECT_LT(keptLength, ReportSheetController::maxReasonLength());
        EXPECT_GT(keptLength, 100);
        EXPECT_GE(reasonChanged.count(), 1);
        EXPECT_EQ(m_flow.reportReason(), kept);
        EXPECT_TRUE(m_form.reasonWasCut());
        EXPECT_TRUE(m_form.showsReasonLength());
        EXPECT_EQ(m_form.reasonLimit(), keptLength);
        EXPECT_EQ(m_form.reasonLengthText(), QStringLiteral("%1/%1").arg(keptLength));
        EXPECT_EQ(m_form.reasonCutText(),
            QStringLiteral("Only the first %1 characters were kept: a report takes no more.")
                .arg(QLocale().toString(keptLength)));

        // Typing on at the end keeps nothing more and keeps saying so.
        m_form.setReason(kept + c.character);
        EXPECT_EQ(m_form.reason(), kept);
        EXPECT_TRUE(m_form.reasonWasCut());

        // Deleting a character ends the note; the limit is then what letters could still bring (the code units of
        // the character deleted, and those left unused beside the one that did not fit), and the character
        // deleted can come back.
        QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, pasted);
        boundaries.setPosition(kept.size());
        const qsizetype notFitting = boundaries.toNextBoundary() - kept.size();
        boundaries.setPosition(kept.size());
        const QString shorter = kept.left(boundaries.toPreviousBoundary());
        m_form.setReason(shorter);
        EXPECT_EQ(m_form.reason(), shorter);
        EXPECT_FALSE(m_form.reasonWasCut());
        EXPECT_GT(m_form.reasonLimit(), keptLength - 1);
        EXPECT_LT(m_form.reasonLimit(), keptLength - 1 + (kept.size() - shorter.size()) + notFitting);
        m_form.setReason(kept);
        EXPECT_EQ(m_form.reason(), kept);
        EXPECT_FALSE(m_form.reasonWasCut());

        // What goes out is what the form shows, as the chat reads it, beside the product's barcode and name.
        m_form.submit();
        ASSERT_EQ(m_sender.texts.size(), 1);
        QString sent = m_sender.texts.first();
        EXPECT_LE(ReportMessage::countedLength(sent), ReportMessage::maxMessageLength);
        sent.replace(QLatin1String("&lt;"), QLatin1String("<"));
        sent.replace(QLatin1String("&gt;"), QLatin1String(">"));
        sent.replace(QLatin1String("&amp;"), QLatin1String("&"));
        EXPECT_TRUE(sent.contains(
            QStringLiteral("\n\U0001F4DD User Details: ") + kept + QStringLiteral("\n\U0001F4F1 App Version: ")));
        EXPECT_TRUE(sent.contains(QStringLiteral("\U0001F4E6 Product: Oat & Hazelnut Drink\n")));
        EXPECT_TRUE(sent.contains(QStringLiteral("\U0001F3F7\uFE0F Barcode: 4006040008703\n")));
        m_sender.answer(0, true);
        m_queue.runPending();
        m_sender.texts.clear();
        m_sender.completions.clear();
        m_flow.openForm();
    }
}

// A choice made after the words were measured does not shorten what goes out: the form need not measure again.
TEST_F(ReportSheetControllerTest, TheWordsKeptDoNotDependOnTheChoices)
{
    m_form.selectIssue(QStringLiteral("other"));
    m_form.setReason(QStringLiteral("\U0001F1EB\U0001F1F7").repeated(ReportSheetController::maxReasonLength()));
    const QString kept = m_form.reason();
    ASSERT_TRUE(m_form.reasonWasCut());
    for (const ProductReportIssue issue : allProductReportIssues) {
        for (const ReportedVeganStatus status : allReportedVeganStatuses) {
            m_flow.setSelectedReportIssue(issue);
            m_flow.setExpectedVeganStatus(status);
            EXPECT_EQ(m_form.keptReason(kept), kept);
            const std::optional<QString> message = ReportMessage::compose(
                m_flow.product()->facts(), m_flow.draft(), ReportMessage::Environment::current());
            ASSERT_TRUE(message.has_value());
            EXPECT_TRUE(message->contains(QStringLiteral("User Details: ") + kept + u'\n'));
        }
    }
}

// The form opens at its top with the keyboard in the description, which comes into view only once the user goes
// there: types, clicks it or moves to it with the keyboard. The form giving it the focus as it opens, or the
// window coming back to the front, leaves the form where it is.
TEST_F(ReportSheetControllerTest, TheDescriptionComesIntoViewWhenTheUserGoesThere)
{
    struct Case
    {
        const char *name;
        std::function<void(ReportSheetController &)> act;
        bool reveals;
    };
    const Case cases[] = {
        {"focus given as the form opens", [](auto &form) { form.detailsFocused(Qt::OtherFocusReason); }, false},
        {"the window back in front", [](auto &form) { form.detailsFocused(Qt::ActiveWindowFocusReason); }, false},
        {"a menu closed", [](auto &form) { form.detailsFocused(Qt::PopupFocusReason); }, false},
        {"Tab", [](auto &form) { form.detailsFocused(Qt::TabFocusReason); }, true},
        {"Shift+Tab", [](auto &form) { form.detailsFocused(Qt::BacktabFocusReason); }, true},
        {"a click that focuses", [](auto &form) { form.detailsFocused(Qt::MouseFocusReason); }, true},
        {"a click in the focused field", [](auto &form) { form.detailsClicked(); }, true},
        {"a letter typed", [](auto &form) { form.detailsKeyPressed(Qt::Key_A); }, true},
        {"an arrow", [](auto &form) { form.detailsKeyPressed(Qt::Key_Left); }, true},
        {"Tab away", [](auto &form) { form.detailsKeyPressed(Qt::Key_Tab); }, false},
        {"Escape", [](auto &form) { form.detailsKeyPressed(Qt::Key_Escape); }, false},
        {"Shift alone", [](auto &form) { form.detailsKeyPressed(Qt::Key_Shift); }, false},
        {"text typed or pasted", [](auto &form) { form.setReason(QStringLiteral("Has honey")); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportSheetController form;
        form.setFlow(&m_flow);
        QSignalSpy reveal(&form, &ReportSheetController::revealDetailsRequested);
        ASSERT_TRUE(form.atOpening());
        c.act(form);
        EXPECT_EQ(reveal.count(), c.reveals ? 1 : 0);
        // Once the user went there, the form no longer keeps its opening place.
        EXPECT_EQ(form.atOpening(), !c.reveals);
        m_flow.resetReportForm();
    }
}

// Opened while its report is on its way, the form shows it as being sent: submit says so and sends nothing,
// and cancel only closes the form.
TEST_F(ReportSheetControllerTest, WhileItsReportIsOnItsWayTheFormShowsItAsBeingSent)
{
    m_form.setReason(QStringLiteral("Contains lanolin"));
    EXPECT_EQ(m_form.submitTextKey(), QStringLiteral("submit"));
    EXPECT_EQ(m_form.cancelTextKey(), QStringLiteral("cancel"));
    QSignalSpy sendingChanged(&m_form, &ReportSheetController::sendingChanged);
    QSignalSpy canSubmitChanged(&m_form, &ReportSheetController::canSubmitChanged);
    m_form.submit();
    ASSERT_EQ(m_sender.texts.size(), 1);
    m_flow.openForm();

    EXPECT_TRUE(m_form.sending());
    EXPECT_EQ(sendingChanged.count(), 1);
    EXPECT_GE(canSubmitChanged.count(), 1);
    EXPECT_FALSE(m_form.canSubmit());
    EXPECT_EQ(m_form.submitTextKey(), QStringLiteral("report_sending"));
    EXPECT_EQ(m_form.cancelTextKey(), QStringLiteral("close"));
    m_form.setReason(QStringLiteral("Contains lanolin!"));
    EXPECT_EQ(m_form.reason(), QStringLiteral("Contains lanolin"));
    EXPECT_FALSE(m_form.reasonWasCut());
    m_form.submit();
    EXPECT_EQ(m_sender.texts.size(), 1);
    m_form.cancel();
    EXPECT_FALSE(m_flow.showReportSheet());
    EXPECT_EQ(m_form.reason(), QStringLiteral("Contains lanolin"));

    m_sender.answer(0, false);
    m_queue.runPending();
    EXPECT_FALSE(m_form.sending());
    EXPECT_TRUE(m_form.canSubmit());
    EXPECT_EQ(m_form.submitTextKey(), QStringLiteral("submit"));
}

TEST_F(ReportSheetControllerTest, WithoutAFlowTheFormShowsTheDefaultsAndIgnoresTaps)
{
    ReportSheetController alone;
    alone.selectIssue(QStringLiteral("other"));
    alone.setReason(QStringLiteral("text"));
    alone.submit();
    alone.cancel();
    EXPECT_EQ(alone.selectedIssue(), QStringLiteral("wrongVeganStatus"));
    EXPECT_EQ(alone.selectedExpectedStatus(), QStringLiteral("notSure"));
    EXPECT_EQ(alone.reason(), QString());
    EXPECT_FALSE(alone.canSubmit());
    // Nothing to say before there is a flow.
    EXPECT_FALSE(alone.showsNotSetUp());
}

} // namespace
} // namespace ostrel
