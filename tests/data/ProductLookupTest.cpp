/*
 * Tests ProductViewModel::fetchProduct and the saving of scan history, using a loopback HTTP
 * server, a reachability switch and a store on disk. Each test sets the server's answers and the
 * reachability first, then builds a model with makeModel. It starts a lookup with a LookupRecord
 * callback and waits for it with finish. It then checks the record, the console lines, the model's
 * history and whether the store still holds unsaved changes, often reopening the store with
 * restart. The parameterised FailedLookup suite covers every way a lookup ends without a product.
 * The plain tests cover stored answers, images, held answers, repeated codes, refused writes,
 * history order, offline matching and a store that cannot be opened.
 */
#include "ProductViewModelFixture.h"
#include "TestImages.h"

#include "data/ProductResponse.h"
#include "data/StoreContext.h"

#include <QHostAddress>
#include <QSqlDatabase>

namespace ostrel::test {
namespace {

// Builds the server path a lookup of this code is expected to request, for example "42" gives
// "/api/v0/product/42.json"; tests register answers under it.
QByteArray productPath(const QByteArray &code)
{
    return "/api/v0/product/" + code + ".json";
}

// Fixture helpers shared by every test here: start a lookup, wait for its single completion, and
// seed the store with a product that already has history.
class ProductLookupTest : public ProductViewModelFixture
{
protected:
    /// Runs one lookup; reports whether the completion had already been called when fetchProduct returned.
    bool lookUp(ProductViewModel &model, const QString &barcode, LookupRecord &record)
    {
        model.fetchProduct(barcode, record.callback());
        // Read straight after fetchProduct, before any event loop has run, so true means the
        // callback ran synchronously inside the call.
        return record.calls > 0;
    }

    /// Waits for the completion, then lets anything else that is due run, so a second call would show.
    void finish(LookupRecord &record)
    {
        // ASSERT_TRUE in a void helper returns only from finish, not from the test, so a timeout
        // is reported here while the calling test goes on.
        ASSERT_TRUE(waitUntil([&] { return record.calls > 0; }));
        settle();
        // Exactly one completion: settle has given a second call the chance to arrive and raise
        // the count to 2.
        EXPECT_EQ(record.calls, 1);
    }

