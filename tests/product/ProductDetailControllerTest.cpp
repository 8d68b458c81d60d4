#include "product/ProductDetailController.h"

#include "FixtureStoreTest.h"
#include "StoredNames.h"

#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "data/SavedProductIdentifiers.h"
#include "data/SettingsKeys.h"
#include "platform/ColourContrast.h"
#include "platform/Console.h"
#include "platform/ManualMainQueue.h"
#include "platform/SettingsStore.h"
#include "platform/ShareTarget.h"
#include "platform/Theme.h"
#include "product/CategoryPalette.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

#include <chrono>

namespace ostrel {
namespace {

using namespace std::chrono_literals;

class RecordingShare : public ShareTarget
{
public:
    void sharePicture(const QImage &picture) override { pictures.append(picture); }
    QList<QImage> pictures;
};

// A controller over the hand-made fixture products, with their store, settings and view model.
class ProductDetailControllerTest : public test::FixtureStoreTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open(fixtures::handmadeProducts()));
        m_controller.setProductViewModel(&m_store->productViewModel());
        m_controller.setSettings(&m_store->settings());
    }

    SettingsStore &settings() const { return m_store->settings(); }

    ProductDetailController m_controller;
};

TEST_F(ProductDetailControllerTest, HeaderAndSectionPredicatesFollowTheProduct)
{
    struct Case
    {
        const char *fixture;
        bool placeholderName;
        bool categories;
        bool ingredients;
        bool picture;
    };
    const Case cases[] = {
        {"vegan", false, true, true, false},
        {"no_data", true, false, false, false},
        {"markup", false, true, true, false},
    };
    for (const Case &c : cases) {
        m_controller.setProduct(product(c.fixture));
        EXPECT_EQ(m_controller.nameIsPlaceholder(), c.placeholderName) << c.fixture;
        EXPECT_EQ(m_controller.showsCategories(), c.categories) << c.fixture;
        EXPECT_EQ(m_controller.showsIngredients(), c.ingredients) << c.fixture;
        EXPECT_EQ(m_controller.imageUrl().isEmpty(), !c.picture) << c.fixture;
    }

    // Data text is handed over verbatim, markup and all: the page shows it as plain text.
    m_controller.setProduct(product("markup"));
    EXPECT_EQ(m_controller.productName(), QStringLiteral("<b>Bold</b> Salt &amp; Pepper <img src=\"x.png\">"));
    EXPECT_EQ(m_controller.categories().first(), QStringLiteral("<b>Snacks</b>"));
    EXPECT_EQ(m_controller.categories().at(1), QStringLiteral(" Salt &amp; pepper"));

    // An empty categories text still shows the (empty) chip list; an empty ingredient text shows no list.
    Product *vegan = product("vegan");
    vegan->setCategories(QString());
    vegan->setIngredients(QString());
    m_controller.setProduct(vegan);
    EXPECT_TRUE(m_controller.showsCategories());
    EXPECT_FALSE(m_controller.showsIngredients());
}

// The header is the product's title: a name with nothing to see in it gives way to the placeholder, as on every
// screen that titles a product. The name's other use, the seed of the nutrition switch's colour, is no title and
// keeps reading the stored text.
TEST_F(ProductDetailControllerTest, HeaderShowsANameWithNothingToSeeAsNoName)
{
    Product *vegan = product("vegan");
    m_controller.setProduct(vegan);
    m_store->productViewModel().setSelectedColor(GradientColor::Yellow);
    for (const test::StoredName &name : test::storedNames()) {
        SCOPED_TRACE(name.tag);
        vegan->setProduct_name(name.stored);
        EXPECT_EQ(m_controller.nameIsPlaceholder(), name.placeholder);
        EXPECT_EQ(m_controller.productName(), name.shown());
        EXPECT_EQ(vegan->product_name(), name.stored);
        EXPECT_EQ(
            m_controller.nutritionModeColor(), paletteColor(name.stored.value_or(QStringLiteral("product")), false));
    }
}

TEST_F(ProductDetailControllerTest, PictureAddressMustBeWebAddress)
{
    Product *vegan = product("vegan");
    m_controller.setProduct(vegan);
    const struct
    {
        QString stored;
        bool usable;
    } cases[] = {
        {QStringLiteral("https://images.example.org/a.jpg"), true},
        {QStringLiteral("http://127.0.0.1:8080/a.png"), true},
        {QStringLiteral("file:///etc/passwd"), false},
        {QStringLiteral("javascript:alert(1)"), false},
        {QStringLiteral("not an address"), false},
        {QString(), false},
    };
    for (const auto &c : cases) {
        vegan->setImage_url(c.stored);
        EXPECT_EQ(!m_controller.imageUrl().isEmpty(), c.usable) << c.stored.toStdString();
    }
}

