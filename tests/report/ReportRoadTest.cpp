// The correction report's whole road: a user on a product's detail screen taps the flag, types, submits, and
// the application's own Telegram client posts the report to a Bot API played by a server on loopback. Driven
// by clicks and key presses on the window, over the fixture store.
#include "FixtureServices.h"
#include "LogCapture.h"
#include "LoopbackHttpServer.h"
#include "PartialAnswerServer.h"
#include "WaitUntil.h"
#include "data/SettingsKeys.h"
#include "platform/Console.h"
#include "report/ReportFlowController.h"
#include "report/ReportServices.h"
#include "report/TelegramService.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

Q_IMPORT_QML_PLUGIN(Ostrel_ReportPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_ProductPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_DataPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_PlatformPlugin)

namespace ostrel {
namespace {

using test::LoopbackHttpServer;
using test::waitUntil;

// Made up, in the shape of a real one: ten digits, a colon and 35 letters and digits.
const QString botToken = QStringLiteral("6184930275:Qm7Rt2Vx9Kb4Nw8Zc1Hf6Jp3Ld5Sg0Ya2Ue");
const QString chatId = QStringLiteral("5530917264");
const QByteArray sendMessagePath = "/bot" + botToken.toLatin1() + "/sendMessage";

// The fixture whose every text holds markup; the report must carry it as text, not as formatting.
const QString markupProduct = QStringLiteral("markup");
// What the user types: an ampersand, a less-than sign and an apostrophe, as people write them.
const QString typedDetails = QStringLiteral("fat <3% & Ben & Jerry's");

using test::LogCapture;

// `text` with the three entities the HTML parse mode needs turned back into their characters.
QString unescaped(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// One detail screen of the markup product in a phone-sized window, its report flow sending through the real
// client to the loopback Bot API.
class ReportRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_services = &test::FixtureServices::install(&m_engine);
        // Reports go through the application's own client, to the loopback Bot API.
        ReportServices::install(&m_reportServices);
        // The one-time introduction would cover the screen half a second after it appears.
        m_services->store.settings().setBool(hasSeenReportFeatureIntroKey, true);
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

        m_window.resize(390, 844);
        m_window.show();
        // Key presses go to the active window only.
        m_window.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));

