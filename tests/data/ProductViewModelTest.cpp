/*
 * Exercises ProductViewModel over the fixture's temporary store and settings files. The tests
 * cover the pop-up flag and its cause, reading and writing the theme, history order, deletion by
 * position, comparison picks, delayed allergy results, and the products and saved identifiers made
 * from ingredient scans. Writes are made to fail on purpose by a temporary SQL trigger, and
 * restart() reopens the store file under a new model, to prove what reached disk rather than
 * memory. Table rows that need an empty history give each row its own store file.
 */
#include "ProductViewModelFixture.h"

#include "data/SavedProductIdentifiers.h"
#include "data/SettingsKeys.h"
#include "data/StoreContext.h"

#include <QRegularExpression>

namespace ostrel::test {
namespace {

class ProductViewModelTest : public ProductViewModelFixture
{
protected:
    /// Saves one ingredient-scan entry per text, oldest first, and returns their products.
    QList<Product *> scanEntries(ProductViewModel &model, const QStringList &texts)
    {
        QList<Product *> products;
        for (const QString &text : texts)
            products.append(model.saveIngredientScan(text, text));
        return products;
    }

    static QStringList codesOf(const QList<ScannedProduct *> &entries)
    {
        QStringList codes;
        for (const ScannedProduct *entry : entries)
            codes.append(entry->products() ? entry->products()->codeOrEmpty() : QStringLiteral("<none>"));
        return codes;
    }
};

TEST_F(ProductViewModelTest, StartsEmptyOnAnEmptyStore)
{
    ProductViewModel &model = makeModel();
    EXPECT_TRUE(model.scannedProducts().isEmpty());
    EXPECT_EQ(model.mostRecentlyScannedProduct(), nullptr);
    EXPECT_TRUE(model.selectedProductsForComparison().isEmpty());
    EXPECT_TRUE(model.detectedAllergies().isEmpty());
    EXPECT_FALSE(model.showingPopup());
    // With nothing raised yet, the cause reads as notFound.
    EXPECT_EQ(model.popupCause(), LookupFailure::notFound);
}

// The pop-up flag and what the pop-up tells: a cause is in place before the flag rises, so the pop-up never
// comes up with the words of an earlier one; hiding keeps the words for the way out; raising the flag alone
// (the scanner's error, a screen) tells a product not found.
TEST_F(ProductViewModelTest, ThePopupTellsTheCauseItWasRaisedWith)
{
    ProductViewModel &model = makeModel();
    QList<std::pair<bool, LookupFailure>> seen; // flag and cause at each change of the flag
    // Flag and cause are recorded together at each flag change, which shows the cause was already
    // set when the flag rose.
    QObject::connect(&model, &ProductViewModel::showingPopupChanged, [&] {
        seen.append({model.showingPopup(), model.popupCause()});
    });
    int causeChanges = 0;
    QObject::connect(&model, &ProductViewModel::popupCauseChanged, [&] { ++causeChanges; });

    model.showPopup(LookupFailure::unreachable);
    // Only the cause changes here, so `seen` gets no entry for this call.
    model.showPopup(LookupFailure::errorAnswer); // already shown: only the words change
    model.setShowingPopup(false);
    EXPECT_EQ(model.popupCause(), LookupFailure::errorAnswer);
    // Raising the flag directly resets the cause to notFound before the flag changes.
    model.setShowingPopup(true);
    EXPECT_EQ(model.popupCause(), LookupFailure::notFound);

    using Seen = std::pair<bool, LookupFailure>;
    EXPECT_EQ(seen,
        (QList<Seen> {
            {true, LookupFailure::unreachable}, {false, LookupFailure::errorAnswer}, {true, LookupFailure::notFound}}));
    // Three cause changes: unreachable, errorAnswer, then notFound. Hiding the pop-up changed
    // none.
    EXPECT_EQ(causeChanges, 3);
}

TEST_F(ProductViewModelTest, ReadsTheThemeWithoutWritingItBack)
{
    struct Row
    {
        const char *name;
        std::optional<QString> stored;
        GradientColor expected;
    };
    // Names are matched case-sensitively: "purple" is not recognised and reads as White. A missing
    // key reads as Black.
    const Row rows[] = {
        {"fresh_install", std::nullopt, GradientColor::Black},
        {"purple", QStringLiteral("Purple"), GradientColor::Purple},
        {"wrong_case", QStringLiteral("purple"), GradientColor::White},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_settings->remove(backgroundGradientKey);
        if (row.stored)
            m_settings->setString(backgroundGradientKey, *row.stored);
        ProductViewModel &model = makeModel();
        EXPECT_EQ(model.selectedColor(), row.expected);
        EXPECT_EQ(model.textColor(), textColor(row.expected));
        // Reading must not store the theme it fell back on, so the key stays absent on a fresh
        // install and its text stays unchanged otherwise.
        EXPECT_EQ(m_settings->contains(backgroundGradientKey), row.stored.has_value());
        EXPECT_EQ(m_settings->stringValue(backgroundGradientKey), row.stored.value_or(QString()));
    }
}

TEST_F(ProductViewModelTest, StoresEveryThemeAssignmentAndRefusesUnknownNames)
{
    ProductViewModel &model = makeModel();
    int changed = 0;
    QObject::connect(&model, &ProductViewModel::selectedColorChanged, [&] { ++changed; });

    model.setSelectedColorName(QStringLiteral("Yellow"));
    EXPECT_EQ(m_settings->stringValue(backgroundGradientKey), QStringLiteral("Yellow"));
    // One change signal for one assignment.
    EXPECT_EQ(changed, 1);

    // Assigning the same theme writes it again (the stored text may have been changed behind the model).
    m_settings->setString(backgroundGradientKey, QStringLiteral("Blue"));
    model.setSelectedColor(GradientColor::Yellow);
    EXPECT_EQ(m_settings->stringValue(backgroundGradientKey), QStringLiteral("Yellow"));

    // "Green" is refused, so both the model's value and the stored text stay Yellow.
    model.setSelectedColorName(QStringLiteral("Green"));
    EXPECT_EQ(model.selectedColor(), GradientColor::Yellow);
    EXPECT_EQ(m_settings->stringValue(backgroundGradientKey), QStringLiteral("Yellow"));

    // A fresh model reads the stored Yellow back.
    EXPECT_EQ(makeModel().selectedColor(), GradientColor::Yellow);
}

TEST_F(ProductViewModelTest, HistoryKeepsTheStoreOrderAcrossARestart)
{
    ProductViewModel &model = makeModel();
    scanEntries(model, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_EQ(codesOf(model.scannedProducts()), (QStringList {"a", "b", "c"}));
    // Each scan is saved as it is made, so no changes are left pending.
    EXPECT_FALSE(context().hasChanges());

    EXPECT_EQ(codesOf(restart().scannedProducts()), (QStringList {"a", "b", "c"}));
}

TEST_F(ProductViewModelTest, DeletesThePositionsAsTheyWereWhenTheCallBegan)
{
    struct Row
    {
        const char *name;
        QList<int> positions;
        QStringList remaining;
    };
    // Positions refer to the list before any removal. With a, b, c, the row {0, 2} removes a and c
    // rather than index 2 of a shrunken list. Repeated and out-of-range positions are skipped, so
    // {-1, 3, 1} removes only b.
    const Row rows[] = {
        {"first_and_third", {0, 2}, {"b"}},
        {"unsorted_and_repeated", {2, 0, 2}, {"b"}},
        {"outside_the_list_ignored", {-1, 3, 1}, {"a", "c"}},
        {"nothing", {}, {"a", "b", "c"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh store file per row, so each restart begins with an empty history.
        m_storeFile = QLatin1String(row.name) + QStringLiteral(".sqlite");
        ProductViewModel &model = restart();
        ASSERT_TRUE(model.scannedProducts().isEmpty());
        scanEntries(model, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});

        model.deleteProducts(row.positions);
        EXPECT_EQ(codesOf(model.scannedProducts()), row.remaining);
        EXPECT_EQ(codesOf(restart().scannedProducts()), row.remaining);
    }
}

TEST_F(ProductViewModelTest, AFailedDeletionHidesTheEntriesAndALaterSaveWritesIt)
{
    ProductViewModel &model = makeModel();
    scanEntries(model, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});

    // The trigger aborts every DELETE on ScannedProduct until allowWrites() drops it.
    refuseWrites(QStringLiteral("DELETE"), QStringLiteral("ScannedProduct"));
    model.deleteProducts({0, 2});
    EXPECT_EQ(consoleLinesStartingWith(QStringLiteral("Could not delete product: ")).size(), 1);
    // The failed write is logged once, yet the entries already leave the list and stay pending in
    // the context.
    EXPECT_EQ(codesOf(model.scannedProducts()), (QStringList {"b"}));
    EXPECT_TRUE(context().hasChanges());

    allowWrites();
    EXPECT_TRUE(model.saveContext());
    EXPECT_EQ(codesOf(restart().scannedProducts()), (QStringList {"b"}));
}

TEST_F(ProductViewModelTest, AFailedSaveKeepsTheHistoryAndTheChangesPending)
{
    ProductViewModel &model = makeModel();
    scanEntries(model, {QStringLiteral("a")});
    refuseWrites(QStringLiteral("INSERT"), QStringLiteral("ScannedProduct"));

    // The product is still returned and kept in the history although the INSERT failed.
    Product *kept = model.saveIngredientScan(QStringLiteral("b"), QStringLiteral("milk"));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(consoleLinesStartingWith(QStringLiteral("Could not save product: ")).size(), 1);
    // Not reloaded: the new entry is at the newest end, where the store keeps it.
    EXPECT_EQ(codesOf(model.scannedProducts()), (QStringList {"a", "b"}));
    EXPECT_TRUE(context().hasChanges());

    allowWrites();
    EXPECT_TRUE(model.saveContext());
    EXPECT_EQ(codesOf(restart().scannedProducts()), (QStringList {"a", "b"}));
}

TEST_F(ProductViewModelTest, ComparisonKeepsTheTwoNewestPicks)
{
    ProductViewModel &model = makeModel();
    const QList<Product *> p = scanEntries(model, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    struct Row
    {
        const char *name;
        QList<int> picks;
        QList<int> expected;
    };
    // At most two picks are kept and the oldest is dropped, so {0, 1, 2, 0} ends with c then a.
    // The same product may fill both places.
    const Row rows[] = {
        {"three_picks", {0, 1, 2}, {1, 2}},
        {"same_product_twice", {0, 0}, {0, 0}},
        {"one_pick", {2}, {2}},
        {"four_picks", {0, 1, 2, 0}, {2, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Clearing happens before the counter connects, so the reset is not counted.
        model.setSelectedProductsForComparison({});
        int changed = 0;
        const QMetaObject::Connection counting
            = QObject::connect(&model, &ProductViewModel::selectedProductsForComparisonChanged, [&] { ++changed; });
        for (const int pick : row.picks)
            model.addToComparison(p.at(pick));
        QList<Product *> expected;
        for (const int index : row.expected)
            expected.append(p.at(index));
        EXPECT_EQ(model.selectedProductsForComparison(), expected);
        // Each pick emits exactly one change, even when it pushes an older pick out.
        EXPECT_EQ(changed, row.picks.size());
        QObject::disconnect(counting);
    }
    // A null product is ignored, leaving the two picks from the last row.
    model.addToComparison(nullptr);
    EXPECT_EQ(model.selectedProductsForComparison().size(), 2);
}

TEST_F(ProductViewModelTest, ComparisonDropsPicksWhoseProductLeftTheHistory)
{
    // History a, b, c, then an offline re-scan of "b" (a fourth entry, same stored product); a and b picked.
    struct Row
    {
        const char *name;
        QList<int> deleted; // positions in the history a, b, c, b
        bool refuseDeletion;
        QStringList picked; // codes still picked afterwards, oldest first
    };
    // A pick is dropped only when no remaining entry points at its product. Deleting position 1
    // still leaves entry 3 for b, so both picks stay, while {0, 1, 3} removes every entry of a and
    // b.
    const Row rows[] = {
        {"first_pick_deleted", {0}, false, {"b"}},
        {"both_picks_deleted", {0, 1, 3}, false, {}},
        {"one_of_two_entries_of_a_pick_deleted", {1}, false, {"a", "b"}},
        {"other_entry_deleted", {2}, false, {"a", "b"}},
        {"failed_deletion_still_hides_the_pick", {0}, true, {"b"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_storeFile = QLatin1String(row.name) + QStringLiteral(".sqlite");
        ProductViewModel &model = restart();
        const QList<Product *> p = scanEntries(model, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // The offline lookup of a code already stored appends a fourth entry for the existing
        // product b, as the next assertions check.
        m_reachability.setReachable(false);
        LookupRecord rescan;
        model.fetchProduct(QStringLiteral("b"), rescan.callback());
        ASSERT_TRUE(waitUntil([&] { return rescan.calls == 1; }));
        m_reachability.setReachable(true);
        ASSERT_EQ(model.scannedProducts().size(), 4);
        ASSERT_EQ(model.scannedProducts().at(3)->products(), p.at(1));
        model.addToComparison(p.at(0));
        model.addToComparison(p.at(1));

        // Whoever reacts to the new history must already see the trimmed selection.
        QList<Product *> seenWithHistory;
        // Captures the selection at the moment the history change is announced, to show it is
        // trimmed first.
        const QMetaObject::Connection watching = QObject::connect(&model, &ProductViewModel::scannedProductsChanged,
            [&] { seenWithHistory = model.selectedProductsForComparison(); });
        // Even a deletion the store refuses hides the entries, so the pick must go all the same.
        if (row.refuseDeletion)
            refuseWrites(QStringLiteral("DELETE"), QStringLiteral("ScannedProduct"));
        model.deleteProducts(row.deleted);
        if (row.refuseDeletion)
            allowWrites();
        QObject::disconnect(watching);

        QStringList picked;
        for (const Product *product : model.selectedProductsForComparison())
            picked.append(product->codeOrEmpty());
        EXPECT_EQ(picked, row.picked);
        EXPECT_EQ(seenWithHistory, model.selectedProductsForComparison());
        // No remaining pick may be an object marked as deleted.
        for (const Product *product : model.selectedProductsForComparison())
            EXPECT_FALSE(product->isDeleted());
        model.setSelectedProductsForComparison({});
    }
}

TEST_F(ProductViewModelTest, AllergiesArePublishedInALaterTurnAndReplaceThePreviousResult)
{
    ProductViewModel &model = makeModel();
    Product *withEgg = model.saveIngredientScan(QStringLiteral("1"), QStringLiteral("sugar, egg yolk"));
    Product *plain = model.saveIngredientScan(QStringLiteral("2"), QStringLiteral("sugar"));
    // One chosen group: the settings file keeps a one-element list as a plain text.
    m_settings->setStringList(selectedAllergiesKey, {QStringLiteral("Eggs")});
    SettingsStore reread(m_settings->filePath());
    // A second SettingsStore rereads the same file, so the one-element list is read back as it was
    // written to disk. This model is given no lookup client and no reachability.
    ProductViewModel second(m_store->viewContext(), &reread, nullptr, nullptr);

    second.detectAllergies(withEgg);
    // Nothing is published within the call itself. The result arrives in a later turn of the event
    // loop.
    EXPECT_TRUE(second.detectedAllergies().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !second.detectedAllergies().isEmpty(); }));
    EXPECT_EQ(second.detectedAllergies(),
        (QMap<QString, QString> {{QStringLiteral("Eggs"), QStringLiteral("Found in ingredients: Eggs")}}));
    EXPECT_EQ(second.detectedAllergiesMap().value(QStringLiteral("Eggs")).toString(),
        QStringLiteral("Found in ingredients: Eggs"));

    // A product without egg replaces the earlier result with an empty map.
    second.detectAllergies(plain);
    ASSERT_TRUE(waitUntil([&] { return second.detectedAllergies().isEmpty(); }));
}

TEST_F(ProductViewModelTest, KeepsAnIngredientScanAsAProductOfItsOwn)
{
    struct Row
    {
        const char *name;
        std::optional<QString> barcode;
        QString scanned;
        std::optional<QString> code;
        QString ingredients;
        std::optional<QString> categories;
        QStringList tags;
    };
    // The barcode is trimmed, a blank barcode stays an empty code, and no barcode stays nullopt.
    // The ingredient text is trimmed. The nothing-found message and empty text both store empty
    // ingredients and no category. E-numbers become lowercase "en:" tags without repeats, so "E322
    // e322" gives a single en:e322.
    const Row rows[] = {
        {"flagged_words", QStringLiteral(" 4001 "), QStringLiteral("  milk E322 e322 E150a \n"), QStringLiteral("4001"),
            QStringLiteral("milk E322 e322 E150a"), QStringLiteral("Ingredient scan"),
            {QStringLiteral("en:e322"), QStringLiteral("en:e150a")}},
        {"nothing_flagged_message", QStringLiteral("4002"), QStringLiteral("No non-vegan ingredients found"),
            QStringLiteral("4002"), QString(), std::nullopt, {}},
        {"empty_text_and_blank_barcode", QStringLiteral("  "), QString(), QString(), QString(), std::nullopt, {}},
        {"no_barcode", std::nullopt, QStringLiteral("gelatine"), std::nullopt, QStringLiteral("gelatine"),
            QStringLiteral("Ingredient scan"), {}},
    };
    // The history key must be "IngredientScan-" followed by 36 uppercase hex digits and dashes.
    const QRegularExpression tagForm(QStringLiteral("^IngredientScan-[0-9A-F-]{36}$"));
    ProductViewModel &model = makeModel();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Product *received = nullptr;
        // The completion must receive the very product that is returned.
        Product *product = model.saveIngredientScan(row.barcode, row.scanned, [&](Product *p) { received = p; });
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(received, product);
        EXPECT_EQ(product->code(), row.code);
        EXPECT_EQ(product->product_name(), QStringLiteral("Ingredient scan result"));
        EXPECT_EQ(product->brands(), QStringLiteral("Ingredient scan"));
        EXPECT_EQ(product->categories(), row.categories);
        EXPECT_EQ(product->ingredients(), row.ingredients);
        EXPECT_EQ(product->additives_tags(), row.tags);
        EXPECT_EQ(product->labels(), QStringList());
        EXPECT_EQ(product->ingredients_analysis_tags(), QStringList());
        EXPECT_EQ(product->allergens(), std::nullopt);
        ASSERT_NE(product->nutriments(), nullptr);
        EXPECT_EQ(product->nutriments()->sugars(), 0.0);

        ScannedProduct *entry = model.mostRecentlyScannedProduct();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->products(), product);
        EXPECT_TRUE(entry->id().has_value());
        EXPECT_TRUE(tagForm.match(entry->userDefaultsKeyOrEmpty()).hasMatch());
        EXPECT_TRUE(model.scannedProducts().contains(entry));
    }
    // All four scans are already saved, so nothing is pending before the restart.
    EXPECT_FALSE(context().hasChanges());
    const QList<ScannedProduct *> reloaded = restart().scannedProducts();
    ASSERT_EQ(reloaded.size(), 4);
    EXPECT_EQ(reloaded.at(0)->products()->additives_tags(),
        (QStringList {QStringLiteral("en:e322"), QStringLiteral("en:e150a")}));
    // After reloading, the blank barcode is still an empty code and the missing barcode still
    // nullopt.
    EXPECT_EQ(reloaded.at(2)->products()->code(), QString());
    EXPECT_EQ(reloaded.at(3)->products()->code(), std::nullopt);
}

TEST_F(ProductViewModelTest, SavedIdentifiersOfStoredProductsAreStable)
{
    ProductViewModel &model = makeModel();
    Product *first = model.saveIngredientScan(QStringLiteral(" AbC1 "), QStringLiteral("x"));
    Product *second = model.saveIngredientScan(QStringLiteral("abc1"), QStringLiteral("y"));
    // A barcode identifier is "barcode:" plus the trimmed, lowercased code, so " AbC1 " and "abc1"
    // share one identifier.
    EXPECT_EQ(savedProductIdentifier(*first), QStringLiteral("barcode:abc1"));
    EXPECT_EQ(savedProductIdentifier(*first), savedProductIdentifier(*second));

    // Without a barcode the record's own identifier is used; it is fixed when the record is created.
    Product *unnamed = context().createProduct();
    const QString before = savedProductIdentifier(*unnamed);
    EXPECT_EQ(before, QStringLiteral("object:") + unnamed->objectIdentifier());
    ScannedProduct *entry = context().createScannedProduct();
    entry->setProducts(unnamed);
    ASSERT_TRUE(model.saveContext());
    // The object identifier must not change when the record is saved.
    EXPECT_EQ(savedProductIdentifier(*unnamed), before);

    // Each toggle adds a missing identifier to the encoded set or removes one already there.
    // Toggling second removes "barcode:abc1" because it shares first's identifier, and toggling
    // unnamed again leaves "[]".
    const QString saved = toggleSavedProduct(*unnamed, toggleSavedProduct(*first, QString()));
    EXPECT_EQ(decodeSavedProductIdentifiers(saved), (QSet<QString> {QStringLiteral("barcode:abc1"), before}));
    EXPECT_EQ(toggleSavedProduct(*second, toggleSavedProduct(*unnamed, saved)), QStringLiteral("[]"));

    const QList<ScannedProduct *> reloaded = restart().scannedProducts();
    ASSERT_EQ(reloaded.size(), 3);
    // The third reloaded entry is the unnamed record, and its identifier survives the restart.
    EXPECT_EQ(savedProductIdentifier(*reloaded.at(2)->products()), before);
}

} // namespace
} // namespace ostrel::test
