#include "report/ReportFlowController.h"

#include "FixtureProducts.h"
#include "RecordingReportSender.h"

#include "data/SettingsKeys.h"
#include "platform/Localisation.h"
#include "platform/ManualMainQueue.h"
#include "platform/SettingsStore.h"
#include "product/ProductDetailController.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace ostrel {
namespace {

using namespace std::chrono_literals;

const QString introductionKey = hasSeenReportFeatureIntroKey;

// One detail screen's flow over a stored product, with a sender that answers when told and a main queue run
// by hand.
class ReportFlowControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_store = std::make_unique<fixtures::FixtureStore>(m_dir.path(), fixtures::handmadeProducts());
        m_detail.setSettings(&m_store->settings());
        m_detail.setProduct(product());
        startFlow();
    }

    /// A new flow for the screen, with a sender that has sent nothing yet.
    void startFlow()
    {
        m_sender.texts.clear();
        m_sender.completions.clear();
        m_flow = std::make_unique<ReportFlowController>();
        m_flow->setProduct(product());
        m_flow->setReportSender(&m_sender);
        m_flow->setDetailController(&m_detail);
    }

    [[nodiscard]] Product *product() const { return m_store->product(QStringLiteral("non_vegan")); }
    [[nodiscard]] SettingsStore &settings() const { return m_store->settings(); }

    /// Opens the form and fills the draft as the user would.
    void fill(const QString &reason, ProductReportIssue issue = ProductReportIssue::WrongVeganStatus,
        ReportedVeganStatus status = ReportedVeganStatus::NotSure)
    {
        m_flow->openForm();
        m_flow->setReportReason(reason);
        m_flow->setSelectedReportIssue(issue);
        m_flow->setExpectedVeganStatus(status);
    }

    void expectDefaultDraft() const
    {
        EXPECT_EQ(m_flow->reportReason(), QString());
        EXPECT_EQ(m_flow->selectedReportIssue(), ProductReportIssue::WrongVeganStatus);
        EXPECT_EQ(m_flow->expectedVeganStatus(), ReportedVeganStatus::NotSure);
    }

    ManualMainQueue m_queue;
    Localisation m_english {QStringLiteral("en")};
    QTemporaryDir m_dir;
    std::unique_ptr<fixtures::FixtureStore> m_store;
    ProductDetailController m_detail;
    test::RecordingReportSender m_sender;
    std::unique_ptr<ReportFlowController> m_flow;
};

