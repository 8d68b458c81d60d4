/*
 * Tests the history list that ScanViewContentController builds over the fixture's view model and
 * settings. They cover which history entries become rows, and the verdict chip and its colours
 * against every theme gradient. They also cover names, brands and pictures, saved marks and the
 * shopping list, the row signals sent on deletion, insertion and reload, the avoidance profile,
 * and the theme's card colours. HistoryTest supplies the view model, the settings and four stored
 * entries of named fixture products. SetUp wires the controller to the view model and settings
 * before any test reads a row. Every check reads rows through data() by role, the same path a view
 * takes.
 */
#include "HistoryTestSupport.h"

#include "data/Nutriments.h"
#include "data/SavedProductIdentifiers.h"
#include "data/SettingsKeys.h"
#include "platform/ColourContrast.h"
#include "platform/Theme.h"
#include "scan/history/ScanHistoryModel.h"
#include "scan/history/ScanViewContentController.h"
#include "scan/history/StoredPicture.h"
#include "scan/history/VerdictChip.h"

#include "StoredNames.h"
#include "WaitUntil.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace ostrel {
namespace {

using Role = ScanHistoryModel::Role;
using test::asDrawn;

// Fixture that reads the controller's history model row by role. The using-declarations make the
// base's helpers public, so the NewScan table's lambdas, which live outside the class, can call
// them.
class ScanHistoryModelTest : public test::HistoryTest
{
public:
    // For the tables of cases below.
    using HistoryTest::addEntry;
    using HistoryTest::model;
    using HistoryTest::product;

    /// Looks a stored product's code up without network and waits for the new entry.
    ScannedProduct *lookUpOffline(Product *stored)
    {
        // The lookup answers through its callback, which may come later, so the test waits on the
        // flag. The wait is only an EXPECT, so after a timeout the newest entry returned may be an
        // older one.
        bool done = false;
        model().fetchProduct(stored->codeOrEmpty(), [&done](const LookupResult &) { done = true; });
        EXPECT_TRUE(test::waitUntil([&done] { return done; }));
        return model().mostRecentlyScannedProduct();
    }

protected:
    void SetUp() override
    {
        // A fatal failure in the base setup stops here, so the controller is never wired to a
        // half-built model.
        ASSERT_NO_FATAL_FAILURE(HistoryTest::SetUp());
        // Both services must be set before rows() is read. The bare controller in the last test
        // shows what an unwired one reports.
        m_content.setProductViewModel(&model());
        m_content.setSettings(&settings());
    }

    [[nodiscard]] ScanHistoryModel &rows() const { return *m_content.historyModel(); }
    // Reads one cell through data(), exactly as a delegate would.
    [[nodiscard]] QVariant at(int row, Role role) const { return rows().data(rows().index(row), role); }
    [[nodiscard]] QList<ScannedProduct *> shownEntries() const
    {
        QList<ScannedProduct *> entries;
        for (int row = 0; row < rows().rowCount(); ++row)
            entries.append(at(row, Role::EntryRole).value<ScannedProduct *>());
        return entries;
    }
    // Finds a fixture's row by comparing product pointers. It returns the first match, which is
    // the newest entry of that product because rows run newest first. It returns -1 when no row
    // shows the product.
    [[nodiscard]] int rowOf(const char *fixture) const
    {
        for (int row = 0; row < rows().rowCount(); ++row) {
            if (at(row, Role::ProductRole).value<Product *>() == product(fixture))
                return row;
        }
        return -1;
    }