        m_detailComponent = std::make_unique<QQmlComponent>(
            &m_engine, QUrl(QStringLiteral("qrc:/qt/qml/Ostrel/Product/ProductDetailView.qml")));
        ASSERT_TRUE(m_detailComponent->isReady()) << qPrintable(m_detailComponent->errorString());
        m_flowComponent = std::make_unique<QQmlComponent>(
            &m_engine, QUrl(QStringLiteral("qrc:/qt/qml/Ostrel/Report/ReportFlow.qml")));
        ASSERT_TRUE(m_flowComponent->isReady()) << qPrintable(m_flowComponent->errorString());
        Product *product = m_services->store.product(markupProduct);
        ASSERT_NE(product, nullptr);
        // Made inside the window before it completes, so its sheets find the window's overlay.
        QObject *object = m_detailComponent->beginCreate(m_engine.rootContext());
        m_view.reset(qobject_cast<QQuickItem *>(object));
        ASSERT_NE(m_view, nullptr);
        m_view->setParentItem(m_window.contentItem());
        m_view->setSize(m_window.size());
        m_detailComponent->setInitialProperties(m_view.get(),
            {{QStringLiteral("product"), QVariant::fromValue<QObject *>(product)},
                {QStringLiteral("reportFlow"), QVariant::fromValue<QObject *>(m_flowComponent.get())}});
        m_detailComponent->completeCreate();
        m_flow = m_view->property("reportFlowItem").value<QObject *>();
        ASSERT_NE(m_flow, nullptr);
    }

    void TearDown() override
    {
        m_view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The token is a secret: no line written while the report went, to the console or to the log, may carry
        // it, in any spelling an address could give it.
        const QStringList spellings
            = {botToken, QString::fromLatin1(QUrl::toPercentEncoding(botToken)), botToken.section(u':', 1)};
        const QStringList written = m_console.lines() + LogCapture::lines();
        for (const QString &line : written) {
            for (const QString &secret : spellings)
                EXPECT_FALSE(line.contains(secret)) << "a log line carries the bot token";
        }
    }

    /// One of the flow's sheets or its alert, by the flow's property name.
    [[nodiscard]] QObject *flowPopup(const char *name) const { return m_flow->property(name).value<QObject *>(); }

    [[nodiscard]] bool opened(const char *popup) const
    {
        const QObject *sheet = flowPopup(popup);
        return sheet && sheet->property("opened").toBool();
    }

    /// The content of an open sheet.
    [[nodiscard]] QObject *content(const char *sheet) const
    {
        return flowPopup(sheet)->property("contentObject").value<QObject *>();
    }

    /// Clicks the item's centre with the mouse, as the user would.
    void click(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(item->boundingRect().center());
        QTest::mouseClick(&m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    /// Taps the report flag and waits for the form; returns its description field.
    QQuickItem *openForm()
    {
        click(m_view->findChild<QQuickItem *>(QStringLiteral("reportButton")));
        if (!waitUntil([&] { return opened("formSheet"); }))
            return nullptr;
        return content("formSheet")->findChild<QQuickItem *>(QStringLiteral("reportDetailsArea"));
    }

    /// Hands the screen's flow another sender, as a build with other configuration would have.
    void useSender(TelegramService *sender)
    {
        m_flow->setProperty("reportSender", QVariant::fromValue<QObject *>(sender));
    }

    /// The text of one of the failure alert's labels.
    [[nodiscard]] QString alertText(const char *objectName) const
    {
        const auto *label = flowPopup("failureAlert")->findChild<QQuickItem *>(QLatin1String(objectName));
        return label ? label->property("text").toString() : QString();
    }

    /// Opens the form on the draft kept from a report that was not sent, and taps submit.
    void resubmit()
    {
        ASSERT_NE(openForm(), nullptr) << "the form did not open";
        auto *submit = content("formSheet")->findChild<QQuickItem *>(QStringLiteral("reportSubmitButton"));
        ASSERT_NE(submit, nullptr);
        ASSERT_TRUE(submit->isEnabled());
        click(submit);
        ASSERT_TRUE(waitUntil([&] { return !flowPopup("formSheet")->property("visible").toBool(); }));
    }

    /// Opens the form, types the details into its description and taps submit.
    void fillAndSubmit()
    {
        QQuickItem *details = openForm();
        ASSERT_NE(details, nullptr) << "the form did not open";
        // The form puts the keyboard in the description as it opens (the field may lie below the fold, under
        // the buttons, so it is not clicked).
        ASSERT_TRUE(waitUntil([&] { return details->hasActiveFocus(); })) << "the description has no keyboard focus";
        // Key by key: Qt Test has no keyClicks() for a window without widgets.
        for (const QChar character : typedDetails)
            QTest::keyClick(&m_window, character.toLatin1());
        ASSERT_EQ(details->property("text").toString(), typedDetails);
        // The field starts below the fold of a phone-sized form; what is typed must come into view.
        auto *scroll = content("formSheet")->findChild<QQuickItem *>(QStringLiteral("reportFormScroll"));
        ASSERT_NE(scroll, nullptr);
        const QRectF visible = scroll->mapRectToScene(scroll->boundingRect());
        EXPECT_TRUE(visible.contains(details->mapRectToScene(details->boundingRect())))
            << "the description is out of sight while the user types";

        auto *submit = content("formSheet")->findChild<QQuickItem *>(QStringLiteral("reportSubmitButton"));
        ASSERT_NE(submit, nullptr);
        ASSERT_TRUE(submit->isEnabled());
        click(submit);
        ASSERT_TRUE(waitUntil([&] { return !flowPopup("formSheet")->property("visible").toBool(); }));
    }

    LogCapture m_log;
    ConsoleCapture m_console;
    LoopbackHttpServer m_server;
    QNetworkAccessManager m_network;
    TelegramService m_sender {&m_network, m_server.baseUrl(), botToken, chatId};
    ReportServices m_reportServices {&m_sender};
    QQmlEngine m_engine;
    test::FixtureServices *m_services = nullptr;
    QQuickWindow m_window;
    // Loaded once the engine knows where the application's modules are: the report flow the detail screen makes
    // (as the tab view hands it down), and the detail screen.
    std::unique_ptr<QQmlComponent> m_flowComponent;
    std::unique_ptr<QQmlComponent> m_detailComponent;
    std::unique_ptr<QQuickItem> m_view;
    QObject *m_flow = nullptr;
};

TEST_F(ReportRoadTest, AReportReachesTheChatAsEscapedHtmlAndIsThanked)
{
    m_server.setAnswer(sendMessagePath, {200, R"({"ok":true,"result":{"message_id":7}})"});

    ASSERT_NO_FATAL_FAILURE(fillAndSubmit());

    ASSERT_TRUE(waitUntil([&] { return opened("successSheet"); })) << "no thanks after an accepted report";
    EXPECT_FALSE(opened("failureAlert"));

    ASSERT_EQ(m_server.requests().size(), 1);
    const LoopbackHttpServer::Request &request = m_server.requests().constFirst();
    EXPECT_EQ(request.method, QHttpServerRequest::Method::Post);
    // Compared without printing: the path carries the token.
    EXPECT_TRUE(request.encodedPath == sendMessagePath) << "the report went to another address";
    EXPECT_EQ(request.header("Content-Type"), "application/json");

    QJsonParseError error;
    const QJsonObject body = QJsonDocument::fromJson(request.body, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << qPrintable(error.errorString());
    ASSERT_TRUE(body.value(QLatin1String("chat_id")).isString());
    EXPECT_EQ(body.value(QLatin1String("chat_id")).toString(), chatId);
    EXPECT_EQ(body.value(QLatin1String("parse_mode")).toString(), QStringLiteral("HTML"));
    const QString text = body.value(QLatin1String("text")).toString();

    // Under the HTML parse mode, a tag or a bare ampersand from the product or the user would be read as
    // formatting or refused: none may arrive unescaped.
    EXPECT_FALSE(text.contains(u'<')) << qPrintable(text);
    EXPECT_FALSE(text.contains(u'>')) << qPrintable(text);
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("&(?!amp;|lt;|gt;)")))) << qPrintable(text);
    // The escaped texts, read back, are the product's and the user's exactly, "&amp;" in the data included.
    const Product *product = m_services->store.product(markupProduct);
    const QString shown = unescaped(text);
    EXPECT_TRUE(shown.contains(QStringLiteral("Product: ") + product->product_name().value_or(QString())))
        << qPrintable(text);
    EXPECT_TRUE(shown.contains(QStringLiteral("Brand: ") + product->brands().value_or(QString()))) << qPrintable(text);
    EXPECT_TRUE(shown.contains(QStringLiteral("Categories: ") + product->categories().value_or(QString())))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("User Details: fat &lt;3% &amp; Ben &amp; Jerry's"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Salt &amp;amp; Pepper &lt;img src=\"x.png\"&gt;"))) << qPrintable(text);

    // The thanks show; the next report starts from an empty form.
    ASSERT_NE(content("successSheet"), nullptr);
    click(content("successSheet")->findChild<QQuickItem *>(QStringLiteral("successOkButton")));
    ASSERT_TRUE(waitUntil([&] { return !flowPopup("successSheet")->property("visible").toBool(); }));
    QQuickItem *details = openForm();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->property("text").toString(), QString());
}