    /// A product saved in the store with one history entry, as an earlier online lookup leaves it.
    Product *storedProduct(const QString &code)
    {
        Product *product = context().createProduct();
        product->setCode(code);
        product->setProduct_name(QStringLiteral("Stored ") + code);
        ScannedProduct *entry = context().createScannedProduct();
        // The id is set by hand because restart comparisons identify entries by id.
        entry->setId(QUuid::createUuid());
        entry->setProducts(product);
        // Saved at once so that a model built afterwards loads this entry as existing history; the
        // returned pointer lets tests compare it with entry->products().
        EXPECT_TRUE(context().save().ok());
        return product;
    }
};

// Where the lookup goes for its answer.
enum class Server
{
    loopback, ///< the loopback server, which serves the row's answer
    unusableAddress, ///< an API address from which no request can be formed
    closedPort, ///< a loopback port that refuses connections
    tooSlow, ///< the loopback server, holding the answer past the client's time-out
    offline, ///< none: the reachability test says there is no network
};

// One failure case for FailedLookup: what is typed, what the server does, and the cause, message
// and console output the lookup must produce.
struct FailureRow
{
    // Used as the generated test name and by PrintTo.
    const char *name;
    // The code as typed, blanks included; the lookup is expected to trim it.
    QString barcode;
    std::optional<LoopbackHttpServer::Answer> answer; // served for the trimmed barcode
    Server server;
    // The LookupFailure value the record must carry.
    LookupFailure cause;
    // A qtTrId id; the test compares the translated text, not the id itself.
    const char *messageKey;
    QString consoleLine; // exact, or a prefix when it ends with ": "
    // Whether the completion must run inside fetchProduct; when true, the server must also have
    // received no request at all.
    bool beforeReturn;
};

// Lets gtest print a failing row by its name rather than as raw bytes.
void PrintTo(const FailureRow &row, std::ostream *os)
{
    *os << row.name;
}

class FailedLookup
    : public ProductLookupTest
    , public ::testing::WithParamInterface<FailureRow>
{ };

// Each way a lookup ends without a product, with its cause: the database does not hold the code, or the lookup
// could not be done (no network and not stored, the database out of reach, an error answer). The message, which
// the console line carries, names that cause however the lookup came to it: a code the database lacks is not found
// also when told with an error status, and no lookup that could not be done is called a product not found. No
// failure raises the pop-up: that is for the caller, who alone knows whether the answer is still awaited.
TEST_P(FailedLookup, CompletesOnceWithItsCauseAndLocalisedMessageAndStoresNothing)
{
    const FailureRow &row = GetParam();
    // Answers are registered under the trimmed code, so the row " 111 " is served at
    // /api/v0/product/111.json.
    const QString code = row.barcode.trimmed();
    if (row.answer)
        m_server.setAnswer(productPath(code.toLatin1()), *row.answer);
    // Only the offline row reports no network; the closed-port and slow rows still pass the
    // reachability check and fail on the wire.
    m_reachability.setReachable(row.server != Server::offline);
    // Stays empty for the loopback, slow and offline rows, so makeModel receives no address
    // override for them.
    std::optional<QUrl> apiBase;
    if (row.server == Server::unusableAddress)
        apiBase = QUrl();
    else if (row.server == Server::closedPort)
        apiBase = LoopbackHttpServer::closedPortUrl();
    ProductViewModel &model = makeModel(apiBase);
    // 150 ms is far shorter than a held answer, and this test never releases the held answer, so
    // the client's transfer time-out always fires first.
    if (row.server == Server::tooSlow)
        m_client->setTransferTimeout(std::chrono::milliseconds {150});

    LookupRecord record;
    model.fetchProduct(row.barcode, record.callback());
    // Separates failures decided before any request, such as a blank code, from failures that come
    // back from the network.
    EXPECT_EQ(record.calls > 0, row.beforeReturn);
    finish(record);
    EXPECT_FALSE(record.success);
    EXPECT_EQ(record.failure, row.cause);
    EXPECT_EQ(record.message, qtTrId(row.messageKey));
    // qtTrId returns the id itself when no translation is loaded, which would let the comparison
    // above pass without a real message.
    EXPECT_NE(record.message, QString::fromLatin1(row.messageKey)) << "English table not loaded";
    EXPECT_FALSE(model.showingPopup());

    // Three modes: an empty line means no console output at all; a trailing ": " means exactly one
    // line with that prefix, since the decoder's own text follows; anything else must be the only
    // line.
    if (row.consoleLine.isEmpty()) {
        EXPECT_TRUE(m_console.lines().isEmpty()) << m_console.lines().join(u'\n').toStdString();
    } else if (row.consoleLine.endsWith(QStringLiteral(": "))) {
        EXPECT_EQ(consoleLinesStartingWith(row.consoleLine).size(), 1) << m_console.lines().join(u'\n').toStdString();
    } else {
        EXPECT_EQ(m_console.lines(), QStringList {row.consoleLine});
    }

    // A failure leaves no history entry, no newest entry and no pending change in the store.
    EXPECT_TRUE(model.scannedProducts().isEmpty());
    EXPECT_EQ(model.mostRecentlyScannedProduct(), nullptr);
    EXPECT_FALSE(context().hasChanges());
    // Failures decided before return must not have touched the network.
    if (row.beforeReturn) {
        EXPECT_TRUE(m_server.requests().isEmpty());
    }
}

using Answer = LoopbackHttpServer::Answer;

// The held flag makes the server keep the request unanswered until releaseHeld; timed_out relies
// on this so the client's time-out wins.
Answer heldAnswer(const QByteArray &body)
{
    Answer answer {200, body};
    answer.held = true;
    return answer;
}

// The failures that end a lookup before any request, then one answer per way the client tells apart: the
// answers that lead to each of the client's outcomes are told apart in OpenFoodFactsClientTest.
INSTANTIATE_TEST_SUITE_P(Online, FailedLookup,
    ::testing::Values(FailureRow {"blank_code", QStringLiteral(" \n\t "), std::nullopt, Server::loopback,
                          LookupFailure::notFound, "product_not_found", {}, true},
        FailureRow {"code_that_climbs_the_path", QStringLiteral("12/../34"), std::nullopt, Server::loopback,
            LookupFailure::notFound, "product_not_found", {}, true},
        FailureRow {"unusable_api_address", QStringLiteral("3017620422003"), std::nullopt, Server::unusableAddress,
            LookupFailure::unreachable, "lookup_failed_unreachable", QStringLiteral("Invalid URL"), true},
        FailureRow {"offline_and_not_stored", QStringLiteral("3017620422003"), std::nullopt, Server::offline,
            LookupFailure::offline, "lookup_failed_offline", {}, true},
        FailureRow {"connection_refused", QStringLiteral("3017620422003"), std::nullopt, Server::closedPort,
            LookupFailure::unreachable, "lookup_failed_unreachable", QStringLiteral("Error fetching product: Connection refused"),
            false},
        FailureRow {"timed_out", QStringLiteral("222"), heldAnswer(R"({"status":1,"product":{"code":"222"}})"),
            Server::tooSlow, LookupFailure::unreachable, "lookup_failed_unreachable",
            QStringLiteral("Error fetching product: The request timed out."), false},
        FailureRow {"http_500", QStringLiteral("333"), Answer {500, R"({"status":0})"}, Server::loopback,
            LookupFailure::errorAnswer, "lookup_failed_error_answer",
            QStringLiteral("Open Food Facts returned HTTP 500 for barcode 333"), false},
        FailureRow {"http_404_error_page", QStringLiteral("334"), Answer {404, "<html>Not Found</html>", "text/html"},
            Server::loopback, LookupFailure::errorAnswer, "lookup_failed_error_answer",
            QStringLiteral("Open Food Facts returned HTTP 404 for barcode 334"), false},
        FailureRow {"empty_answer", QStringLiteral("335"), Answer {200, ""}, Server::loopback,
            LookupFailure::errorAnswer, "lookup_failed_error_answer", QStringLiteral("No data received"), false},
        FailureRow {"decoding_error", QStringLiteral("444"), Answer {200, "<html>busy</html>", "text/html"},
            Server::loopback, LookupFailure::errorAnswer, "lookup_failed_error_answer",
            QStringLiteral("Error decoding product response: "), false},
        FailureRow {"not_found", QStringLiteral("666"), Answer {200, R"({"status":0,"code":"666"})"}, Server::loopback,
            LookupFailure::notFound, "product_not_found", QStringLiteral("Product not found"), false},
        // How the database itself answers a code it lacks: an error status, but a product not found all the same.
        FailureRow {"not_held_told_with_404", QStringLiteral(" 111 "),
            Answer {404, R"({"code":"111","status":0,"status_verbose":"product not found"})"}, Server::loopback,
            LookupFailure::notFound, "product_not_found",
            QStringLiteral("Open Food Facts returned HTTP 404 for barcode 111"), false}),
    [](const auto &info) { return std::string(info.param.name); });

// Every field the lookup keeps is copied from the decoded answer; absent stays absent.
void expectCopied(const ApiProduct &from, const Product &to)
{
    EXPECT_EQ(to.code(), from.code);
    EXPECT_EQ(to.product_name(), from.product_name);
    EXPECT_EQ(to.brands(), from.brands);
    EXPECT_EQ(to.allergens(), from.allergens);
    EXPECT_EQ(to.categories(), from.categories);
    EXPECT_EQ(to.countries(), from.countries);
    EXPECT_EQ(to.image_url(), from.image_url);
    EXPECT_EQ(to.ingredients(), from.ingredients_text);
    EXPECT_EQ(to.manufacturing_places(), from.manufacturing_places);
    EXPECT_EQ(to.purchase_places(), from.purchase_places);
    EXPECT_EQ(to.stores(), from.stores);
    EXPECT_EQ(to.additives_tags(), from.additives_tags);
    EXPECT_EQ(to.ingredients_analysis_tags(), from.ingredients_analysis_tags);
    EXPECT_EQ(to.labels(), from.labels);
    // brand_owner is expected to stay unset whatever the answer holds.
    EXPECT_EQ(to.brand_owner(), std::nullopt);
    // A Nutriments object is expected even when the answer has no nutriments block.
    ASSERT_NE(to.nutriments(), nullptr);
    // A missing block counts as all values absent, so each stored value is compared with 0; for
    // example, an answer without "fiber" must store fiber as 0.
    const ApiNutriments n = from.nutriments.value_or(ApiNutriments {});
    const Nutriments &stored = *to.nutriments();
    EXPECT_EQ(stored.energy_kcal(), n.energy_kcal.value_or(0));
    EXPECT_EQ(stored.proteins(), n.proteins.value_or(0));
    EXPECT_EQ(stored.sugars(), n.sugars.value_or(0));
    EXPECT_EQ(stored.salt(), n.salt.value_or(0));
    EXPECT_EQ(stored.fiber(), n.fiber.value_or(0));
    EXPECT_EQ(stored.carbohydrates(), n.carbohydrates.value_or(0));
    EXPECT_EQ(stored.fat(), n.fat.value_or(0));
    EXPECT_EQ(stored.saturated_fat(), n.saturated_fat.value_or(0));
    EXPECT_EQ(stored.alcohol(), n.alcohol.value_or(0));
    // A value the answer left out is kept as not given (the recorded answers lack fibre, alcohol or all).
    using Value = Nutriments::Value;
    // Pairs each stored column with the answer's optional value, so a given 0 can be told apart
    // from a value that was left out.
    const std::pair<Value, std::optional<double>> given[]
        = {{Value::energy_kcal, n.energy_kcal}, {Value::proteins, n.proteins}, {Value::sugars, n.sugars},
            {Value::salt, n.salt}, {Value::fiber, n.fiber}, {Value::carbohydrates, n.carbohydrates},
            {Value::fat, n.fat}, {Value::saturated_fat, n.saturated_fat}, {Value::alcohol, n.alcohol}};
    // isGiven is what distinguishes those two cases, since both read back as 0.
    for (const auto &[which, value] : given)
        EXPECT_EQ(stored.isGiven(which), value.has_value()) << Nutriments::columnName(which);
}

TEST_F(ProductLookupTest, StoresEveryRecordedAnswerWithItsImageAndKeepsItAcrossARestart)
{
    // Serves each recorded answer under its product path.
    m_server.serveRecordedAnswers();
    const QByteArray png = pngBytes();
    // Each fixture file name without ".json" is taken as a barcode, so the list of codes follows
    // the fixture folder.
    const QStringList codes = QDir(QStringLiteral(OSTREL_FIXTURES_DIR "/off"))
                                  .entryList({QStringLiteral("*.json")}, QDir::Files)
                                  .replaceInStrings(QStringLiteral(".json"), QString());
    ASSERT_FALSE(codes.isEmpty());
    QList<ProductResponse> answers;
    for (const QString &code : codes) {
        // Decodes the same bytes independently, giving the expected fields that expectCopied
        // checks against.
        auto decoded = ProductResponse::decode(m_server.recordedAnswer(code));
        ASSERT_TRUE(std::holds_alternative<ProductResponse>(decoded)) << code.toStdString();
        answers.append(std::get<ProductResponse>(decoded));
        // Registers the image under its encoded path so that it matches the path the client
        // requests; answers without an image_url get no image.
        if (const auto &url = answers.last().product.image_url)
            m_server.setAnswer(QUrl(*url).path(QUrl::FullyEncoded).toLatin1(), Answer {200, png, "image/png"});
    }

    ProductViewModel &model = makeModel();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(codes.at(i).toStdString());
        LookupRecord record;
        // A network lookup must never complete before fetchProduct returns.
        EXPECT_FALSE(lookUp(model, codes.at(i), record));
        finish(record);
        EXPECT_TRUE(record.success);
        EXPECT_EQ(record.message, std::nullopt);
        ScannedProduct *entry = model.mostRecentlyScannedProduct();
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->products(), nullptr);
        // Each new entry carries this fixed key.
        EXPECT_EQ(entry->userDefaultsKey(), QStringLiteral("SomeUserDefaultsKey"));
        EXPECT_TRUE(entry->id().has_value());
        expectCopied(answers.at(i).product, *entry->products());
        EXPECT_EQ(entry->products()->imageData(),
            answers.at(i).product.image_url ? std::optional<QByteArray>(png) : std::nullopt);
        // The history grows by one entry per lookup, in lookup order.
        EXPECT_EQ(model.scannedProducts().size(), i + 1);
        // Each entry is already written, with nothing left pending.
        EXPECT_FALSE(context().hasChanges());
    }
    EXPECT_FALSE(model.showingPopup());

