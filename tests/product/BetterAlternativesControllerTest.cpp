/*
 * Tests the controller that proposes better alternatives for a shown product, over a fixture store
 * that each test opens through FixtureStoreTest. Each test opens a store and hands the controller
 * that store's view model and settings. It then sets a product and reads the rows the controller
 * exposes as QVariantMaps, keyed by name, brand, status, alerts, score, reasons and picture phase.
 * Work that finishes later, such as history analysis, settings changes, history edits and picture
 * downloads, is awaited with waitUntil, so the checks run only after the event loop has delivered
 * it. The snack helpers build crisps that share one category, so the engine has several candidates
 * to rank.
 */
#include "product/BetterAlternativesController.h"

#include "FixtureStoreTest.h"
#include "LoopbackHttpServer.h"
#include "StoredNames.h"
#include "TestImages.h"
#include "WaitUntil.h"

#include "data/OpenFoodFactsClient.h"
#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "data/ScannedProduct.h"
#include "data/VerdictCache.h"
#include "platform/SettingsStore.h"
#include "platform/Theme.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Reads one row field as text; a key the row lacks gives an empty string, which the placeholder
// tests compare against.
QString text(const QVariantMap &row, const char *key)
{
    return row.value(QString::fromLatin1(key)).toString();
}

// Reads one row field as a colour, so it can be compared with the Theme colours the controller
// assigns.
QColor color(const QVariantMap &row, const char *key)
{
    return row.value(QString::fromLatin1(key)).value<QColor>();
}

// A non-vegan snack to replace, and snacks of the same category that may replace it.
ApiProduct snack(const char *code, std::optional<QString> name, std::optional<QString> brand)
{
    // Every snack gets the same categories and the same plant-only ingredients, so they compete as
    // alternatives to one another and differ only by code, name and brand unless a caller
    // overrides a field. Name and brand are optional, so a test can store them either absent
    // (nullopt) or empty.
    ApiProduct product;
    product.code = QString::fromLatin1(code);
    product.product_name = std::move(name);
    product.brands = std::move(brand);
    product.categories = QStringLiteral("Snacks, Crisps");
    product.ingredients_text = QStringLiteral("potatoes, sunflower oil, salt");
    return product;
}

class BetterAlternativesControllerTest : public test::FixtureStoreTest
{
protected:
    // The card over a new store of `products`, as the screen gives it its services.
    void openCard(const QList<fixtures::FixtureProduct> &products)
    {
        // A store that fails to open ends the helper; callers wrap openCard in
        // ASSERT_NO_FATAL_FAILURE too, so the test stops before it touches a missing store.
        ASSERT_NO_FATAL_FAILURE(open(products));
        // Both services come from the same store, so the controller ranks that store's history and
        // applies that store's avoidance settings.
        m_controller.setProductViewModel(&m_store->productViewModel());
        m_controller.setSettings(&m_store->settings());
    }

    // Puts the product to replace first under the id "current", so callers pass only the
    // alternatives. Cheese powder in its ingredients is what makes it the non-vegan one among
    // plant-only crisps.
    static QList<fixtures::FixtureProduct> snacks(QList<fixtures::FixtureProduct> alternatives)
    {
        ApiProduct cheesy = snack("4000000000103", QStringLiteral("Cheese puffs"), QStringLiteral("Puff"));
        cheesy.ingredients_text = QStringLiteral("corn, cheese powder, salt");
        alternatives.prepend({QStringLiteral("current"), cheesy});
        return alternatives;
    }

    // Names in row order, which is the order the controller ranks them.
    QStringList names() const
    {
        QStringList shown;
        for (const QVariant &row : m_controller.rows())
            shown.append(text(row.toMap(), "name"));
        return shown;
    }

    BetterAlternativesController m_controller;
};

