/*
 * Tests the controller that maps a product's barcode prefix to a region, the country names in that
 * region and a flag for each name that is a country. SetUp binds the controller to the "no_data"
 * fixture product, and each case rewrites that product's code, so the controller must follow code
 * changes on the product itself. Further tests check that regionChanged fires only when the region
 * really changes, that the text colour contrasts with the theme, and that tapping a flag logs one
 * line without changing the flags.
 */
#include "product/CountryController.h"

#include "FixtureStoreTest.h"

#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "platform/Console.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// A controller over one fixture product whose code each case sets.
class CountryControllerTest : public test::FixtureStoreTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open(fixtures::handmadeProducts()));
        // The pointer is kept so the cases can change the product's code directly, as any other
        // change to the product would.
        m_product = product("no_data");
        ASSERT_NE(m_product, nullptr);
        m_controller.setProductViewModel(&m_store->productViewModel());
        m_controller.setProduct(m_product);
    }

    static QStringList flagNames(const QVariantList &flags)
    {
        QStringList names;
        for (const QVariant &flag : flags)
            names.append(flag.toMap().value(QStringLiteral("name")).toString());
        return names;
    }

    Product *m_product = nullptr;
    CountryController m_controller;
};

TEST_F(CountryControllerTest, RegionLinesAndFlagsFollowTheCode)
{
    struct Case
    {
        std::optional<QString> code;
        bool shows;
        QStringList names;
        QStringList flagged; // names with a flag, in order
    };
    const QString us = QStringLiteral("United States"), canada = QStringLiteral("Canada");
    // A prefix is enough: "12" falls in the United States range, while "1" is too short for any
    // range. A region can cover several countries, such as Denmark with the Faroe Islands and
    // Greenland.
    const Case cases[] = {
        {QStringLiteral("4006040008703"), true, {QStringLiteral("Germany")}, {QStringLiteral("Germany")}},
        {QStringLiteral("0012345678905"), true, {us, canada}, {us, canada}},
        {QStringLiteral("3870000000000"), true, {QStringLiteral("Bosnia and Herzegovina")},
            {QStringLiteral("Bosnia and Herzegovina")}},
        {QStringLiteral("5700000000000"), true,
            {QStringLiteral("Denmark"), QStringLiteral("Faroe Islands"), QStringLiteral("Greenland")},
            {QStringLiteral("Denmark"), QStringLiteral("Faroe Islands"), QStringLiteral("Greenland")}},
        {QStringLiteral("8001234567895"), true,
            {QStringLiteral("Italy"), QStringLiteral("San Marino"), QStringLiteral("Vatican City")},
            {QStringLiteral("Italy"), QStringLiteral("San Marino"), QStringLiteral("Vatican City")}},
        // A region that is no country: its line, no flag.
        {QStringLiteral("9500000000000"), true, {QStringLiteral("GS1 Global Office: Special applications")}, {}},
        {QStringLiteral("12"), true, {us}, {us}},
        // Gaps, a code too short for any range, an empty code and none at all show nothing.
        {QStringLiteral("1400000000000"), false, {}, {}},
        {QStringLiteral("4410000000000"), false, {}, {}},
        {QStringLiteral("9590000000000"), false, {}, {}},
        {QStringLiteral("1"), false, {}, {}},
        {QString(), false, {}, {}},
        {std::nullopt, false, {}, {}},
    };
    for (const Case &c : cases) {
        // The controller is not told about the new code; it has to pick up the product's own
        // change.
        m_product->setCode(c.code);
        const std::string label = c.code.value_or(QStringLiteral("(none)")).toStdString();
        EXPECT_EQ(m_controller.showsRegion(), c.shows) << label;
        EXPECT_EQ(m_controller.countryNames(), c.names) << label;
        EXPECT_EQ(flagNames(m_controller.flags()), c.flagged) << label;
    }
}

TEST_F(CountryControllerTest, AnnouncesRegionChangesOnly)
{
    int changed = 0;
    QObject::connect(&m_controller, &CountryController::regionChanged, [&changed] { ++changed; });
    // The first code moves the region to Germany, one signal; the second stays in Germany's range
    // and must not signal again.
    m_product->setCode(QStringLiteral("4000000000000"));
    m_product->setCode(QStringLiteral("4300000000000")); // still Germany
    EXPECT_EQ(changed, 1);
    // Dropping the product counts as a region change: nothing is shown and the signal fires a
    // second time.
    m_controller.setProduct(nullptr);
    EXPECT_FALSE(m_controller.showsRegion());
    EXPECT_EQ(changed, 2);
}

TEST_F(CountryControllerTest, TextContrastsWithTheTheme)
{
    struct Case
    {
        GradientColor theme;
        QColor text;
    };
    // Only the Black theme gets white text; every other theme shown here gets black.
    const Case cases[] = {
        {GradientColor::Black, Qt::white},
        {GradientColor::Blue, Qt::black},
        {GradientColor::White, Qt::black},
        {GradientColor::Purple, Qt::black},
        {GradientColor::Yellow, Qt::black},
    };
    int changed = 0;
    QObject::connect(&m_controller, &CountryController::textColorChanged, [&changed] { ++changed; });
    for (const Case &c : cases) {
        m_store->productViewModel().setSelectedColor(c.theme);
        EXPECT_EQ(m_controller.textColor(), c.text) << rawValue(c.theme).toStdString();
    }
    // Theme switches must announce the new text colour; the check is a lower bound, not an exact
    // count.
    EXPECT_GE(changed, 4);
}

TEST_F(CountryControllerTest, FlagTapWritesOneLinePerTap)
{
    m_product->setCode(QStringLiteral("8001234567895"));
    // Flags are taken before the taps to show that tapping leaves them untouched.
    const QVariantList flagsBefore = m_controller.flags();
    ConsoleCapture console;
    m_controller.tapFlag(QStringLiteral("San Marino"));
    m_controller.tapFlag(QStringLiteral("San Marino"));
    // Two taps write two identical lines; a repeated tap is not collapsed into one.
    EXPECT_EQ(console.lines(), QStringList(2, QStringLiteral("Tapped on flag of San Marino")));
    EXPECT_EQ(m_controller.flags(), flagsBefore);
}

} // namespace
} // namespace ostrel