    // Controller under test, default-constructed and wired in SetUp.
    ScanViewContentController m_content;
};

TEST_F(ScanHistoryModelTest, ListsEntriesWithAProductNewestFirst)
{
    // history() runs oldest first. stored[0] is vegan and stored[3] is markup, as the comment
    // below lists them.
    const QList<ScannedProduct *> stored = history();
    ScannedProduct *withoutProduct = addEntry(nullptr);
    ScannedProduct *rescan = addEntry(product("vegan"));
    ASSERT_EQ(history().size(), 6);

    // vegan, non_vegan, no_data, markup, (no product), vegan again: the empty entry gets no card.
    const QList<ScannedProduct *> expected {rescan, stored[3], stored[2], stored[1], stored[0]};
    // Six entries minus the one without a product gives five rows, in reverse history order. Rows
    // 0 and 4 are therefore both vegan: the rescan and the oldest entry.
    EXPECT_EQ(shownEntries(), expected);
    EXPECT_FALSE(shownEntries().contains(withoutProduct));
    EXPECT_EQ(at(0, Role::ProductRole).value<Product *>(), product("vegan"));
    EXPECT_EQ(at(4, Role::ProductRole).value<Product *>(), product("vegan"));
    // isEmpty follows the history, not the row count. The next test shows the two apart.
    EXPECT_FALSE(m_content.isEmpty());
}

TEST_F(ScanHistoryModelTest, AHistoryOfEntriesWithoutProductsIsNotEmptyButHasNoCard)
{
    // Removes the four stored entries by index, leaving the history empty.
    model().deleteProducts({0, 1, 2, 3});
    EXPECT_TRUE(m_content.isEmpty());
    EXPECT_EQ(rows().rowCount(), 0);

    addEntry(nullptr);
    // An entry with no product makes the history non-empty, yet it still yields no row.
    EXPECT_FALSE(m_content.isEmpty());
    EXPECT_EQ(rows().rowCount(), 0);
}

// Without alcohol each status has its own key, symbol and colour. With alcohol every status gives
// the non_vegan chip in red.
TEST_F(ScanHistoryModelTest, ChipByStatusWithAlcoholOverridingEveryStatus)
{
    struct Case
    {
        VeganVerdict::Status status;
        bool alcohol;
        const char *key;
        const char *symbol;
        QColor color;
    };
    const Case cases[] = {
        {VeganVerdict::Status::nonVegan, false, "non_vegan", "xmark.circle.fill", Theme::red()},
        {VeganVerdict::Status::mayContain, false, "may_contain", "exclamationmark.triangle.fill", Theme::orange()},
        {VeganVerdict::Status::unknown, false, "no_info", "questionmark.circle.fill", Theme::gray()},
        {VeganVerdict::Status::vegan, false, "vegan", "checkmark.circle.fill", Theme::green()},
        {VeganVerdict::Status::nonVegan, true, "non_vegan", "xmark.circle.fill", Theme::red()},
        {VeganVerdict::Status::mayContain, true, "non_vegan", "xmark.circle.fill", Theme::red()},
        {VeganVerdict::Status::unknown, true, "non_vegan", "xmark.circle.fill", Theme::red()},
        {VeganVerdict::Status::vegan, true, "non_vegan", "xmark.circle.fill", Theme::red()},
    };
    for (const Case &c : cases) {
        // The status is printed as its integer so a failing case can be told apart.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.status) << " alcohol " << c.alcohol);
        EXPECT_EQ(historyVerdictChip(c.status, c.alcohol),
            (VerdictChip {QString::fromLatin1(c.key), QString::fromLatin1(c.symbol), c.color}));
    }
}

TEST_F(ScanHistoryModelTest, RowsShowTheVerdictOfTheStoredProductAndItsAlcohol)
{
    EXPECT_EQ(at(rowOf("vegan"), Role::ChipKeyRole).toString(), "vegan");
    EXPECT_EQ(at(rowOf("vegan"), Role::ChipColorRole).value<QColor>(), Theme::green());
    EXPECT_EQ(at(rowOf("non_vegan"), Role::ChipKeyRole).toString(), "non_vegan");
    EXPECT_EQ(at(rowOf("no_data"), Role::ChipKeyRole).toString(), "no_info");
    EXPECT_EQ(at(rowOf("no_data"), Role::ChipSymbolRole).toString(), "questionmark.circle.fill");

    // A drink whose ingredients say nothing of its alcohol: the nutrient value decides.
    ASSERT_NE(product("vegan")->nutriments(), nullptr);
    // No refresh is called here. The next read of the vegan row already shows the non_vegan chip
    // in red, even though the ingredients are unchanged.
    product("vegan")->nutriments()->setAlcohol(0.5);
    EXPECT_EQ(at(rowOf("vegan"), Role::ChipKeyRole).toString(), "non_vegan");
    EXPECT_EQ(at(rowOf("vegan"), Role::ChipColorRole).value<QColor>(), Theme::red());
}

// The chips' labels read at 4.5:1 on their fills as the page composes them: the fill (the chip's colour at
// 0.2, unchanged) over the card's white fill at the theme's opacity over the theme's gradient, wherever on it the
// card scrolls. The platform's colours themselves read at 1.9:1 (green) to 2.7:1 (red) there.
TEST_F(ScanHistoryModelTest, ChipLabelsReadOnTheirFillsOnEveryPartOfEveryTheme)
{
    // The markup product made one of source-uncertain additives only: every status has a card.
    product("markup")->setIngredients(QStringLiteral("Potatoes, salt"));
    // With these ingredients and one source-uncertain additive, markup takes the orange chip, so
    // all four colours have a row to check.
    product("markup")->setAdditives_tags(QStringList {QStringLiteral("en:e471")});
    const std::pair<const char *, QColor> chips[] = {
        {"vegan", Theme::green()},
        {"non_vegan", Theme::red()},
        {"markup", Theme::orange()},
        {"no_data", Theme::gray()},
    };
    // The connection's context is declared after the counter, so it is destroyed first and
    // disconnects the lambda before the counter goes away.
    QObject context;
    int labelChanges = 0;
    QObject::connect(&rows(), &QAbstractItemModel::dataChanged, &context,
        [&](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
            // Counts only the dataChanged emissions that name the label colour role.
            labelChanges += roles.contains(Role::ChipLabelColorRole) ? 1 : 0;
        });
    // Black first: a fresh view model starts with it, and a change announces the labels anew.
    for (const GradientColor theme : {GradientColor::Black, GradientColor::White, GradientColor::Blue,
             GradientColor::Purple, GradientColor::Yellow}) {
        SCOPED_TRACE(rawValue(theme).toStdString());
        const GradientColor before = model().selectedColor();
        labelChanges = 0;
        model().setSelectedColor(theme);
        // A fresh model already shows Black, so setting it again owes no announcement. Every later
        // theme is a real change.
        if (theme != before) {
            EXPECT_GE(labelChanges, 1) << "the cards' labels are read again";
        }

        // The card layer is white at the controller's fill opacity for this theme.
        QColor card = Theme::white();
        card.setAlphaF(float(m_content.cardFillOpacity()));
        const auto [top, bottom] = gradientColors(theme);
        const QColor middle = gradientMiddle(theme);
        for (const auto &[fixture, colour] : chips) {
            SCOPED_TRACE(fixture);
            const int row = rowOf(fixture);
            ASSERT_GE(row, 0);
            // The chip keeps the platform colour, while its fill and label are derived from it per
            // theme.
            EXPECT_EQ(at(row, Role::ChipColorRole).value<QColor>(), colour);
            const QColor fill = at(row, Role::ChipFillRole).value<QColor>();
            const QColor label = at(row, Role::ChipLabelColorRole).value<QColor>();
            EXPECT_EQ(fill.rgb(), colour.rgb()) << "the fill keeps its colour";
            EXPECT_NEAR(fill.alphaF(), 0.2, 0.005) << "and its opacity";
            EXPECT_NEAR(label.hueF(), colour.hueF(), 0.01) << "the label keeps the hue";
            // 21 is the largest possible contrast ratio (black on white), so any sample lowers it.
            double least = 21;
            constexpr int steps = 200;
            // The gradient is sampled as two straight runs, top to middle and middle to bottom, at
            // 201 points each (steps 0 to 200 inclusive). Each sample stacks the layers in order:
            // gradient, then the card, then the chip fill, passing every intermediate through
            // asDrawn.
            for (const auto &[from, to] : {std::pair {top, middle}, std::pair {middle, bottom}}) {
                for (int step = 0; step <= steps; ++step) {
                    const QColor gradient = asDrawn(mixInSrgb(from, to, double(step) / steps));
                    least = std::min(
                        least, contrastRatio(label, asDrawn(composite(fill, asDrawn(composite(card, gradient))))));
                }
            }
            // The label must reach 4.5:1 at the worst sample on this theme. The label's colour
            // name is printed on failure.
            EXPECT_GE(least, 4.5) << qPrintable(label.name());
        }
    }
}

// The markup fixture has both a name and a brand, so neither is flagged as a placeholder. The
// brand text is compared literally, tags and entity included.
TEST_F(ScanHistoryModelTest, NamesAndBrandsAsStoredOrMarkedForTheirFallbacks)
{
    const int markup = rowOf("markup");
    EXPECT_EQ(at(markup, Role::NameRole).toString(), product("markup")->product_name().value());
    EXPECT_FALSE(at(markup, Role::NameIsPlaceholderRole).toBool());
    EXPECT_EQ(at(markup, Role::BrandRole).toString(), "<i>Brand</i> &amp; Co");
    EXPECT_FALSE(at(markup, Role::BrandIsPlaceholderRole).toBool());

    // no_data stores neither a name nor a brand, so both are flagged for the view's fallback text.
    const int noData = rowOf("no_data");
    EXPECT_TRUE(at(noData, Role::NameIsPlaceholderRole).toBool());
    EXPECT_TRUE(at(noData, Role::BrandIsPlaceholderRole).toBool());
    // Nothing to show: the "photo" symbol, no download.
    EXPECT_TRUE(at(noData, Role::ImageSourceRole).toString().isEmpty());
    EXPECT_TRUE(at(noData, Role::ImageUrlRole).toUrl().isEmpty());
}

TEST_F(ScanHistoryModelTest, ANameWithNothingToSeeIsMarkedForThePlaceholder)
{
    Product *vegan = product("vegan");
    const int row = rowOf("vegan");
    // Each table row gives a stored name, whether it should count as a placeholder, and the text
    // expected on screen.
    for (const test::StoredName &name : test::storedNames()) {
        SCOPED_TRACE(name.tag);
        vegan->setProduct_name(name.stored);
        EXPECT_EQ(at(row, Role::NameIsPlaceholderRole).toBool(), name.placeholder);
        EXPECT_EQ(at(row, Role::NameRole).toString(), name.shown());
    }
}

TEST_F(ScanHistoryModelTest, StoredPictureComesFromTheProviderAndUnreadableBytesFallBackToTheAddress)
{
    Product *vegan = product("vegan");
    // First case: unreadable bytes plus a web address. The bytes give no local source, so the card
    // falls back to downloading the address.
    vegan->setImage_url(QStringLiteral("https://images.example.org/vegan.jpg"));
    vegan->setImageData(QByteArray("not a picture"));
    // Rows are refreshed once here. The later reads in this test rely on the row picking up
    // setImageData on its own.
    m_content.historyModel()->refreshAll();
    EXPECT_TRUE(at(rowOf("vegan"), Role::ImageSourceRole).toString().isEmpty());
    EXPECT_EQ(at(rowOf("vegan"), Role::ImageUrlRole).toUrl(), QUrl("https://images.example.org/vegan.jpg"));

    // A picture wider than high, scaled down by the provider to cover the card's 120 by 120 without
    // distortion, and never scaled up.
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    vegan->setImageData(png);
    const QUrl source(at(rowOf("vegan"), Role::ImageSourceRole).toString());
    ASSERT_EQ(source.scheme(), "image");
    ASSERT_EQ(source.host(), StoredPictureProvider::Name);
    StoredPictureProvider provider;
    const QString id = source.path().mid(1);
    const struct
    {
        QSize requested;
        QSize expected;
    } sizes[] = {{{120, 120}, {240, 120}}, {{}, {400, 200}}, {{800, 800}, {400, 200}}, {{100, 0}, {100, 50}}};
    for (const auto &[requested, expected] : sizes) {
        QSize reported;
        const QImage decoded = provider.requestImage(id, &reported, requested);
        EXPECT_EQ(decoded.size(), expected) << requested.width() << "x" << requested.height();
        EXPECT_EQ(reported, expected);
        // The centre pixel confirms that real decoded content came back, not just the right size.
        EXPECT_EQ(decoded.pixelColor(expected.width() / 2, expected.height() / 2), QColor(Qt::green));
    }
    // The same bytes under the same address, so the image cache serves a card scrolled back into view;
    // other bytes under another.
    EXPECT_EQ(at(rowOf("vegan"), Role::ImageSourceRole).toString(), source.toString());
    picture.fill(Qt::red);
    QByteArray other;
    QBuffer otherBuffer(&other);
    otherBuffer.open(QIODevice::WriteOnly);
    picture.save(&otherBuffer, "PNG");
    vegan->setImageData(other);
    // New bytes must yield a new address, or the image cache would keep serving the old picture.
    EXPECT_NE(at(rowOf("vegan"), Role::ImageSourceRole).toString(), source.toString());
    // An id the provider never issued decodes to a null image, and a null size pointer is
    // accepted.
    EXPECT_TRUE(provider.requestImage(QStringLiteral("unknown-1"), nullptr, {}).isNull());

    // Only web addresses are fetched.
    vegan->setImage_url(QStringLiteral("file:///etc/passwd"));
    // A file address is not offered for download, so the card shows the placeholder symbol.
    EXPECT_TRUE(at(rowOf("vegan"), Role::ImageUrlRole).toUrl().isEmpty());
}

TEST_F(ScanHistoryModelTest, SavedMarksFollowTheStoredListForEveryEntryOfTheProduct)
{
    // A second non_vegan entry sits on row 0, so two rows show the product.
    ScannedProduct *rescan = addEntry(product("non_vegan"));
    QObject context;
    QList<QList<int>> changedRoles;
    QObject::connect(&rows(), &QAbstractItemModel::dataChanged, &context,
        [&](const QModelIndex &, const QModelIndex &, const QList<int> &roles) { changedRoles.append(roles); });
    int resets = 0;
    QObject::connect(&rows(), &QAbstractItemModel::modelReset, &context, [&] { ++resets; });

    // Saving writes the product's barcode identifier to settings as a JSON array.
    m_content.toggleSaved(product("non_vegan"));
    EXPECT_EQ(settings().stringValue(savedProductIdentifiersKey), R"(["barcode:8001234567895"])");
    for (int row = 0; row < rows().rowCount(); ++row) {
        const bool isNonVegan = at(row, Role::ProductRole).value<Product *>() == product("non_vegan");
        EXPECT_EQ(at(row, Role::SavedRole).toBool(), isNonVegan) << "row " << row;
    }
    EXPECT_EQ(at(0, Role::EntryRole).value<ScannedProduct *>(), rescan);
    EXPECT_TRUE(at(0, Role::SavedRole).toBool());
    // Only the marks are read again, and no card is made anew.
    EXPECT_EQ(changedRoles, QList<QList<int>> {{Role::SavedRole}});
    EXPECT_EQ(resets, 0);
    EXPECT_TRUE(m_content.isSaved(product("non_vegan")));

    // Written elsewhere (the detail screen's bookmark): followed all the same.
    settings().setString(savedProductIdentifiersKey, "[]");
    EXPECT_FALSE(at(0, Role::SavedRole).toBool());
    EXPECT_FALSE(m_content.isSaved(product("non_vegan")));
}

TEST_F(ScanHistoryModelTest, ShoppingListHoldsEachSavedProductOnceInTheOrderOfItsFirstEntry)
{
    // The two new entries are rescans of products already in the history, so the list must drop
    // the duplicates.
    addEntry(product("markup"));
    addEntry(product("vegan"));
    // History: vegan, non_vegan, no_data, markup, markup, vegan. Saved: markup, vegan and a product that was
    // never scanned.
    settings().setString(savedProductIdentifiersKey,
        encodeSavedProductIdentifiers({savedProductIdentifier(*product("markup")),
            savedProductIdentifier(*product("vegan")), QStringLiteral("barcode:0000000000000")}));
    // Order follows each product's first entry: vegan is entry 0 and markup entry 3. The barcode
    // that was never scanned is dropped.
    EXPECT_EQ(m_content.shoppingListProducts(), (QList<Product *> {product("vegan"), product("markup")}));

    // Identifiers none of which is in the history show nothing.
    settings().setString(savedProductIdentifiersKey, R"(["barcode:0000000000000"])");
    EXPECT_TRUE(m_content.shoppingListProducts().isEmpty());
    // A value that is not JSON reads as no saved products rather than an error.
    settings().setString(savedProductIdentifiersKey, "not json");
    EXPECT_TRUE(m_content.shoppingListProducts().isEmpty());
}

TEST_F(ScanHistoryModelTest, DeletingRemovesExactlyThatEntryAndItsCardLeavesAlone)
{
    // The oldest entry and the new one share one product, so the deletion must go by entry, not by
    // product.
    ScannedProduct *rescan = addEntry(product("vegan"));
    ScannedProduct *first = history().at(0);
    ASSERT_EQ(first->products(), rescan->products());
    QObject context;
    QList<std::pair<int, int>> removed;
    QObject::connect(
        &rows(), &QAbstractItemModel::rowsRemoved, &context, [&](const QModelIndex &, int first, int last) {
            removed.append({first, last});
        });
    int resets = 0;
    QObject::connect(&rows(), &QAbstractItemModel::modelReset, &context, [&] { ++resets; });

    // The oldest entry is removed while the rescan of the same product stays. History size goes
    // from 5 to 4.
    m_content.deleteEntry(first);
    EXPECT_FALSE(history().contains(first));
    EXPECT_TRUE(history().contains(rescan));
    EXPECT_EQ(history().size(), 4);
    EXPECT_EQ(shownEntries().first(), rescan);
    EXPECT_FALSE(shownEntries().contains(first));
    // The oldest card (the last row) leaves on its own, so the list can animate it out.
    EXPECT_EQ(removed, (QList<std::pair<int, int>> {{4, 4}}));
    EXPECT_EQ(resets, 0);

    // An entry no longer in the history: nothing happens.
    m_content.deleteEntry(first);
    m_content.deleteEntry(nullptr);
    EXPECT_EQ(history().size(), 4);
}

TEST_F(ScanHistoryModelTest, TheFirstScanIntoAnEmptyHistoryArrivesAsAnInsertedCard)
{
    // Entries are deleted one by one, so the model passes through single removals down to zero
    // rows.
    for (ScannedProduct *entry : history())
        m_content.deleteEntry(entry);
    ASSERT_EQ(rows().rowCount(), 0);
    // The fatal tester aborts on any inconsistent signal sequence during the insertion.
    QAbstractItemModelTester tester(&rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&rows(), &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&rows(), &QAbstractItemModel::modelReset);

    // Deleting the entries took their products with them: the first one after is an ingredient scan's.
    model().saveIngredientScan(QStringLiteral("4001"), QStringLiteral("milk"));
    ScannedProduct *scan = model().mostRecentlyScannedProduct();
    ASSERT_EQ(inserted.count(), 1);
    // Argument 0 is the parent; arguments 1 and 2 are the first and last row, both 0 for one card
    // on top.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 0);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(shownEntries(), QList<ScannedProduct *> {scan});
}

TEST_F(ScanHistoryModelTest, ARecordChangedInTheStoreRedrawsOnlyItsCards)
{
    // Two entries of one product (an offline re-scan) and three others.
    ScannedProduct *rescan = addEntry(product("non_vegan"));
    QAbstractItemModelTester tester(&rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QList<std::pair<int, int>> changed;
    QObject context;
    QObject::connect(
        &rows(), &QAbstractItemModel::dataChanged, &context, [&](const QModelIndex &first, const QModelIndex &last) {
            changed.append({first.row(), last.row()});
        });
    ASSERT_EQ(shownEntries().constFirst(), rescan);
    QList<int> rowsOfProduct;
    for (int row = 0; row < rows().rowCount(); ++row) {
        if (at(row, Role::ProductRole).value<Product *>() == product("non_vegan"))
            rowsOfProduct.append(row);
    }
    ASSERT_EQ(rowsOfProduct.size(), 2);

    // A save that changed nothing shown: nothing is redrawn.
    model().fetchProducts();
    EXPECT_TRUE(changed.isEmpty());

    product("non_vegan")->setProduct_name(QStringLiteral("Renamed"));
    // The rename reaches the store before the reload, so the reload sees a changed record.
    ASSERT_TRUE(model().saveContext());
    model().fetchProducts();
    QList<int> redrawn;
    // Ranges are expanded row by row, so one range spanning the rows between the two cards would
    // fail the comparison.
    for (const auto &[first, last] : changed) {
        for (int row = first; row <= last; ++row)
            redrawn.append(row);
    }
    EXPECT_EQ(redrawn, rowsOfProduct);
    for (int row : rowsOfProduct)
        EXPECT_EQ(at(row, Role::NameRole).toString(), QStringLiteral("Renamed"));
}

// Every way a new entry comes in, with the store taking the save or refusing it.
struct NewScan
{
    // Case name, printed by PrintTo and used as the test-name suffix.
    const char *name;
    /// Makes the new entry; returns it.
    std::function<ScannedProduct *(ScanHistoryModelTest &)> make;
    // Whether the store refuses the insertion through the trigger.
    bool saveFails;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const NewScan &c, std::ostream *os)
{
    *os << c.name;
}

class NewScanArrival
    : public ScanHistoryModelTest
    , public ::testing::WithParamInterface<NewScan>
{
protected:
    /// Makes every insertion of a history entry fail, from a second connection to the store file, as a full
    /// disk would.
    void refuseNewEntries() const
    {
        // A second, named connection to the same SQLite file installs a trigger that aborts every
        // insert into the ScannedProduct table. The inner block destroys the database handle and
        // the query before removeDatabase, which Qt needs so that no handle still uses the
        // connection.
        const QString name = QStringLiteral("refuse-new-entries");
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(m_dir.filePath(QStringLiteral("ScannedProduct.sqlite")));
            ASSERT_TRUE(database.open());
            QSqlQuery query(database);
            ASSERT_TRUE(query.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ScannedProduct "
                                                  "BEGIN SELECT RAISE(ABORT, 'disk is full'); END")));
        }
        QSqlDatabase::removeDatabase(name);
    }
};