TEST_F(BetterAlternativesControllerTest, RowsShowTheEngineAlternativesBestFirst)
{
    ASSERT_NO_FATAL_FAILURE(
        openCard(fixtures::handmadeProducts() + fixtures::recordedProducts()));
    m_controller.setProduct(product("off_7622210288257")); // cocoa powder, not vegan
    ASSERT_EQ(
        names(), (QStringList {QStringLiteral("LE PUR JUS Orange avec pulpe"), QStringLiteral("Chips barbecue")}));

    // The first row must mirror the first recommendation: the same id, a pointer to the same
    // stored product, and a score text built from that recommendation's score.
    const QVariantMap best = m_controller.rows().at(0).toMap();
    const ProductRecommendation &recommendation = m_controller.recommendations().at(0);
    EXPECT_EQ(text(best, "id"), recommendation.id);
    EXPECT_EQ(best.value(QStringLiteral("product")).value<Product *>(), product("off_3123340003023"));
    EXPECT_FALSE(best.value(QStringLiteral("nameIsPlaceholder")).toBool());
    EXPECT_EQ(text(best, "statusKey"), QStringLiteral("status_vegan"));
    EXPECT_EQ(color(best, "statusColor"), Theme::green());
    EXPECT_EQ(text(best, "alertsText"), QStringLiteral("No alerts"));
    EXPECT_EQ(color(best, "alertsColor"), Theme::green());
    EXPECT_EQ(text(best, "scoreText"), QStringLiteral("Score %1").arg(recommendation.score));
    EXPECT_EQ(color(best, "scoreColor"), Theme::blue());
    // Five reasons earned, the first three shown.
    ASSERT_EQ(recommendation.reasonKeys.size(), 5);
    // A row shows at most three reason keys, taken from the front of the recommendation's list,
    // for example the first three of the five earned here.
    EXPECT_EQ(best.value(QStringLiteral("reasonKeys")).toStringList(), recommendation.reasonKeys.mid(0, 3));

    // With every avoidance on, the alternatives carry alerts of their own.
    for (const char *key :
        {"avoidanceProfileAvoidHighSugar", "avoidanceProfileAvoidHighFat", "avoidanceProfileAvoidPalmOil"})
        m_store->settings().setBool(QString::fromLatin1(key), true);
    // Turning avoidances on reaches the rows only later, so the test polls until the second row's
    // alert text changes instead of reading it at once.
    ASSERT_TRUE(
        test::waitUntil([this] { return text(m_controller.rows().at(1).toMap(), "alertsText") != "No alerts"; }));
    // The crisps are high in fat; their label says "Sans huile de palme", which is no palm oil.
    const QVariantMap crisps = m_controller.rows().at(1).toMap();
    // Only the high-fat avoidance applies to the crisps, giving a count of one and the orange
    // alert colour, where a row with no alerts is green.
    EXPECT_EQ(text(crisps, "alertsText"), QStringLiteral("Alerts: 1"));
    EXPECT_EQ(color(crisps, "alertsColor"), Theme::orange());
}

TEST_F(BetterAlternativesControllerTest, FollowsTheHistory)
{
    ASSERT_NO_FATAL_FAILURE(
        openCard(fixtures::handmadeProducts() + fixtures::recordedProducts()));
    m_controller.setProduct(product("off_7622210288257"));
    ASSERT_EQ(m_controller.rows().size(), 2);

    // Deletes by index every history entry that holds the best alternative, so the controller has
    // to notice the history change on its own and drop that row.
    const QList<ScannedProduct *> history = m_store->productViewModel().scannedProducts();
    for (int i = 0; i < history.size(); ++i) {
        if (history.at(i)->products() == product("off_3123340003023"))
            m_store->productViewModel().deleteProducts({i});
    }
    // The removal reaches the rows asynchronously, leaving only the crisps.
    ASSERT_TRUE(test::waitUntil([this] { return m_controller.rows().size() == 1; }));
    EXPECT_EQ(names(), QStringList {QStringLiteral("Chips barbecue")});

    // Nothing in the history to propose.
    m_controller.setProduct(product("vegan"));
    EXPECT_FALSE(m_controller.hasAlternatives());
}