    // After restart the entries must come back in the same order as the codes, since index i is
    // compared with answer i.
    const QList<ScannedProduct *> reloaded = restart().scannedProducts();
    ASSERT_EQ(reloaded.size(), codes.size());
    for (qsizetype i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(codes.at(i).toStdString());
        ASSERT_NE(reloaded.at(i)->products(), nullptr);
        expectCopied(answers.at(i).product, *reloaded.at(i)->products());
    }
}

TEST_F(ProductLookupTest, AProductWithoutImageOrNutrientsIsStoredAtOnceGivingNoValues)
{
    // An answer with neither image_url nor nutriments.
    m_server.setAnswer(
        productPath("42"), Answer {200, R"({"status":1,"product":{"code":"42","product_name":"Oats"}})"});
    ProductViewModel &model = makeModel();
    LookupRecord record;
    lookUp(model, QStringLiteral("42"), record);
    finish(record);
    ASSERT_TRUE(record.success);
    Product *product = model.mostRecentlyScannedProduct()->products();
    EXPECT_EQ(product->imageData(), std::nullopt);
    // A default NutrimentFacts is the reference for values that were never given.
    const NutrimentFacts zero;
    const NutrimentFacts stored = product->nutriments()->facts();
    EXPECT_EQ(stored.energy_kcal, zero.energy_kcal);
    EXPECT_EQ(stored.sugars, zero.sugars);
    EXPECT_EQ(stored.alcohol, zero.alcohol);
    EXPECT_FALSE(product->nutriments()->givesAnyValue());
    // A single request shows that no image fetch was attempted.
    EXPECT_EQ(m_server.requests().size(), 1);
}