TEST_F(ProductDetailControllerTest, VeganLabelBadgeLowerCasesBothSidesAndSkipsDenials)
{
    struct Case
    {
        QStringList labels;
        bool badge;
    };
    const Case cases[] = {
        {{QStringLiteral("VEGAN")}, true},
        {{QStringLiteral("Végétalien")}, true},
        {{QStringLiteral("vegan OK")}, true},
        {{QStringLiteral("EU vegan label")}, true},
        {{QStringLiteral("non-vegan")}, false},
        {{QStringLiteral("Not vegan"), QStringLiteral("Organic")}, false},
        {{QStringLiteral("no vegan")}, false},
        {{QStringLiteral("Non vegan"), QStringLiteral("Vegan")}, true},
        {{}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(!ProductDetailController::findVeganLabel(c.labels).isEmpty(), c.badge)
            << c.labels.join(u'|').toStdString();

    // The console names the keyword and the lower-cased label it was found in.
    ConsoleCapture console;
    EXPECT_FALSE(
        ProductDetailController::findVeganLabel({QStringLiteral("Organic"), QStringLiteral("100% VEGAN")}).isEmpty());
    ASSERT_EQ(console.lines().size(), 1);
    EXPECT_TRUE(console.lines().first().startsWith(QStringLiteral("Found vegan label: ")));
    EXPECT_TRUE(console.lines().first().endsWith(QStringLiteral(" in 100% vegan")));
}

TEST_F(ProductDetailControllerTest, AllergyRowsAreSortedAndSkipEmptyValues)
{
    m_controller.setProduct(product("non_vegan"));
    m_store->productViewModel().setDetectedAllergies({{QStringLiteral("Milk"), QStringLiteral("in ingredients")},
        {QStringLiteral("Eggs"), QStringLiteral("in name")}, {QStringLiteral("Celery"), QString()}});
    const QVariantList rows = m_controller.allergyRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).toMap().value(QStringLiteral("text")).toString(), QStringLiteral("Eggs: in name"));
    EXPECT_EQ(rows.at(1).toMap().value(QStringLiteral("text")).toString(), QStringLiteral("Milk: in ingredients"));
}

// The red text of the allergy block stands on an opaque fill of its own, so it reads whatever lies behind: the
// red top of the Blue theme under a translucent red fill had left it at 1:1.
TEST_F(ProductDetailControllerTest, AllergyTextReadsOnEveryTheme)
{
    m_controller.setProduct(product("non_vegan"));
    m_store->productViewModel().setDetectedAllergies({{QStringLiteral("Milk"), QStringLiteral("in ingredients")}});
    for (const GradientColor theme : allGradientColors) {
        SCOPED_TRACE(rawValue(theme).toStdString());
        m_store->productViewModel().setSelectedColor(theme);
        const QColor fill = m_controller.allergyFill();
        EXPECT_EQ(fill.alphaF(), 1);
        EXPECT_GE(contrastRatio(m_controller.allergyTextColor(), fill), 4.5);
        EXPECT_GT(m_controller.allergyTextColor().redF(), 4 * m_controller.allergyTextColor().greenF());
        EXPECT_EQ(relativeLuminance(fill) < 0.1, theme == GradientColor::Black);
        for (const QVariant &row : m_controller.allergyRows())
            EXPECT_EQ(row.toMap().value(QStringLiteral("color")).value<QColor>(), m_controller.allergyTextColor());
    }
}

// The toolbar stands on the top of the gradient: red on the Blue theme's red top read at 1:1, on the Purple
// one's at 1.2:1, and the saved bookmark's yellow on white at 1.6:1.
TEST_F(ProductDetailControllerTest, ToolbarSymbolsReadOnTheTopOfEveryTheme)
{
    for (const GradientColor theme : allGradientColors) {
        SCOPED_TRACE(rawValue(theme).toStdString());
        m_store->productViewModel().setSelectedColor(theme);
        const QColor top = gradientColors(theme).first;
        const QColor flag = m_controller.reportFlagColor();
        const QColor bookmark = m_controller.savedBookmarkColor();
        EXPECT_GE(contrastRatio(flag, top), 3.0);
        EXPECT_GE(contrastRatio(bookmark, top), 3.0);
        // Still a red flag and a yellow bookmark, only deeper where they must be.
        EXPECT_NEAR(flag.hueF(), Theme::red().hueF(), 0.02);
        EXPECT_NEAR(bookmark.hueF(), Theme::yellow().hueF(), 0.02);
        if (contrastRatio(Theme::red(), top) >= 3.0) {
            EXPECT_EQ(flag, Theme::red());
        }
    }
}

