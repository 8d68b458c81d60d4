/*
 * Tests the controller that lays category chips out in rows to fit the width it is given and
 * colours each chip from the category palette on the selected theme. SetUp opens an empty store
 * and replaces text measuring with a fixed width function, so every expected layout can be worked
 * out by hand. The cases run one after another on the same controller, so each one also checks
 * that new categories and a new width replace the previous layout.
 */
#include "product/CategoryListController.h"

#include "FixtureStoreTest.h"

#include "data/ProductViewModel.h"
#include "product/CategoryPalette.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

class CategoryListControllerTest : public test::FixtureStoreTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open({}));
        // Colours follow the view model's selected theme, so the controller needs it before any
        // chip colour can be read.
        m_controller.setProductViewModel(&m_store->productViewModel());
        // Every chip 40 wide, "Wide" 150.
        m_controller.setChipWidth([](const QString &text) { return text == u"Wide" ? 150.0 : 40.0; });
    }

    // The rows as "text|text" per row.
    QStringList shownRows() const
    {
        QStringList rows;
        for (const QVariant &row : m_controller.rows()) {
            QStringList texts;
            for (const QVariant &chip : row.toList())
                texts.append(chip.toMap().value(QStringLiteral("text")).toString());
            // Chips are joined with '|'. An empty row becomes an empty string, which is how the
            // leading empty row of the too-wide case shows up.
            rows.append(texts.join(u'|'));
        }
        return rows;
    }

    CategoryListController m_controller;
};

TEST_F(CategoryListControllerTest, RowsAndReservedHeightFollowTheWidth)
{
    struct Case
    {
        const char *name;
        QString categoriesText;
        qreal availableWidth;
        bool hasChips;
        QStringList rows;
        qreal reservedHeight;
    };
    // In these cases each row reserves 30: three rows give 90, two give 60, one gives 30 and none
    // give 0. The too-wide case counts its leading empty row.
    const Case cases[] = {
        // Rows are laid out 40 narrower than the list: 100 for a list of 140.
        {"seven chips", QStringLiteral("A,B,C,D,E,F,G"), 140, true,
            {QStringLiteral("C|D"), QStringLiteral("A|B|E"), QStringLiteral("F|G")}, 90},
        // Before the width is known rows are laid out for 260: all seven cannot share a row.
        {"width unknown", QStringLiteral("A,B,C,D,E,F,G"), 0, true,
            {QStringLiteral("A|B|C|D"), QStringLiteral("E|F|G")}, 60},
        {"leading blanks kept", QStringLiteral("Snacks, Sweets"), 140, true, {QStringLiteral("Snacks| Sweets")}, 30},
        {"too wide for a row", QStringLiteral("Wide"), 140, true, {QString(), QStringLiteral("Wide")}, 60},
        {"blank only", QStringLiteral(" , \t,"), 140, false, {}, 0},
        {"empty", QString(), 140, false, {}, 0},
    };
    for (const Case &c : cases) {
        // Splitting on commas keeps the blank after each comma, so " Sweets" stays as the chip
        // text, blank and all.
        m_controller.setCategories(c.categoriesText.split(u','));
        m_controller.setAvailableWidth(c.availableWidth);
        EXPECT_EQ(m_controller.hasChips(), c.hasChips) << c.name;
        EXPECT_EQ(shownRows(), c.rows) << c.name;
        EXPECT_EQ(m_controller.reservedHeight(), c.reservedHeight) << c.name;
    }
}

TEST_F(CategoryListControllerTest, ChipColourIsTheCategoryPaletteOnTheTheme)
{
    m_controller.setCategories({QStringLiteral("Beverages"), QStringLiteral(" Plant milks")});
    m_controller.setAvailableWidth(390);
    int rowsChanged = 0;
    QObject::connect(&m_controller, &CategoryListController::rowsChanged, [&rowsChanged] { ++rowsChanged; });
    for (const GradientColor theme : allGradientColors) {
        m_store->productViewModel().setSelectedColor(theme);
        // Only the Black theme counts as dark for the palette; every other theme uses the light
        // variant.
        const bool dark = theme == GradientColor::Black;
        const QVariantList chips = m_controller.rows().constFirst().toList();
        ASSERT_EQ(chips.size(), 2);
        for (const QVariant &chip : chips) {
            const QVariantMap map = chip.toMap();
            // The hash takes the text as it stands, leading blank included.
            EXPECT_EQ(map.value(QStringLiteral("color")).value<QColor>(),
                paletteColor(map.value(QStringLiteral("text")).toString(), dark))
                << rawValue(theme).toStdString();
        }
    }
    // Theme switches must re-emit rowsChanged so the view repaints chip colours; the check is a
    // lower bound, not an exact count.
    EXPECT_GE(rowsChanged, 4);
}

} // namespace
} // namespace ostrel
