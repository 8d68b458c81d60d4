/*
 * Exercises the store context against a store file through StoreFixture. Records made by addScan
 * stay pending until save(), fetches return pending and saved records together, and reopen()
 * restarts the store so every value must survive the file. The tests cover history order, deletion
 * and the cascade that takes an entry's last product with it, one object per stored row, exact
 * code matching, absent versus empty attributes, and which nutrient values were given, including
 * rows migrated from an older schema. They also cover saves forced to fail by temporary triggers,
 * shared products, detached products and a context with no database.
 */
#include "StoreTestSupport.h"

#include "data/StoreMigrations.h"
#include "data/StringArrayToDataTransformer.h"

#include <QSqlError>
#include <QSqlQuery>

#include <cmath>
#include <limits>
#include <string_view>

namespace ostrel {
namespace {

using test::StoreFixture;

QStringList names(const QList<ScannedProduct *> &entries)
{
    QStringList result;
    for (const ScannedProduct *entry : entries)
        result.append(entry->products() ? entry->products()->product_nameOrEmpty() : QStringLiteral("<none>"));
    return result;
}

// --- Pending records and the store's order --------------------------------------------------------------

class PendingRecords : public StoreFixture
{ };

// A fresh scan must be visible before any save, and both fetches hand back the very in-memory
// objects rather than copies.
TEST_F(PendingRecords, UnsavedRecordsAreFoundByBothFetches)
{
    ScannedProduct *entry = addScan(QStringLiteral("3017620422003"));

    // ok() is false when the fetch failed, and the streamed error text then explains why in the
    // test log.
    const auto entries = context()->fetchScannedProducts();
    ASSERT_TRUE(entries.ok()) << entries.error.toStdString();
    EXPECT_EQ(entries.records, QList<ScannedProduct *> {entry});

    // The second argument caps how many products are returned.
    const auto products = context()->fetchProductsByCode(QStringLiteral("3017620422003"), 1);
    ASSERT_TRUE(products.ok());
    EXPECT_EQ(products.records, QList<Product *> {entry->products()});
    // The fetches leave the record pending: the context still has unsaved work and the entry is
    // still marked inserted.
    EXPECT_TRUE(context()->hasChanges());
    EXPECT_TRUE(entry->isInserted());
}

// History comes back in creation order, with saved rows first and then pending ones, and the order
// must be the same after the file is read back on reopen.
TEST_F(PendingRecords, HistoryKeepsCreationOrderAcrossSaveAndRestart)
{
    addScan(QStringLiteral("1"), QStringLiteral("first"));
    addScan(QStringLiteral("2"), QStringLiteral("second"));
    ASSERT_TRUE(context()->save().ok());
    addScan(QStringLiteral("3"), QStringLiteral("third")); // pending, after the saved ones
    const QStringList expected {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")};
    // Here "third" is pending while "first" and "second" are stored, so this checks how the two
    // sources are merged.
    EXPECT_EQ(names(context()->fetchScannedProducts().records), expected);

    ASSERT_TRUE(context()->save().ok());
    EXPECT_FALSE(context()->hasChanges());
    // reopen() drops every in-memory object, so only what the file holds is read below.
    reopen();
    EXPECT_EQ(names(context()->fetchScannedProducts().records), expected);
}

// Deletion hides a record from fetches at once, saved or not, and the save makes it final.
struct DeletionCase
{
    const char *name;
    // Whether the two scans are saved before the deletion, so both stored rows and pending inserts
    // get covered.
    bool saveFirst;
    bool deleteEntry; // otherwise the product itself
};

// Runs one test body for each DeletionCase listed in the instantiation below.
class PendingDeletion
    : public StoreFixture
    , public ::testing::WithParamInterface<DeletionCase>
{ };

TEST_P(PendingDeletion, IsHiddenFromFetchesBeforeAndAfterTheSave)
{
    const DeletionCase &c = GetParam();
    ScannedProduct *kept = addScan(QStringLiteral("111"), QStringLiteral("kept"));
    ScannedProduct *gone = addScan(QStringLiteral("222"), QStringLiteral("gone"));
    Product *goneProduct = gone->products();
    // In the Unsaved cases, nothing is written before the deletion, so the save below writes the
    // surviving records and drops the deleted one.
    if (c.saveFirst) {
        ASSERT_TRUE(context()->save().ok());
    }

    // The cast gives both arms of the conditional one pointer type; entries and products are both
    // StoreRecord here.
    context()->deleteRecord(c.deleteEntry ? static_cast<StoreRecord *>(gone) : goneProduct);

    // The same checks run pending, saved and reopened, so the deletion must look the same whether
    // it lives only in memory or in the file.
    auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        // Fetched afresh each time, so the check sees what the context shows now and not an
        // earlier list.
        const auto entries = context()->fetchScannedProducts();
        ASSERT_TRUE(entries.ok());
        if (c.deleteEntry) {
            EXPECT_EQ(names(entries.records), QStringList {QStringLiteral("kept")});
        } else {
            // The entry stays, without its product.
            EXPECT_EQ(names(entries.records), (QStringList {QStringLiteral("kept"), QStringLiteral("<none>")}));
        }
        // The delete rule takes an entry's last product with it when the deletion is saved.
        const bool productGone = !c.deleteEntry || std::string_view(when) != "pending";
        // In SavedEntry at "pending", productGone is false, so product 222 is still found. At
        // "saved", it is true. Deleting the product itself hides it at once.
        EXPECT_EQ(context()->fetchProductsByCode(QStringLiteral("222")).records.isEmpty(), productGone);
        // The kept scan's product must never be caught by the cascade.
        EXPECT_EQ(context()->fetchProductsByCode(QStringLiteral("111")).records.size(), 1);
    };
    // The first check runs before any save, so it sees the deletion only as a pending change in
    // the context.
    check("pending");
    // Deleting a product clears the entry's link at once, while deleting the entry leaves its link
    // in place until the save.
    EXPECT_EQ(gone->products() == nullptr, !c.deleteEntry);
    ASSERT_TRUE(context()->save().ok());
    check("saved");
    EXPECT_TRUE(goneProduct->isDeleted()); // a deleted entry takes its only product with it
    EXPECT_FALSE(kept->isDeleted());
    reopen();
    check("reopened");
    // Only the kept scan's nutrient record remains, so the gone product's record went with it in
    // every case.
    EXPECT_EQ(sqlValue(QStringLiteral("SELECT COUNT(*) FROM Nutriments")).toInt(), 1);
}

// The last argument names each instance after its case, so failures read SavedEntry and the like
// rather than an index.
INSTANTIATE_TEST_SUITE_P(Store, PendingDeletion,
    ::testing::Values(DeletionCase {"SavedEntry", true, true}, DeletionCase {"UnsavedEntry", false, true},
        DeletionCase {"SavedProduct", true, false}, DeletionCase {"UnsavedProduct", false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// --- Identity --------------------------------------------------------------------------------------------

class Identity : public StoreFixture
{ };

// A stored row maps to one object in the context. Later fetches return that same object, so an
// unsaved edit is seen by them and is not replaced by the row's stored values.
TEST_F(Identity, OneStoredRowIsOneObjectAndKeepsItsUnsavedChanges)
{
    addScan(QStringLiteral("42"), QStringLiteral("stored name"));
    ASSERT_TRUE(context()->save().ok());
    reopen();

    // reopen() above means this is the first fetch, so the objects are built from the file.
    const auto first = context()->fetchScannedProducts().records;
    ASSERT_EQ(first.size(), 1);
    Product *product = first.front()->products();
    ASSERT_NE(product, nullptr);
    // The code fetch yields the very product reached through the history entry.
    EXPECT_EQ(context()->fetchProductsByCode(QStringLiteral("42"), 1).records.front(), product);

    // The edit marks the product updated but is not saved, so the next fetch has stored values
    // that differ from the object.
    product->setProduct_name(QStringLiteral("edited"));
    EXPECT_TRUE(product->isUpdated());
    const auto second = context()->fetchScannedProducts().records;
    // Comparing pointer lists: the second fetch must return the same objects, not fresh ones.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second.front()->products()->product_name(), QStringLiteral("edited"));
}

// The identifier is a URI ending in a UUID. It is given when the product is created, before any
// save, and is stored, so a reopened store reads back the same one.
TEST_F(Identity, PermanentIdentifierIsGivenAtCreationAndNeverChanges)
{
    Product *product = addScan(QStringLiteral("7"))->products();
    // Read before the first save, so a save cannot be what assigns it.
    const QString before = product->objectIdentifier();
    EXPECT_TRUE(before.startsWith(QStringLiteral("ostrel://store/Product/"))) << before.toStdString();
    // section(..., -1) takes the text after the last slash, and QUuid::fromString gives a null
    // UUID when that text is not a valid UUID.
    EXPECT_FALSE(QUuid::fromString(before.section(QLatin1Char('/'), -1)).isNull());

    // The save must keep the identifier rather than replace it with one from the database.
    ASSERT_TRUE(context()->save().ok());
    EXPECT_EQ(product->objectIdentifier(), before);
    reopen();
    const auto found = context()->fetchProductsByCode(QStringLiteral("7"), 1).records;
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.front()->objectIdentifier(), before);
    // facts() carries the same identifier, so anything built from facts keys on it too.
    EXPECT_EQ(found.front()->facts().identity, before);
}

// --- Fetch by code ---------------------------------------------------------------------------------------

struct CodeCase
{
    // The code text passed to fetchProductsByCode.
    const char *query;
    // Whether exactly one of the three stored products should match.
    bool found;
};

// Used both as a parameterised suite and, below, as a plain fixture for a TEST_F.
class CodeMatch
    : public StoreFixture
    , public ::testing::WithParamInterface<CodeCase>
{ };

// Matching is plain text equality. The loop runs each query first against pending records and then
// again after a save, so memory and file must agree.
TEST_P(CodeMatch, IsExactAndCaseSensitiveSavedOrNot)
{
    const CodeCase &c = GetParam();
    addScan(QStringLiteral("3017620422003"));
    addScan(QStringLiteral("AbC-12"));
    addScan(QString()); // an empty code must not match everything, nor the empty query only by accident
    // The save happens only on the second pass, so the first pass sees pending records only.
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "pending");
        if (saved) {
            ASSERT_TRUE(context()->save().ok());
        }
        const auto result = context()->fetchProductsByCode(QString::fromUtf8(c.query), 1);
        ASSERT_TRUE(result.ok());
        // Each query can match at most one of the three products, so the count is 0 or 1.
        ASSERT_EQ(result.records.size(), c.found ? 1 : 0);
        if (c.found) {
            EXPECT_EQ(result.records.front()->code(), QString::fromUtf8(c.query));
        }
    }
}

// The cases cover a leading blank, a trailing newline, an extra leading digit, a dropped last
// digit and changed case, and all of them must miss. "%" would match any code under SQL LIKE, so
// its miss shows the code is compared as plain text. The empty query finds the scan with an empty
// code.
INSTANTIATE_TEST_SUITE_P(Store, CodeMatch,
    ::testing::Values(CodeCase {"3017620422003", true}, CodeCase {"AbC-12", true}, CodeCase {"", true},
        CodeCase {" 3017620422003", false}, CodeCase {"3017620422003\n", false}, CodeCase {"03017620422003", false},
        CodeCase {"abc-12", false}, CodeCase {"ABC-12", false}, CodeCase {"301762042200", false},
        CodeCase {"%", false}));

// A code changed in memory but not yet saved must count in fetches, both for the code it left and
// for the one it took.
TEST_F(CodeMatch, SeesUnsavedCodeChangesAndHonoursTheLimit)
{
    addScan(QStringLiteral("old"), QStringLiteral("a"));
    addScan(QStringLiteral("same"), QStringLiteral("b"));
    ASSERT_TRUE(context()->save().ok());
    // Pending, so it is listed after both saved rows whatever its code.
    addScan(QStringLiteral("same"), QStringLiteral("c"));

    // This is product "a", the first saved row.
    Product *renamed = context()->fetchProductsByCode(QStringLiteral("old")).records.front();
    renamed->setCode(QStringLiteral("same"));
    // The stored row still holds "old", so the fetch must go by the in-memory value.
    EXPECT_TRUE(context()->fetchProductsByCode(QStringLiteral("old")).records.isEmpty());

    const auto all = context()->fetchProductsByCode(QStringLiteral("same"));
    QStringList order;
    for (const Product *product : all.records)
        order.append(product->product_nameOrEmpty());
    // Store order: saved rows by row number (the renamed one was written first), then unsaved ones.
    EXPECT_EQ(order, (QStringList {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // With a limit of one, the first product in store order comes back, and that is the renamed
    // one.
    EXPECT_EQ(context()->fetchProductsByCode(QStringLiteral("same"), 1).records, QList<Product *> {renamed});
}

// --- Attribute round trips -------------------------------------------------------------------------------

struct ListCase
{
    // Test name suffix used by the instantiation.
    const char *name;
    // nullopt means the attribute is absent, unlike an empty list.
    std::optional<QStringList> value;
};

class ListRoundTrip
    : public StoreFixture
    , public ::testing::WithParamInterface<ListCase>
{ };

// Absent, an empty list and a list holding one empty text must each read back as they were set
// after a restart, and never as one another.
TEST_P(ListRoundTrip, AbsentAndEmptyStayApartAcrossRestart)
{
    const ListCase &c = GetParam();
    Product *product = addScan(QStringLiteral("list"))->products();
    // Two list attributes get the same value, so neither can pass by a column default alone.
    product->setAdditives_tags(c.value);
    product->setLabels(c.value);
    ASSERT_TRUE(context()->save().ok());
    reopen();
    const auto found = context()->fetchProductsByCode(QStringLiteral("list"), 1).records;
    ASSERT_EQ(found.size(), 1);
    // Compares optionals, so absent against empty is a failure and not a match.
    EXPECT_EQ(found.front()->additives_tags(), c.value);
    EXPECT_EQ(found.front()->labels(), c.value);
    EXPECT_EQ(found.front()->ingredients_analysis_tags(), std::nullopt); // never set
    // facts() reports the list just as the accessor does.
    EXPECT_EQ(found.front()->facts().labels, c.value);
}

// Escapes covers quotes, a backslash, a newline, non-ASCII text and the word null, which must come
// back as the text "null" and not as absent.
INSTANTIATE_TEST_SUITE_P(Store, ListRoundTrip,
    ::testing::Values(ListCase {"Absent", std::nullopt}, ListCase {"Empty", QStringList {}},
        ListCase {"OneEmptyText", QStringList {QString()}},
        ListCase {"Texts", QStringList {QStringLiteral("en:e322"), QStringLiteral("en:vegan")}},
        ListCase {"Escapes",
            QStringList {QStringLiteral("say \"hi\"\\"), QStringLiteral("a\nb"), QStringLiteral("café 🌱"),
                QStringLiteral("null")}}),
    [](const auto &info) { return std::string(info.param.name); });

// Text, image and nutrient attributes keep absent apart from empty across a restart. The stored
// values must also survive edits to other attributes.
TEST_F(ListRoundTrip, TextsImageAndNutrientsKeepAbsentEmptyAndValues)
{
    ScannedProduct *entry = addScan(QStringLiteral("texts"));
    Product *product = entry->products();
    product->setBrands(QString()); // present but empty
    product->setIngredients(QStringLiteral("sugar, palm oil, 'quoted'; DROP TABLE Product"));
    // The explicit length keeps the bytes after the embedded zero, which the plain char*
    // constructor would cut off.
    product->setImageData(QByteArray("\x89PNG\0\1", 6));
    // A product with no history entry and no nutrient record, so it reads back with none.
    Product *bare = context()->createProduct();
    bare->setCode(QStringLiteral("bare"));
    // An empty image counts as present, unlike nullopt.
    bare->setImageData(QByteArray());
    product->nutriments()->setEnergy_kcal(539.0);
    product->nutriments()->setSaturated_fat(-0.25);
    // The entry's id is taken before the save and compared after reopen, so a save must not assign
    // a new one.
    const QUuid entryId = *entry->id();
    ASSERT_TRUE(context()->save().ok());
    reopen();

    Product *read = context()->fetchProductsByCode(QStringLiteral("texts"), 1).records.front();
    EXPECT_EQ(read->brands(), QString());
    EXPECT_TRUE(read->brands().has_value());
    EXPECT_EQ(read->categories(), std::nullopt);
    EXPECT_EQ(read->ingredients(), QStringLiteral("sugar, palm oil, 'quoted'; DROP TABLE Product"));
    EXPECT_EQ(read->imageData(), QByteArray("\x89PNG\0\1", 6));
    ASSERT_NE(read->nutriments(), nullptr);
    EXPECT_EQ(read->nutriments()->energy_kcal(), 539.0);
    EXPECT_EQ(read->nutriments()->saturated_fat(), -0.25);
    // 12.5 and 0 come from the nutrient record addScan made, which the edits above left alone.
    EXPECT_EQ(read->nutriments()->sugars(), 12.5);
    EXPECT_EQ(read->nutriments()->fiber(), 0.0);
    ASSERT_TRUE(read->facts().nutriments.has_value());
    EXPECT_EQ(read->facts().nutriments->energy_kcal, 539.0);

    Product *readBare = context()->fetchProductsByCode(QStringLiteral("bare"), 1).records.front();
    EXPECT_EQ(readBare->imageData(), QByteArray());
    EXPECT_TRUE(readBare->imageData().has_value());
    // No nutrient record was linked, so both the accessor and facts() show none.
    EXPECT_EQ(readBare->nutriments(), nullptr);
    EXPECT_FALSE(readBare->facts().nutriments.has_value());
    // The entry keeps the id it had before the save.
    EXPECT_EQ(context()->fetchScannedProducts().records.front()->id(), entryId);

    // Changing other attributes leaves the unread image alone; clearing the image removes it.
    read = context()->fetchProductsByCode(QStringLiteral("texts"), 1).records.front();
    read->setStores(QStringLiteral("corner shop"));
    // Setting nullopt removes the image, whereas the empty QByteArray it held counted as present.
    readBare->setImageData(std::nullopt);
    ASSERT_TRUE(context()->save().ok());
    reopen();
    read = context()->fetchProductsByCode(QStringLiteral("texts"), 1).records.front();
    EXPECT_EQ(read->stores(), QStringLiteral("corner shop"));
    // The image survives a save of the same product that changed only its stores text.
    EXPECT_EQ(read->imageData(), QByteArray("\x89PNG\0\1", 6));
    EXPECT_EQ(context()->fetchProductsByCode(QStringLiteral("bare"), 1).records.front()->imageData(), std::nullopt);
}

// Text that is not a JSON array of strings reads as absent, and an unrelated change must not write
// that absent back over the stored text.
TEST_F(ListRoundTrip, UnreadableStoredListReadsAbsentAndIsNotOverwritten)
{
    addScan(QStringLiteral("odd"));
    ASSERT_TRUE(context()->save().ok());
    const QStringList stored {QStringLiteral("{\"a\":1}"), QStringLiteral("[1,2]"), QStringLiteral("not json")};
    // Writes the three texts straight into the file, bypassing the context, and the reopen below
    // then reads the product fresh from them.
    ASSERT_TRUE(sql(QStringLiteral("UPDATE Product SET additives_tags = '%1', labels = '%2', "
                                   "ingredients_analysis_tags = '%3'")
                        .arg(stored[0], stored[1], stored[2])));
    // Without this, the context would keep showing the objects it already had instead of reading
    // the altered row.
    reopen();
    Product *product = context()->fetchProductsByCode(QStringLiteral("odd"), 1).records.front();
    EXPECT_EQ(product->additives_tags(), std::nullopt);
    EXPECT_EQ(product->labels(), std::nullopt);
    EXPECT_EQ(product->ingredients_analysis_tags(), std::nullopt);

    product->setProduct_name(QStringLiteral("renamed"));
    ASSERT_TRUE(context()->save().ok());
    // Saving the renamed product left both list columns exactly as they were stored.
    EXPECT_EQ(sqlValue(QStringLiteral("SELECT additives_tags FROM Product")).toString(), stored[0]);
    EXPECT_EQ(sqlValue(QStringLiteral("SELECT labels FROM Product")).toString(), stored[1]);
}

// A setter emits its change signal only when the value differs, and absent versus empty counts as
// a difference.
TEST_F(ListRoundTrip, SettersSignalChangesOnlyWhenTheValueChanges)
{
    Product *product = addScan(QStringLiteral("signals"))->products();
    int names = 0;
    int labels = 0;
    QObject::connect(product, &Product::product_nameChanged, product, [&names] { ++names; });
    QObject::connect(product, &Product::labelsChanged, product, [&labels] { ++labels; });
    product->setProduct_name(QStringLiteral("Product")); // same as before
    product->setProduct_name(QStringLiteral("Other"));
    product->setLabels(QStringList {});
    product->setLabels(QStringList {});
    product->setLabels(std::nullopt);
    EXPECT_EQ(names, 1);
    // The first empty list and the return to absent each emit, and the repeated empty list does
    // not, which gives two.
    EXPECT_EQ(labels, 2);
    EXPECT_EQ(product->property("product_name").toString(), QStringLiteral("Other"));
    EXPECT_EQ(product->property("categories").toString(), QString()); // absent reads empty in QML
}

// --- Which nutrient values were given -------------------------------------------------------------------

class GivenValues : public StoreFixture
{ };

// A value that was never set is kept as not given, which is different from a stated zero. Both
// facts survive a save and a restart.
TEST_F(GivenValues, AValueLeftOutStaysLeftOutAcrossSaveAndRestart)
{
    using Value = Nutriments::Value;
    Nutriments *nutriments = addScan(QStringLiteral("some"))->products()->nutriments(); // sugars 12.5
    nutriments->setAlcohol(0); // a stated 0
    // A record with no values, linked to a product that has no history entry, checks that such a
    // row is written with nothing given.
    Nutriments *none = context()->createNutriments();
    context()->createProduct()->setNutriments(none);
    EXPECT_FALSE(none->givesAnyValue());
    ASSERT_TRUE(context()->save().ok());
    reopen();

    const Nutriments *read = context()->fetchProductsByCode(QStringLiteral("some"), 1).records.front()->nutriments();
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->isGiven(Value::sugars));
    EXPECT_TRUE(read->isGiven(Value::alcohol));
    EXPECT_FALSE(read->isGiven(Value::fat));
    EXPECT_EQ(read->givenValue(Value::fat), std::nullopt);
    EXPECT_EQ(read->givenValue(Value::alcohol), 0.0);
    // given = 0 marks a row that gives no value, and only the empty record qualifies, since "some"
    // gives sugars and alcohol.
    EXPECT_EQ(sqlValue(QStringLiteral("SELECT COUNT(*) FROM Nutriments WHERE given = 0")).toInt(), 1);
}

// A store file of the schema before given values were kept: its rows open with their values, each counting as
// given, except a record of nothing but zeros, which is how that schema kept an answer without values.
TEST_F(GivenValues, RowsOfAnOlderStoreKeepTheirValuesAndReadAsGiven)
{
    using Value = Nutriments::Value;
    addScan(QStringLiteral("filled"), QStringLiteral("Filled")); // sugars 12.5, the rest 0
    addScan(QStringLiteral("zeros"), QStringLiteral("Zeros"))->products()->nutriments()->setSugars(0);
    ASSERT_TRUE(context()->save().ok());
    // Releases the fixture's store so the file can be changed through a separate controller.
    m_store.reset();
    {
        // The scope closes this controller before open() loads the altered file.
        PersistenceController older(storePath());
        ASSERT_TRUE(older.isLoaded());
        QSqlQuery query(older.database());
        // Dropping the given column and setting user_version to 1 makes the file look like the
        // older schema.
        ASSERT_TRUE(query.exec(QStringLiteral("ALTER TABLE Nutriments DROP COLUMN given")))
            << query.lastError().text().toStdString();
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA user_version = 1")));
    }
    open();
    // Opening migrated the file to the latest version.
    EXPECT_EQ(StoreMigrations::storedVersion(m_store->database()), StoreMigrations::latestVersion());
    EXPECT_EQ(names(context()->fetchScannedProducts().records), (QStringList {"Filled", "Zeros"}));

    Nutriments *filled = context()->fetchProductsByCode(QStringLiteral("filled"), 1).records.front()->nutriments();
    Nutriments *zeros = context()->fetchProductsByCode(QStringLiteral("zeros"), 1).records.front()->nutriments();
    ASSERT_NE(filled, nullptr);
    ASSERT_NE(zeros, nullptr);
    // A migrated row has no stored mask, so whether a value is given follows from its values.
    EXPECT_EQ(filled->givenMask(), std::nullopt);
    EXPECT_EQ(filled->sugars(), 12.5);
    EXPECT_TRUE(filled->isGiven(Value::sugars));
    EXPECT_TRUE(filled->isGiven(Value::alcohol));
    // All of this record's values are zero, so it reads as giving nothing, as the older schema
    // meant it.
    EXPECT_FALSE(zeros->givesAnyValue());

    // A change writes down what the older row was read as, so the next start reads it alike.
    filled->setSalt(1.5);
    // The first change to each record writes a mask that keeps how it was read, plus the new
    // value.
    zeros->setFat(3);
    ASSERT_TRUE(context()->save().ok());
    reopen();
    filled = context()->fetchProductsByCode(QStringLiteral("filled"), 1).records.front()->nutriments();
    zeros = context()->fetchProductsByCode(QStringLiteral("zeros"), 1).records.front()->nutriments();
    EXPECT_TRUE(filled->isGiven(Value::alcohol));
    EXPECT_EQ(filled->salt(), 1.5);
    EXPECT_TRUE(zeros->isGiven(Value::fat));
    // Only fat counts for the zeros record, so its sugars of 0 stays not given after the mask is
    // written.
    EXPECT_FALSE(zeros->isGiven(Value::sugars));
    // Both migrated rows now carry a mask, so no row is left to be read the older way.
    EXPECT_EQ(sqlValue(QStringLiteral("SELECT COUNT(*) FROM Nutriments WHERE given IS NULL")).toInt(), 0);
}

// The column converter reads back only a JSON array of strings, and anything else becomes absent.
TEST(StringListColumn, ReadsBackOnlyAnArrayOfStrings)
{
    struct Case
    {
        // The column value as the database would return it.
        QVariant stored;
        std::optional<QStringList> expected;
    };
    // The second case is a null string QVariant, which reads like no value. The padded array is
    // accepted, while empty text, a bare string, an object, nested or non-string elements, and a
    // truncated array are not.
    const Case cases[] = {
        {QVariant(), std::nullopt},
        {QVariant(QMetaType::fromType<QString>()), std::nullopt},
        {QStringLiteral("[]"), QStringList {}},
        {QStringLiteral(" [\"a\", \"\"] "), QStringList {QStringLiteral("a"), QString()}},
        {QStringLiteral("[\"a\",1]"), std::nullopt},
        {QStringLiteral("[null]"), std::nullopt},
        {QStringLiteral("[[\"a\"]]"), std::nullopt},
        {QStringLiteral("{\"a\":\"b\"}"), std::nullopt},
        {QStringLiteral("\"a\""), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("[\"a\""), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        EXPECT_EQ(StringArrayToDataTransformer::reverseTransformedValue(c.stored), c.expected);
    }
    // Writing: absent binds NULL, present (even empty) binds text that reads back the same.
    EXPECT_TRUE(StringArrayToDataTransformer::transformedValue(std::nullopt).toString().isNull());
    // A quote and an empty text must both survive the trip.
    const QStringList list {QStringLiteral("x\"y"), QString()};
    EXPECT_EQ(
        StringArrayToDataTransformer::reverseTransformedValue(StringArrayToDataTransformer::transformedValue(list)),
        list);
}

// --- Failing saves ---------------------------------------------------------------------------------------

// A trigger makes one kind of write fail inside the save's transaction, as a full disk or I/O error would.
struct FailureCase
{
    // Test name suffix used by the instantiation.
    const char *name;
    // Placed between CREATE TEMP TRIGGER and BEGIN to choose which write fails.
    const char *trigger;
};

// Used both as a parameterised suite and, below, as a plain fixture for a TEST_F.
class FailedSave
    : public StoreFixture
    , public ::testing::WithParamInterface<FailureCase>
{ };

// A failed save must roll back its whole transaction and leave the context as it was, with
// inserts, edits and deletions all still pending. The next save then writes them.
TEST_P(FailedSave, KeepsEveryChangePendingAndALaterSaveWritesThem)
{
    const FailureCase &c = GetParam();
    ScannedProduct *edited = addScan(QStringLiteral("edited"), QStringLiteral("before"));
    ScannedProduct *doomed = addScan(QStringLiteral("doomed"));
    ASSERT_TRUE(context()->save().ok());

    ScannedProduct *fresh = addScan(QStringLiteral("fresh"), QStringLiteral("new scan"));
    edited->products()->setProduct_name(QStringLiteral("after"));
    context()->deleteRecord(doomed);
    // A TEMP trigger belongs to this connection only, and RAISE(ABORT, ...) fails the statement
    // with the given message, which the save reports in its error.
    ASSERT_TRUE(sql(QStringLiteral("CREATE TEMP TRIGGER failing %1 BEGIN SELECT RAISE(ABORT, 'disk is full'); END")
                        .arg(QString::fromLatin1(c.trigger))));

    // Every pending kind of write is queued, so whichever one the trigger hits fails the whole
    // save.
    const SaveResult failed = context()->save();
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error.contains(QStringLiteral("disk is full"))) << failed.error.toStdString();
    EXPECT_TRUE(context()->hasChanges());
    EXPECT_TRUE(fresh->isInserted());
    EXPECT_TRUE(edited->products()->isUpdated());
    EXPECT_TRUE(doomed->isDeleted());
    // Nothing of the failed transaction reached the file.
    EXPECT_EQ(sqlValue(QStringLiteral("SELECT COUNT(*) FROM ScannedProduct")).toInt(), 2);
    // The fresh product was not inserted either.
    EXPECT_EQ(sqlValue(QStringLiteral("SELECT COUNT(*) FROM Product WHERE code = 'fresh'")).toInt(), 0);
    EXPECT_EQ(sqlValue(QStringLiteral("SELECT product_name FROM Product WHERE code = 'edited'")).toString(),
        QStringLiteral("before"));
    // The context still shows the unsaved state.
    EXPECT_EQ(names(context()->fetchScannedProducts().records),
        (QStringList {QStringLiteral("after"), QStringLiteral("new scan")}));

    // With the trigger gone, the same pending changes must save in full.
    ASSERT_TRUE(sql(QStringLiteral("DROP TRIGGER failing")));
    ASSERT_TRUE(context()->save().ok());
    EXPECT_FALSE(context()->hasChanges());
    reopen();
    EXPECT_EQ(names(context()->fetchScannedProducts().records),
        (QStringList {QStringLiteral("after"), QStringLiteral("new scan")}));
    // The deletion kept through the failed save is now final.
    EXPECT_TRUE(context()->fetchProductsByCode(QStringLiteral("doomed")).records.isEmpty());
}

// Cascade fails only on the Nutriments delete that follows from removing the doomed entry and its
// last product.
INSTANTIATE_TEST_SUITE_P(Store, FailedSave,
    ::testing::Values(FailureCase {"Insert", "BEFORE INSERT ON ScannedProduct"},
        FailureCase {"Update", "BEFORE UPDATE ON Product"}, FailureCase {"Delete", "BEFORE DELETE ON ScannedProduct"},
        FailureCase {"Cascade", "BEFORE DELETE ON Nutriments"}),
    [](const auto &info) { return std::string(info.param.name); });

// Setters refuse values and links that could never be written, return false and keep the old
// value, so a refused value never reaches a save.
TEST_F(FailedSave, BadValuesAndLinksAreRefusedSoLaterSavesStillWork)
{
    ScannedProduct *entry = addScan(QStringLiteral("bad"));
    Nutriments *nutriments = entry->products()->nutriments();
    // NaN and both infinities are all refused.
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
             -std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(nutriments->setFat(bad));
    }
    // fat keeps the 0 that addScan's record had.
    EXPECT_EQ(nutriments->fat(), 0.0);

    // A record of another store, and a deleted one, cannot be linked: the link could never be written.
    QTemporaryDir otherDir;
    // A second store with its own file, whose records the first context must not link to.
    PersistenceController other(otherDir.filePath(QStringLiteral("other.sqlite")));
    Product *foreign = other.viewContext()->createProduct();
    // Linking to a product of another store fails.
    EXPECT_FALSE(entry->setProducts(foreign));
    Product *deleted = context()->createProduct();
    context()->deleteRecord(deleted);
    // Linking to a product that is pending deletion fails as well.
    EXPECT_FALSE(entry->setProducts(deleted));
    // A refused link leaves the product's current nutrient record in place.
    EXPECT_FALSE(entry->products()->setNutriments(other.viewContext()->createNutriments()));
    EXPECT_EQ(entry->products()->nutriments(), nutriments);

    ASSERT_TRUE(context()->save().ok());
    addScan(QStringLiteral("next"));
    // The refused attempts left nothing behind that would break a later save.
    EXPECT_TRUE(context()->save().ok());
    reopen();
    EXPECT_EQ(context()->fetchScannedProducts().records.size(), 2);
}

// --- Many history entries, one product -------------------------------------------------------------------

class SharedProduct : public StoreFixture
{ };

// Several history entries can share one stored product. Deleting one keeps the product for the
// others, and deleting the last removes the product, its nutrients and its image.
TEST_F(SharedProduct, ASecondEntryNeverTakesTheProductFromTheFirst)
{
    ScannedProduct *first = addScan(QStringLiteral("5000112637922"), QStringLiteral("cola"));
    first->products()->setImageData(QByteArray(2048, 'i'));
    ASSERT_TRUE(context()->save().ok());
    reopen();

    // An offline re-scan: a new entry for the stored product.
    Product *stored = context()->fetchProductsByCode(QStringLiteral("5000112637922"), 1).records.front();
    // The new entry is linked to the stored product rather than to a copy.
    ScannedProduct *again = context()->createScannedProduct();
    again->setUserDefaultsKey(QStringLiteral("SomeUserDefaultsKey"));
    // setProducts returns whether the link was accepted.
    ASSERT_TRUE(again->setProducts(stored));
    ASSERT_TRUE(context()->save().ok());
    reopen();

    auto entries = context()->fetchScannedProducts().records;
    ASSERT_EQ(entries.size(), 2);
    ASSERT_NE(entries[0]->products(), nullptr);
    // Both entries lead to the same object after reopen.
    EXPECT_EQ(entries[0]->products(), entries[1]->products());
    // The file holds one Product row, not one per entry.
    EXPECT_EQ(sqlValue(QStringLiteral("SELECT COUNT(*) FROM Product")).toInt(), 1);

    // Deleting one entry keeps the product for the other; deleting the last one removes it.
    context()->deleteRecord(entries[0]);
    ASSERT_TRUE(context()->save().ok());
    reopen();
    entries = context()->fetchScannedProducts().records;
    ASSERT_EQ(entries.size(), 1);
    ASSERT_NE(entries[0]->products(), nullptr);
    EXPECT_EQ(entries[0]->products()->product_name(), QStringLiteral("cola"));
    EXPECT_EQ(entries[0]->products()->nutriments()->sugars(), 12.5);
    // The 2048-byte image is still whole after the other entry was deleted.
    EXPECT_EQ(entries[0]->products()->imageData(), QByteArray(2048, 'i'));

    context()->deleteRecord(entries[0]);
    ASSERT_TRUE(context()->save().ok());
    // Deleting the last entry removed the product together with its nutrient and image rows.
    EXPECT_EQ(sqlValue(QStringLiteral("SELECT COUNT(*) FROM Product")).toInt(), 0);
    EXPECT_EQ(sqlValue(QStringLiteral("SELECT COUNT(*) FROM Nutriments")).toInt(), 0);
    EXPECT_EQ(sqlValue(QStringLiteral("SELECT COUNT(*) FROM ProductImage")).toInt(), 0);
}

// A product that no entry links to is left alone when some other entry is deleted.
TEST_F(SharedProduct, AProductWithoutAnyEntryIsNeverRemovedByAnUnrelatedDeletion)
{
    // Created directly, with no history entry pointing at it.
    Product *standalone = context()->createProduct();
    standalone->setCode(QStringLiteral("alone"));
    ScannedProduct *entry = addScan(QStringLiteral("other"));
    ASSERT_TRUE(context()->save().ok());
    context()->deleteRecord(entry);
    ASSERT_TRUE(context()->save().ok());
    reopen();
    // The standalone product is still found after the save and restart.
    EXPECT_EQ(context()->fetchProductsByCode(QStringLiteral("alone")).records.size(), 1);
}

// --- A product outside the store ------------------------------------------------------------------------

class DetachedProduct : public StoreFixture
{ };

// The allergen choice opened from settings searches an empty product of its own. Opened and closed any number
// of times, it must never leave a row behind for the next save to write.
TEST_F(DetachedProduct, IsNeverWrittenLinkedOrFoundWhateverTheStoreDoesNext)
{
    // owner is the parent of the detached products and deletes them when it goes out of scope.
    QObject owner;
    QList<Product *> placeholders;
    // Three openings give three placeholders.
    for (int opening = 0; opening < 3; ++opening)
        placeholders.append(Product::createDetached(&owner));
    // Creating detached products leaves the context with no pending work.
    EXPECT_FALSE(context()->hasChanges());

    Product *placeholder = placeholders.front();
    // A detached product has no context, so no save can reach it.
    EXPECT_EQ(placeholder->context(), nullptr);
    EXPECT_FALSE(placeholder->isInserted());
    EXPECT_TRUE(placeholder->objectIdentifier().startsWith(QStringLiteral("ostrel://store/Product/")));
    // Each placeholder gets its own identifier.
    EXPECT_NE(placeholders.at(1)->objectIdentifier(), placeholder->objectIdentifier());

    // Empty, and kept empty: a change could never be written, and no history entry or nutrient record takes it.
    const ProductFacts facts = placeholder->facts();
    // Every fact starts absent.
    EXPECT_FALSE(facts.code || facts.product_name || facts.ingredients || facts.allergens || facts.labels);
    // Setters are ignored on a detached product, so even an empty code stays absent.
    placeholder->setCode(QStringLiteral(""));
    placeholder->setIngredients(QStringLiteral("milk"));
    EXPECT_FALSE(placeholder->code().has_value());
    EXPECT_FALSE(placeholder->ingredients().has_value());
    ScannedProduct *entry = addScan(QStringLiteral("4000417025005"));
    // Neither an entry nor a nutrient record can be linked to the placeholder, in either
    // direction.
    EXPECT_FALSE(entry->setProducts(placeholder));
    EXPECT_FALSE(placeholder->setNutriments(entry->products()->nutriments()));

    // The next save (a lookup's, here) writes the lookup's product and nothing else, now and after a restart.
    ASSERT_TRUE(context()->save().ok());
    EXPECT_FALSE(context()->hasChanges());
    // Only the lookup's product was written.
    EXPECT_EQ(sqlValue(QStringLiteral("SELECT COUNT(*) FROM Product")).toInt(), 1);
    // No row with an empty code exists, so the placeholder's blank code never reached the file.
    EXPECT_TRUE(context()->fetchProductsByCode(QStringLiteral("")).records.isEmpty());
    reopen();
    EXPECT_EQ(sqlValue(QStringLiteral("SELECT COUNT(*) FROM Product")).toInt(), 1);
    EXPECT_EQ(context()->fetchScannedProducts().records.size(), 1);
}

// --- No store --------------------------------------------------------------------------------------------

TEST(StoreWithoutFile, FetchAndSaveFailWithAReasonWhileRecordsStayInMemory)
{
    // A default-constructed QSqlDatabase is not a valid connection, so the context has no store to
    // use.
    StoreContext context {QSqlDatabase()};
    EXPECT_FALSE(context.hasStore());
    Product *product = context.createProduct();
    product->setCode(QStringLiteral("1"));
    EXPECT_FALSE(context.fetchScannedProducts().ok());
    EXPECT_FALSE(context.fetchProductsByCode(QStringLiteral("1")).ok());
    const SaveResult result = context.save();
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error.isEmpty());
    // The failed save keeps the product pending in memory.
    EXPECT_TRUE(product->isInserted());
}

} // namespace
} // namespace ostrel