TEST_F(ProductDetailControllerTest, NutritionSwitchColourDependsOnNameAndTheme)
{
    m_controller.setProduct(product("vegan"));
    EXPECT_FALSE(m_controller.showsNutritionChart());
    EXPECT_EQ(m_controller.nutritionModeSymbol(), QStringLiteral("chart.pie"));
    EXPECT_EQ(m_controller.nutritionModeTextKey(), QStringLiteral("chart"));
    m_controller.toggleNutritionMode();
    EXPECT_EQ(m_controller.nutritionModeSymbol(), QStringLiteral("list.bullet"));
    EXPECT_EQ(m_controller.nutritionModeTextKey(), QStringLiteral("list"));

    const QString name = product("vegan")->product_name().value();
    m_store->productViewModel().setSelectedColor(GradientColor::Black);
    EXPECT_EQ(m_controller.nutritionModeColor(), paletteColor(name, true));
    m_store->productViewModel().setSelectedColor(GradientColor::Yellow);
    EXPECT_EQ(m_controller.nutritionModeColor(), paletteColor(name, false));

    // A product without a name hashes "product".
    m_controller.setProduct(product("no_data"));
    EXPECT_EQ(m_controller.nutritionModeColor(), paletteColor(QStringLiteral("product"), false));
}

TEST_F(ProductDetailControllerTest, BookmarkTogglesTheStoredShoppingList)
{
    const QString key = savedProductIdentifiersKey;
    Product *vegan = product("vegan");
    m_controller.setProduct(vegan);
    EXPECT_FALSE(m_controller.isSaved());
    EXPECT_EQ(m_controller.bookmarkActionKey(), QStringLiteral("add_to_shopping_list"));

    int changes = 0;
    QObject::connect(&m_controller, &ProductDetailController::savedChanged, [&changes] { ++changes; });
    m_controller.toggleSaved();
    EXPECT_TRUE(m_controller.isSaved());
    EXPECT_GE(changes, 1);
    EXPECT_EQ(m_controller.bookmarkSymbol(), QStringLiteral("bookmark.fill"));
    EXPECT_EQ(m_controller.bookmarkActionKey(), QStringLiteral("remove_from_shopping_list"));
    EXPECT_EQ(settings().stringValue(key), QStringLiteral("[\"barcode:4006040008703\"]"));

    // Removed on another screen: the bookmark follows the stored list.
    settings().setString(key, QStringLiteral("[]"));
    EXPECT_FALSE(m_controller.isSaved());

    // An undecodable list counts as empty and is replaced by a one-element list.
    settings().setString(key, QStringLiteral("{broken"));
    EXPECT_FALSE(m_controller.isSaved());
    m_controller.toggleSaved();
    EXPECT_EQ(decodeSavedProductIdentifiers(settings().stringValue(key)).size(), 1);

    // A product without a barcode is kept by its store identity; saving and removing restores the list.
    Product *noCode = product("no_data");
    noCode->setCode(QString());
    m_controller.setProduct(noCode);
    const QString before = settings().stringValue(key);
    m_controller.toggleSaved();
    EXPECT_TRUE(m_controller.isSaved());
    m_controller.toggleSaved();
    EXPECT_EQ(decodeSavedProductIdentifiers(settings().stringValue(key)), decodeSavedProductIdentifiers(before));
}

TEST_F(ProductDetailControllerTest, AppearDetectsAllergensAndAsksForTheIntroductionOnce)
{
    ManualMainQueue queue;
    settings().setStringList(selectedAllergiesKey, {QStringLiteral("chicken_egg")});
    m_controller.setProduct(product("non_vegan"));

    m_controller.appear();
    queue.advanceBy(499ms);
    EXPECT_FALSE(m_controller.showsReportIntroduction());
    EXPECT_EQ(m_controller.allergyRows().size(), 1);
    queue.advanceBy(1ms);
    EXPECT_TRUE(m_controller.showsReportIntroduction());

    m_controller.dismissReportIntroduction();
    EXPECT_FALSE(m_controller.showsReportIntroduction());
    EXPECT_TRUE(settings().boolValue(hasSeenReportFeatureIntroKey));
    m_controller.appear();
    queue.advanceBy(1s);
    EXPECT_FALSE(m_controller.showsReportIntroduction());

    // Detection reruns on every appearance: a changed choice shows when the screen comes back.
    settings().setStringList(selectedAllergiesKey, {});
    m_controller.appear();
    queue.runPending();
    EXPECT_TRUE(m_controller.allergyRows().isEmpty());
}

TEST_F(ProductDetailControllerTest, ShareSendsOnePictureOfTheWindow)
{
    RecordingShare share;
    m_controller.setProduct(product("vegan"));
    m_controller.shareWindow(nullptr); // no window: nothing happens
    m_controller.setShareTarget(&share);
    m_controller.shareWindow(nullptr);
    EXPECT_TRUE(share.pictures.isEmpty());

    QQuickWindow window;
    window.resize(390, 844);
    window.show();
    m_controller.shareWindow(&window);
    ASSERT_EQ(share.pictures.size(), 1);
    EXPECT_EQ(share.pictures.first().size(), QSize(390, 844) * window.devicePixelRatio());
}

} // namespace
} // namespace ostrel
