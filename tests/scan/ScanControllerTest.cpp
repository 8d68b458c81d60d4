/*
 * Tests the scan tab's controller from a code read to an opened product detail, a pop-up or the
 * ingredient-scan fallback. The first fixture drives a fake lookup by hand: each answer is given
 * by its index among the requested codes, and the controller's reaction runs only when the test
 * drains or advances the manual main queue. A second fixture puts the controller on a real view
 * model over a fixture store without network. A third serves a loopback database whose answers can
 * be held back, so cancelled and replaced lookups can be answered late.
 */
#include "scan/tab/ScanController.h"

#include "FakeScanLookup.h"
#include "FixtureProducts.h"
#include "LoopbackHttpServer.h"
#include "WaitUntil.h"
#include "data/OpenFoodFactsClient.h"
#include "data/PersistenceController.h"
#include "data/ProductViewModel.h"
#include "data/Reachability.h"
#include "data/ScannedProduct.h"
#include "platform/Console.h"
#include "platform/Localisation.h"
#include "platform/ManualMainQueue.h"
#include "platform/SettingsStore.h"
#include "scan/tab/PopupController.h"
#include "scan/tab/ScanTabColors.h"

#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using namespace std::chrono_literals;
using test::FakeScanLookup;

// The console line of a successful lookup. Tests compare the whole captured console against it, so
// any extra line fails them.
const QString successLine = QStringLiteral("Product fetched successfully, opening detail view");
// Two distinct codes let a replaced lookup and its replacement be told apart. The model-backed
// test expects codeA to open a product from the handmade fixture products.
const QString codeA = QStringLiteral("4006040008703");
const QString codeB = QStringLiteral("8001234567895");

// The flow over a fake lookup, with real products to open (from a fixture store) and a hand-driven main queue.
class ScanControllerTest : public ::testing::Test
{
protected:
    ScanControllerTest()
    {
        // Every product the controller asks to open is recorded in order, so tests can check both
        // which one opened and that nothing opened twice.
        QObject::connect(&m_controller, &ScanController::openProduct, [this](Product *p) { m_opened.append(p); });
        // The controller takes the lookup over; the raw pointer is kept only to answer and inspect
        // it, and it lives as long as m_controller.
        auto lookup = std::make_unique<FakeScanLookup>();
        m_lookup = lookup.get();
        m_controller.setLookup(std::move(lookup));
    }

    /// The products the controller asked to open, in order.
    [[nodiscard]] QList<Product *> opened() const { return m_opened; }

    /// Reads a code and lets the controller's posted work run.
    void read(const QString &code)
    {
        // The scanner sheet is opened first, so tests can check that a read closes it.
        m_controller.openScanner();
        m_controller.handleScanResult(code);
    }

    // Members are built in declaration order: the folder before the store made in it, and the
    // store before the two products taken from it.
    QTemporaryDir m_folder;
    fixtures::FixtureStore m_store {m_folder.path(), fixtures::handmadeProducts()};
    Product *m_productA = m_store.product(QStringLiteral("vegan"));
    Product *m_productB = m_store.product(QStringLiteral("non_vegan"));
    // Declared before the controller, so they are destroyed after it.
    ManualMainQueue m_queue;
    ConsoleCapture m_console;
    ScanController m_controller;
    FakeScanLookup *m_lookup = nullptr;
    QList<Product *> m_opened;
};

TEST_F(ScanControllerTest, AReadClosesTheSheetAndLooksTheCodeUpUnderTheOverlayUntilTheAnswer)
{
    read(codeA);
    EXPECT_FALSE(m_controller.showingScanner());
    EXPECT_TRUE(m_controller.showingLoadingView());
    EXPECT_EQ(m_lookup->requestedCodes(), QStringList {codeA});

    // Index 0 is the first requested code. The queue is drained so the controller's posted
    // reaction to the answer runs before the checks.
    m_lookup->answer(0, true, m_productA);
    m_queue.runPending();
    EXPECT_FALSE(m_controller.showingLoadingView());
    EXPECT_EQ(opened(), QList<Product *> {m_productA});
    // A success asks the lookup for no pop-up.
    EXPECT_TRUE(m_lookup->popups.isEmpty());
    EXPECT_EQ(m_console.lines(), QStringList {successLine});
}