TEST_P(NewScanArrival, AsOneInsertedCardOnTop)
{
    const NewScan &c = GetParam();
    QAbstractItemModelTester tester(&rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QList<ScannedProduct *> shownBefore = shownEntries();
    // The trigger goes in before the spies exist, so only signals caused by the new scan are
    // counted.
    if (c.saveFails) {
        ASSERT_NO_FATAL_FAILURE(refuseNewEntries());
    }
    QSignalSpy inserted(&rows(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&rows(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(&rows(), &QAbstractItemModel::modelReset);
    QSignalSpy moved(&rows(), &QAbstractItemModel::rowsMoved);
    QSignalSpy layouts(&rows(), &QAbstractItemModel::layoutChanged);
    QSignalSpy changed(&rows(), &QAbstractItemModel::dataChanged);
    QSignalSpy failed(&model(), &ProductViewModel::saveFailed);

    ScannedProduct *scan = c.make(*this);
    ASSERT_NE(scan, nullptr);
    // A refused save is reported once through saveFailed, yet an entry is still made and shown.
    EXPECT_EQ(failed.count(), c.saveFails ? 1 : 0);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 0);
    // The arrival is a single insertion on row 0, with no removals, resets, moves or layout
    // changes.
    EXPECT_EQ(removed.count() + resets.count() + moved.count() + layouts.count(), 0);
    // The cards below show the records they showed: none of them is drawn again.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(shownEntries(), QList<ScannedProduct *> {scan} + shownBefore);
    // The history keeps it where the store does, so the next reload changes nothing.
    EXPECT_EQ(history().constLast(), scan);
    model().fetchProducts();
    // Still only the one insertion after the reload: no removal or reset was added. The failing
    // cases are held to this too.
    EXPECT_EQ(inserted.count() + removed.count() + resets.count(), 1);
    EXPECT_EQ(shownEntries().constFirst(), scan);
}

// The instantiation's last argument names each test after its case, as with PrintTo.
INSTANTIATE_TEST_SUITE_P(History, NewScanArrival,
    ::testing::Values(
        NewScan {"SavedEntry", [](ScanHistoryModelTest &t) { return t.addEntry(t.product("no_data")); }, false},
        NewScan {"IngredientScan",
            [](ScanHistoryModelTest &t) {
                // Scans an ingredient list under a code no stored product has, then reads the
                // entry it created.
                t.model().saveIngredientScan(QStringLiteral("4001"), QStringLiteral("milk"));
                return t.model().mostRecentlyScannedProduct();
            },
            false},
        NewScan {"IngredientScanWhoseSaveFails",
            [](ScanHistoryModelTest &t) {
                // Same steps as IngredientScan; only saveFails differs, so the trigger is in
                // place.
                t.model().saveIngredientScan(QStringLiteral("4001"), QStringLiteral("milk"));
                return t.model().mostRecentlyScannedProduct();
            },
            true},
        // Without a reachability test the lookup answers from the stored products.
        NewScan {"OfflineLookup", [](ScanHistoryModelTest &t) { return t.lookUpOffline(t.product("markup")); }, false},
        NewScan {"OfflineLookupWhoseSaveFails",
            [](ScanHistoryModelTest &t) { return t.lookUpOffline(t.product("markup")); }, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ScanHistoryModelTest, AvoidanceProfileReadsTheSevenFlagsAndAbsentOnesAreOff)
{
    // A default profile has every flag off, matching settings where none of the keys is present.
    EXPECT_EQ(m_content.avoidanceProfile(), AvoidanceProfile {});
    struct Case
    {
        const char *key;
        bool AvoidanceProfile::*flag;
    };
    const Case cases[] = {
        {"avoidanceProfileAvoidAlcohol", &AvoidanceProfile::avoidAlcohol},
        {"avoidanceProfileAvoidPalmOil", &AvoidanceProfile::avoidPalmOil},
        {"avoidanceProfileAvoidSourceUncertainAdditives", &AvoidanceProfile::avoidSourceUncertainAdditives},
        {"avoidanceProfileStrictAnimalRennet", &AvoidanceProfile::strictAnimalRennet},
        {"avoidanceProfileAvoidGMO", &AvoidanceProfile::avoidGMO},
        {"avoidanceProfileAvoidHighSugar", &AvoidanceProfile::avoidHighSugar},
        {"avoidanceProfileAvoidHighFat", &AvoidanceProfile::avoidHighFat},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        QObject context;
        int changes = 0;
        // The context is destroyed at the end of each iteration, so each case counts only its own
        // emissions.
        QObject::connect(&m_content, &ScanViewContentController::avoidanceProfileChanged, &context, [&] { ++changes; });
        settings().setBool(QString::fromLatin1(c.key), true);
        AvoidanceProfile expected;
        // The pointer to member sets only this case's flag, so any other flag that reads true
        // fails the comparison.
        expected.*c.flag = true;
        EXPECT_EQ(m_content.avoidanceProfile(), expected);
        // The QVariant form must carry the same profile as the typed accessor.
        EXPECT_EQ(m_content.avoidanceProfileValue().value<AvoidanceProfile>(), expected);
        EXPECT_EQ(changes, 1);
        // Removing the key returns the flag to off, so the next case starts from the default
        // profile.
        settings().remove(QString::fromLatin1(c.key));
        EXPECT_EQ(m_content.avoidanceProfile(), AvoidanceProfile {});
    }
}

TEST_F(ScanHistoryModelTest, CardFillAndTextColourFollowTheTheme)
{
    struct Case
    {
        GradientColor theme;
        double fill;
        QColor text;
    };
    // Every case changes the theme, because a fresh model starts on Black and Black comes last.
    const Case cases[] = {
        {GradientColor::White, 0.7, Qt::black},
        {GradientColor::Blue, 0.9, Qt::black},
        {GradientColor::Purple, 0.9, Qt::black},
        {GradientColor::Yellow, 0.9, Qt::black},
        {GradientColor::Black, 0.92, Qt::white},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(rawValue(c.theme).toStdString());
        QObject context;
        int changes = 0;
        QObject::connect(&m_content, &ScanViewContentController::themeChanged, &context, [&] { ++changes; });
        model().setSelectedColor(c.theme);
        EXPECT_DOUBLE_EQ(m_content.cardFillOpacity(), c.fill);
        EXPECT_EQ(m_content.textColor(), c.text);
        // At least one themeChanged is required, so more than one emission per change is allowed.
        EXPECT_GE(changes, 1);
    }
}

TEST_F(ScanHistoryModelTest, WithoutServicesNothingShowsAndActionsDoNothing)
{
    // A controller with neither a view model nor settings shows nothing.
    ScanViewContentController bare;
    EXPECT_TRUE(bare.isEmpty());
    EXPECT_EQ(bare.historyModel()->rowCount(), 0);
    bare.toggleSaved(product("vegan"));
    bare.deleteEntry(history().first());
    // Its actions leave the fixture's history at four entries and the saved list unwritten.
    EXPECT_EQ(history().size(), 4);
    EXPECT_TRUE(settings().stringValue(savedProductIdentifiersKey).isEmpty());
}

} // namespace
} // namespace ostrel