TEST_F(BetterAlternativesControllerTest, OpenedWhileTheHistoryIsAnalysedShowsThePlaceholderUntilItIsDone)
{
    // More crisps than the card would analyse on the spot, each an alternative to the cheese puffs.
    QList<fixtures::FixtureProduct> crisps;
    // Four times the on-the-spot limit ensures the cache still has more pending work than the
    // controller would analyse itself. Each code is "41" followed by the index padded to eleven
    // digits, so index 7 gives 4100000000007: 13 digits, different for every crisp.
    for (int i = 0; i < 4 * BetterAlternativesController::mostAnalysedOnTheSpot; ++i) {
        const QByteArray code = QByteArrayLiteral("41") + QByteArray::number(i).rightJustified(11, '0');
        crisps.append({QStringLiteral("crisps_%1").arg(i),
            snack(code.constData(), QStringLiteral("Crisps %1").arg(i), QStringLiteral("Crunch"))});
    }
    // The view model starts analysing its history on workers; their results come back through the event
    // loop, which has not run yet.
    ASSERT_NO_FATAL_FAILURE(openCard(snacks(crisps)));
    VerdictCache &cache = *m_store->productViewModel().verdictCache();
    // The precondition of this test: the analysis backlog is larger than the controller's
    // on-the-spot limit.
    ASSERT_GT(cache.pendingCount(), BetterAlternativesController::mostAnalysedOnTheSpot);

    // Records the order of cache and controller signals, so the test can show that the rows are
    // rebuilt only after the cache is prepared.
    QStringList events;
    QObject::connect(&cache, &VerdictCache::prepared, [&events] { events.append(QStringLiteral("prepared")); });
    QObject::connect(&m_controller, &BetterAlternativesController::rowsChanged,
        [this, &events] { events.append(QStringLiteral("rows: %1").arg(m_controller.rows().size())); });
    m_controller.setProduct(product("current"));

    // Nothing was analysed on the main thread meanwhile, not even the shown product.
    EXPECT_FALSE(m_controller.hasAlternatives());
    EXPECT_EQ(cache.size(), 0);

    ASSERT_TRUE(test::waitUntil([this] { return m_controller.hasAlternatives(); }));
    // One rowsChanged and no more, and it comes after prepared: while it waited, the card
    // announced no rows at all.
    EXPECT_EQ(events.join(u", ").toStdString(), "prepared, rows: 3");
    // With many more candidates than allowed, the recommendations are cut to maximumAlternatives.
    EXPECT_EQ(m_controller.recommendations().size(), BetterAlternativesController::maximumAlternatives);
}

TEST_F(BetterAlternativesControllerTest, MissingNamesAndBrandsAreMarkedEmptyBrandsKept)
{
    ASSERT_NO_FATAL_FAILURE(
        openCard(snacks({{QStringLiteral("nameless"), snack("4000000000110", std::nullopt, std::nullopt)},
            {QStringLiteral("empty"), snack("4000000000127", QString(), QString())}})));
    m_controller.setProduct(product("current"));
    ASSERT_EQ(m_controller.rows().size(), 2);
    for (const QVariant &value : m_controller.rows()) {
        const QVariantMap row = value.toMap();
        // The "nameless" snack stored its name and brand as absent; the other one stored both as
        // empty strings.
        const bool absent = row.value(QStringLiteral("product")).value<Product *>() == product("nameless");
        SCOPED_TRACE(absent ? "absent" : "empty");
        // An empty name titles nothing and counts as none; an empty brand stands as stored.
        EXPECT_TRUE(row.value(QStringLiteral("nameIsPlaceholder")).toBool());
        EXPECT_EQ(row.value(QStringLiteral("brandIsPlaceholder")).toBool(), absent);
        EXPECT_EQ(text(row, "name"), QString());
        EXPECT_EQ(text(row, "brand"), QString());
    }
}

// Each name in a store of its own: equally good alternatives are ordered by name, and the card shows only the
// first few.
TEST_F(BetterAlternativesControllerTest, ANameWithNothingToSeeIsMarkedForThePlaceholder)
{
    for (const test::StoredName &name : test::storedNames()) {
        SCOPED_TRACE(name.tag);
        // The folder is declared before the store and the controller, so both are destroyed before
        // the folder is removed at the end of each iteration.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        fixtures::FixtureStore store(folder.path(),
            snacks({{QStringLiteral("alternative"), snack("4000000000110", name.stored, QStringLiteral("Crunch"))}}));
        BetterAlternativesController controller;
        controller.setProductViewModel(&store.productViewModel());
        controller.setSettings(&store.settings());
        controller.setProduct(store.product(QStringLiteral("current")));
        // The new store analyses its history on workers, so the test waits until the single
        // alternative appears.
        ASSERT_TRUE(test::waitUntil([&controller] { return controller.hasAlternatives(); }));
        ASSERT_EQ(controller.rows().size(), 1);
        const QVariantMap row = controller.rows().constFirst().toMap();
        EXPECT_EQ(row.value(QStringLiteral("nameIsPlaceholder")).toBool(), name.placeholder);
        // The row's name must be the display form the stored-name case predicts, whether that is
        // text or the empty placeholder.
        EXPECT_EQ(text(row, "name"), name.shown());
    }
}