TEST_F(ReportRoadTest, ARefusedReportRaisesTheAlertAndKeepsTheDraft)
{
    m_server.setAnswer(
        sendMessagePath, {400, R"({"ok":false,"error_code":400,"description":"Bad Request: can't parse entities"})"});

    ASSERT_NO_FATAL_FAILURE(fillAndSubmit());

    ASSERT_TRUE(waitUntil([&] { return opened("failureAlert"); })) << "no alert after a refused report";
    EXPECT_FALSE(opened("successSheet"));
    EXPECT_EQ(m_server.requests().size(), 1);

    // The user dismisses the alert and opens the form again: what they typed is still there to send again.
    click(flowPopup("failureAlert")->findChild<QQuickItem *>(QStringLiteral("reportFailureOkButton")));
    ASSERT_TRUE(waitUntil([&] { return !flowPopup("failureAlert")->property("visible").toBool(); }));
    QQuickItem *details = openForm();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->property("text").toString(), typedDetails);
}

// What the user reads when a report does not go: the service's refusals are told apart from a missing
// connection, and a 429 names the wait the service asks for. Each failure keeps the draft for the next try.
TEST_F(ReportRoadTest, EachFailureSaysWhyTheReportWasNotSent)
{
    TelegramService unreachable {&m_network, LoopbackHttpServer::closedPortUrl(), botToken, chatId};
    struct Case
    {
        const char *name;
        LoopbackHttpServer::Answer answer;
        bool connectionRefused;
        const char *messageKey;
        QVariantList arguments;
    };
    const Case cases[] = {
        {"bad request", {400, R"({"ok":false,"error_code":400,"description":"Bad Request: chat not found"})"}, false,
            "report_failed_refused_message", {QStringLiteral("400")}},
        {"too many reports",
            {429,
                R"({"ok":false,"error_code":429,"description":"Too Many Requests: retry after 12",)"
                R"("parameters":{"retry_after":12}})"},
            false, "report_failed_busy_retry_message", {QStringLiteral("12")}},
        {"the service failing", {500, "", "text/plain"}, false, "report_failed_server_message",
            {QStringLiteral("500")}},
        {"connection refused", {}, true, "report_failed_message", {}},
    };
    bool first = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_server.setAnswer(sendMessagePath, c.answer);
        useSender(c.connectionRefused ? &unreachable : &m_sender);
        if (std::exchange(first, false)) {
            ASSERT_NO_FATAL_FAILURE(fillAndSubmit());
        } else {
            ASSERT_NO_FATAL_FAILURE(resubmit());
        }

        ASSERT_TRUE(waitUntil([&] { return opened("failureAlert"); })) << "no alert after a report that failed";
        EXPECT_EQ(alertText("reportFailureTitle"), qtTrId("report_failed_title"));
        EXPECT_EQ(
            alertText("reportFailureMessage"), ReportFlowController::formatted(qtTrId(c.messageKey), c.arguments));
        for (const QVariant &argument : c.arguments)
            EXPECT_TRUE(alertText("reportFailureMessage").contains(argument.toString()));

        click(flowPopup("failureAlert")->findChild<QQuickItem *>(QStringLiteral("reportFailureOkButton")));
        ASSERT_TRUE(waitUntil([&] { return !flowPopup("failureAlert")->property("visible").toBool(); }));
    }
    useSender(&m_sender);
    EXPECT_EQ(m_server.requests().size(), 3);
}