TEST_F(ProductLookupTest, AnImageThatCannotBeKeptStillEndsInAStoredProduct)
{
    struct Row
    {
        const char *name;
        QString imageUrl; // "%1" is the loopback server
        std::optional<Answer> image;
        // Whether one "Error fetching image data: " line is expected; the file URL row expects
        // none, so that URL is never fetched.
        bool consoleLine;
    };
    const Row rows[] = {
        {"missing", QStringLiteral("%1/img/missing.jpg"), std::nullopt, true},
        {"error_page_with_a_picture", QStringLiteral("%1/img/error.png"), Answer {500, pngBytes(), "image/png"}, true},
        {"not_an_image", QStringLiteral("%1/img/text.jpg"), Answer {200, "not a picture", "image/jpeg"}, true},
        {"too_large", QStringLiteral("%1/img/huge.png"),
            Answer {200, paddedPngBytes(OpenFoodFactsClient::maxImageBytes + 1), "image/png"}, true},
        {"local_file_never_read", QStringLiteral("file:///etc/passwd"), std::nullopt, false},
    };
    ProductViewModel &model = makeModel();
    // Barcodes 701 to 705, one per row, so each row's answer and entry stay apart.
    int code = 700;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared per row so the console count covers this row alone.
        m_console.clear();
        // Puts the loopback base URL in place of %1; the file URL is used unchanged.
        const QString imageUrl = row.imageUrl.contains(QStringLiteral("%1"))
            ? row.imageUrl.arg(m_server.baseUrl().toString())
            : row.imageUrl;
        // Rows without an image answer register nothing at that path.
        if (row.image)
            m_server.setAnswer(QUrl(imageUrl).path().toLatin1(), *row.image);
        const QByteArray barcode = QByteArray::number(++code);
        // The JSON is built by joining strings, so imageUrl must contain no quote characters.
        m_server.setAnswer(productPath(barcode),
            Answer {200,
                R"({"status":1,"product":{"code":")" + barcode + R"(","image_url":")" + imageUrl.toUtf8() + R"("}})"});
        LookupRecord record;
        lookUp(model, QString::fromLatin1(barcode), record);
        finish(record);
        EXPECT_TRUE(record.success);
        EXPECT_EQ(record.message, std::nullopt);
        Product *product = model.mostRecentlyScannedProduct()->products();
        EXPECT_EQ(product->code(), QString::fromLatin1(barcode));
        // Whatever went wrong with the image, the product is stored without image data and the
        // lookup still succeeds.
        EXPECT_EQ(product->imageData(), std::nullopt);
        EXPECT_EQ(
            consoleLinesStartingWith(QStringLiteral("Error fetching image data: ")).size(), row.consoleLine ? 1 : 0);
        // The product is written even though its image was dropped.
        EXPECT_FALSE(context().hasChanges());
    }
}