TEST_F(ReportFlowControllerTest, SubmitSendsTheComposedReportAndClosesTheFormAtOnce)
{
    fill(QStringLiteral("\n  It says <milk> & honey  \n"), ProductReportIssue::WrongVeganStatus,
        ReportedVeganStatus::NonVegan);
    ASSERT_TRUE(m_flow->showReportSheet());

    m_flow->submit();

    EXPECT_FALSE(m_flow->showReportSheet());
    EXPECT_TRUE(m_flow->sending());
    ASSERT_EQ(m_sender.texts.size(), 1);
    const QString text = m_sender.texts.first();
    // The product, the choices (label and raw value) and the trimmed words, escaped for the chat.
    EXPECT_TRUE(text.contains(QStringLiteral("Tiramisu Liqueur Cake"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("(wrongVeganStatus)"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("(nonVegan)"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("User Details: It says &lt;milk&gt; &amp; honey\n"))) << qPrintable(text);
    // Nothing is shown until the answer comes.
    EXPECT_FALSE(m_flow->showSuccessSheet());
    EXPECT_FALSE(m_flow->showReportFailureAlert());
}

TEST_F(ReportFlowControllerTest, TheAnswerIsHandledOnTheMainQueue)
{
    struct Case
    {
        bool accepted;
        bool thanks;
        bool alert;
        bool draftKept;
    };
    const Case cases[] = {
        {true, true, false, false},
        {false, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.accepted ? "accepted" : "refused");
        startFlow();
        fill(QStringLiteral("Contains whey"), ProductReportIssue::MissingIngredients, ReportedVeganStatus::Vegan);
        m_flow->submit();

        m_sender.answer(0, c.accepted);
        // Handed over, not handled in the sender's call.
        EXPECT_TRUE(m_flow->sending());
        EXPECT_FALSE(m_flow->showSuccessSheet());
        EXPECT_FALSE(m_flow->showReportFailureAlert());

        m_queue.runPending();
        EXPECT_FALSE(m_flow->sending());
        EXPECT_EQ(m_flow->showSuccessSheet(), c.thanks);
        EXPECT_EQ(m_flow->showReportFailureAlert(), c.alert);
        if (c.draftKept) {
            EXPECT_EQ(m_flow->reportReason(), QStringLiteral("Contains whey"));
            EXPECT_EQ(m_flow->selectedReportIssue(), ProductReportIssue::MissingIngredients);
            EXPECT_EQ(m_flow->expectedVeganStatus(), ReportedVeganStatus::Vegan);
        } else {
            expectDefaultDraft();
        }

        m_flow->dismissSuccess();
        m_flow->dismissFailureAlert();
        EXPECT_FALSE(m_flow->showSuccessSheet());
        EXPECT_FALSE(m_flow->showReportFailureAlert());
    }
}

TEST_F(ReportFlowControllerTest, AFailedReportCanBeSentAgainFromTheKeptDraft)
{
    fill(QStringLiteral("Has gelatine"));
    m_flow->submit();
    m_sender.answer(0, false);
    m_queue.runPending();
    ASSERT_TRUE(m_flow->showReportFailureAlert());
    m_flow->dismissFailureAlert();

    m_flow->openForm();
    EXPECT_EQ(m_flow->reportReason(), QStringLiteral("Has gelatine"));
    m_flow->submit();
    ASSERT_EQ(m_sender.texts.size(), 2);
    EXPECT_TRUE(m_sender.texts.at(1).contains(QStringLiteral("User Details: Has gelatine\n")));
    m_sender.answer(1, true);
    m_queue.runPending();
    EXPECT_TRUE(m_flow->showSuccessSheet());
    expectDefaultDraft();
}

TEST_F(ReportFlowControllerTest, LeavingTheFormResetsOrKeepsTheDraftAndSendsNothing)
{
    struct Case
    {
        const char *name;
        QString reason;
        void (*leave)(ReportFlowController &);
        bool draftKept;
    };
    const Case cases[] = {
        {"cancel", QStringLiteral("typed"), [](ReportFlowController &flow) { flow.cancel(); }, false},
        {"closed otherwise", QStringLiteral("typed"),
            [](ReportFlowController &flow) { flow.setShowReportSheet(false); }, true},
        // Submit checks again: blank words are no report, and the form starts over.
        {"submit of blanks", QStringLiteral(" \n\t \n"), [](ReportFlowController &flow) { flow.submit(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startFlow();
        fill(c.reason, ProductReportIssue::Other, ReportedVeganStatus::MayContain);
        c.leave(*m_flow);
        m_queue.runPending();

        EXPECT_FALSE(m_flow->showReportSheet());
        EXPECT_TRUE(m_sender.texts.isEmpty());
        EXPECT_FALSE(m_flow->sending());
        EXPECT_FALSE(m_flow->showSuccessSheet());
        EXPECT_FALSE(m_flow->showReportFailureAlert());
        if (c.draftKept) {
            EXPECT_EQ(m_flow->reportReason(), c.reason);
            EXPECT_EQ(m_flow->selectedReportIssue(), ProductReportIssue::Other);
            EXPECT_EQ(m_flow->expectedVeganStatus(), ReportedVeganStatus::MayContain);
        } else {
            expectDefaultDraft();
        }
    }
}

// A slow answer: the user opens the form again, tries to change the words, to send them again, and cancels. One
// report is on its way at a time and its draft stays as it was sent, so a failure finds the words it says are
// kept, and nothing is sent twice.
TEST_F(ReportFlowControllerTest, OneReportIsOnItsWayAtATimeAndItsDraftStaysUntilItsAnswer)
{
    struct Case
    {
        const char *name;
        bool accepted;
    };
    for (const Case &c : {Case {"accepted", true}, Case {"not sent", false}}) {
        SCOPED_TRACE(c.name);
        startFlow();
        QSignalSpy sendingChanged(m_flow.get(), &ReportFlowController::sendingChanged);
        fill(QStringLiteral("First report"), ProductReportIssue::MissingIngredients);
        m_flow->submit();
        ASSERT_TRUE(m_flow->sending());
        EXPECT_FALSE(m_flow->showReportSheet());

        m_flow->openForm();
        EXPECT_EQ(m_flow->reportReason(), QStringLiteral("First report"));
        QSignalSpy reasonChanged(m_flow.get(), &ReportFlowController::reportReasonChanged);
        m_flow->setReportReason(QStringLiteral("Changed while sending"));
        m_flow->setSelectedReportIssue(ProductReportIssue::Other);
        m_flow->setExpectedVeganStatus(ReportedVeganStatus::Vegan);
        EXPECT_EQ(m_flow->reportReason(), QStringLiteral("First report"));
        EXPECT_EQ(reasonChanged.count(), 1) << "the field is told to go back to the words on their way";
        EXPECT_EQ(m_flow->selectedReportIssue(), ProductReportIssue::MissingIngredients);
        EXPECT_EQ(m_flow->expectedVeganStatus(), ReportedVeganStatus::NotSure);
        m_flow->submit();
        EXPECT_EQ(m_sender.texts.size(), 1) << "a second submit sends nothing";
        EXPECT_TRUE(m_flow->showReportSheet());
        m_flow->cancel();
        EXPECT_FALSE(m_flow->showReportSheet());
        EXPECT_EQ(m_flow->reportReason(), QStringLiteral("First report")) << "cancel only closed the form";
        m_flow->openForm();

        m_sender.answer(0, c.accepted);
        m_queue.runPending();
        EXPECT_FALSE(m_flow->sending());
        EXPECT_EQ(sendingChanged.count(), 2);
        EXPECT_EQ(m_flow->showSuccessSheet(), c.accepted);
        EXPECT_EQ(m_flow->showReportFailureAlert(), !c.accepted);
        if (c.accepted) {
            EXPECT_FALSE(m_flow->showReportSheet()) << "the thanks take the place of the form that showed it";
            expectDefaultDraft();
        } else {
            EXPECT_TRUE(m_flow->showReportSheet());
            EXPECT_EQ(m_flow->reportReason(), QStringLiteral("First report"));
            EXPECT_EQ(m_flow->selectedReportIssue(), ProductReportIssue::MissingIngredients);
            // The kept words can be changed and sent again.
            m_flow->setReportReason(QStringLiteral("First report, again"));
            m_flow->dismissFailureAlert();
            m_flow->submit();
            ASSERT_EQ(m_sender.texts.size(), 2);
            EXPECT_TRUE(m_sender.texts.at(1).contains(QStringLiteral("User Details: First report, again\n")));
        }
    }
}

// One report at a time is a rule of each detail screen: the screen of another product sends its own meanwhile.
// Each goes once, and each answer comes back to the screen that sent it, whatever the order.
TEST_F(ReportFlowControllerTest, ScreensOfTwoProductsSendTheirReportsApart)
{
    ReportFlowController other;
    other.setProduct(m_store->product(QStringLiteral("vegan")));
    other.setReportSender(&m_sender);
    fill(QStringLiteral("About the cake"));
    m_flow->submit();
    other.openForm();
    other.setReportReason(QStringLiteral("About the vegan one"));
    other.submit();

    ASSERT_EQ(m_sender.texts.size(), 2);
    EXPECT_TRUE(m_sender.texts.at(0).contains(QStringLiteral("User Details: About the cake\n")));
    EXPECT_TRUE(m_sender.texts.at(1).contains(QStringLiteral("User Details: About the vegan one\n")));
    EXPECT_TRUE(m_flow->sending());
    EXPECT_TRUE(other.sending());
    // Neither screen sends a second copy while its own is on its way.
    m_flow->openForm();
    m_flow->submit();
    other.openForm();
    other.submit();
    EXPECT_EQ(m_sender.texts.size(), 2);

    m_sender.answer(1, false);
    m_queue.runPending();
    EXPECT_TRUE(other.showReportFailureAlert());
    EXPECT_FALSE(other.sending());
    EXPECT_EQ(other.reportReason(), QStringLiteral("About the vegan one"));
    EXPECT_TRUE(m_flow->sending()) << "the other screen's answer is not this one's";
    EXPECT_FALSE(m_flow->showReportFailureAlert());

    m_sender.answer(0, true);
    m_queue.runPending();
    EXPECT_TRUE(m_flow->showSuccessSheet());
    EXPECT_FALSE(m_flow->sending());
    expectDefaultDraft();
    EXPECT_FALSE(other.showSuccessSheet());
    EXPECT_EQ(other.reportReason(), QStringLiteral("About the vegan one"));
    EXPECT_EQ(m_sender.texts.size(), 2);
}

TEST_F(ReportFlowControllerTest, AnAnswerForAScreenThatWentAwayIsDropped)
{
    // The store's work on the pool (it reads its products' verdicts there and posts them) settles first,
    // however slow the machine: what is left pending at the end can then only come from the answer.
    QThreadPool::globalInstance()->waitForDone();
    m_queue.runPending();
    fill(QStringLiteral("Leaving soon"));
    m_flow->submit();
    m_flow.reset();

    m_sender.answer(0, true);
    EXPECT_NO_FATAL_FAILURE(m_queue.runPending());
    EXPECT_EQ(m_queue.pendingCount(), 0);
}

// Each way a report can fail has its own words: only a report that could not get out blames the connection, and
// one that got no answer in time, or only the start of one, is not called unsent, as the service may have taken
// it.
TEST_F(ReportFlowControllerTest, TheAlertSaysWhyTheReportWasNotSent)
{
    using Result = ReportSender::Result;
    struct Case
    {
        const char *name;
        Result result;
        const char *titleKey;
        const char *messageKey;
        QVariantList arguments;
    };
    const Case cases[] = {
        {"no connection", Result::unreachable(), "report_failed_title", "report_failed_message", {}},
        {"no answer in time", Result::timedOut(), "report_unconfirmed_title", "report_unconfirmed_message", {}},
        {"the answer broke off", Result::answerBrokenOff(), "report_unconfirmed_title",
            "report_unconfirmed_broken_message", {}},
        {"bad request", Result::refused(400), "report_failed_title", "report_failed_refused_message", {"400"}},
        {"forbidden", Result::refused(403), "report_failed_title", "report_failed_refused_message", {"403"}},
        {"too many reports, with a wait", Result::refused(429, 30), "report_failed_title",
            "report_failed_busy_retry_message", {"30"}},
        {"too many reports", Result::refused(429), "report_failed_title", "report_failed_busy_message", {}},
        {"too many reports, wait a second", Result::refused(429, 1), "report_failed_title",
            "report_failed_busy_message", {}},
        {"the service failing", Result::refused(500), "report_failed_title", "report_failed_server_message", {"500"}},
        {"the service unavailable", Result::refused(503), "report_failed_title", "report_failed_server_message",
            {"503"}},
        {"not set up", Result::notConfigured(), "report_not_set_up_title", "report_not_set_up_message", {}},
        {"abandoned", Result::abandoned(), "report_failed_title", "report_failed_generic_message", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startFlow();
        fill(QStringLiteral("Contains whey"));
        m_flow->submit();
        QSignalSpy failureChanged(m_flow.get(), &ReportFlowController::failureChanged);
        m_sender.answer(0, c.result);
        m_queue.runPending();

        EXPECT_TRUE(m_flow->showReportFailureAlert());
        EXPECT_EQ(m_flow->reportReason(), QStringLiteral("Contains whey"));
        EXPECT_EQ(m_flow->failureTitleKey(), QLatin1String(c.titleKey));
        EXPECT_EQ(m_flow->failureMessageKey(), QLatin1String(c.messageKey));
        EXPECT_EQ(m_flow->failureMessageArguments(), c.arguments);
        EXPECT_EQ(failureChanged.count(), c.result == Result::abandoned() ? 0 : 1);
        // Every key has its English text, and the text takes what the flow gives it.
        const QString message = ReportFlowController::formatted(
            qtTrId(qPrintable(m_flow->failureMessageKey())), m_flow->failureMessageArguments());
        EXPECT_NE(message, m_flow->failureMessageKey());
        EXPECT_NE(qtTrId(qPrintable(m_flow->failureTitleKey())), m_flow->failureTitleKey());
        EXPECT_FALSE(message.contains(u'%')) << qPrintable(message);
        for (const QVariant &argument : c.arguments)
            EXPECT_TRUE(message.contains(argument.toString())) << qPrintable(message);
    }
}

// Without a sender that has somewhere to send to, the flow offers no sending: nothing is sent, the alert says
// reports are not set up (should a submission come at all), the draft stays, and the introduction does not
// advertise the feature.
TEST_F(ReportFlowControllerTest, WithoutADestinationReportsAreNotSetUp)
{
    test::RecordingReportSender unconfigured(false);
    struct Case
    {
        const char *name;
        ReportSender *sender;
    };
    const Case cases[] = {
        {"a sender without a destination", &unconfigured},
        {"no sender", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings().setBool(introductionKey, false);
        startFlow();
        EXPECT_TRUE(m_flow->canSend());
        QSignalSpy senderChanged(m_flow.get(), &ReportFlowController::reportSenderChanged);
        m_flow->setReportSender(c.sender);
        EXPECT_EQ(senderChanged.count(), 1);
        EXPECT_FALSE(m_flow->canSend());

        m_detail.appear();
        m_queue.advanceBy(2s);
        EXPECT_TRUE(m_detail.showsReportIntroduction());
        EXPECT_FALSE(m_flow->showWhatsNewSheet());

        fill(QStringLiteral("Anything"));
        m_flow->submit();
        m_queue.runPending();
        EXPECT_TRUE(m_sender.texts.isEmpty());
        EXPECT_TRUE(unconfigured.texts.isEmpty());
        EXPECT_FALSE(m_flow->sending());
        EXPECT_TRUE(m_flow->showReportFailureAlert());
        EXPECT_EQ(m_flow->failureTitleKey(), QStringLiteral("report_not_set_up_title"));
        EXPECT_EQ(m_flow->failureMessageKey(), QStringLiteral("report_not_set_up_message"));
        EXPECT_EQ(m_flow->reportReason(), QStringLiteral("Anything"));
        m_flow->dismissFailureAlert();

        // A sender that can send brings the introduction back.
        m_flow->setReportSender(&m_sender);
        EXPECT_TRUE(m_flow->canSend());
        EXPECT_TRUE(m_flow->showWhatsNewSheet());
        m_detail.dismissReportIntroduction();
    }
}

TEST_F(ReportFlowControllerTest, WithoutAProductTheReportFailsWithoutBlamingTheConnection)
{
    m_flow->setProduct(nullptr);
    fill(QStringLiteral("Anything"));
    m_flow->submit();
    EXPECT_TRUE(m_sender.texts.isEmpty());

    m_queue.runPending();
    EXPECT_TRUE(m_flow->showReportFailureAlert());
    EXPECT_EQ(m_flow->failureMessageKey(), QStringLiteral("report_failed_generic_message"));
    EXPECT_FALSE(m_flow->sending());
    EXPECT_EQ(m_flow->reportReason(), QStringLiteral("Anything"));
}

// A report that cannot be put into one message is not sent, and the user is told so, never thanked.
TEST_F(ReportFlowControllerTest, AReportThatCannotFitIsRefusedAndNeverThanked)
{
    m_flow->setComposer([](const ProductFacts &, const ReportMessage::Draft &) { return std::optional<QString>(); });
    fill(QStringLiteral("Contains whey"), ProductReportIssue::Other);
    m_flow->submit();
    m_queue.runPending();

    EXPECT_TRUE(m_sender.texts.isEmpty());
    EXPECT_FALSE(m_flow->showSuccessSheet());
    EXPECT_FALSE(m_flow->sending());
    ASSERT_TRUE(m_flow->showReportFailureAlert());
    EXPECT_EQ(m_flow->failureTitleKey(), QStringLiteral("report_failed_title"));
    EXPECT_EQ(m_flow->failureMessageKey(), QStringLiteral("report_failed_too_long_message"));
    EXPECT_NE(qtTrId("report_failed_too_long_message"), QStringLiteral("report_failed_too_long_message"));
    EXPECT_EQ(m_flow->reportReason(), QStringLiteral("Contains whey"));
    EXPECT_EQ(m_flow->selectedReportIssue(), ProductReportIssue::Other);
}

TEST_F(ReportFlowControllerTest, TheIntroductionComesHalfASecondAfterTheScreenUntilDismissedOnce)
{
    m_detail.appear();
    m_queue.advanceBy(499ms);
    EXPECT_FALSE(m_flow->showWhatsNewSheet());
    m_queue.advanceBy(1ms);
    EXPECT_TRUE(m_flow->showWhatsNewSheet());

    m_flow->dismissIntroduction();
    EXPECT_FALSE(m_flow->showWhatsNewSheet());
    EXPECT_TRUE(settings().boolValue(introductionKey, false));

    // Neither this screen's next appearance nor another detail screen shows it again.
    ProductDetailController otherScreen;
    otherScreen.setSettings(&settings());
    ReportFlowController otherFlow;
    otherFlow.setDetailController(&otherScreen);
    m_detail.appear();
    otherScreen.appear();
    m_queue.advanceBy(2s);
    EXPECT_FALSE(m_flow->showWhatsNewSheet());
    EXPECT_FALSE(otherFlow.showWhatsNewSheet());
}

TEST_F(ReportFlowControllerTest, TheIntroductionNeverShowsOnceTheStoredFlagIsSet)
{
    // As the tab view's own update sheet leaves it when dismissed before any detail screen was opened.
    settings().setBool(introductionKey, true);
    m_detail.appear();
    m_queue.advanceBy(1s);
    EXPECT_FALSE(m_flow->showWhatsNewSheet());
}

TEST_F(ReportFlowControllerTest, TheIntroductionAndTheOtherSheetsComeOneAtATime)
{
    m_detail.appear();
    fill(QStringLiteral("Contains egg"));
    m_queue.advanceBy(500ms);
    // Due, but the form is up: it waits until the form goes.
    EXPECT_FALSE(m_flow->showWhatsNewSheet());
    m_flow->submit();
    EXPECT_TRUE(m_flow->showWhatsNewSheet());

    // The report's success while the introduction is up: the draft starts over, the thanks stay away.
    m_sender.answer(0, true);
    m_queue.runPending();
    expectDefaultDraft();
    EXPECT_FALSE(m_flow->showSuccessSheet());
    EXPECT_TRUE(m_flow->showWhatsNewSheet());

    m_flow->dismissIntroduction();
    EXPECT_FALSE(m_flow->showWhatsNewSheet());
    EXPECT_FALSE(m_flow->showSuccessSheet());
}

// The limit counts characters as the user sees them, whatever number of code units each takes, and a cut never
// leaves part of one behind.
TEST_F(ReportFlowControllerTest, TheDescriptionIsCutAtItsLimitWithoutSplittingACharacter)
{
    const int limit = ReportTypes::MaxDetailsLength;
    struct Kind
    {
        const char *name;
        QString character;
    };
    const Kind kinds[] = {
        {"a letter", QStringLiteral("a")},
        {"a precomposed accented letter", QStringLiteral("\u00E9")},
        {"a letter and a combining accent", QStringLiteral("e\u0301")},
        {"an emoji beyond the basic plane", QStringLiteral("\U0001F600")},
        {"an emoji with a skin tone", QStringLiteral("\U0001F44D\U0001F3FD")},
        {"a family of emoji joined by zero-width joiners",
            QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466")},
        {"a flag", QStringLiteral("\U0001F1EB\U0001F1F7")},
    };
    const QString filler(limit - 1, u'a');
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(ReportFlowController::reasonLength(k.character), 1);
        const QString atLimit = k.character.repeated(limit);
        EXPECT_EQ(ReportFlowController::reasonLength(atLimit), limit);
        EXPECT_EQ(ReportFlowController::limitedReason(atLimit), atLimit);
        EXPECT_EQ(ReportFlowController::limitedReason(atLimit + k.character), atLimit);
        EXPECT_EQ(ReportFlowController::limitedReason(k.character.repeated(limit * 3)), atLimit);
        // The last character kept whole, or not at all.
        EXPECT_EQ(ReportFlowController::limitedReason(filler + k.character), filler + k.character);
        EXPECT_EQ(ReportFlowController::limitedReason(filler + k.character + u'b'), filler + k.character);
        EXPECT_EQ(ReportFlowController::limitedReason(filler + QStringLiteral("bc") + k.character), filler + u'b');
    }
    EXPECT_EQ(ReportFlowController::reasonLength(QString()), 0);

    // The blanks before the first word are never sent: the limit counts from there, and blanks beyond as many as
    // the limit are cut with the rest.
    const QString blankLines(5, u'\n');
    const QString atLimit(limit, u'a');
    EXPECT_EQ(ReportFlowController::limitedReason(blankLines + atLimit + u'b'), blankLines + atLimit);
    EXPECT_EQ(ReportFlowController::limitedReason(QString(limit * 3, u' ')), QString(limit * 2, u' '));

    // A field that holds more than the kept text is told to show the kept text again, even though the kept
    // text did not change.
    m_flow->setReportReason(filler + u'b');
    QSignalSpy changed(m_flow.get(), &ReportFlowController::reportReasonChanged);
    m_flow->setReportReason(filler + QStringLiteral("bc"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(m_flow->reportReason().size(), limit);
}

} // namespace
} // namespace ostrel