// The service takes the report whole, and its answer never comes whole: none comes before the client stops
// waiting, the connection closes without one, or a 200 begins and the connection closes in its middle or stalls
// there. The user is told that the report may have arrived, not that it was not sent, and the draft stays:
// sending it again is their choice, and only then does a second copy go.
TEST_F(ReportRoadTest, AReportWhoseAnswerNeverComesWholeMayHaveArrived)
{
    using Then = test::PartialAnswerServer::Then;
    using namespace std::chrono_literals;
    test::PartialAnswerServer partial;
    struct Case
    {
        const char *name;
        /// Null: the loopback Bot API holds its whole answer back.
        std::optional<test::PartialAnswerServer::Answer> partialAnswer;
        std::chrono::milliseconds timeout;
        const char *messageKey;
    };
    const Case cases[] = {
        {"no answer in time", std::nullopt, 1000ms, "report_unconfirmed_message"},
        {"no answer, the connection closed", test::PartialAnswerServer::Answer::none(),
            TelegramService::defaultTransferTimeout, "report_unconfirmed_broken_message"},
        {"a 200 that breaks off", test::PartialAnswerServer::Answer {200, R"({"ok":true,"res)", 64, Then::Close},
            TelegramService::defaultTransferTimeout, "report_unconfirmed_broken_message"},
        {"a 200 that stalls", test::PartialAnswerServer::Answer {200, R"({"ok":true,"res)", 64, Then::Hold}, 1000ms,
            "report_unconfirmed_message"},
    };
    m_server.setAnswer(sendMessagePath, {.status = 200, .body = R"({"ok":true})", .held = true});
    // What the service took, as the user sent it, whichever server played it.
    const auto sent = [&] {
        QList<QByteArray> bodies = partial.bodies();
        for (const LoopbackHttpServer::Request &request : m_server.requests())
            bodies.append(request.body);
        return bodies;
    };
    bool first = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.partialAnswer)
            partial.setAnswer(*c.partialAnswer);
        TelegramService sender {&m_network, c.partialAnswer ? partial.baseUrl() : m_server.baseUrl(), botToken, chatId};
        sender.setTransferTimeout(c.timeout);
        useSender(&sender);
        const qsizetype before = sent().size();
        if (std::exchange(first, false)) {
            ASSERT_NO_FATAL_FAILURE(fillAndSubmit());
        } else {
            // The user chose to send the kept draft again.
            ASSERT_NO_FATAL_FAILURE(resubmit());
        }

        ASSERT_TRUE(waitUntil([&] { return opened("failureAlert"); })) << "no alert after an answer that never came";
        EXPECT_FALSE(opened("successSheet"));
        EXPECT_EQ(alertText("reportFailureTitle"), qtTrId("report_unconfirmed_title"));
        EXPECT_EQ(alertText("reportFailureMessage"), qtTrId(c.messageKey));
        EXPECT_NE(alertText("reportFailureTitle"), qtTrId("report_failed_title"));
        ASSERT_EQ(sent().size(), before + 1);
        const QString text
            = QJsonDocument::fromJson(sent().constLast()).object().value(QLatin1String("text")).toString();
        EXPECT_TRUE(text.contains(QStringLiteral("User Details: fat &lt;3% &amp; Ben &amp; Jerry's\n")))
            << qPrintable(text);

        click(flowPopup("failureAlert")->findChild<QQuickItem *>(QStringLiteral("reportFailureOkButton")));
        ASSERT_TRUE(waitUntil([&] { return !flowPopup("failureAlert")->property("visible").toBool(); }));
        EXPECT_EQ(sent().size(), before + 1) << "sent again without the user";
        EXPECT_EQ(m_flow->property("controller").value<ReportFlowController *>()->reportReason(), typedDetails)
            << "the draft was not kept";
        useSender(&m_sender);
    }
    QQuickItem *details = openForm();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->property("text").toString(), typedDetails);
    click(content("formSheet")->findChild<QQuickItem *>(QStringLiteral("reportCancelButton")));
    ASSERT_TRUE(waitUntil([&] { return !flowPopup("formSheet")->property("visible").toBool(); }));
    // The held answer stays held: the client has closed its connection, and the server has no socket to write
    // it to.
    EXPECT_EQ(m_server.heldCount(), 1);
}