// The pop-up tells what the lookup says went wrong, a product the database lacks or a lookup that could not be
// done; the console line carries the lookup's message whatever the cause.
TEST_F(ScanControllerTest, AFailedLookupShowsThePopupWithItsCauseAndWritesItsMessage)
{
    struct Case
    {
        const char *what;
        LookupFailure cause;
        // Optional so that the last case can give no message at all; its line then falls back to
        // the unknown_error text.
        std::optional<QString> message;
        QString line;
    };
    // Taken from Localisation so the expected lines follow whatever text that key carries.
    const QString unknownError = Localisation::text("unknown_error");
    const Case cases[] = {
        {"not in the database", LookupFailure::notFound, QStringLiteral("Product not found"),
            QStringLiteral("Failed to fetch product: Product not found")},
        {"offline and not stored", LookupFailure::offline, QStringLiteral("Product not found"),
            QStringLiteral("Failed to fetch product: Product not found")},
        {"database out of reach", LookupFailure::unreachable, unknownError,
            QStringLiteral("Failed to fetch product: ") + unknownError},
        {"error answer", LookupFailure::errorAnswer, unknownError,
            QStringLiteral("Failed to fetch product: ") + unknownError},
        {"without a message", LookupFailure::errorAnswer, std::nullopt,
            QStringLiteral("Failed to fetch product: ") + unknownError},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is shared by all cases, so the fake's records and the console are reset. The
        // new read is then request index 0 again.
        m_lookup->pending.clear();
        m_lookup->popups.clear();
        m_console.clear();
        read(codeA);
        m_lookup->fail(0, c.cause, c.message);
        m_queue.runPending();
        EXPECT_FALSE(m_controller.showingLoadingView());
        // Exactly one pop-up, carrying the lookup's own cause, also for offline, unreachable and
        // error answers.
        EXPECT_EQ(m_lookup->popups, QList<LookupFailure> {c.cause});
        EXPECT_EQ(m_console.lines(), QStringList {c.line});
    }
    // No failure of any cause opens a product.
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(ScanControllerTest, OnlyTheLatestLookupActsWhicheverAnswerComesFirst)
{
    struct Case
    {
        const char *what;
        bool staleFirst;
        bool staleSucceeds;
    };
    const Case cases[] = {
        {"stale success first", true, true},
        {"stale failure first", true, false},
        {"stale success last", false, true},
        {"stale failure last", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_lookup->pending.clear();
        m_lookup->popups.clear();
        m_console.clear();
        m_opened.clear();
        // A cancelled lookup, then a second read of another code.
        read(codeA);
        // Cancelling leaves lookup 0 answerable; its answer can still come and must be ignored.
        m_controller.cancelLoading();
        read(codeB);
        // Cancelling does not stop the next read from being looked up, so indices 0 and 1 now name
        // the stale and the latest lookup.
        ASSERT_EQ(m_lookup->requestedCodes(), QStringList({codeA, codeB}));

        const auto answerStale = [&] {
            m_lookup->answer(0, c.staleSucceeds, m_productA);
            m_queue.runPending();
        };
        // When the stale answer comes first, the overlay must stay up, since only lookup 1 may end
        // it.
        if (c.staleFirst) {
            answerStale();
            EXPECT_TRUE(m_controller.showingLoadingView()) << "the latest lookup is still pending";
        }
        m_lookup->answer(1, true, m_productB);
        m_queue.runPending();
        if (!c.staleFirst)
            answerStale();

        EXPECT_FALSE(m_controller.showingLoadingView());
        // Only productB opens, once. A stale success neither opens productA nor writes a second
        // success line, and a stale failure raises no pop-up.
        EXPECT_EQ(opened(), QList<Product *> {m_productB});
        EXPECT_TRUE(m_lookup->popups.isEmpty());
        EXPECT_EQ(m_console.lines(), QStringList {successLine});
    }
}

TEST_F(ScanControllerTest, AnAnswerAfterACancelLeavesNoTrace)
{
    for (const bool success : {true, false}) {
        SCOPED_TRACE(success ? "success" : "failure");
        m_lookup->pending.clear();
        read(codeA);
        m_controller.cancelLoading();
        EXPECT_FALSE(m_controller.showingLoadingView());
        // The answer comes only after the cancel has already hidden the overlay.
        m_lookup->answer(0, success, m_productA);
        m_queue.runPending();
        EXPECT_FALSE(m_controller.showingLoadingView());
        EXPECT_TRUE(opened().isEmpty());
        EXPECT_TRUE(m_lookup->popups.isEmpty());
        // Not even a console line is written for the ignored answer.
        EXPECT_TRUE(m_console.lines().isEmpty());
    }
}

TEST_F(ScanControllerTest, TheSameCodeReadAgainIsLookedUpAgainAfterAFailureOrACancel)
{
    struct Case
    {
        const char *what;
        bool cancel;
    };
    for (const Case &c : {Case {"after a failure", false}, Case {"after a cancel", true}}) {
        SCOPED_TRACE(c.what);
        m_lookup->pending.clear();
        m_opened.clear();
        read(codeA);
        if (c.cancel) {
            m_controller.cancelLoading();
        } else {
            // Answered without a product: the lookup failed.
            m_lookup->answer(0, false);
            m_queue.runPending();
        }
        // Reading the same code again is not dropped as a repeat of the one before; it is
        // requested afresh as index 1.
        read(codeA);
        EXPECT_EQ(m_lookup->requestedCodes(), QStringList({codeA, codeA}));
        EXPECT_TRUE(m_controller.showingLoadingView());
        m_lookup->answer(1, true, m_productA);
        m_queue.runPending();
        EXPECT_EQ(opened(), QList<Product *> {m_productA});
    }
}

TEST_F(ScanControllerTest, AScannerErrorShowsThePopupWithoutALookupAndTheFallbackKeepsNoCode)
{
    // A lookup still pending from before must not act over the pop-up.
    read(codeA);
    // The sheet is opened again while lookup 0 is still pending.
    m_controller.openScanner();
    // The error's own text is written to the console as it stands.
    m_controller.handleScannerError(QStringLiteral("The camera could not be started."));
    EXPECT_FALSE(m_controller.showingScanner());
    EXPECT_FALSE(m_controller.showingLoadingView());
    EXPECT_EQ(m_lookup->requestedCodes(), QStringList {codeA}) << "an error is not looked up";
    // A scanner error raises the not-found pop-up, with the sheet and overlay both closed.
    EXPECT_EQ(m_lookup->popups, QList<LookupFailure> {LookupFailure::notFound});
    EXPECT_EQ(m_console.lines(), QStringList {QStringLiteral("The camera could not be started.")});
    // The earlier lookup's success, coming after the error, opens nothing.
    m_lookup->answer(0, true, m_productA);
    m_queue.runPending();
    EXPECT_TRUE(opened().isEmpty());

    // A second error in a row shows the pop-up again.
    m_controller.handleScannerError(QStringLiteral("The camera could not be started."));
    EXPECT_EQ(m_lookup->popups, QList<LookupFailure>({LookupFailure::notFound, LookupFailure::notFound}));

    // savedProduct is what the fake hands back for a save. After a scanner error there is no code
    // to keep the text under, so the save carries nullopt.
    m_lookup->savedProduct = m_productB;
    m_controller.startIngredientFallback();
    m_controller.saveFallbackScan(QStringLiteral("gelatin"));
    ASSERT_EQ(m_lookup->saves.size(), 1);
    EXPECT_EQ(m_lookup->saves.at(0).code, std::nullopt);
    EXPECT_EQ(m_lookup->saves.at(0).text, QStringLiteral("gelatin"));
}

TEST_F(ScanControllerTest, ASuccessWithoutAMostRecentScanOpensNothingButStillSaysSo)
{
    read(codeA);
    // A success with a null product: nothing to open, yet the success line is still written.
    m_lookup->answer(0, true, nullptr);
    m_queue.runPending();
    EXPECT_FALSE(m_controller.showingLoadingView());
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_EQ(m_console.lines(), QStringList {successLine});
}

TEST_F(ScanControllerTest, AnImmediateAnswerActsOnlyAfterTheCallThatStartedTheLookupReturns)
{
    // answerAtOnce makes the fake answer inside the lookup call itself. The controller must still
    // defer acting to the queue, so right after the read the overlay is up and nothing is opened
    // or logged.
    m_lookup->answerAtOnce = FakeScanLookup::Answer {LookupResult {}, m_productA};
    read(codeA);
    EXPECT_TRUE(m_controller.showingLoadingView());
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_TRUE(m_console.lines().isEmpty());
    m_queue.runPending();
    EXPECT_FALSE(m_controller.showingLoadingView());
    EXPECT_EQ(opened(), QList<Product *> {m_productA});
}

TEST_F(ScanControllerTest, TheDetailOpensOnTheProductOfItsOwnAnswerNotOnALaterMostRecentScan)
{
    // The current answer comes; before its work runs, a cancelled lookup finishes and makes its own product
    // the most recent scan.
    read(codeA);
    m_controller.cancelLoading();
    read(codeB);
    // The current lookup 1 is answered before the stale lookup 0. The fake then reports productA
    // as most recent, yet the detail must open productB, the product carried by lookup 1's own
    // answer.
    m_lookup->answer(1, true, m_productB);
    m_lookup->answer(0, true, m_productA);
    ASSERT_EQ(m_lookup->mostRecent, m_productA);
    m_queue.runPending();
    EXPECT_EQ(opened(), QList<Product *> {m_productB});

    // The same for a fallback save: the hand-over opens the saved product.
    m_opened.clear();
    // Cleared so the next read is index 0 again.
    m_lookup->pending.clear();
    read(codeA);
    m_lookup->answer(0, false);
    m_queue.runPending();
    // This read is cancelled, leaving lookup 1 pending while the fallback for the failed lookup 0
    // is saved.
    read(codeB);
    m_controller.cancelLoading();
    m_lookup->savedProduct = m_productA;
    m_controller.startIngredientFallback();
    m_controller.saveFallbackScan(QStringLiteral("milk"));
    // The cancelled lookup succeeds with productB during the hand-over delay; the hand-over must
    // still open the saved productA.
    m_lookup->answer(1, true, m_productB);
    // Advancing by exactly fallbackHandOver runs the delayed hand-over.
    m_queue.advanceBy(ScanController::fallbackHandOver);
    EXPECT_EQ(opened(), QList<Product *> {m_productA});
}

TEST_F(ScanControllerTest, TheFallbackKeepsTheScanUnderTheCodeNotFoundAndOpensIt250MillisecondsAfterClosing)
{
    read(codeA);
    m_lookup->answer(0, false);
    m_queue.runPending();

    // The detections of an earlier fallback are cleared when a new one starts.
    TextDetections *detections = m_controller.fallbackDetections();
    detections->publish({{QStringLiteral("milk")}, {QRectF(0.1, 0.1, 0.2, 0.05)}, 3, {}});
    ASSERT_TRUE(detections->hasDetectedWords());
    int coverChanges = 0;
    // Counts the opening and the closing of the fallback cover: two after one start and one save.
    QObject::connect(&m_controller, &ScanController::showingIngredientFallbackChanged, [&] { ++coverChanges; });
    m_controller.startIngredientFallback();
    EXPECT_TRUE(m_controller.showingIngredientFallback());
    EXPECT_FALSE(detections->hasDetectedWords());
    EXPECT_TRUE(detections->detectedText().isEmpty());
    EXPECT_TRUE(detections->boundingBoxes().isEmpty());

    m_lookup->savedProduct = m_productB;
    m_controller.saveFallbackScan(QStringLiteral("milk whey"));
    ASSERT_EQ(m_lookup->saves.size(), 1);
    // The save is kept under codeA, the code whose lookup failed.
    EXPECT_EQ(m_lookup->saves.at(0).code, std::optional<QString>(codeA));
    EXPECT_EQ(m_lookup->saves.at(0).text, QStringLiteral("milk whey"));
    EXPECT_FALSE(m_controller.showingIngredientFallback()) << "the cover closes at once";
    EXPECT_EQ(coverChanges, 2);

    // One millisecond short of the hand-over delay nothing is opened; the last millisecond opens
    // the saved productB.
    m_queue.advanceBy(ScanController::fallbackHandOver - 1ms);
    EXPECT_TRUE(opened().isEmpty());
    m_queue.advanceBy(1ms);
    EXPECT_EQ(opened(), QList<Product *> {m_productB});

    // A save with the cover closed (a second tap on its way) keeps nothing more.
    m_controller.saveFallbackScan(QStringLiteral("milk whey"));
    // Still one save: the second call stored nothing.
    EXPECT_EQ(m_lookup->saves.size(), 1);
}

// The pop-up offers the ingredient scan for a product the database lacks and for a lookup that failed alike; the
// scan is kept under the code that was read in both.
TEST_F(ScanControllerTest, TheFallbackKeepsTheScanUnderTheCodeReadWhateverMadeTheLookupFail)
{
    // Codes alternate between rounds, so each save must carry this round's code and not the one
    // before.
    const LookupFailure causes[]
        = {LookupFailure::notFound, LookupFailure::offline, LookupFailure::unreachable, LookupFailure::errorAnswer};
    const QString codes[] = {codeA, codeB, codeA, codeB};
    m_lookup->savedProduct = m_productB;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        m_lookup->pending.clear();
        m_lookup->saves.clear();
        read(codes[i]);
        m_lookup->fail(0, causes[i]);
        m_queue.runPending();
        m_controller.startIngredientFallback();
        m_controller.saveFallbackScan(QStringLiteral("whey"));
        ASSERT_EQ(m_lookup->saves.size(), 1);
        EXPECT_EQ(m_lookup->saves.at(0).code, std::optional<QString>(codes[i]));
        EXPECT_EQ(m_lookup->saves.at(0).text, QStringLiteral("whey"));
        // The hand-over is run out so it cannot carry into the next round.
        m_queue.advanceBy(ScanController::fallbackHandOver);
    }
}

TEST_F(ScanControllerTest, ClosingTheFallbackStoresNothingAndBringsNoPopupBack)
{
    read(codeA);
    m_lookup->answer(0, false);
    m_queue.runPending();
    m_lookup->popups.clear();
    m_controller.startIngredientFallback();
    m_controller.closeIngredientFallback();
    // Time is advanced so any delayed work would have run.
    m_queue.advanceBy(1s);
    EXPECT_FALSE(m_controller.showingIngredientFallback());
    EXPECT_TRUE(m_lookup->saves.isEmpty());
    // Closing does not bring back the pop-up the failure raised.
    EXPECT_TRUE(m_lookup->popups.isEmpty());
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(ScanControllerTest, ASaveThatMadeNoProductOpensNothing)
{
    read(codeA);
    m_lookup->answer(0, false);
    m_queue.runPending();
    m_controller.startIngredientFallback();
    // No savedProduct is set here, so the save yields no product and the hand-over has nothing to
    // open.
    m_controller.saveFallbackScan(QStringLiteral("milk"));
    // The cover closes even though no product was made.
    EXPECT_FALSE(m_controller.showingIngredientFallback());
    m_queue.advanceBy(1s);
    EXPECT_TRUE(opened().isEmpty());
}

// The application's lookup: the shared view model over a store without network.
class ScanControllerWithModelTest : public ::testing::Test
{
protected:
    // Tests build their stores in m_folder or their own folder; the queue and console serve the
    // controller.
    QTemporaryDir m_folder;
    ManualMainQueue m_queue;
    ConsoleCapture m_console;
    ScanController m_controller;
};

TEST_F(ScanControllerWithModelTest, TheScannerOpensEachTimeTheTabShowsWhileTheHistoryIsEmpty)
{
    struct Case
    {
        const char *what;
        QList<fixtures::FixtureProduct> products;
        bool opens;
    };
    const Case cases[] = {
        {"empty history", {}, true},
        {"history", fixtures::handmadeProducts(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        fixtures::FixtureStore store(folder.path(), c.products);
        ScanController controller;
        controller.setProductViewModel(&store.productViewModel());
        // Opens the sheet only while the store holds no products; a store with the handmade
        // products keeps it closed.
        controller.openScannerIfHistoryEmpty();
        EXPECT_EQ(controller.showingScanner(), c.opens);
        // Shown again after the sheet was closed without a read.
        controller.closeScanner();
        controller.openScannerIfHistoryEmpty();
        EXPECT_EQ(controller.showingScanner(), c.opens);
        // The toolbar opens it at any time.
        controller.closeScanner();
        controller.openScanner();
        // openScanner ignores the history.
        EXPECT_TRUE(controller.showingScanner());
    }
}

TEST_F(ScanControllerWithModelTest, AStoredCodeOpensItsNewEntryAndAnUnknownCodeRaisesTheModelsPopup)
{
    fixtures::FixtureStore store(m_folder.path(), fixtures::handmadeProducts());
    ProductViewModel &model = store.productViewModel();
    m_controller.setProductViewModel(&model);
    QList<Product *> opened;
    QObject::connect(&m_controller, &ScanController::openProduct, [&](Product *p) { opened.append(p); });

    // No sheet is opened first; the result is handled all the same.
    m_controller.handleScanResult(codeA);
    m_queue.runPending();
    ASSERT_EQ(opened.size(), 1);
    Product *product = opened.at(0);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->codeOrEmpty(), codeA);
    ASSERT_NE(model.mostRecentlyScannedProduct(), nullptr);
    // The opened product is the one the model now holds as its most recent scan, so the read made
    // a new history entry for the code.
    EXPECT_EQ(model.mostRecentlyScannedProduct()->products(), product);

    m_console.clear();
    // A code the fixture store does not hold, so the model's own lookup fails.
    m_controller.handleScanResult(QStringLiteral("5000159407236"));
    m_queue.runPending();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(model.showingPopup());
    // This model has no network: the pop-up and the console say so instead of calling the product unknown.
    EXPECT_EQ(model.popupCause(), LookupFailure::offline);
    EXPECT_EQ(m_console.lines(),
        QStringList {QStringLiteral("Failed to fetch product: ") + Localisation::text("lookup_failed_offline")});

    // The ingredient scan is kept under the code that was not found, and opened.
    m_controller.startIngredientFallback();
    m_controller.saveFallbackScan(QStringLiteral("gelatin"));
    m_queue.advanceBy(ScanController::fallbackHandOver);
    ASSERT_EQ(opened.size(), 2);
    Product *scanned = opened.at(1);
    ASSERT_NE(scanned, nullptr);
    // The new product carries the code that was not found.
    EXPECT_EQ(scanned->codeOrEmpty(), QStringLiteral("5000159407236"));
    EXPECT_EQ(model.mostRecentlyScannedProduct()->products(), scanned);
}

// The application's lookup against a database on loopback whose answers the test can hold back, under the tab's
// own pop-up. The network and the tab's posted work run only while the test waits.
class ScanControllerOnlineTest : public ::testing::Test
{
protected:
    /// Network as the test says; there is network unless told otherwise.
    class SetReachability : public Reachability
    {
    public:
        // Read on each call, so a test can switch the network between cases.
        [[nodiscard]] bool isNetworkReachable() override { return reachable; }
        bool reachable = true;
    };

    ScanControllerOnlineTest()
    {
        // The controller and the pop-up follow the same model, so the pop-up a lookup raises is
        // the one whose keys the tests read.
        m_controller.setProductViewModel(&m_model);
        m_popup.setProductViewModel(&m_model);
    }

    void serve(const QString &code, const test::LoopbackHttpServer::Answer &answer)
    {
        // The answer is served on the path the client requests for that code, so it answers
        // exactly one code.
        m_server.setAnswer("/api/v0/product/" + code.toLatin1() + ".json", answer);
    }

    [[nodiscard]] QStringList linesStartingWith(const QString &prefix) const
    {
        QStringList found;
        for (const QString &line : m_console.lines()) {
            if (line.startsWith(prefix))
                found.append(line);
        }
        return found;
    }

    /// Runs the network and the tab's posted work until the console shows a line starting with prefix.
    bool waitForLine(const QString &prefix)
    {
        return test::waitUntil([&] {
            // Each poll also drains the main queue, since the tab's posted work runs only when run
            // by hand.
            m_queue.runPending();
            return !linesStartingWith(prefix).isEmpty();
        });
    }

    /// Waits until the database holds back the lookup of that many codes.
    bool waitForHeld(int count)
    {
        // Polls without draining the queue: only the server has to receive the requests.
        return test::waitUntil([&] { return m_server.heldCount() == count; });
    }

    /// An answer that cannot be read as a product answer, held back until released.
    static test::LoopbackHttpServer::Answer heldUnreadableAnswer()
    {
        // An HTML page with status 200: the answer arrives but cannot be decoded as a product
        // answer.
        test::LoopbackHttpServer::Answer answer {200, "<html>busy</html>", "text/html"};
        answer.held = true;
        return answer;
    }

    // decodingLine shows an unreadable answer was handled; failureLine shows a failure was
    // reported.
    static inline const QString decodingLine = QStringLiteral("Error decoding product response: ");
    static inline const QString failureLine = QStringLiteral("Failed to fetch product: ");

    // Built in declaration order: the folder before the files in it, and the network, settings,
    // store, client and reachability before the model that takes pointers to them.
    QTemporaryDir m_folder;
    const Localisation m_english {QStringLiteral("en")};
    ManualMainQueue m_queue;
    ConsoleCapture m_console;
    test::LoopbackHttpServer m_server;
    QNetworkAccessManager m_network;
    SettingsStore m_settings {m_folder.filePath(QStringLiteral("settings.ini"))};
    PersistenceController m_store {m_folder.filePath(QStringLiteral("store.sqlite"))};
    OpenFoodFactsClient m_client {&m_network, m_server.baseUrl()};
    SetReachability m_reachability;
    ProductViewModel m_model {m_store.viewContext(), &m_settings, &m_client, &m_reachability};
    PopupController m_popup;
    ScanController m_controller;
};

TEST_F(ScanControllerOnlineTest, AnUnreadableAnswerAfterACancelRaisesNoPopup)
{
    serve(codeA, heldUnreadableAnswer());
    m_controller.handleScanResult(codeA);
    ASSERT_TRUE(waitForHeld(1));
    // Cancelled while the server holds the request, so the unreadable answer comes after the
    // cancel.
    m_controller.cancelLoading();

    m_server.releaseHeld();
    // The decoding line shows the answer was handled; the extra drain lets any work it posted run
    // before the checks.
    ASSERT_TRUE(waitForLine(decodingLine));
    m_queue.runPending();
    EXPECT_FALSE(m_model.showingPopup());
    EXPECT_FALSE(m_controller.showingLoadingView());
    // The cancelled lookup's failure is reported nowhere; on failure the whole console is printed.
    EXPECT_TRUE(linesStartingWith(failureLine).isEmpty()) << m_console.lines().join(u'\n').toStdString();
}

// The pop-up shows "Not found" for the code read last; the answer of the code read before it, which cannot be read,
// comes late and must not turn it into "Lookup failed".
TEST_F(ScanControllerOnlineTest, ALateUnreadableAnswerOfAReplacedLookupLeavesAShownNotFoundAsItIs)
{
    serve(codeA, heldUnreadableAnswer());
    serve(codeB, {404, R"({"code":"8001234567895","status":0,"status_verbose":"product not found"})"});
    m_controller.handleScanResult(codeA);
    ASSERT_TRUE(waitForHeld(1));
    // codeB replaces the held codeA lookup; its 404 answer raises the not-found pop-up.
    m_controller.handleScanResult(codeB);
    ASSERT_TRUE(waitForLine(failureLine));
    ASSERT_TRUE(m_model.showingPopup());
    ASSERT_EQ(m_popup.titleKey(), QStringLiteral("product_not_found_title"));

    // From here on, any change to the pop-up's visibility or words is counted and must stay at
    // zero.
    int popupChanges = 0;
    QObject::connect(&m_model, &ProductViewModel::showingPopupChanged, [&] { ++popupChanges; });
    QObject::connect(&m_popup, &PopupController::contentChanged, [&] { ++popupChanges; });
    m_console.clear();
    m_server.releaseHeld();
    ASSERT_TRUE(waitForLine(decodingLine));
    m_queue.runPending();
    EXPECT_EQ(popupChanges, 0);
    EXPECT_TRUE(m_model.showingPopup());
    EXPECT_EQ(m_popup.titleKey(), QStringLiteral("product_not_found_title"));
    EXPECT_EQ(m_popup.messageKey(), QStringLiteral("product_not_found"));
    EXPECT_TRUE(linesStartingWith(failureLine).isEmpty()) << m_console.lines().join(u'\n').toStdString();
}

// The console line of a failed lookup names what happened, as the pop-up does: the database's way of saying it
// lacks a code is a product not found, and a missing network is no product not found.
TEST_F(ScanControllerOnlineTest, TheConsoleLineOfAFailedLookupNamesWhatHappened)
{
    enum class Network
    {
        answers,
        none,
        tooSlow, ///< the answer is held past the client's time-out
    };
    struct Case
    {
        const char *what;
        QString code;
        std::optional<test::LoopbackHttpServer::Answer> answer;
        Network network;
        LookupFailure cause;
        QString line;
    };
    const QString notFound = QStringLiteral("Failed to fetch product: Product not found");
    const QString unreachable = QStringLiteral("Failed to fetch product: The product database could not be reached.");
    const QString errorAnswer = QStringLiteral("Failed to fetch product: The product database answered with an error.");
    // Held back by the server, so the client's shortened time-out of 150 ms runs out first.
    test::LoopbackHttpServer::Answer slow {200, R"({"status":1,"product":{"code":"1004"}})"};
    slow.held = true;
    const Case cases[] = {
        {"not held, told with 404", QStringLiteral("1001"),
            test::LoopbackHttpServer::Answer {
                404, R"({"code":"1001","status":0,"status_verbose":"product not found"})"},
            Network::answers, LookupFailure::notFound, notFound},
        {"not held", QStringLiteral("1002"), test::LoopbackHttpServer::Answer {200, R"({"code":"1002","status":0})"},
            Network::answers, LookupFailure::notFound, notFound},
        {"no network, not stored", QStringLiteral("1003"), std::nullopt, Network::none, LookupFailure::offline,
            QStringLiteral("Failed to fetch product: No network connection, and this product is not in your scan "
                           "history.")},
        {"database out of reach", QStringLiteral("1004"), slow, Network::tooSlow, LookupFailure::unreachable,
            unreachable},
        {"error status", QStringLiteral("1005"), test::LoopbackHttpServer::Answer {500, R"({"status":0})"},
            Network::answers, LookupFailure::errorAnswer, errorAnswer},
        {"unreadable answer", QStringLiteral("1006"),
            test::LoopbackHttpServer::Answer {200, "<html>busy</html>", "text/html"}, Network::answers,
            LookupFailure::errorAnswer, errorAnswer},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Hidden before each case, so showingPopup reflects this case's raise alone.
        m_model.setShowingPopup(false);
        m_console.clear();
        if (c.answer)
            serve(c.code, *c.answer);
        // Only the case without network reports no network.
        m_reachability.reachable = c.network != Network::none;
        // Only the too-slow case shortens the time-out; every other case puts the default back.
        m_client.setTransferTimeout(
            c.network == Network::tooSlow ? 150ms : OpenFoodFactsClient::defaultTransferTimeout);
        m_controller.handleScanResult(c.code);
        ASSERT_TRUE(waitForLine(failureLine));
        // Exactly one failure line per case, with the text for its cause.
        EXPECT_EQ(linesStartingWith(failureLine), QStringList {c.line}) << m_console.lines().join(u'\n').toStdString();
        EXPECT_TRUE(m_model.showingPopup());
        EXPECT_EQ(m_model.popupCause(), c.cause);
    }
}

TEST_F(ScanControllerWithModelTest, TheTabsColoursFollowTheTheme)
{
    fixtures::FixtureStore store(m_folder.path(), {});
    ProductViewModel &model = store.productViewModel();
    m_controller.setProductViewModel(&model);
    int changed = 0;
    QObject::connect(&m_controller, &ScanController::colorsChanged, [&] { ++changed; });
    // A white theme gives black text and a black theme white text; each change signals
    // colorsChanged once, two in all.
    model.setSelectedColorName(QStringLiteral("White"));
    EXPECT_EQ(m_controller.textColor(), QColor(Qt::black));
    model.setSelectedColorName(QStringLiteral("Black"));
    EXPECT_EQ(m_controller.textColor(), QColor(Qt::white));
    // The tint fill is the one scanTabColors gives for the black gradient.
    EXPECT_EQ(m_controller.tintFill(), scanTabColors(GradientColor::Black).tintFill);
    EXPECT_EQ(changed, 2);
}

} // namespace
} // namespace ostrel