TEST_F(ProductLookupTest, ASlowAnswerCompletesOnlyWhenItArrives)
{
    // The fourth field marks the answer as held.
    m_server.setAnswer(
        productPath("808"), Answer {200, R"({"status":1,"product":{"code":"808"}})", "application/json", true});
    ProductViewModel &model = makeModel();
    LookupRecord record;
    lookUp(model, QStringLiteral("808"), record);
    // Waiting until the server holds the request proves it arrived before checking that nothing
    // has completed.
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    settle();
    // While the answer is held, no completion has run and no entry exists.
    EXPECT_EQ(record.calls, 0);
    EXPECT_EQ(model.mostRecentlyScannedProduct(), nullptr);

    // Releasing the held answer is what lets the lookup finish.
    m_server.releaseHeld();
    finish(record);
    EXPECT_TRUE(record.success);
}

TEST_F(ProductLookupTest, TwoLookupsOfOneCodeMakeTwoEntriesAndTwoProducts)
{
    m_server.serveRecordedAnswers();
    ProductViewModel &model = makeModel();
    QList<ScannedProduct *> entries;
    for (int i = 0; i < 2; ++i) {
        LookupRecord record;
        lookUp(model, QStringLiteral("3017620422003"), record);
        finish(record);
        ASSERT_TRUE(record.success);
        entries.append(model.mostRecentlyScannedProduct());
    }
    // Repeating a code adds a second entry and a second product; nothing is merged.
    EXPECT_NE(entries.at(0), entries.at(1));
    EXPECT_NE(entries.at(0)->products(), entries.at(1)->products());
    EXPECT_EQ(model.scannedProducts(), entries);
}