// A build without a bot token or chat: the form says reports are not set up and offers no submit, and
// nothing reaches the service.
TEST_F(ReportRoadTest, AnUnconfiguredBuildOffersNoSending)
{
    struct Case
    {
        const char *name;
        QString token;
        QString chat;
    };
    const Case cases[] = {{"no token", QString(), chatId}, {"no chat", botToken, QString()}};
    m_server.setAnswer(sendMessagePath, {200, R"({"ok":true})"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TelegramService unconfigured {&m_network, m_server.baseUrl(), c.token, c.chat};
        useSender(&unconfigured);

        QQuickItem *details = openForm();
        ASSERT_NE(details, nullptr) << "the form did not open";
        QObject *form = content("formSheet");
        auto *notice = form->findChild<QQuickItem *>(QStringLiteral("reportNotSetUpNotice"));
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->isVisible());
        ASSERT_TRUE(waitUntil([&] { return details->hasActiveFocus(); }));
        QTest::keyClick(&m_window, 'x');
        EXPECT_EQ(details->property("text").toString(), QStringLiteral("x"));
        auto *submit = form->findChild<QQuickItem *>(QStringLiteral("reportSubmitButton"));
        ASSERT_NE(submit, nullptr);
        EXPECT_FALSE(submit->isEnabled());
        click(submit);
        EXPECT_TRUE(flowPopup("formSheet")->property("visible").toBool());

        click(form->findChild<QQuickItem *>(QStringLiteral("reportCancelButton")));
        ASSERT_TRUE(waitUntil([&] { return !flowPopup("formSheet")->property("visible").toBool(); }));
        useSender(&m_sender);
    }
    EXPECT_TRUE(m_server.requests().isEmpty());
}

} // namespace
} // namespace ostrel