TEST_F(BetterAlternativesControllerTest, PicturesComeFromTheStoreOrThroughTheLookupClient)
{
    test::LoopbackHttpServer server;
    // Only paprika.png is given an answer, so the request for missing.png is expected to end in
    // the failed phase.
    server.setAnswer("/paprika.png", {200, test::pngBytes(8, 8), "image/png"});
    QNetworkAccessManager network;
    // The lookup client is pointed at the loopback server, so its downloads never leave the
    // machine.
    OpenFoodFactsClient client(&network, server.baseUrl());

    ApiProduct remote = snack("4000000000141", QStringLiteral("Paprika crisps"), QStringLiteral("Crunch"));
    remote.image_url = server.baseUrl().toString() + QStringLiteral("/paprika.png");
    ApiProduct broken = snack("4000000000158", QStringLiteral("Sea salt crisps"), QStringLiteral("Crunch"));
    broken.image_url = server.baseUrl().toString() + QStringLiteral("/missing.png");
    ASSERT_NO_FATAL_FAILURE(openCard(snacks(
        {{QStringLiteral("stored"), snack("4000000000134", QStringLiteral("Lightly salted"), QStringLiteral("Crunch"))},
            {QStringLiteral("remote"), remote}, {QStringLiteral("broken"), broken}})));
    // Valid 6×6 PNG bytes, so this product's picture can come from the store without any download.
    product("stored")->setImageData(test::pngBytes(6, 6));
    // Stored bytes that are no picture give way to the address.
    product("remote")->setImageData(QByteArrayLiteral("not a picture"));

    // Keys the phases by name, so the comparison does not depend on row order.
    auto phases = [this] {
        QMap<QString, QString> byName;
        for (const QVariant &value : m_controller.rows()) {
            const QVariantMap row = value.toMap();
            byName.insert(text(row, "name"), text(row, "imagePhase"));
        }
        return byName;
    };

    // Without a client, only the stored picture can be had.
    m_controller.setProduct(product("current"));
    // Without a client, nothing can be downloaded: the remote product's stored bytes are not a
    // picture and the broken one has none, so both fail at once.
    EXPECT_EQ(phases(),
        (QMap<QString, QString> {{QStringLiteral("Lightly salted"), QStringLiteral("picture")},
            {QStringLiteral("Paprika crisps"), QStringLiteral("failed")},
            {QStringLiteral("Sea salt crisps"), QStringLiteral("failed")}}));
    // Equally good rows are ordered by name, so row 0 is "Lightly salted", and its picture is
    // handed to the view inline as a base64 PNG data URL.
    EXPECT_TRUE(text(m_controller.rows().at(0).toMap(), "imageSource").startsWith(u"data:image/png;base64,"));

    // Giving the controller a client retries the products that have an address; the retry shows at
    // once as loading.
    m_controller.setLookupClient(&client);
    EXPECT_EQ(phases().value(QStringLiteral("Paprika crisps")), QStringLiteral("loading"));
    ASSERT_TRUE(test::waitUntil([&] { return !phases().values().contains(QStringLiteral("loading")); }));
    EXPECT_EQ(phases().value(QStringLiteral("Paprika crisps")), QStringLiteral("picture"));
    EXPECT_EQ(phases().value(QStringLiteral("Sea salt crisps")), QStringLiteral("failed"));
    // Exactly two requests, one each for paprika and missing, so the picture the store already
    // held was never fetched.
    EXPECT_EQ(server.requests().size(), 2);

    // A stored picture that the view cannot draw after all falls back to the address: there is none.
    const QString storedId = m_controller.rows().at(0).toMap().value(QStringLiteral("id")).toString();
    // The view reports that a stored picture could not be drawn; with no address to fall back on,
    // the row turns failed.
    m_controller.pictureFailed(storedId);
    EXPECT_EQ(phases().value(QStringLiteral("Lightly salted")), QStringLiteral("failed"));
}

} // namespace
} // namespace ostrel