TEST_F(ProductLookupTest, AFailedSaveStillSucceedsAndALaterSaveWritesTheEntry)
{
    m_server.serveRecordedAnswers();
    ProductViewModel &model = makeModel();
    // Refuses inserts into ScannedProduct, so saving the new entry fails.
    refuseWrites(QStringLiteral("INSERT"), QStringLiteral("ScannedProduct"));
    LookupRecord record;
    lookUp(model, QStringLiteral("3017620422003"), record);
    finish(record);
    // The lookup reports success even though the save failed; only the console shows the failure.
    EXPECT_TRUE(record.success);
    EXPECT_EQ(consoleLinesStartingWith(QStringLiteral("Could not save product: ")).size(), 1);
    EXPECT_EQ(model.scannedProducts(), QList<ScannedProduct *> {model.mostRecentlyScannedProduct()});
    // The unsaved entry stays pending in the context.
    EXPECT_TRUE(context().hasChanges());

    allowWrites();
    // Once writes are allowed again, a later saveContext writes the pending entry, as the reload
    // confirms.
    ASSERT_TRUE(model.saveContext());
    const QList<ScannedProduct *> reloaded = restart().scannedProducts();
    ASSERT_EQ(reloaded.size(), 1);
    EXPECT_EQ(reloaded.at(0)->products()->code(), QStringLiteral("3017620422003"));
}

// Every way a new entry comes in, online, offline or from an ingredient scan, with the store taking the save or
// refusing it: the history is only ever the one before it with the new entry at its newest end, the order the
// store keeps, so no screen sees the history reorder and a failed save leaves the entry where it belongs.
TEST_F(ProductLookupTest, EveryNewEntryJoinsTheHistoryAtItsNewestEnd)
{
    enum class Way
    {
        online,
        offline,
        ingredientScan,
    };
    const struct
    {
        const char *name;
        Way way;
        bool saveFails;
    } rows[] = {
        {"online", Way::online, false},
        {"online_save_fails", Way::online, true},
        {"offline", Way::offline, false},
        {"offline_save_fails", Way::offline, true},
        {"ingredient_scan", Way::ingredientScan, false},
        {"ingredient_scan_save_fails", Way::ingredientScan, true},
    };
    m_server.serveRecordedAnswers();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh store file per row, so rows share no history.
        m_storeFile = QLatin1String(row.name) + QStringLiteral(".sqlite");
        openStore();
        // Two stored products give a history of two entries before the new one.
        storedProduct(QStringLiteral("3017620422003"));
        storedProduct(QStringLiteral("0042"));
        // Only the online row has a network; the offline row must find "0042" in the store.
        m_reachability.setReachable(row.way == Way::online);
        ProductViewModel &model = makeModel();
        const QList<ScannedProduct *> before = model.scannedProducts();
        ASSERT_EQ(before.size(), 2);
        if (row.saveFails)
            refuseWrites(QStringLiteral("INSERT"), QStringLiteral("ScannedProduct"));

        QList<QList<ScannedProduct *>> published;
        // Records every history snapshot the model publishes, to catch any intermediate
        // reordering.
        QObject::connect(&model, &ProductViewModel::scannedProductsChanged, &model,
            [&] { published.append(model.scannedProducts()); });
        if (row.way == Way::ingredientScan) {
            // Adds an entry from an ingredient scan, with no lookup and no callback.
            model.saveIngredientScan(QStringLiteral("0042"), QStringLiteral("milk"));
        } else {
            LookupRecord record;
            lookUp(model, row.way == Way::online ? QStringLiteral("3017620422003") : QStringLiteral("0042"), record);
            finish(record);
            ASSERT_TRUE(record.success);
        }

        ScannedProduct *entry = model.mostRecentlyScannedProduct();
        ASSERT_NE(entry, nullptr);
        const QList<ScannedProduct *> expected = before + QList<ScannedProduct *> {entry};
        ASSERT_FALSE(published.isEmpty());
        // Every published snapshot, not just the last one, must equal the old history plus the new
        // entry.
        for (const QList<ScannedProduct *> &history : std::as_const(published))
            EXPECT_EQ(history, expected);
        EXPECT_EQ(model.scannedProducts(), expected);
        // Changes stay pending exactly when the save was refused.
        EXPECT_EQ(context().hasChanges(), row.saveFails);
        if (row.saveFails)
            allowWrites();
        ASSERT_TRUE(model.saveContext());
        // The id is read before restart, because restart returns fresh objects.
        const std::optional<QUuid> id = entry->id();
        const QList<ScannedProduct *> reloaded = restart().scannedProducts();
        ASSERT_EQ(reloaded.size(), 3);
        // After saving, the new entry reloads as the newest of three.
        EXPECT_EQ(reloaded.constLast()->id(), id);
    }
}

TEST_F(ProductLookupTest, OfflineAStoredCodeAddsAnEntryForTheSameProductAndSavesIt)
{
    struct Row
    {
        const char *name;
        QString barcode;
        bool found;
    };
    // Matching against the store trims blanks but keeps letter case and leading zeros as they are.
    const Row rows[] = {
        {"exact", QStringLiteral("AbC-0042"), true},
        {"blanks_around", QStringLiteral(" AbC-0042\n"), true},
        {"other_letter_case", QStringLiteral("abc-0042"), false},
        {"without_leading_zeros", QStringLiteral("AbC-42"), false},
        {"unknown", QStringLiteral("999"), false},
    };
    // Offline for every row, so the lookup relies on the store alone.
    m_reachability.setReachable(false);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_storeFile = QLatin1String(row.name) + QStringLiteral(".sqlite");
        openStore();
        Product *stored = storedProduct(QStringLiteral("AbC-0042"));
        // The identifier is kept because pointers do not survive restart.
        const QString storedId = stored->objectIdentifier();
        ProductViewModel &model = makeModel();
        ASSERT_EQ(model.scannedProducts().size(), 1);
        ScannedProduct *first = model.scannedProducts().constFirst();

        LookupRecord record;
        // A stored code completes after fetchProduct returns, while a code that is not stored
        // completes inside the call.
        EXPECT_EQ(lookUp(model, row.barcode, record), !row.found);
        finish(record);
        EXPECT_EQ(record.success, row.found);
        if (!row.found) {
            EXPECT_EQ(record.failure, LookupFailure::offline);
            EXPECT_EQ(record.message, qtTrId("lookup_failed_offline"));
            EXPECT_EQ(model.mostRecentlyScannedProduct(), nullptr);
            EXPECT_EQ(model.scannedProducts().size(), 1);
            EXPECT_FALSE(context().hasChanges());
            continue;
        }
        EXPECT_EQ(record.message, std::nullopt);
        ScannedProduct *entry = model.mostRecentlyScannedProduct();
        ASSERT_NE(entry, nullptr);
        // The new entry points at the stored product itself, not at a copy.
        EXPECT_EQ(entry->products(), stored);
        EXPECT_EQ(entry->userDefaultsKey(), QStringLiteral("SomeUserDefaultsKey"));
        EXPECT_EQ(model.scannedProducts(), (QList<ScannedProduct *> {first, entry}));
        EXPECT_FALSE(context().hasChanges()) << "the new entry must be written at once";

        // Both entries survive a restart and keep pointing at the one product.
        const QList<ScannedProduct *> reloaded = restart().scannedProducts();
        ASSERT_EQ(reloaded.size(), 2);
        for (const ScannedProduct *kept : reloaded) {
            ASSERT_NE(kept->products(), nullptr);
            EXPECT_EQ(kept->products()->objectIdentifier(), storedId);
        }
    }
    // No row sent any request to the server.
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(ProductLookupTest, AFailingStoreIsReportedAndTheOfflineLookupFindsNothing)
{
    m_reachability.setReachable(false);
    // A default QSqlDatabase is invalid, so the store cannot be read.
    StoreContext closedStore {QSqlDatabase()};
    // Built directly instead of through makeModel, over the closed store.
    ProductViewModel model(&closedStore, m_settings.get(), nullptr, &m_reachability);
    // Building the model already reports the failed read.
    EXPECT_EQ(consoleLinesStartingWith(QStringLiteral("Failed to fetch products: ")).size(), 1);
    EXPECT_TRUE(model.scannedProducts().isEmpty());
    // Cleared so the next check counts only the lookup's own output.
    m_console.clear();
    LookupRecord record;
    model.fetchProduct(QStringLiteral("123"), record.callback());
    // Checked with no waiting: this failure completes inside fetchProduct.
    EXPECT_EQ(record.calls, 1);
    EXPECT_FALSE(record.success);
    EXPECT_EQ(record.failure, LookupFailure::offline);
    EXPECT_EQ(record.message, qtTrId("lookup_failed_offline"));
    // The failed store read is reported, and the lookup ends as offline.
    EXPECT_EQ(consoleLinesStartingWith(QStringLiteral("Error fetching product from Core Data: ")).size(), 1);
}

} // namespace
} // namespace ostrel::test
